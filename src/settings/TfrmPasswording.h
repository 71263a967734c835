#pragma once
// The members of the website's password-protected pages: its member groups
// on the left, the members of the chosen group on the right, each list with
// Add, Edit and Delete.

#include <QDialog>

class QListWidget;
class QPushButton;
class TShowStatus;

class TfrmPasswording : public QDialog
{
    Q_OBJECT
public:
    TfrmPasswording(QWidget* parent, int hostId, TShowStatus& status);

    // Fills the groups, choosing the one with that id (or the first), and its
    // members.
    void LoadGroups(int groupIdToSelect);
    void LoadMembers(int groupId, int memberIdToSelect);

    // A group was added, changed or deleted (or a delete was tried): the
    // main window's group lists must be read again.
    bool GroupsChanged() const { return FGroupsChanged; }

    QListWidget* lstGroups;
    QListWidget* lstUsers;
    QPushButton* btnAddGroup;
    QPushButton* btnEditGroup;
    QPushButton* btnDeleteGroup;
    QPushButton* btnAddUser;
    QPushButton* btnEditUser;
    QPushButton* btnDeleteUser;
    QPushButton* btnClose;

private:
    void EditGroup(int groupId);
    void DeleteGroup();
    void EditMember(int memberId);
    void DeleteMember();
    void UpdateButtons();
    // Runs a command of the dialog; an exception goes to the error box and
    // the lists keep what they show.
    void Run(const std::function<void()>& command);

    int HostId;
    TShowStatus& Status;
    bool FGroupsChanged = false;
    bool Filling = false;
};
