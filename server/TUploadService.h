#pragma once
// The file-upload web service: one message per request in the form field
// "qryStr". It answers with a plain text ("OK", "Failed" or an error text).

#include "TServiceReply.h"

class TFormFields;

class TUploadService
{
public:
    // Never throws.
    TServiceReply Handle(const TFormFields& form);
};
