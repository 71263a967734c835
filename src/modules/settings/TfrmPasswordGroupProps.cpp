/*
 * Adds or renames one member group. Load remembers an existing group's change token and reads its
 * name. Save asks when another user changed the group, checks the name against OtherGroups, sends
 * it, and turns the service's result into a close or a refusal.
 */
#include "TfrmPasswordGroupProps.h"

#include "TMemberCalls.h"
#include "TMemberRules.h"
#include "TMessages.h"
#include "TStatusRun.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>


TfrmPasswordGroupProps::TfrmPasswordGroupProps(QWidget* parent, int hostId, TShowStatus& status, int groupId)
    : TSaveDialog(parent), HostId(hostId), Status(status), FId(groupId)
{
    setObjectName(QStringLiteral("frmPasswordGroupProps"));
    setWindowTitle(groupId == 0 ? QStringLiteral("Add User Group") : QStringLiteral("Edit User Groups"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtGroup = new QLineEdit(this);
    edtGroup->setObjectName(QStringLiteral("edtGroup"));
    edtGroup->setMaxLength(100);
    form->addRow(QStringLiteral("Group Name:"), edtGroup);
    v->addLayout(form);
    AddButtons(*v);
    resize(360, 110);
}

void TfrmPasswordGroupProps::Load()
{
    Locking.Reset(HostId);
    // A new group has no token to remember and no name to read.
    if (FId == 0)
        return;
    Locking.Remember(LockArea::MemberGroup, FId);
    TStatusRun steps(Status, QStringLiteral("Loading Group"), 1);
    edtGroup->setText(TMemberCalls::GroupName(HostId, FId));
    steps.Step();
    steps.Finish();
}

bool TfrmPasswordGroupProps::Save()
{
    if (FId != 0 && Locking.ChangedByAnotherUser(LockArea::MemberGroup, FId) &&
        !AlertYesNo({Msg("000077a") + Msg("000077b"), Msg("000078a"), Msg("000079a")}))
        return false;
    const QString name = edtGroup->text();
    if (const auto error = CheckGroupName(name, OtherGroups))
        return Refuse(*error, edtGroup);
    TStatusRun steps(Status, QStringLiteral("Saving Group"), 1);
    const TSaveReply reply = TMemberCalls::SaveGroup(HostId, FId, name);
    steps.Step();
    steps.Finish();
    // The id is taken whenever the reply gives one, before the result is judged. A new group that
    // was stored therefore makes a later OK save under that id rather than add another.
    if (reply.Id > 0)
        FId = reply.Id;
    const TSaveOutcome outcome = GroupSaveOutcome(reply.Result, name);
    return outcome.Saved || Refuse(outcome.Message, edtGroup);
}
