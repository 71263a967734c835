/*
 * Builds the user's settings dialog in code, fills it from a loaded copy of the user options and
 * keeps that copy in step with every control as the user edits. The constructor runs in a fixed
 * order: the four tabs are built, Fill copies the options into the controls, and only then does
 * ConnectChanges wire each control back to a field of the copy, so filling raises no change.
 * Edited applies a change and marks the dialog changed. SaveIfValid checks the copy and writes it,
 * either from OK or from the close box's question. The window's place is restored on the first
 * show and stored on every close.
 */
#include "TfrmUserOptions.h"

#include "TColorList.h"
#include "TDialogParts.h"
#include "TMessages.h"
#include "TSpellChecker.h"
#include "TUserOptionRules.h"
#include "TWindowGeometry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Sets the object name that lookups such as findChild use, and returns the widget so that creating
// and naming fit in one expression.
template <class W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A list of every font family the font database reports on this machine.
QComboBox* FontList(QWidget* parent, const char* name)
{
    auto* list = Named(new QComboBox(parent), name);
    list->addItems(QFontDatabase::families());
    return list;
}

// Shows the font even when it is not installed here.
void ChooseFont(QComboBox& list, const QString& font)
{
    // A stored font that is missing here is inserted at index 0 and then selected, so saving keeps
    // the stored name instead of the first installed family.
    if (list.findText(font) < 0)
        list.insertItem(0, font);
    list.setCurrentIndex(list.findText(font));
}
} // namespace

TfrmUserOptions::TfrmUserOptions(QWidget* parent, bool loggedIn, bool cssTab, int hostId)
    : QDialog(parent), HostId(hostId)
{
    setObjectName(QStringLiteral("frmUserOptions"));
    setWindowTitle(QStringLiteral("Settings"));
    auto* v = new QVBoxLayout(this);
    pcSettings = Named(new QTabWidget(this), "pcSettings");
    v->addWidget(pcSettings);
    tsGeneral = Named(new QWidget(pcSettings), "tsGeneral");
    tsHtmlEditor = Named(new QWidget(pcSettings), "tsHtmlEditor");
    tsCssEditor = Named(new QWidget(pcSettings), "tsCssEditor");
    tsSecurity = Named(new QWidget(pcSettings), "tsSecurity");
    pcSettings->addTab(tsGeneral, QStringLiteral("General"));
    pcSettings->addTab(tsHtmlEditor, QStringLiteral("HTML Editor"));
    pcSettings->addTab(tsCssEditor, QStringLiteral("CSS Editor"));
    pcSettings->addTab(tsSecurity, QStringLiteral("Security"));
    BuildGeneral();
    BuildEditorTab(tsHtmlEditor, true);
    BuildEditorTab(tsCssEditor, false);
    BuildSecurity();
    btnOK = AddOkCancel(*this, *v);
    // Cancel closes without writing anything (AddOkCancel connects it).
    btnCancel = findChild<QPushButton*>(QStringLiteral("btnCancel"));
    // Closing tells closeEvent that OK is already closing, so no question is asked; a failed check
    // clears it again, so a later close with the close box still asks.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        Closing = true;
        if (SaveIfValid())
            accept();
        else
            Closing = false;
    });

    // Logged out only the settings of logging in apply.
    pcSettings->setTabVisible(0, loggedIn);
    // Tab indexes follow the order of addTab above: 0 General, 1 HTML Editor, 2 CSS Editor, 3
    // Security; the CSS tab also needs cssTab.
    pcSettings->setTabVisible(1, loggedIn);
    pcSettings->setTabVisible(2, loggedIn && cssTab);
    chkAutoLogin->setEnabled(loggedIn);
    // Logged out, the Security tab at index 3 is the only one shown, so the dialog opens there.
    pcSettings->setCurrentIndex(loggedIn ? 0 : 3);

    // Fill runs before ConnectChanges: the controls take the loaded values while no handler is
    // connected, so neither the copy nor FChanged is touched.
    Options.Load();
    Fill();
    ConnectChanges();
    resize(460, 380);
}

void TfrmUserOptions::BuildGeneral()
{
    auto* v = new QVBoxLayout(tsGeneral);
    rgPrevBrowser = Named(new QGroupBox(QStringLiteral("Preview Browser:"), tsGeneral), "rgPrevBrowser");
    auto* rv = new QVBoxLayout(rgPrevBrowser);
    rbBuiltInBrowser =
        Named(new QRadioButton(QStringLiteral("Built in Browser"), rgPrevBrowser), "rbBuiltInBrowser");
    rbExternalBrowser =
        Named(new QRadioButton(QStringLiteral("External Browser"), rgPrevBrowser), "rbExternalBrowser");
    rv->addWidget(rbBuiltInBrowser);
    rv->addWidget(rbExternalBrowser);
    chkPublishNewPages =
        Named(new QCheckBox(QStringLiteral("Publish New Pages"), tsGeneral), "chkPublishNewPages");
    v->addWidget(rgPrevBrowser);
    v->addWidget(chkPublishNewPages);
    v->addStretch();
}

// Builds either editor tab with the same code. Only the HTML tab (html true) gets the font-units
// list, the spelling list and the picture width limit, and the created controls are stored in the
// HTML or CSS members at the end.
void TfrmUserOptions::BuildEditorTab(QWidget* tab, bool html)
{
    auto* form = new QFormLayout(tab);
    if (html) {
        cboHtmlEditFontUnits =
            ChoiceList(tab, "cboHtmlEditFontUnits", {QStringLiteral("Points"), QStringLiteral("em Units")});
        form->addRow(QStringLiteral("CSS Font Size Units:"), cboHtmlEditFontUnits);
    }
    QComboBox* font = FontList(tab, html ? "cboHtmlEditFont" : "cboCssEditFont");
    QComboBox* size = NumberList(tab, html ? "cboHtmlEditFontSize" : "cboCssEditFontSize",
                                 {QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12")}, true);
    QComboBox* tabSize = NumberList(tab, html ? "cboHtmlEditTabSize" : "cboCssEditTabSize",
                                    {QStringLiteral("2"), QStringLiteral("4")}, true);
    auto* colour = Named(new TColorList(tab), html ? "cboHtmlEditBkgColor" : "cboCssEditBkgColor");
    auto* wrap = Named(new QCheckBox(QStringLiteral("Word Wrap"), tab),
                       html ? "chkHtmlEditWordWrap" : "chkCssEditWordWrap");
    form->addRow(QStringLiteral("Font:"), font);
    if (html) {
        // The language a website is written in belongs to that website:
        // the list sets the open website's dictionary, "Off" stops the check.
        cboSpellLanguage = Named(new QComboBox(tab), "cboSpellLanguage");
        TSpelling& spelling = TSpelling::Instance();
        cboSpellLanguage->addItem(QStringLiteral("Off"), TSpelling::Off());
        // The second item carries an empty data string and names the spelling's default language,
        // or "none" when it has none.
        const QString fallback = spelling.DefaultLanguage();
        cboSpellLanguage->addItem(
            QStringLiteral("Default: ") + (fallback.isEmpty() ? QStringLiteral("none") : TSpelling::DisplayName(fallback)),
            QString());
        for (const QString& language : spelling.Languages())
            cboSpellLanguage->addItem(TSpelling::DisplayName(language) + QStringLiteral(" - ") + language, language);
        form->addRow(QStringLiteral("Spelling:"), cboSpellLanguage);
        // Without an open website (HostId 0) there is no dictionary to set, so the row is hidden;
        // the list is still built, so Fill and ConnectChanges can use it.
        form->setRowVisible(cboSpellLanguage, HostId != 0);
    }
    form->addRow(QStringLiteral("Font Size:"), size);
    form->addRow(QStringLiteral("Tab Size:"), tabSize);
    form->addRow(QStringLiteral("Background Color:"), colour);
    form->addRow(QString(), wrap);
    if (html) {
        // Pictures dropped or pasted into an editor wider than this are
        // offered a smaller copy; 0 shows as "Never".
        spnPictureWidthLimit = Named(new QSpinBox(tab), "spnPictureWidthLimit");
        spnPictureWidthLimit->setRange(0, 20000);
        spnPictureWidthLimit->setSingleStep(100);
        spnPictureWidthLimit->setSuffix(QStringLiteral(" pixels"));
        // The special text replaces the minimum, 0, so the box reads "Never" there; steps go by
        // 100 up to 20000.
        spnPictureWidthLimit->setSpecialValueText(QStringLiteral("Never"));
        form->addRow(QStringLiteral("Offer Smaller Pictures Above:"), spnPictureWidthLimit);
    }
    (html ? cboHtmlEditFont : cboCssEditFont) = font;
    (html ? cboHtmlEditFontSize : cboCssEditFontSize) = size;
    (html ? cboHtmlEditTabSize : cboCssEditTabSize) = tabSize;
    (html ? cboHtmlEditBkgColor : cboCssEditBkgColor) = colour;
    (html ? chkHtmlEditWordWrap : chkCssEditWordWrap) = wrap;
}

void TfrmUserOptions::BuildSecurity()
{
    auto* form = new QFormLayout(tsSecurity);
    chkAutoLogin = Named(new QCheckBox(QStringLiteral("Auto Login"), tsSecurity), "chkAutoLogin");
    chkProxyUseProxy = Named(new QCheckBox(tsSecurity), "chkProxyUseProxy");
    const auto line = [this](const char* name, int maxLength) {
        auto* e = Named(new QLineEdit(tsSecurity), name);
        e->setMaxLength(maxLength);
        return e;
    };
    edtProxyServer = line("edtProxyServer", 255);
    edtProxyPort = NumberEdit(tsSecurity, "edtProxyPort");
    // At most 5 characters, the length of the largest port number, 65535.
    edtProxyPort->setMaxLength(5);
    edtProxyUserName = line("edtProxyUserName", 255);
    edtProxyPassword1 = line("edtProxyPassword1", 32);
    edtProxyPassword2 = line("edtProxyPassword2", 32);
    // Both password boxes mask what is typed.
    for (QLineEdit* e : {edtProxyPassword1, edtProxyPassword2})
        e->setEchoMode(QLineEdit::Password);
    form->addRow(QString(), chkAutoLogin);
    form->addRow(QStringLiteral("Use Proxy:"), chkProxyUseProxy);
    form->addRow(QStringLiteral("Proxy Server:"), edtProxyServer);
    form->addRow(QStringLiteral("Proxy Port:"), edtProxyPort);
    form->addRow(QStringLiteral("Proxy User Name:"), edtProxyUserName);
    form->addRow(QStringLiteral("Proxy Password:"), edtProxyPassword1);
    form->addRow(QStringLiteral("Proxy Password Confirm:"), edtProxyPassword2);
}

void TfrmUserOptions::Fill()
{
    // Loading makes Edited ignore any signal raised while the controls are being set.
    Loading = true;
    (Options.PreviewBrowserIndex == 0 ? rbBuiltInBrowser : rbExternalBrowser)->setChecked(true);
    chkPublishNewPages->setChecked(Options.PublishNewPages);
    // Only a stored 1 selects "em Units"; any other value shows "Points".
    cboHtmlEditFontUnits->setCurrentIndex(Options.HtmlEditFontSizeUnits == 1 ? 1 : 0);
    ChooseFont(*cboHtmlEditFont, Options.HtmlEditFontName);
    // The language stored for this website is looked up by item data; when no item matches,
    // findData gives -1 and the "Default" item at index 1 is chosen.
    const int spelling = cboSpellLanguage->findData(Options.SpellLanguages.value(HostId));
    cboSpellLanguage->setCurrentIndex(spelling < 0 ? 1 : spelling);
    cboHtmlEditFontSize->setEditText(QString::number(Options.HtmlEditFontSize));
    cboHtmlEditTabSize->setEditText(QString::number(Options.HtmlEditTabSize));
    cboHtmlEditBkgColor->SetColor(Options.HtmlEditBkgColor);
    chkHtmlEditWordWrap->setChecked(Options.HtmlEditWordWrap);
    spnPictureWidthLimit->setValue(Options.PictureWidthLimit);
    ChooseFont(*cboCssEditFont, Options.CssEditFontName);
    cboCssEditFontSize->setEditText(QString::number(Options.CssEditFontSize));
    cboCssEditTabSize->setEditText(QString::number(Options.CssEditTabSize));
    cboCssEditBkgColor->SetColor(Options.CssEditBkgColor);
    chkCssEditWordWrap->setChecked(Options.CssEditWordWrap);
    chkAutoLogin->setChecked(Options.AutoLogin);
    chkProxyUseProxy->setChecked(Options.ProxyUseProxy);
    edtProxyServer->setText(Options.ProxyServer);
    edtProxyPort->setText(QString::number(Options.ProxyPort));
    edtProxyUserName->setText(Options.ProxyUserName);
    // Both boxes start with the stored password, so an untouched pair matches; the copy takes
    // Password1 only once SaveIfValid's checks pass.
    Password1 = Password2 = Options.ProxyPassword;
    edtProxyPassword1->setText(Password1);
    edtProxyPassword2->setText(Password2);
    // The proxy fields' enabled state is set here from the filled check box, because its toggle
    // handler is connected only later.
    EnableProxyFields();
    Loading = false;
}

// Runs the change on the working copy and marks the dialog changed, unless Fill is setting the
// controls; closeEvent asks about saving only when FChanged is set.
void TfrmUserOptions::Edited(const std::function<void()>& apply)
{
    if (Loading)
        return;
    apply();
    FChanged = true;
}

void TfrmUserOptions::ConnectChanges()
{
    TUserOptions& o = Options;
    // Which browser shows previews is not worth a question on closing.
    connect(rbExternalBrowser, &QRadioButton::toggled, this, [this](bool on) {
        if (!Loading)
            Options.PreviewBrowserIndex = on ? 1 : 0;
    });
    const auto tick = [this](QCheckBox* box, bool& field) {
        // The lambdas keep a reference to a field of Options, which lives as long as the dialog
        // and so outlasts every connection.
        connect(box, &QCheckBox::toggled, this, [this, &field](bool on) { Edited([&] { field = on; }); });
    };
    tick(chkPublishNewPages, o.PublishNewPages);
    tick(chkHtmlEditWordWrap, o.HtmlEditWordWrap);
    tick(chkCssEditWordWrap, o.CssEditWordWrap);
    tick(chkAutoLogin, o.AutoLogin);
    tick(chkProxyUseProxy, o.ProxyUseProxy);
    // A second handler on the same box: besides storing the tick, it enables or disables the
    // proxy's fields.
    connect(chkProxyUseProxy, &QCheckBox::toggled, this, &TfrmUserOptions::EnableProxyFields);
    const auto text = [this](QComboBox* list, QString& field) {
        connect(list, &QComboBox::currentTextChanged, this,
                [this, &field](const QString& t) { Edited([&] { field = t; }); });
    };
    text(cboHtmlEditFont, o.HtmlEditFontName);
    text(cboCssEditFont, o.CssEditFontName);
    const auto size = [this](QComboBox* list, int& field) {
        connect(list, &QComboBox::currentTextChanged, this,
                [this, &field](const QString& t) { Edited([&] { field = SizeFromText(t); }); });
    };
    size(cboHtmlEditFontSize, o.HtmlEditFontSize);
    size(cboHtmlEditTabSize, o.HtmlEditTabSize);
    size(cboCssEditFontSize, o.CssEditFontSize);
    size(cboCssEditTabSize, o.CssEditTabSize);
    connect(cboSpellLanguage, &QComboBox::currentIndexChanged, this, [this] {
        // Each website keeps its own language in SpellLanguages under its host id; the item's data
        // is stored, so "Default" stores its empty data and "Off" the value of TSpelling::Off.
        Edited([this] { Options.SpellLanguages[HostId] = cboSpellLanguage->currentData().toString(); });
    });
    connect(spnPictureWidthLimit, &QSpinBox::valueChanged, this,
            [this](int limit) { Edited([&] { Options.PictureWidthLimit = limit; }); });
    connect(cboHtmlEditFontUnits, &QComboBox::currentIndexChanged, this,
            [this](int i) { Edited([&] { Options.HtmlEditFontSizeUnits = i; }); });
    const auto colour = [this](TColorList* list, QColor& field) {
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, list, &field] { Edited([&] { field = list->Color(); }); });
    };
    colour(cboHtmlEditBkgColor, o.HtmlEditBkgColor);
    colour(cboCssEditBkgColor, o.CssEditBkgColor);
    const auto line = [this](QLineEdit* edit, QString& field) {
        connect(edit, &QLineEdit::textChanged, this,
                [this, &field](const QString& t) { Edited([&] { field = t; }); });
    };
    line(edtProxyServer, o.ProxyServer);
    line(edtProxyUserName, o.ProxyUserName);
    // The passwords go to Password1 and Password2, not to the copy, so the checks can compare them
    // before one of them is stored.
    line(edtProxyPassword1, Password1);
    line(edtProxyPassword2, Password2);
    connect(edtProxyPort, &QLineEdit::textChanged, this,
            [this](const QString& t) { Edited([&] { Options.ProxyPort = SizeFromText(t); }); });
}

// The proxy's fields only mean something with the proxy in use; editable
// without it, they would look as if they took effect.
void TfrmUserOptions::EnableProxyFields()
{
    const bool on = chkProxyUseProxy->isChecked();
    for (QLineEdit* e :
         {edtProxyServer, edtProxyPort, edtProxyUserName, edtProxyPassword1, edtProxyPassword2})
        e->setEnabled(on);
}

// Runs CheckUserOptions on the copy and both typed passwords; on a failure it shows the message,
// switches to the failed field's tab, focuses its control and returns false without writing.
bool TfrmUserOptions::SaveIfValid()
{
    if (const auto failure = CheckUserOptions(Options, Password1, Password2)) {
        ShowError(MessageText(failure->Code));
        const bool proxy = failure->Field == TUserOptionField::ProxyPassword ||
                           failure->Field == TUserOptionField::ProxyPort;
        // Password and port failures are on the Security tab; every other field is taken to be on
        // the HTML Editor tab.
        pcSettings->setCurrentWidget(proxy ? tsSecurity : tsHtmlEditor);
        QWidget* field = edtProxyPassword1;
        if (failure->Field == TUserOptionField::HtmlFontSize)
            field = cboHtmlEditFontSize;
        else if (failure->Field == TUserOptionField::HtmlTabSize)
            field = cboHtmlEditTabSize;
        else if (failure->Field == TUserOptionField::ProxyPort)
            field = edtProxyPort;
        field->setFocus();
        return false;
    }
    // Only here does the typed password reach the copy, right before Options.Save writes it.
    Options.ProxyPassword = Password1;
    Options.Save();
    return true;
}

void TfrmUserOptions::showEvent(QShowEvent* e)
{
    // Placed limits the restore to the first show, so hiding and showing again keeps wherever the
    // user moved the window.
    if (!Placed) {
        Placed = true;
        if (HasStoredPlace(*this))
            RestoreWindow(*this);
    }
    QDialog::showEvent(e);
}

void TfrmUserOptions::closeEvent(QCloseEvent* e)
{
    // Unsaved edits ask first, unless OK is closing. Yes saves and closes only when the checks
    // pass, No closes without saving, and any other answer keeps the dialog open.
    if (FChanged && !Closing) {
        const TBrMsgYnc question{
            MessageText(QStringLiteral("000119a")), MessageText(QStringLiteral("000120a")),
            MessageText(QStringLiteral("000121a")), MessageText(QStringLiteral("000122a"))};
        switch (AskYesNoCancel(question, 0)) {
        case MsgYes:
            if (!SaveIfValid()) {
                e->ignore();
                return;
            }
            // Closing is set before accept() so that no further question is asked while the dialog
            // finishes.
            Closing = true;
            e->accept();
            accept();
            return;
        case MsgNo:
            break;
        default:
            e->ignore();
            return;
        }
    }
    QDialog::closeEvent(e);
}

void TfrmUserOptions::done(int result)
{
    // Stores the window's place on every ending, whether by OK, Cancel or the close box.
    SaveWindow(*this);
    QDialog::done(result);
}
