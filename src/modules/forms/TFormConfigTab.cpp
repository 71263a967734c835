/*
 * Builds the form-settings tab as five sub-pages of line edits, check boxes and two combo boxes,
 * and ties most controls to members of the form's record through two tables of member pointers.
 * Edits and toggles write straight into Form.Record and emit Changed, except while ShowSettings
 * fills the controls from the record, when the Filling flag mutes them. The two from-choosers are
 * filled from the form's variables by RefreshFromChoosers, which ShowSettings calls last. Target
 * maps a failed check to its control and brings its sub-page forward, and ChooseIncludeFile fills
 * an include-file box from the plugin hooks given to SetHooks.
 */
#include "TFormConfigTab.h"

#include "TFormDocument.h"
#include "TModal.h"
#include "TSiteConfig.h"
#include "TTextUtils.h"
#include "TfrmComboSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The first item of each from-chooser, at index 0; choosing it stores an empty string.
const QString kNone = QStringLiteral("(none)");

// Pairs a line-edit member of the tab with the record's string member it mirrors, so that one loop
// can wire all the boxes and another can fill them.
struct TTextBinding
{
    QLineEdit* TFormConfigTab::*Box;
    QString TFormRecord::*Member;
};

// Each row both connects the box's textChanged to its member in the constructor and sets the box
// from that member in ShowSettings; a box that is not listed here is neither written to the record
// nor filled from it. The constructor reads this table only after every box in it has been
// created.
const TTextBinding kTexts[] = {
    {&TFormConfigTab::edtFormName, &TFormRecord::FormName},
    {&TFormConfigTab::edtReturnPageUrl, &TFormRecord::ReturnPageUrl},
    {&TFormConfigTab::edtOnLoadIncFile, &TFormRecord::OnLoadIncFile},
    {&TFormConfigTab::edtOnValidateIncFile, &TFormRecord::OnValidateIncFile},
    {&TFormConfigTab::edtOnSaveIncFile, &TFormRecord::OnSaveIncFile},
    {&TFormConfigTab::edtOnCloseIncFile, &TFormRecord::OnCloseIncFile},
    {&TFormConfigTab::edtActionUrl, &TFormRecord::ActionUrl},
    {&TFormConfigTab::edtVendEmailHeader, &TFormRecord::VendEmailHeader},
    {&TFormConfigTab::edtVendEmailToName, &TFormRecord::VendEmailToName},
    {&TFormConfigTab::edtVendEmailToAddr, &TFormRecord::VendEmailToAddr},
    {&TFormConfigTab::edtVendEmailCopyToName, &TFormRecord::VendEmailCopyToName},
    {&TFormConfigTab::edtVendEmailCopyToAddr, &TFormRecord::VendEmailCopyToAddr},
    {&TFormConfigTab::edtRspEmailHeader, &TFormRecord::RspEmailHeader},
    {&TFormConfigTab::edtRptEmailToName, &TFormRecord::RptEmailToName},
    {&TFormConfigTab::edtRptEmailToAddr, &TFormRecord::RptEmailToAddr},
    {&TFormConfigTab::edtBounceEmailToAddr, &TFormRecord::BounceEmailToAddr},
};

// The same pairing for check boxes and the record's bool members.
struct TCheckBinding
{
    QCheckBox* TFormConfigTab::*Box;
    bool TFormRecord::*Member;
};

// The check boxes mirrored through toggled; the loop in the constructor and the one in
// ShowSettings both walk this table.
const TCheckBinding kChecks[] = {
    {&TFormConfigTab::chkUseRspPage, &TFormRecord::UseRspPage},
    {&TFormConfigTab::chkSendEmail, &TFormRecord::SendEmail},
    {&TFormConfigTab::chkSendRspEmail, &TFormRecord::SendRspEmail},
};

} // namespace

// Creates a named line edit on page that holds at most limit characters; QLineEdit also cuts text
// set by setText to that length, so ShowSettings shows a longer stored value shortened.
QLineEdit* TFormConfigTab::Edit(QWidget* page, const char* name, int limit)
{
    auto* e = new QLineEdit(page);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(limit);
    return e;
}

// Each page is added to tabsConfig in the order of the page calls below, and each page member is
// taken right after its call by that index (0 to 4).
TFormConfigTab::TFormConfigTab(TFormDocument& form, QWidget* parent) : QWidget(parent), Form(form)
{
    setObjectName(QStringLiteral("tabFormConfig"));
    auto* layout = new QVBoxLayout(this);
    tabsConfig = new QTabWidget(this);
    tabsConfig->setObjectName(QStringLiteral("tabsConfig"));
    layout->addWidget(tabsConfig);
    // Adds a named page with its caption and returns a form layout on it; the page's index equals
    // the number of earlier calls, which the widget(n) lookups after each call rely on.
    auto page = [this](const char* name, const char* caption) {
        auto* w = new QWidget(tabsConfig);
        w->setObjectName(QLatin1String(name));
        tabsConfig->addTab(w, QLatin1String(caption));
        return new QFormLayout(w);
    };
    auto check = [](QWidget* parent, const char* name) {
        auto* c = new QCheckBox(parent);
        c->setObjectName(QLatin1String(name));
        return c;
    };

    QFormLayout* general = page("tabGeneral", "General");
    // widget(0) is the page just added. Reordering the page calls means changing these indices,
    // and the index used by setTabVisible below, as well.
    tabGeneral = tabsConfig->widget(0);
    edtFormName = Edit(tabGeneral, "edtFormName", 255);
    general->addRow(QStringLiteral("Form Name:"), edtFormName);
    chkUseRspPage = check(tabGeneral, "chkUseRspPage");
    general->addRow(QStringLiteral("Use Response Page:"), chkUseRspPage);
    edtReturnPageUrl = Edit(tabGeneral, "edtReturnPageUrl", 255);
    general->addRow(QStringLiteral("Return Page URL:"), edtReturnPageUrl);
    // One row per include file: the member to fill, the object names of the box and its button,
    // the row caption, and the hook kind that ChooseIncludeFile filters on.
    const struct
    {
        QLineEdit** Box;
        const char* Name;
        const char* Button;
        const char* Caption;
        const char* Kind;
    } includes[] = {
        {&edtOnLoadIncFile, "edtOnLoadIncFile", "btnOnLoadIncFile", "On Load Include File:", "L"},
        {&edtOnValidateIncFile, "edtOnValidateIncFile", "btnOnValidateIncFile",
         "On Submit Validate Include File:", "V"},
        {&edtOnSaveIncFile, "edtOnSaveIncFile", "btnOnSaveIncFile", "On Submit Action Include File:", "A"},
        {&edtOnCloseIncFile, "edtOnCloseIncFile", "btnOnCloseIncFile", "On Close Include File:", "C"},
    };
    for (const auto& inc : includes) {
        // The new box is stored in the tab's member and also kept locally, so the button's lambda
        // can capture it.
        QLineEdit* box = *inc.Box = Edit(tabGeneral, inc.Name, 255);
        auto* browse = new QPushButton(QStringLiteral("..."), tabGeneral);
        browse->setObjectName(QLatin1String(inc.Button));
        browse->setFixedWidth(32);
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(browse);
        general->addRow(QLatin1String(inc.Caption), row);
        // For example, "On Load Include File:" becomes "On Load Include File" for the chooser's
        // title; ChooseIncludeFile adds the colon back for its label.
        const QString caption = QLatin1String(inc.Caption).chopped(1); // without the colon
        const QString kind = QLatin1String(inc.Kind);
        // Caption and kind are captured as QString copies, so the lambda does not depend on the
        // includes array after the constructor returns.
        connect(browse, &QPushButton::clicked, this,
                [this, box, caption, kind] { ChooseIncludeFile(box, caption, kind); });
    }
    chkSendEmail = check(tabGeneral, "chkSendEmail");
    general->addRow(QStringLiteral("Send Email:"), chkSendEmail);
    edtActionUrl = Edit(tabGeneral, "edtActionUrl", 255);
    general->addRow(QStringLiteral("Submit Action URL:"), edtActionUrl);

    QFormLayout* vendor = page("tabVendorEmail", "Vendor Email");
    tabVendorEmail = tabsConfig->widget(1);
    edtVendEmailHeader = Edit(tabVendorEmail, "edtVendEmailHeader", 255);
    vendor->addRow(QStringLiteral("Email Subject:"), edtVendEmailHeader);
    // Adds one row with a name box limited to 100 characters and an address box limited to 255,
    // widths in a 2:3 ratio. The boxes are stored through the reference parameters into the tab's
    // members.
    auto pair = [&](QFormLayout* rows, QWidget* parent, const char* caption, QLineEdit*& name,
                    const char* nameName, QLineEdit*& addr, const char* addrName) {
        name = Edit(parent, nameName, 100);
        addr = Edit(parent, addrName, 255);
        name->setPlaceholderText(QStringLiteral("Name"));
        addr->setPlaceholderText(QStringLiteral("Address"));
        auto* row = new QHBoxLayout;
        row->addWidget(name, 2);
        row->addWidget(addr, 3);
        rows->addRow(QLatin1String(caption), row);
    };
    pair(vendor, tabVendorEmail, "Send To:", edtVendEmailToName, "edtVendEmailToName", edtVendEmailToAddr,
         "edtVendEmailToAddr");
    pair(vendor, tabVendorEmail, "Send Copy To:", edtVendEmailCopyToName, "edtVendEmailCopyToName",
         edtVendEmailCopyToAddr, "edtVendEmailCopyToAddr");
    // The from-choosers are not in the binding tables. RefreshFromChoosers fills their items from
    // the variables, and they write the record through activated, below.
    cboFromNameField = new QComboBox(tabVendorEmail);
    cboFromNameField->setObjectName(QStringLiteral("cboFromNameField"));
    cboFromAddrField = new QComboBox(tabVendorEmail);
    cboFromAddrField->setObjectName(QStringLiteral("cboFromAddrField"));
    auto* from = new QHBoxLayout;
    from->addWidget(cboFromNameField, 2);
    from->addWidget(cboFromAddrField, 3);
    vendor->addRow(QStringLiteral("From Fields:"), from);

    QFormLayout* response = page("tabResponseEmail", "Response Email");
    tabResponseEmail = tabsConfig->widget(2);
    edtRspEmailHeader = Edit(tabResponseEmail, "edtRspEmailHeader", 255);
    response->addRow(QStringLiteral("Email Subject:"), edtRspEmailHeader);
    chkSendRspEmail = check(tabResponseEmail, "chkSendRspEmail");
    response->addRow(QStringLiteral("Send Response Email:"), chkSendRspEmail);

    QFormLayout* report = page("tabReportEmail", "Report Email");
    tabReportEmail = tabsConfig->widget(3);
    pair(report, tabReportEmail, "Send To:", edtRptEmailToName, "edtRptEmailToName", edtRptEmailToAddr,
         "edtRptEmailToAddr");
    // The report-email page is built but hidden; Target shows it when a check fails on its
    // address.
    tabsConfig->setTabVisible(3, false);

    QFormLayout* bounce = page("tabBounceEmail", "Bounce Email");
    tabBounceEmail = tabsConfig->widget(4);
    edtBounceEmailToAddr = Edit(tabBounceEmail, "edtBounceEmailToAddr", 255);
    bounce->addRow(QStringLiteral("Send To:"), edtBounceEmailToAddr);

    // The Filling guard stops ShowSettings's own setText calls from writing back into the record
    // and emitting Changed, because textChanged also fires for text set by code.
    for (const TTextBinding& b : kTexts) {
        const auto member = b.Member;
        connect(this->*b.Box, &QLineEdit::textChanged, this, [this, member](const QString& t) {
            if (Filling)
                return;
            Form.Record.*member = t;
            emit Changed();
        });
    }
    // toggled fires only when the state changes, and setChecked in ShowSettings can cause it, so
    // the same guard applies.
    for (const TCheckBinding& b : kChecks) {
        const auto member = b.Member;
        connect(this->*b.Box, &QCheckBox::toggled, this, [this, member](bool on) {
            if (Filling)
                return;
            Form.Record.*member = on;
            emit Changed();
        });
    }
    // activated fires only on a user's choice, not on setCurrentIndex, so these need no Filling
    // guard; RefreshFromChoosers also blocks their signals while it refills them.
    for (QComboBox* chooser : {cboFromNameField, cboFromAddrField})
        connect(chooser, QOverload<int>::of(&QComboBox::activated), this, [this, chooser](int index) {
            QString& member = chooser == cboFromNameField ? Form.Record.VendEmailFromNameField
                                                          : Form.Record.VendEmailFromAddrField;
            // The "(none)" item at index 0, or any lower index, clears the stored name. Otherwise
            // the item's text is stored as it is listed; for example, choosing "email" stores
            // "email".
            member = index <= 0 ? QString() : chooser->itemText(index);
            emit Changed();
        });
}

// Filling stays set for the whole fill so the binding lambdas ignore the signals it causes. It is
// cleared before RefreshFromChoosers, which blocks its own signals instead.
void TFormConfigTab::ShowSettings()
{
    Filling = true;
    for (const TTextBinding& b : kTexts)
        (this->*b.Box)->setText(LineText(Form.Record.*b.Member));
    for (const TCheckBinding& b : kChecks)
        (this->*b.Box)->setChecked(Form.Record.*b.Member);
    Filling = false;
    RefreshFromChoosers();
}

// For each chooser, lists "(none)" and then the names of the variables whose control type matches
// the chooser's type or is None, in the order of Form.Defs. The chooser's signals are blocked
// while it is rebuilt.
void TFormConfigTab::RefreshFromChoosers()
{
    const struct
    {
        QComboBox* Chooser;
        int Type;
        const QString* Stored;
    } choosers[] = {
        {cboFromNameField, TControlType::TextBox, &Form.Record.VendEmailFromNameField},
        {cboFromAddrField, TControlType::EmailAddressBox, &Form.Record.VendEmailFromAddrField},
    };
    for (const auto& c : choosers) {
        const QSignalBlocker quiet(c.Chooser);
        c.Chooser->clear();
        c.Chooser->addItem(kNone);
        for (const TDataDef& d : Form.Defs)
            if (d.ControlTypeId == c.Type || d.ControlTypeId == TControlType::None)
                c.Chooser->addItem(LineText(d.VarName));
        // An empty stored value selects "(none)". For a stored name that is not listed, findText
        // returns -1 and max turns it into 0, so "(none)" shows while the record keeps the name.
        // findText matches exactly and with letter case by default, so a stored "Email" does not
        // find "email".
        const int at = c.Stored->isEmpty() ? 0 : c.Chooser->findText(*c.Stored);
        c.Chooser->setCurrentIndex(std::max(at, 0));
    }
}

// Lists only the hooks whose Kind equals kind ("L", "V", "A" or "C" from the constructor), with
// ids from 0 upward in the order of Hooks, and selects the first one if there is any. The chosen
// text goes into box only when the dialog is accepted with a selection; a cancel leaves the box as
// it was. Setting the box's text fires textChanged, so the record is updated and Changed is
// emitted.
void TFormConfigTab::ChooseIncludeFile(QLineEdit* box, const QString& caption, const QString& kind)
{
    TfrmComboSelect chooser(window());
    chooser.setWindowTitle(QStringLiteral("Select - ") + caption);
    chooser.SetLabel(caption + QLatin1Char(':'));
    int id = 0;
    for (const TPluginHook& hook : Hooks)
        if (hook.Kind == kind)
            chooser.AddItem(hook.Name, id++);
    if (id > 0)
        chooser.SelectId(0);
    // The chooser sizes itself to its list; this one is wide for long paths.
    if (QLayout* layout = chooser.layout())
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    chooser.setFixedWidth(600);
    if (ShowModal(chooser) == QDialog::Accepted && chooser.HasSelection())
        box->setText(chooser.SelectedText());
}

// Starts from the General page and the submit-action box. That pair also covers OnSaveIncFile and
// every target this tab has no case for, such as the variable targets. Each case below replaces
// the page and the control; the chosen page is made current before the control is returned.
QWidget* TFormConfigTab::Target(TCheckTarget target)
{
    QWidget* page = tabGeneral;
    QWidget* control = edtOnSaveIncFile;
    switch (target) {
    case TCheckTarget::FormName:
        control = edtFormName;
        break;
    case TCheckTarget::SendRspEmail:
        page = tabResponseEmail, control = chkSendRspEmail;
        break;
    case TCheckTarget::RspEmailHeader:
        page = tabResponseEmail, control = edtRspEmailHeader;
        break;
    case TCheckTarget::FromAddrField:
        page = tabVendorEmail, control = cboFromAddrField;
        break;
    case TCheckTarget::FromNameField:
        page = tabVendorEmail, control = cboFromNameField;
        break;
    case TCheckTarget::VendEmailHeader:
        page = tabVendorEmail, control = edtVendEmailHeader;
        break;
    case TCheckTarget::VendEmailToAddr:
        page = tabVendorEmail, control = edtVendEmailToAddr;
        break;
    case TCheckTarget::VendEmailCopyToAddr:
        page = tabVendorEmail, control = edtVendEmailCopyToAddr;
        break;
    case TCheckTarget::RptEmailToAddr:
        // The sub-tab is otherwise never shown; a stored address that fails
        // the check must still be mendable, or the form could never be saved.
        tabsConfig->setTabVisible(tabsConfig->indexOf(tabReportEmail), true);
        page = tabReportEmail, control = edtRptEmailToAddr;
        break;
    case TCheckTarget::BounceEmailToAddr:
        page = tabBounceEmail, control = edtBounceEmailToAddr;
        break;
    default:
        break;
    }
    tabsConfig->setCurrentWidget(page);
    return control;
}
