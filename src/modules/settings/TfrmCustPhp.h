#pragma once
// The main hook file of a custom-PHP page, kept for the page's thread so that
// it stays through every version of the page.

#include "TFieldDialog.h"
#include "TLocking.h"
#include "TSettingsCalls.h"

class TShowStatus;

class TfrmCustPhp : public TFieldDialog
{
    Q_OBJECT
public:
    TfrmCustPhp(QWidget* parent, int hostId, TShowStatus& status, int threadId);
    // Remembers the configuration's change token and reads it; OK stays off
    // until the user changes the field.
    void Load();

protected:
    bool Save() override;

private:
    int HostId;
    TShowStatus& Status;
    int ThreadId;
    TSettingsCalls::TCustPhpConfig Config;
    TLocking Locking;
};
