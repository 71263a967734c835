#pragma once
// One member group: its name, read and saved with the change check of
// member groups. Id 0 adds a group.

#include "TLocking.h"
#include "TSaveDialog.h"

class QLineEdit;
class TShowStatus;

class TfrmPasswordGroupProps : public TSaveDialog
{
    Q_OBJECT
public:
    TfrmPasswordGroupProps(QWidget* parent, int hostId, TShowStatus& status, int groupId);

    // For an existing group: remembers its change token and reads its name.
    void Load();
    // The group's id; after a save of a new group, the id it was given.
    int Id() const { return FId; }
    // The names of the other groups, which this one's name may not repeat.
    QStringList OtherGroups;

    QLineEdit* edtGroup;

protected:
    bool Save() override;

private:
    int HostId;
    TShowStatus& Status;
    int FId;
    TLocking Locking;
};
