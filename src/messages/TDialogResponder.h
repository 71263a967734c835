#pragma once
// The responder in force when none is installed: the real error and
// information boxes and the question dialog, each shown through ShowModal.

#include "TMessages.h"

class TDialogResponder : public TMsgResponder
{
public:
    int Answer(const TMsgPrompt& prompt) override;
};
