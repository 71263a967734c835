/*
 * Dialog for managing one website's member groups and their members through TMemberCalls. Every
 * button and every user choice of group goes through Run, which sends exceptions to the error box
 * and then refreshes the enabled buttons. LoadGroups fills the groups, picks one and loads its
 * members, and LoadMembers fills the right list for one group. Filling marks selection changes
 * made by the code itself, so the group handler does not load the members a second time.
 * FGroupsChanged tells the caller that groups may differ from what it last read.
 */
#include "TfrmPasswording.h"

#include "TControlUtils.h"
#include "TMemberCalls.h"
#include "TMessages.h"
#include "TModal.h"
#include "TStatusRun.h"
#include "TfrmPasswordGroupProps.h"
#include "TfrmPasswordUserProps.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Msg(const char* code)
{
    return MessageText(QLatin1String(code));
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Not auto-default, so Enter in the dialog does not press one of these buttons.
    b->setAutoDefault(false);
    return b;
}

// A titled list with its three buttons below.
QGroupBox* ListBox(QWidget* parent, const QString& title, QListWidget* list, QPushButton* add,
                   QPushButton* edit, QPushButton* remove)
{
    auto* box = new QGroupBox(title, parent);
    auto* v = new QVBoxLayout(box);
    // Stretch 1 gives the list the spare height, while the button row keeps its natural size.
    v->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {add, edit, remove})
        row->addWidget(b);
    v->addLayout(row);
    return box;
}

void Fill(QListWidget& list, const QList<TMemberListItem>& items)
{
    list.clear();
    for (const TMemberListItem& item : items) {
        auto* entry = new QListWidgetItem(item.Name, &list);
        // The id is kept in UserRole; CurrentId and EditMember read it back from there.
        entry->setData(Qt::UserRole, item.Id);
    }
}

int CurrentId(const QListWidget& list)
{
    // 0 means no selection; the delete commands treat an id of 0 or below as nothing chosen.
    return list.currentItem() ? list.currentItem()->data(Qt::UserRole).toInt() : 0;
}

QString CurrentName(const QListWidget& list)
{
    return list.currentItem() ? list.currentItem()->text() : QString();
}

// The entry with the id, else the first; none in an empty list.
void SelectIdOrFirst(QListWidget& list, int id)
{
    // An id of 0 or below skips the search. If no item is current afterwards, for instance because
    // the id is not in the list, row 0 is chosen.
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
    // A group the user picks loads its members with none preselected. Changes made while Filling
    // is set are skipped, because LoadGroups loads the members itself.
    connect(lstGroups, &QListWidget::currentItemChanged, this, [this] {
        if (!Filling)
            Run([this] { LoadMembers(CurrentId(*lstGroups), 0); });
    });
    // Picking a member needs no call; only the Edit and Delete buttons follow it.
    connect(lstUsers, &QListWidget::currentItemChanged, this, &TfrmPasswording::UpdateButtons);
    // Id 0 opens the group dialog for a new group.
    connect(btnAddGroup, &QPushButton::clicked, this, [this] { Run([this] { EditGroup(0); }); });
    connect(btnEditGroup, &QPushButton::clicked, this,
            [this] { Run([this] { EditGroup(CurrentId(*lstGroups)); }); });
    connect(btnDeleteGroup, &QPushButton::clicked, this, [this] { Run([this] { DeleteGroup(); }); });
    connect(btnAddUser, &QPushButton::clicked, this, [this] { Run([this] { EditMember(0); }); });
    connect(btnEditUser, &QPushButton::clicked, this,
            [this] { Run([this] { EditMember(CurrentId(*lstUsers)); }); });
    connect(btnDeleteUser, &QPushButton::clicked, this, [this] { Run([this] { DeleteMember(); }); });
    // Both lists are still empty here, so every button except Add group and Close starts disabled.
    UpdateButtons();
}

void TfrmPasswording::Run(const std::function<void()>& command)
{
    try {
        // Only std::exception is caught; UpdateButtons runs after both success and failure.
        command();
    } catch (const std::exception& e) {
        ShowException(e);
    }
    UpdateButtons();
}

void TfrmPasswording::UpdateButtons()
{
    btnEditGroup->setEnabled(lstGroups->currentItem() != nullptr);
    btnDeleteGroup->setEnabled(lstGroups->currentItem() != nullptr);
    btnAddUser->setEnabled(lstGroups->currentItem() != nullptr);
    btnEditUser->setEnabled(lstUsers->currentItem() != nullptr);
    btnDeleteUser->setEnabled(lstUsers->currentItem() != nullptr);
}

void TfrmPasswording::LoadGroups(int groupIdToSelect)
{
    QList<TMemberListItem> groups;
    {
        // Finished before the members load, which runs a status of its own.
        TStatusRun steps(Status, QStringLiteral("Loading Groups"), 1);
        groups = TMemberCalls::Groups(HostId);
        steps.Step();
        steps.Finish();
    }
    {
        // The list's own selection changes are not the user's clicks.
        const bool wasFilling = Filling;
        // Saved and restored rather than cleared, so a nested fill leaves Filling as it found it.
        Filling = true;
        Fill(*lstGroups, groups);
        SelectIdOrFirst(*lstGroups, groupIdToSelect);
        Filling = wasFilling;
    }
    // With no groups at all, the members list is emptied directly, since there is no group to load
    // from.
    if (lstGroups->currentItem())
        LoadMembers(CurrentId(*lstGroups), 0);
    else
        lstUsers->clear();
    UpdateButtons();
}

void TfrmPasswording::LoadMembers(int groupId, int memberIdToSelect)
{
    // This fill needs no Filling guard, because the users list's selection handler only updates
    // buttons.
    TStatusRun steps(Status, QStringLiteral("Loading Users"), 1);
    const QList<TMemberListItem> members = TMemberCalls::Members(HostId, groupId);
    Fill(*lstUsers, members);
    SelectIdOrFirst(*lstUsers, memberIdToSelect);
    steps.Step();
    steps.Finish();
    UpdateButtons();
}

void TfrmPasswording::EditGroup(int groupId)
{
    TfrmPasswordGroupProps dialog(this, HostId, Status, groupId);
    dialog.Load();
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    // Set as soon as the dialog is accepted, before the reload, so the flag stands even if
    // reloading throws.
    FGroupsChanged = true;
    // Reselects the group by the id the dialog reports.
    LoadGroups(dialog.Id());
}

void TfrmPasswording::DeleteGroup()
{
    const int id = CurrentId(*lstGroups);
    const QString name = CurrentName(*lstGroups);
    // An id of 0 or below means nothing is selected, so no question is asked.
    if (id <= 0 || !AskYesNo({Msg("000086a") + name + Msg("000086b"), Msg("000087a"), Msg("000088a")}, false))
        return;
    // Marked before the call, so a delete that fails or throws still makes the caller reread the
    // groups.
    FGroupsChanged = true;
    TStatusRun steps(Status, QStringLiteral("Deleting Group"), 1);
    const QString result = TMemberCalls::DeleteGroup(HostId, id);
    steps.Step();
    steps.Finish();
    // Any reply but the text OK counts as failure; the group name goes into the error, and the
    // lists are not reloaded.
    if (result != QLatin1String("OK")) {
        ShowError(Msg("000089a") + name + Msg("000089b"));
        return;
    }
    // 0 selects the first group, since the deleted one is gone.
    LoadGroups(0);
}

void TfrmPasswording::EditMember(int memberId)
{
    const int groupId = CurrentId(*lstGroups);
    QList<TMemberListItem> groups;
    // The user dialog is offered the groups as listed now, with each one's id and name taken from
    // its item.
    for (int i = 0; i < lstGroups->count(); ++i)
        groups.append({lstGroups->item(i)->data(Qt::UserRole).toInt(), lstGroups->item(i)->text()});
    TfrmPasswordUserProps dialog(this, HostId, Status, groups, memberId, groupId);
    dialog.Load();
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    // Reloads the group that was current when the dialog opened, and selects the member by the id
    // the dialog reports.
    LoadMembers(groupId, dialog.Id());
}

void TfrmPasswording::DeleteMember()
{
    const int id = CurrentId(*lstUsers);
    const QString name = CurrentName(*lstUsers);
    if (id <= 0 || !AskYesNo({Msg("000083a") + name + Msg("000083b"), Msg("000084a"), Msg("000085a")}, false))
        return;
    TStatusRun steps(Status, QStringLiteral("Deleting User"), 1);
    // The reply is not read; the reload then shows the group's members as the service now has
    // them.
    TMemberCalls::DeleteMember(HostId, id);
    steps.Step();
    steps.Finish();
    LoadMembers(CurrentId(*lstGroups), 0);
}
