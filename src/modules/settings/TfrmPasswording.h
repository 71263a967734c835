#pragma once
// The members of the website's password-protected pages: its member groups
// on the left, the members of the chosen group on the right, each list with
// Add, Edit and Delete.

#include "TMemberCalls.h"

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;
class TShowStatus;

class TfrmPasswording : public QDialog
{
    Q_OBJECT
public:
    TfrmPasswording(QWidget* parent, int hostId, TShowStatus& status);

    // Fills the groups, choosing the one with that id (or the first), and its
    // members. Both lists are read before either changes: a failed read
    // leaves the window as it was.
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
    void LoadGroups(int groupIdToSelect, int memberIdToSelect);
    QList<TMemberListItem> ReadMembers(int groupId);
    void ShowMembers(int groupId, const QList<TMemberListItem>& members, int memberIdToSelect);
    void GroupClicked();
    // Changes the lists without their selection changes counting as the
    // user's clicks.
    void Quietly(const std::function<void()>& change);
    // The lists read again, keeping the selection.
    void ReloadGroups();
    void ReloadMembers();
    // After a change that failed halfway (the service may have done it all
    // the same): reload runs so that the lists show what the service has.
    // The change's own error is the one shown, so a failure here is not.
    void ReloadQuietly(const std::function<void()>& reload);
    // After a change the service confirmed: reload runs; when it fails,
    // showDone puts the change into the lists as it is known.
    void ReloadAfter(const std::function<void()>& reload, const std::function<void()>& showDone);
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
    int FMembersOf = 0; // the group whose members lstUsers shows; 0 none
};
