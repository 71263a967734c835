/*
 * Runs the two-list window of member groups and their members. Every button press and group
 * selection change goes through Run, which shows any exception and then refreshes the buttons.
 * Loading reads from the service first and only then fills the lists. Quietly raises Filling, so
 * selection changes made while filling do not start GroupClicked. FMembersOf records which group
 * lstUsers really shows, so after a failed read, or after a member moved to another group, the
 * code can tell the shown members from the chosen group. After each edit or delete the lists are
 * read again, and when that read fails, ReloadAfter patches the known change in by hand.
 */
#include "TfrmPasswording.h"

#include "TControlUtils.h"
#include "TMemberCalls.h"
#include "TMemberRules.h"
#include "TMessages.h"
#include "TModal.h"
#include "TStatusRun.h"
#include "TTextUtils.h"
#include "TfrmPasswordGroupProps.h"
#include "TfrmPasswordUserProps.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Not auto-default, so focus on one of these buttons does not make Enter press it.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// A titled list with its three buttons below.
QGroupBox* ListBox(QWidget* parent, const QString& title, QListWidget* list, QPushButton* add,
                   QPushButton* edit, QPushButton* remove)
{
    auto* box = new QGroupBox(title, parent);
    auto* v = new QVBoxLayout(box);
    v->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {add, edit, remove})
        row->addWidget(b);
    v->addLayout(row);
    return box;
}

// An entry's name as the questions quote it, without the list's marks.
constexpr int NameRole = Qt::UserRole + 1;

// Names come from the service: a list line takes a bounded part. A locked
// out member is marked (groups have no failed logins).
void SetLine(QListWidgetItem& entry, const QString& name, int loginCount)
{
    // The visible line comes from MemberListLine with the count. The bare name, passed through
    // LineText, goes under NameRole for the delete questions to quote.
    entry.setText(MemberListLine(name, loginCount));
    entry.setData(NameRole, LineText(name));
}

// Clears first, then adds one entry per item in the service's order. The id goes under
// Qt::UserRole, which CurrentId, EntryOf and the dialogs read.
void Fill(QListWidget& list, const QList<TMemberListItem>& items)
{
    list.clear();
    for (const TMemberListItem& item : items) {
        auto* entry = new QListWidgetItem(&list);
        SetLine(*entry, item.Name, item.LoginCount);
        entry->setData(Qt::UserRole, item.Id);
    }
}

// A linear search by id that returns nullptr when no entry has it. SetEntry treats that as a new
// entry, and RemoveEntry passes it to delete, which does nothing for nullptr.
QListWidgetItem* EntryOf(const QListWidget& list, int id)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->data(Qt::UserRole).toInt() == id)
            return list.item(i);
    return nullptr;
}

// The entry of that id shows name, in its place among the others: the
// service lists groups and members by name.
void SetEntry(QListWidget& list, int id, const QString& name, int loginCount = 0)
{
    QListWidgetItem* entry = EntryOf(list, id);
    // Whether the entry was current is noted before takeItem takes it out of the list, since
    // afterwards it can no longer be the list's current item.
    const bool wasCurrent = entry && list.currentItem() == entry;
    if (entry)
        entry = list.takeItem(list.row(entry));
    else
        entry = new QListWidgetItem;
    entry->setData(Qt::UserRole, id);
    SetLine(*entry, name, loginCount);
    // Insert before the first line whose text sorts after the new one, by QString comparison. For
    // example, with lines A, C, D and a new B, the loop stops at row 1 because C is greater than
    // B, so B goes between A and C. An equal text goes after the existing ones.
    int row = 0;
    while (row < list.count() && list.item(row)->text() <= entry->text())
        ++row;
    list.insertItem(row, entry);
    if (wasCurrent)
        list.setCurrentItem(entry);
}

void RemoveEntry(QListWidget& list, int id)
{
    delete EntryOf(list, id);
}

// The id of the entry to choose: id when the list has it, else the first.
int IdOrFirst(const QList<TMemberListItem>& items, int id)
{
    for (const TMemberListItem& item : items)
        if (item.Id == id)
            return id;
    return items.isEmpty() ? 0 : items.front().Id;
}

int CurrentId(const QListWidget& list)
{
    return list.currentItem() ? list.currentItem()->data(Qt::UserRole).toInt() : 0;
}

QString CurrentName(const QListWidget& list)
{
    return list.currentItem() ? list.currentItem()->data(NameRole).toString() : QString();
}

// The entry with the id, else the first; none in an empty list.
void SelectIdOrFirst(QListWidget& list, int id)
{
    // Ids of 0 or below skip the lookup. If nothing is current afterwards, row 0 is chosen when
    // the list has one.
    if (id > 0)
        SelectListById(list, id);
    if (!list.currentItem() && list.count() > 0)
        list.setCurrentRow(0);
}
} // namespace

TfrmPasswording::TfrmPasswording(QWidget* parent, int hostId, TShowStatus& status)
    : QDialog(parent), HostId(hostId), Status(status)
{
    setObjectName(QStringLiteral("frmPasswording"));
    setWindowTitle(QStringLiteral("Passwording"));
    lstGroups = new QListWidget(this);
    lstGroups->setObjectName(QStringLiteral("lstGroups"));
    lstUsers = new QListWidget(this);
    lstUsers->setObjectName(QStringLiteral("lstUsers"));
    btnAddGroup = Button(this, "btnAddGroup", QStringLiteral("Add"));
    btnEditGroup = Button(this, "btnEditGroup", QStringLiteral("Edit"));
    btnDeleteGroup = Button(this, "btnDeleteGroup", QStringLiteral("Delete"));
    btnAddUser = Button(this, "btnAddUser", QStringLiteral("Add"));
    btnEditUser = Button(this, "btnEditUser", QStringLiteral("Edit"));
    btnDeleteUser = Button(this, "btnDeleteUser", QStringLiteral("Delete"));
    btnClose = Button(this, "btnClose", QStringLiteral("Close"));

    auto* v = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(
        ListBox(this, QStringLiteral("User Groups"), lstGroups, btnAddGroup, btnEditGroup, btnDeleteGroup));
    lists->addWidget(
        ListBox(this, QStringLiteral("Users"), lstUsers, btnAddUser, btnEditUser, btnDeleteUser));
    v->addLayout(lists, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnClose);
    v->addLayout(bottom);
    resize(620, 420);

    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // A group change counts only outside Quietly. A member change only refreshes the buttons,
    // because the members' details are read by their own dialog.
    connect(lstGroups, &QListWidget::currentItemChanged, this, [this] {
        if (!Filling)
            Run([this] { GroupClicked(); });
    });
    connect(lstUsers, &QListWidget::currentItemChanged, this, &TfrmPasswording::UpdateButtons);
    connect(btnAddGroup, &QPushButton::clicked, this, [this] { Run([this] { EditGroup(0); }); });
    connect(btnEditGroup, &QPushButton::clicked, this,
            [this] { Run([this] { EditGroup(CurrentId(*lstGroups)); }); });
    connect(btnDeleteGroup, &QPushButton::clicked, this, [this] { Run([this] { DeleteGroup(); }); });
    connect(btnAddUser, &QPushButton::clicked, this, [this] { Run([this] { EditMember(0); }); });
    connect(btnEditUser, &QPushButton::clicked, this,
            [this] { Run([this] { EditMember(CurrentId(*lstUsers)); }); });
    connect(btnDeleteUser, &QPushButton::clicked, this, [this] { Run([this] { DeleteMember(); }); });
    // Both lists are empty until LoadGroups, so every button that needs a selection starts
    // disabled.
    UpdateButtons();
}

void TfrmPasswording::Run(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        ShowException(e);
    }
    // Runs after both success and failure, so the buttons always match what the lists show.
    UpdateButtons();
}

void TfrmPasswording::UpdateButtons()
{
    btnEditGroup->setEnabled(lstGroups->currentItem() != nullptr);
    btnDeleteGroup->setEnabled(lstGroups->currentItem() != nullptr);
    // Adding a member needs a current group, because the new member's dialog starts with that
    // group chosen.
    btnAddUser->setEnabled(lstGroups->currentItem() != nullptr);
    btnEditUser->setEnabled(lstUsers->currentItem() != nullptr);
    btnDeleteUser->setEnabled(lstUsers->currentItem() != nullptr);
}

void TfrmPasswording::Quietly(const std::function<void()>& change)
{
    // The earlier value is restored rather than false, so a nested Quietly keeps the outer one's
    // setting.
    const bool wasFilling = Filling;
    Filling = true;
    change();
    Filling = wasFilling;
}

void TfrmPasswording::LoadGroups(int groupIdToSelect)
{
    LoadGroups(groupIdToSelect, 0);
}

void TfrmPasswording::LoadGroups(int groupIdToSelect, int memberIdToSelect)
{
    QList<TMemberListItem> groups;
    {
        // Finished before the members load, which runs a status of its own.
        TStatusRun steps(Status, QStringLiteral("Loading Groups"), 1);
        groups = TMemberCalls::Groups(HostId);
        steps.Step();
        steps.Finish();
    }
    // The members are read before either list changes, so a throw up to here leaves both lists
    // untouched.
    const int groupId = IdOrFirst(groups, groupIdToSelect);
    const QList<TMemberListItem> members = groupId > 0 ? ReadMembers(groupId) : QList<TMemberListItem>();
    // Filling and selecting a group changes lstGroups' current item. Done quietly, so GroupClicked
    // does not read the members a second time.
    Quietly([&] {
        Fill(*lstGroups, groups);
        SelectListById(*lstGroups, groupId);
    });
    ShowMembers(groupId, members, memberIdToSelect);
}

QList<TMemberListItem> TfrmPasswording::ReadMembers(int groupId)
{
    TStatusRun steps(Status, QStringLiteral("Loading Users"), 1);
    QList<TMemberListItem> members = TMemberCalls::Members(HostId, groupId);
    steps.Step();
    steps.Finish();
    return members;
}

void TfrmPasswording::ShowMembers(int groupId, const QList<TMemberListItem>& members, int memberIdToSelect)
{
    Fill(*lstUsers, members);
    SelectIdOrFirst(*lstUsers, memberIdToSelect);
    // Set together with the fill, so FMembersOf always names the group whose members are on
    // screen.
    FMembersOf = groupId;
    UpdateButtons();
}

void TfrmPasswording::LoadMembers(int groupId, int memberIdToSelect)
{
    ShowMembers(groupId, ReadMembers(groupId), memberIdToSelect);
}

void TfrmPasswording::GroupClicked()
{
    const int groupId = CurrentId(*lstGroups);
    try {
        LoadMembers(groupId, 0);
    } catch (const std::exception&) {
        // The members shown belong to the group chosen before: that group is
        // chosen again, so that Edit and Delete act on what is shown.
        Quietly([this] { SelectListById(*lstGroups, FMembersOf); });
        throw;
    }
}

void TfrmPasswording::ReloadGroups()
{
    // Both current ids are kept. LoadGroups falls back to the first group, and SelectIdOrFirst to
    // the first member, when one has gone.
    LoadGroups(CurrentId(*lstGroups), CurrentId(*lstUsers));
}

void TfrmPasswording::ReloadMembers()
{
    LoadMembers(CurrentId(*lstGroups), CurrentId(*lstUsers));
}

void TfrmPasswording::ReloadQuietly(const std::function<void()>& reload)
{
    try {
        reload();
    } catch (const std::exception&) {
        // The lists stay as they were; the change's error is on screen.
    }
}

void TfrmPasswording::ReloadAfter(const std::function<void()>& reload, const std::function<void()>& showDone)
{
    try {
        reload();
    } catch (const std::exception&) {
        // showDone runs quietly so its selection changes start no new read. The buttons are
        // refreshed before the reload's error goes on to Run.
        Quietly(showDone);
        UpdateButtons();
        throw;
    }
}

void TfrmPasswording::EditGroup(int groupId)
{
    TfrmPasswordGroupProps dialog(this, HostId, Status, groupId);
    // The group texts of every entry except the edited one go to the dialog. For a new group, with
    // id 0, that is every listed group.
    for (int i = 0; i < lstGroups->count(); ++i)
        if (lstGroups->item(i)->data(Qt::UserRole).toInt() != groupId)
            dialog.OtherGroups << lstGroups->item(i)->text();
    dialog.Load();
    const bool saved = ShowModal(dialog) == QDialog::Accepted;
    // Cancelled with no failed save: nothing changed on the service, so nothing is read again.
    if (!saved && !dialog.SaveFailed())
        return;
    // A failed save may still have changed the group on the service, so the flag is set in both
    // remaining cases.
    FGroupsChanged = true;
    if (!saved) {
        ReloadQuietly([this] { ReloadGroups(); });
        return;
    }
    const QString name = dialog.edtGroup->text();
    // The reload selects the saved group. If the reload fails, the entry is set by hand under the
    // id the dialog returned and sorted into place.
    ReloadAfter([&] { LoadGroups(dialog.Id()); }, [&] { SetEntry(*lstGroups, dialog.Id(), name); });
}

void TfrmPasswording::DeleteGroup()
{
    const int id = CurrentId(*lstGroups);
    const QString name = CurrentName(*lstGroups);
    // id <= 0 covers an empty list and a list with no current group.
    if (id <= 0 || !AskYesNo({Msg("000086a") + name + Msg("000086b"), Msg("000087a"), Msg("000088a")}, false))
        return;
    // Set before the call, since a delete that throws may still have happened on the service.
    FGroupsChanged = true;
    QString result;
    try {
        TStatusRun steps(Status, QStringLiteral("Deleting Group"), 1);
        result = TMemberCalls::DeleteGroup(HostId, id);
        steps.Step();
        steps.Finish();
    } catch (const std::exception&) {
        ReloadQuietly([this] { ReloadGroups(); });
        throw;
    }
    // Any reply other than OK is shown as an error naming the group, and the lists are not read
    // again.
    if (result != QLatin1String("OK")) {
        ShowError(Msg("000089a") + name + Msg("000089b"));
        return;
    }
    // LoadGroups(0) chooses the first group that is left.
    ReloadAfter([this] { LoadGroups(0); },
                [&] {
                    // Gone, and with it the members shown: no group is chosen.
                    RemoveEntry(*lstGroups, id);
                    lstGroups->setCurrentRow(-1);
                    lstUsers->clear();
                    FMembersOf = 0;
                });
}

void TfrmPasswording::EditMember(int memberId)
{
    // The current group is both the one preselected for a new member and the one read again after
    // the save.
    const int groupId = CurrentId(*lstGroups);
    QList<TMemberListItem> groups;
    // The dialog's group choices are the ids and texts of the list as shown, with no extra service
    // read.
    for (int i = 0; i < lstGroups->count(); ++i)
        groups.append({lstGroups->item(i)->data(Qt::UserRole).toInt(), lstGroups->item(i)->text()});
    TfrmPasswordUserProps dialog(this, HostId, Status, groups, memberId, groupId);
    dialog.Load();
    if (ShowModal(dialog) != QDialog::Accepted) {
        if (dialog.SaveFailed())
            ReloadQuietly([this] { ReloadMembers(); });
        return;
    }
    const QString name = dialog.edtName->text().trimmed();
    // Taken from the dialog's combo, so showDone can tell whether the member still belongs to the
    // group on screen.
    const int savedGroup = SelectedId(*dialog.cboGroup);
    // For example, member 12 is saved into group 3 while group 5 is shown. The reload of group 5
    // no longer lists member 12, and if that reload fails, savedGroup 3 differs from FMembersOf 5,
    // so the entry is removed.
    ReloadAfter([&] { LoadMembers(groupId, dialog.Id()); },
                [&] {
                    if (savedGroup == FMembersOf)
                        SetEntry(*lstUsers, dialog.Id(), name, dialog.LoginCount());
                    else
                        RemoveEntry(*lstUsers, dialog.Id()); // moved to another group
                });
}

void TfrmPasswording::DeleteMember()
{
    const int id = CurrentId(*lstUsers);
    const QString name = CurrentName(*lstUsers);
    if (id <= 0 || !AskYesNo({Msg("000083a") + name + Msg("000083b"), Msg("000084a"), Msg("000085a")}, false))
        return;
    try {
        TStatusRun steps(Status, QStringLiteral("Deleting User"), 1);
        TMemberCalls::DeleteMember(HostId, id);
        steps.Step();
        steps.Finish();
    } catch (const std::exception&) {
        ReloadQuietly([this] { ReloadMembers(); });
        throw;
    }
    // The members of the current group are read again without the deleted member. If that read
    // fails, only the deleted entry is taken out.
    const int groupId = CurrentId(*lstGroups);
    ReloadAfter([&] { LoadMembers(groupId, 0); }, [&] { RemoveEntry(*lstUsers, id); });
}
