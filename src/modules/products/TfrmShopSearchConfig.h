#pragma once
// "Products Search Set Up": the shared search set-up window with the
// products' procedures, questions and controls' names; its database fields
// are the product database's, read again when its set-up is saved.

#include "TfrmSearchConfig.h"

class TfrmShopSearchConfig : public TfrmSearchConfig
{
    Q_OBJECT
public:
    explicit TfrmShopSearchConfig(TModuleHost& host);

    // Loads the searches and the database-field list.
    void Open() override;

protected:
    void ReceiveMessages() override;
};
