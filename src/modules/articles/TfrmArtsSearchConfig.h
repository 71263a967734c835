#pragma once
// "Articles Search Set Up": the shared search set-up window with the
// articles' procedures, questions, controls' names and columns.

#include "TfrmSearchConfig.h"

class TfrmArtsSearchConfig : public TfrmSearchConfig
{
    Q_OBJECT
public:
    explicit TfrmArtsSearchConfig(TModuleHost& host);
};
