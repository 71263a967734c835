#pragma once
// The website's analytics code, which the service puts into every page.

#include "TFieldDialog.h"
#include "TLocking.h"

class TShowStatus;

class TfrmGoogle : public TFieldDialog
{
    Q_OBJECT
public:
    TfrmGoogle(QWidget* parent, int hostId, TShowStatus& status);
    // Remembers the code's change token and reads the code.
    void Load();

protected:
    // An empty code is allowed: it takes the code off the pages.
    bool Save() override;

private:
    int HostId;
    TShowStatus& Status;
    TLocking Locking;
};
