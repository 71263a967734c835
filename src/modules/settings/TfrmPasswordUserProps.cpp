/*
 * Builds and runs the add and edit dialog for one member. The constructor lays out the boxes in a
 * grid, Load reads an existing member into them, and Save checks the input, writes it through the
 * member calls and keeps the id the service returns. FLoginCount carries the failed-login count
 * from Load to Save. ShowLockedOut turns that count into the Yes or No label and the reset button,
 * and the reset only lowers the count in memory until Save sends it. Save's change check uses the
 * token Load remembered, so Load comes first.
 */
#include "TfrmPasswordUserProps.h"

#include "TControlUtils.h"
#include "TMemberRules.h"
#include "TMessages.h"
#include "TStatusRun.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


TfrmPasswordUserProps::TfrmPasswordUserProps(QWidget* parent, int hostId, TShowStatus& status,
                                             const QList<TMemberListItem>& groups, int memberId, int groupId)
    : TSaveDialog(parent), HostId(hostId), Status(status), FId(memberId)
{
    setObjectName(QStringLiteral("frmPasswordUserProps"));
    setWindowTitle(memberId == 0 ? QStringLiteral("Add User") : QStringLiteral("Edit User"));
    auto* v = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    v->addLayout(grid);
    // Each call adds one row below the rows already used, because its row is read from rowCount at
    // call time. So the order of the calls below is the order on screen, and a non-empty note goes
    // in a third column.
    const auto edit = [&](const char* name, const QString& caption, int maxLength, const QString& note) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(e, row, 1);
        if (!note.isEmpty())
            grid->addWidget(new QLabel(note, this), row, 2);
        return e;
    };
    const QString optional = QStringLiteral("(Optional)");
    edtName = edit("edtName", QStringLiteral("Name:"), 100, {});
    edtEmail = edit("edtEmail", QStringLiteral("Email:"), 255, {});
    edtLoginName = edit("edtLoginName", QStringLiteral("Login Name:"), 25,
                        QStringLiteral("(Optional - If blank, email is login)"));
    edtPassword = edit("edtPassword", QStringLiteral("Password:"), 16, {});
    edtPasswordConfirm = edit("edtPasswordConfirm", QStringLiteral("Password Confirm:"), 16, {});
    for (QLineEdit* e : {edtPassword, edtPasswordConfirm})
        e->setEchoMode(QLineEdit::Password);
    edtPhoneHome = edit("edtPhoneHome", QStringLiteral("Home Phone:"), 20, optional);
    edtPhoneBus = edit("edtPhoneBus", QStringLiteral("Business Phone:"), 20, optional);
    edtPhoneMob = edit("edtPhoneMob", QStringLiteral("Mobile Phone:"), 20, optional);

    cboGroup = new QComboBox(this);
    cboGroup->setObjectName(QStringLiteral("cboGroup"));
    // Each group's id is stored as item data, which SelectComboById and SelectedId look up. The
    // groupId argument only picks the first choice; Load replaces it with the member's own group.
    for (const TMemberListItem& g : groups)
        cboGroup->addItem(g.Name, g.Id);
    SelectComboById(*cboGroup, groupId);
    int row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("Group:"), this), row, 0);
    grid->addWidget(cboGroup, row, 1);

    lblLockedOut = new QLabel(this);
    lblLockedOut->setObjectName(QStringLiteral("lblLockedOut"));
    btnResetLockedOut = new QPushButton(QStringLiteral("Reset User Locked Out"), this);
    btnResetLockedOut->setObjectName(QStringLiteral("btnResetLockedOut"));
    // Not auto-default, so this button does not become the default button when it gets focus, and
    // Enter keeps going to the dialog's own default.
    btnResetLockedOut->setAutoDefault(false);
    row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("User Locked Out:"), this), row, 0);
    grid->addWidget(lblLockedOut, row, 1);
    grid->addWidget(btnResetLockedOut, row, 2);
    // Clears the count only in memory. ShowLockedOut then updates the label and button, and Save
    // later writes FLoginCount with the rest of the member.
    connect(btnResetLockedOut, &QPushButton::clicked, this, [this] {
        FLoginCount = 0;
        ShowLockedOut();
        // The reset is saved with the rest of the user: say so, or Cancel
        // would silently leave the user locked out.
        lblLockedOut->setText(QStringLiteral("No, once you press OK (Cancel keeps the user locked out)"));
    });

    AddButtons(*v);
    // Brings the label and button in line with the starting count of 0 before any Load.
    ShowLockedOut();
}

void TfrmPasswordUserProps::Load()
{
    // Starts from a reset change check and a count of 0, so nothing from an earlier Load carries
    // over to a new member.
    Locking.Reset(HostId);
    FLoginCount = 0;
    if (FId != 0) {
        // The token is remembered before the read, so a change made between the read and the save
        // still counts as another user's change.
        Locking.Remember(LockArea::Member, FId);
        TStatusRun steps(Status, QStringLiteral("Loading User"), 1);
        const TMemberData m = TMemberCalls::Member(HostId, FId);
        steps.Step();
        steps.Finish();
        edtName->setText(m.Name);
        edtEmail->setText(m.Email);
        edtLoginName->setText(m.LoginName);
        edtPhoneHome->setText(m.PhoneHome);
        edtPhoneBus->setText(m.PhoneBus);
        edtPhoneMob->setText(m.PhoneMob);
        SelectComboById(*cboGroup, m.GroupId);
        // Kept for Save, which writes the count back unchanged unless the reset button lowered it.
        FLoginCount = m.LoginCount;
    }
    ShowLockedOut();
}

void TfrmPasswordUserProps::ShowLockedOut()
{
    // A blank member carrying only the count is built, so the lock-out rule stays in
    // TMemberData::LockedOut and is not repeated here.
    TMemberData m;
    m.LoginCount = FLoginCount;
    const bool locked = m.LockedOut();
    lblLockedOut->setText(locked ? QStringLiteral("Yes") : QStringLiteral("No"));
    lblLockedOut->setStyleSheet(locked ? QStringLiteral("color: rgb(255, 0, 0);")
                                       : QStringLiteral("color: rgb(0, 128, 0);"));
    btnResetLockedOut->setVisible(locked);
}

// Maps the field a check failed on to the widget that gets focus. Name, and any value not listed,
// falls through to edtName.
QWidget* TfrmPasswordUserProps::FieldOf(TMemberField field) const
{
    switch (field) {
    case TMemberField::Group:
        return cboGroup;
    case TMemberField::Email:
        return edtEmail;
    case TMemberField::Password:
        return edtPassword;
    case TMemberField::Name:
        break;
    }
    return edtName;
}

bool TfrmPasswordUserProps::Save()
{
    // Only an existing member has a token to check. Answering No to the warning returns false with
    // nothing written.
    if (FId != 0 && Locking.ChangedByAnotherUser(LockArea::Member, FId) &&
        !AlertYesNo({Msg("000091a") + Msg("000091b"), Msg("000092a"), Msg("000093a")}))
        return false;
    // With no group chosen the combo index is -1 and the group id sent to CheckMember is 0.
    const TMemberInput input{cboGroup->currentIndex() >= 0 ? SelectedId(*cboGroup) : 0,
                             edtName->text(),
                             edtEmail->text(),
                             edtLoginName->text(),
                             edtPassword->text(),
                             edtPasswordConfirm->text()};
    // A failed check shows its message, puts focus on the box for the failing field, and Save
    // returns what Refuse returns.
    if (const auto failure = CheckMember(input))
        return Refuse(failure->Message, FieldOf(failure->Field));
    TMemberData m;
    m.Id = FId;
    m.GroupId = input.GroupId;
    m.Name = input.Name;
    m.Email = input.Email;
    m.LoginName = input.LoginName;
    m.Password = input.Password;
    m.PhoneHome = edtPhoneHome->text();
    m.PhoneBus = edtPhoneBus->text();
    m.PhoneMob = edtPhoneMob->text();
    // The count goes back as it stands: the loaded value, or 0 after a reset.
    m.LoginCount = FLoginCount;
    TStatusRun steps(Status, QStringLiteral("Saving User"), 1);
    const TSaveReply reply = TMemberCalls::SaveMember(HostId, m);
    steps.Step();
    steps.Finish();
    // A new member's id comes back in the reply. Keeping it makes a later Save update that member,
    // and lets the caller read it through Id(). A reply id of 0 or less keeps the id already held.
    if (reply.Id > 0)
        FId = reply.Id;
    // MemberSaveOutcome turns the service result into a saved flag and a message. When not saved,
    // Refuse shows the message with focus on the name box, and its result becomes Save's result.
    const TSaveOutcome outcome = MemberSaveOutcome(reply.Result, input);
    return outcome.Saved || Refuse(outcome.Message, edtName);
}
