/*
 * Builds the link dialog in one of its kinds: mail-to, bookmark or hyperlink, the last with a
 * choice of what the link points to. The constructor hides all optional controls, then shows the
 * ones its kind uses and fills in starting text; a preset field name locks the link to that field.
 * Picking a link type runs OnLinkType, which resets the address, the target and the browse button,
 * and Browse fills the address from the picker functions. OK runs TryAccept, whose checks depend
 * on the kind; Choice reads the controls and the target code TryAccept stored.
 */
#include "TfrmHypLink.h"

#include "TDialogParts.h"
#include "TElementPickers.h"
#include "TLinkTarget.h"
#include "TMessages.h"
#include "TNameRules.h"
#include "TTextUtils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Sets the object name and returns the widget, so a control is created, named and stored in one
// statement.
template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A field whose whole text is selected whenever it is entered.
class TSelectAllOnEntry : public QObject
{
public:
    using QObject::QObject;

protected:
    // The select-all is queued so it runs after the line edit has finished handling this focus
    // change, including any click that caused it. Returning false lets the line edit handle the
    // focus event as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched);
                edit && edit->property("selectOnEntry").toBool())
                QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
};
} // namespace

QString TfrmHypLink::WebPrefix()
{
    return QStringLiteral("http://www.");
}

TfrmHypLink::TfrmHypLink(int kind, int hostId, const QString& presetField, const QString& title,
                         QWidget* parent)
    : QDialog(parent), Kind(kind), HostId(hostId)
{
    setObjectName(QStringLiteral("frmHypLink"));
    edt1 = Named(new QLineEdit(this), "edt1");
    edt2 = Named(new QLineEdit(title, this), "edt2");
    lbl1 = Named(new QLabel(this), "lbl1");
    lbl2 = Named(new QLabel(QStringLiteral("Title:"), this), "lbl2");
    lblTarget = Named(new QLabel(QStringLiteral("Target:"), this), "lblTarget");
    cboTarget = Named(new QComboBox(this), "cboTarget");
    // The dialog selects targets and reads the target code through this object rather than through
    // the list directly.
    Target = std::make_unique<TLinkTarget>(*cboTarget);
    chkNoFollow = Named(new QCheckBox(QStringLiteral("No Follow"), this), "chkNoFollow");
    chkObf = Named(new QCheckBox(QStringLiteral("Obfuscate Email Address"), this), "chkObf");
    chkObf->setChecked(true);
    btnBrowse = Named(new QPushButton(QStringLiteral("Browse..."), this), "btnBrowse");
    rgLinkType = Named(new QGroupBox(QStringLiteral("Link To:"), this), "rgLinkType");
    LinkTypes = new QButtonGroup(this);
    auto* typeLayout = new QVBoxLayout(rgLinkType);
    const char* const typeNames[] = {"Another website", "A page in this website", "A resource file",
                                     "An image file", "A Bookmark"};
    // The loop index becomes each radio's id, so the ids 0 to 4 follow typeNames; they are what
    // OnLinkType and checkedId see.
    for (int i = 0; i < 5; ++i) {
        auto* radio = new QRadioButton(QLatin1String(typeNames[i]), rgLinkType);
        radio->setObjectName(QStringLiteral("rbLinkType%1").arg(i));
        LinkTypes->addButton(radio, i);
        typeLayout->addWidget(radio);
    }
    // The filter is parented to edt1 and only acts once OnLinkType has set the selectOnEntry
    // property on it.
    edt1->installEventFilter(new TSelectAllOnEntry(edt1));

    auto* grid = new QGridLayout;
    grid->addWidget(lbl1, 0, 0);
    grid->addWidget(edt1, 0, 1);
    grid->addWidget(btnBrowse, 0, 2);
    grid->addWidget(lbl2, 1, 0);
    grid->addWidget(edt2, 1, 1);
    grid->addWidget(lblTarget, 2, 0);
    // The obfuscation box stands where the target list does: they never show together.
    grid->addWidget(cboTarget, 2, 1);
    // Same grid cell as cboTarget; the kind branches below show at most one of the two.
    grid->addWidget(chkObf, 2, 1);
    grid->addWidget(chkNoFollow, 3, 1);
    grid->addWidget(rgLinkType, 0, 3, 4, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    QPushButton* ok = AddOkCancel(*this, *layout);
    connect(ok, &QPushButton::clicked, this, &TfrmHypLink::TryAccept);
    connect(LinkTypes, &QButtonGroup::idClicked, this, &TfrmHypLink::OnLinkType);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmHypLink::Browse);

    // Everything optional starts hidden and the target starts at "none". The kind branches then
    // show what they use, so mail-to and bookmark keep the target at "none".
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblTarget, cboTarget, rgLinkType, btnBrowse, chkObf, chkNoFollow})
        w->hide();
    Target->SelectTarget(QStringLiteral("none"));

    if (Kind == KindMailTo) {
        lbl1->setText(QStringLiteral("Email Address:"));
        chkObf->show();
        setWindowTitle(QStringLiteral("Mail To"));
        resize(366, 134);
    } else if (Kind == KindBookmark) {
        lbl1->setText(QStringLiteral("Name:"));
        setWindowTitle(QStringLiteral("Bookmark"));
        resize(366, 110);
        // Every edit to the name is cleaned as it is typed; the call right after cleans the
        // starting text once.
        connect(edt1, &QLineEdit::textChanged, this, &TfrmHypLink::CleanBookmarkName);
        CleanBookmarkName();
    } else {
        lbl1->setText(QStringLiteral("URL/File Name:"));
        for (QWidget* w :
             std::initializer_list<QWidget*>{lblTarget, cboTarget, rgLinkType, btnBrowse, chkNoFollow})
            w->show();
        edt1->setText(WebPrefix());
        // Checking a button in code does not emit idClicked, so OnLinkType does not run here; this
        // branch writes the "another website" settings out itself.
        LinkTypes->button(AnotherWebsite)->setChecked(true);
        btnBrowse->setEnabled(false);
        Target->SelectTarget(QStringLiteral("blank"));
        setWindowTitle(QStringLiteral("Hyperlink"));
        resize(577, 165);
    }
    edt1->setFocus();

    if (!presetField.isEmpty()) {
        // SetLinkType first applies the resource-file settings, including the "files/" address and
        // the browse state. The lines after overwrite the address and disable browsing, so this
        // order must stay. Example: a preset field "Price" leaves the address "{Price}" and the
        // title "Price".
        SetLinkType(ResourceFile);
        rgLinkType->setEnabled(false);
        edt1->setText(QLatin1Char('{') + presetField + QLatin1Char('}'));
        edt1->setEnabled(false);
        btnBrowse->setEnabled(false); // the field reference stands instead of a file
        edt2->setText(presetField);
        edt2->setFocus();
    }
}

TfrmHypLink::~TfrmHypLink() = default;

void TfrmHypLink::SetLinkType(int type)
{
    // setChecked does not emit idClicked, so OnLinkType is called directly to apply the type's
    // settings.
    LinkTypes->button(type)->setChecked(true);
    OnLinkType(type);
}

void TfrmHypLink::OnLinkType(int type)
{
    // The target and no-follow controls are enabled again first, because the bookmark case below
    // disables them and switching away must undo that.
    lblTarget->setEnabled(true);
    cboTarget->setEnabled(true);
    chkNoFollow->setEnabled(true);
    // Only the page type selects the whole address when the field is entered.
    edt1->setProperty("selectOnEntry", type == PageInWebsite);
    switch (type) {
    case AnotherWebsite:
        edt1->setText(WebPrefix());
        BrowseByType = false;
        Target->SelectTarget(QStringLiteral("blank"));
        break;
    case PageInWebsite:
        edt1->clear();
        BrowseByType = true;
        Target->SelectTarget(QStringLiteral("none"));
        break;
    case ResourceFile:
        edt1->setText(QStringLiteral("files/"));
        BrowseByType = true;
        Target->SelectTarget(QStringLiteral("none"));
        break;
    case ImageFile:
        edt1->setText(QStringLiteral("images/"));
        BrowseByType = true;
        Target->SelectTarget(QStringLiteral("none"));
        break;
    // Any other id, which with the radios built above is the bookmark choice, sets the address to
    // "#" and turns off the target and no-follow controls.
    default:
        edt1->setText(QStringLiteral("#"));
        BrowseByType = false;
        Target->SelectTarget(QStringLiteral("none"));
        cboTarget->setEnabled(false);
        chkNoFollow->setChecked(false);
        chkNoFollow->setEnabled(false);
        break;
    }
    // Browse is enabled only when the type browses and the matching picker has been set; Browse
    // checks the picker again itself.
    const bool pickerThere =
        type == PageInWebsite ? bool(TElementPickers::PickPage) : bool(TElementPickers::PickFile);
    btnBrowse->setEnabled(BrowseByType && pickerThere);
}

void TfrmHypLink::CleanBookmarkName()
{
    const QString text = edt1->text();
    const QString cleaned = CleanUrlName(text);
    // setText below fires textChanged and calls this again; once the text equals what CleanUrlName
    // returns, that call stops here.
    if (cleaned == text)
        return;
    // The caret's new place is the length of the cleaned text before it. Example: if cleaning
    // drops one of the five characters before the caret, the caret goes to 4, and qMin keeps it
    // inside the cleaned text.
    const int caret = static_cast<int>(CleanUrlName(text.left(edt1->cursorPosition())).size());
    edt1->setText(cleaned);
    edt1->setCursorPosition(qMin(caret, static_cast<int>(cleaned.size())));
}

void TfrmHypLink::Browse()
{
    const int type = LinkTypes->checkedId();
    if (type == PageInWebsite) {
        if (!TElementPickers::PickPage)
            return;
        // A page picker that returns no value leaves the address as it was.
        if (const std::optional<QString> url = TElementPickers::PickPage(this, edt1->text()))
            edt1->setText(*url);
        return;
    }
    if (!TElementPickers::PickFile || (type != ResourceFile && type != ImageFile))
        return;
    // images decides both the picker's file kind and the folder prefix put before the picked name,
    // matching what OnLinkType put in the box.
    const bool images = type == ImageFile;
    if (const std::optional<QString> file = TElementPickers::PickFile(
            this, HostId, images ? TPickedFileKind::Images : TPickedFileKind::Resources))
        edt1->setText((images ? QStringLiteral("images/") : QStringLiteral("files/")) + *file);
}

// Always returns false, so each check in TryAccept can show the message, focus the field and
// return in one statement.
bool TfrmHypLink::Refuse(const QString& message, QLineEdit* field)
{
    ShowError(message);
    field->setFocus();
    return false;
}

void TfrmHypLink::TryAccept()
{
    const QString address = edt1->text();
    const QString title = edt2->text();
    const auto text = [](const char* code) { return MessageText(QLatin1String(code)); };
    // The checks run in field order and stop at the first failure, focusing that field. The URL
    // kind also refuses the bare web prefix, and only this kind stores the target code, so
    // TargetOut keeps its earlier value for the others.
    if (Kind == KindUrl) {
        if (address.isEmpty())
            return void(Refuse(text("000049a"), edt1));
        if (address == WebPrefix())
            return void(Refuse(text("000050a"), edt1));
        if (title.isEmpty())
            return void(Refuse(text("000051a"), edt2));
        TargetOut = Target->TargetCode();
    } else if (Kind == KindMailTo) {
        if (address.isEmpty())
            return void(Refuse(text("000052a"), edt1));
        // The address leads the message so the user sees the text that was refused.
        if (!IsEmailAddress(address))
            return void(Refuse(address + text("000053a"), edt1));
        if (title.isEmpty())
            return void(Refuse(text("000054a"), edt2));
    } else if (address.isEmpty()) {
        // Any kind other than URL and mail-to needs only a non-empty address.
        return void(Refuse(text("000055a"), edt1));
    }
    accept();
}

TLinkChoice TfrmHypLink::Choice() const
{
    // chkObf starts ticked and is shown only for mail-to, so the other kinds hand back true for
    // it.
    return {edt1->text(), edt2->text(), TargetOut, chkNoFollow->isChecked(), chkObf->isChecked()};
}
