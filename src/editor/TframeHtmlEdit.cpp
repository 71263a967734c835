/*
 * Builds the HTML editor frame: a toolbar panel of two button rows over a TSourceEdit with an HTML
 * highlighter and a spelling marker. Buttons are created from name tables and found again by
 * objectName; each is wired to a Cmd method that builds markup from the selection with the
 * insertion helpers and types it into the editor. Hot keys come from a table of the same names,
 * and dialogs are shown modally and read only when accepted. Dropped or pasted pictures go to one
 * handler shared by every frame. Init sets the host, the style macros and an empty text, and
 * ApplyUserOptions brings the editor in line with the stored options.
 */
#include "TframeHtmlEdit.h"

#include "THtmlCommands.h"
#include "THtmlHighlighter.h"
#include "TModal.h"
#include "TSourceEdit.h"
#include "TSpellChecker.h"
#include "TSpellMarker.h"
#include "TStyleMacros.h"
#include "TToolbarPictures.h"
#include "TEditorFont.h"
#include "TUserOptions.h"
#include "TfrmDivAttrs.h"
#include "TfrmFontPicker.h"
#include "TfrmHorizRuleAttrs.h"
#include "TfrmHypLink.h"
#include "TfrmImageAttrs.h"
#include "TfrmSymbolSelect.h"
#include "TfrmTableProps.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Object names of the first row, placed after the style drop-down in this order; each name picks
// the button's picture and is the key Button() looks up.
const char* const FirstRow[] = {"btnFont", "btnBold", "btnItalic", "btnSuper", "btnSub", "btnStrike",
                                "btnH1",   "btnH2",   "btnH3",     "btnH4",    "btnH5",  "btnH6"};
// The plugin button stands last and stays hidden unless Init shows it.
const char* const SecondRow[] = {
    "btnAlignLeft", "btnAlignCenter", "btnAlignRight", "btnUL",   "btnOL",    "btnHr",
    "btnTable",     "btnBlockQuote",  "btnPre",        "btnDiv",  "btnImage", "btnLink",
    "btnMailTo",    "btnBookmark",    "btnSymbols",    "btnNbsp", "btnRem",   "btnPluginCustom"};

// One hot key: the button it presses, found by objectName, the modifier, the key code and the text
// for its description.
struct THotKeyRow
{
    const char* Button;
    int Modifier;
    int Key;
    const char* Description;
};

// Built once per frame; the tooltips come from the same rows.
const THotKeyRow FrameHotKeys[] = {
    {"btnFont", HotKeyCtrl, 'D', "Font Formatting"},
    {"btnBold", HotKeyCtrl, 'B', "Bold"},
    {"btnItalic", HotKeyCtrl, 'I', "Italic"},
    {"btnStrike", HotKeyShift, TVirtualKey::Delete, "Format Stike-Through"},
    {"btnAlignLeft", HotKeyCtrl, 'L', "Insert Left Aligned Paragraph"},
    {"btnAlignCenter", HotKeyCtrl, 'E', "Insert Centered Paragraph"},
    {"btnAlignRight", HotKeyCtrl, 'R', "Insert Right Aligned Paragraph"},
    {"btnSymbols", HotKeyCtrl, '7', "Insert Symbol"},
    {"btnPre", HotKeyCtrl, 'P', "Insert Preformatted Text"},
    {"btnH1", HotKeyCtrl, '1', "Heading 1"},
    {"btnH2", HotKeyCtrl, '2', "Heading 2"},
    {"btnH3", HotKeyCtrl, '3', "Heading 3"},
    {"btnH4", HotKeyCtrl, '4', "Heading 4"},
    {"btnH5", HotKeyCtrl, '5', "Heading 5"},
    {"btnH6", HotKeyCtrl, '6', "Heading 6"},
    {"btnUL", HotKeyCtrl, 'U', "Insert Bulleted List"},
    {"btnOL", HotKeyCtrl, 'O', "Insert Numbered List"},
    {"btnTable", HotKeyCtrl, 'T', "Insert Table"},
    {"btnHr", HotKeyCtrl, 'W', "Insert Horizontal Line"},
    {"btnImage", HotKeyCtrl, 'G', "Insert Image"},
    {"btnLink", HotKeyCtrl, 'K', "Insert Hyperlink"},
    {"btnBookmark", HotKeyCtrl, 'J', "Insert Bookmark"},
    {"btnMailTo", HotKeyCtrl, 'M', "Insert E-Mail Link"},
    {"btnDiv", HotKeyCtrl, '8', "Insert DIV"},
    {"btnRem", HotKeyCtrl, 'N', "Insert Note"},
    {"btnBlockQuote", HotKeyCtrl, 'Q', "Insert Blockquote"},
    {"btnSuper", HotKeyCtrl, '9', "Superscript"},
    {"btnSub", HotKeyCtrl, '0', "Subscript"},
    {"btnNbsp", HotKeyCtrl, TVirtualKey::Space, "Insert non breaking space"},
};

// AddButton reaches the layout through row->layout() and casts it to QHBoxLayout, so every row
// must be given this layout first.
QHBoxLayout* RowLayout(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Keeps only local file URLs, in the order the data holds them; other URLs are dropped.
QStringList LocalFiles(const QMimeData& data)
{
    QStringList files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}
} // namespace

TframeHtmlEdit::TframeHtmlEdit(QWidget* parent) : QFrame(parent)
{
    // Registered so signals carrying these pointers can travel through queued connections and
    // QVariant.
    qRegisterMetaType<QAbstractButton*>();
    qRegisterMetaType<TframeHtmlEdit*>();
    // Comes first: the layout below adds pnlTop, and FillHotKeys looks its buttons up.
    BuildToolbar();

    memHtml = new TSourceEdit(this);
    memHtml->setObjectName(QStringLiteral("memHtml"));
    // Focusing the frame (Edit Content, a failed check) means typing into it.
    setFocusProxy(memHtml);
    memHtml->TabAsBlanks = true;
    memHtml->BreakTagOnEnter = true;
    hlHtml = new THtmlHighlighter(this);
    memHtml->setLexer(hlHtml);
    // Must exist before ApplyUserOptions at the end, which sets its language.
    FSpelling = new TSpellMarker(*memHtml);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTop);
    layout->addWidget(memHtml, 1);

    // Decides whether a drop or paste counts as pictures; false while no handler is set.
    memHtml->PicturesIn = [](const QMimeData& data) {
        TPictureHandler* handler = PictureHandler();
        return handler && handler->Takes(LocalFiles(data), data.hasImage());
    };
    memHtml->PicturesArrived = [this](const QMimeData& data, int position) {
        TPictureArrival arrival;
        arrival.Files = LocalFiles(data);
        // Image data is used only when no local file came with it.
        if (arrival.Files.isEmpty() && data.hasImage())
            arrival.Image = qvariant_cast<QImage>(data.imageData());
        arrival.Formats = data.formats();
        arrival.Position = position;
        // Shift is read now, at the drop, since it may have changed by the time the queued call
        // runs.
        arrival.Shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        // The upload waits for the service: not inside the drop or paste.
        QTimer::singleShot(0, this, [this, arrival] {
            if (TPictureHandler* handler = PictureHandler())
                handler->Arrived(*this, arrival);
        });
    };
    connect(memHtml, &TSourceEdit::TextEdited, this, &TframeHtmlEdit::Changed);
    connect(memHtml, &TSourceEdit::FocusEntered, this, [this] { emit EditorFocus(this); });
    connect(memHtml, &TSourceEdit::FocusLeft, this, [this] { emit EditorFocus(nullptr); });

    FillHotKeys();
    ApplyUserOptions();
}

TframeHtmlEdit::~TframeHtmlEdit() = default;

// Fixed size and no focus, so a click leaves the keyboard in the editor; the picture is chosen by
// the same name.
QToolButton* TframeHtmlEdit::AddButton(QWidget* row, const QString& name)
{
    auto* button = new QToolButton(row);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFixedSize(23, 22);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(ToolbarPicture(name));
    button->setIconSize(QSize(16, 16));
    static_cast<QHBoxLayout*>(row->layout())->addWidget(button);
    return button;
}

void TframeHtmlEdit::BuildToolbar()
{
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* rows = new QVBoxLayout(pnlTop);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(1);

    auto* first = new QWidget(pnlTop);
    RowLayout(first);
    // Takes no focus, like the buttons.
    cboStyle = new QComboBox(first);
    cboStyle->setObjectName(QStringLiteral("cboStyle"));
    cboStyle->setFixedWidth(139);
    cboStyle->setFocusPolicy(Qt::NoFocus);
    first->layout()->addWidget(cboStyle);
    for (const char* name : FirstRow)
        AddButton(first, QLatin1String(name));
    static_cast<QHBoxLayout*>(first->layout())->addStretch(1);

    auto* second = new QWidget(pnlTop);
    RowLayout(second);
    for (const char* name : SecondRow)
        AddButton(second, QLatin1String(name));
    static_cast<QHBoxLayout*>(second->layout())->addStretch(1);

    rows->addWidget(first);
    rows->addWidget(second);

    // Draw has no picture for this name, so the icon is cleared; the button stays hidden until
    // Init.
    btnPluginCustom = Button(QStringLiteral("btnPluginCustom"));
    btnPluginCustom->setIcon(QIcon());
    btnPluginCustom->setVisible(false);
    // Kept so DisableDivCommand can disconnect it later.
    btnDiv = Button(QStringLiteral("btnDiv"));

    // Commands without arguments go through Connect; those needing an argument get lambdas below.
    Connect(QStringLiteral("btnBold"), &TframeHtmlEdit::CmdBold);
    Connect(QStringLiteral("btnItalic"), &TframeHtmlEdit::CmdItalic);
    Connect(QStringLiteral("btnSuper"), &TframeHtmlEdit::CmdSuper);
    Connect(QStringLiteral("btnSub"), &TframeHtmlEdit::CmdSub);
    Connect(QStringLiteral("btnStrike"), &TframeHtmlEdit::CmdStrike);
    // Each of btnH1 to btnH6 passes its own level to CmdHeading.
    for (int level = 1; level <= 6; ++level)
        connect(Button(QStringLiteral("btnH%1").arg(level)), &QToolButton::clicked, this,
                [this, level] { CmdHeading(level); });
    connect(Button(QStringLiteral("btnAlignLeft")), &QToolButton::clicked, this,
            [this] { CmdAlign(QStringLiteral("left")); });
    connect(Button(QStringLiteral("btnAlignCenter")), &QToolButton::clicked, this,
            [this] { CmdAlign(QStringLiteral("center")); });
    connect(Button(QStringLiteral("btnAlignRight")), &QToolButton::clicked, this,
            [this] { CmdAlign(QStringLiteral("right")); });
    Connect(QStringLiteral("btnBlockQuote"), &TframeHtmlEdit::CmdBlockQuote);
    Connect(QStringLiteral("btnPre"), &TframeHtmlEdit::CmdPre);
    connect(Button(QStringLiteral("btnUL")), &QToolButton::clicked, this, [this] { CmdList(false); });
    connect(Button(QStringLiteral("btnOL")), &QToolButton::clicked, this, [this] { CmdList(true); });
    Connect(QStringLiteral("btnRem"), &TframeHtmlEdit::CmdRemark);
    Connect(QStringLiteral("btnNbsp"), &TframeHtmlEdit::CmdNbsp);
    Connect(QStringLiteral("btnSymbols"), &TframeHtmlEdit::CmdSymbols);
    Connect(QStringLiteral("btnFont"), &TframeHtmlEdit::CmdFont);
    Connect(QStringLiteral("btnHr"), &TframeHtmlEdit::CmdRule);
    Connect(QStringLiteral("btnImage"), &TframeHtmlEdit::CmdImage);
    connect(Button(QStringLiteral("btnLink")), &QToolButton::clicked, this, [this] { CmdLink(0); });
    connect(Button(QStringLiteral("btnMailTo")), &QToolButton::clicked, this, [this] { CmdLink(1); });
    connect(Button(QStringLiteral("btnBookmark")), &QToolButton::clicked, this, [this] { CmdLink(2); });
    Connect(QStringLiteral("btnTable"), &TframeHtmlEdit::CmdTable);
    Connect(QStringLiteral("btnDiv"), &TframeHtmlEdit::CmdDiv);
    connect(btnPluginCustom, &QToolButton::clicked, this,
            [this] { emit PluginCustomClick(btnPluginCustom); });
    // activated fires only on a user's choice, also of the item already shown, so the same macro
    // can be applied again, and Init's refill does not trigger it.
    connect(cboStyle, qOverload<int>(&QComboBox::activated), this, &TframeHtmlEdit::CmdStyleMacro);
}

void TframeHtmlEdit::Connect(const QString& name, void (TframeHtmlEdit::*command)())
{
    connect(Button(name), &QToolButton::clicked, this, command);
}

// Searches every descendant of pnlTop by objectName; nullptr when none matches.
QToolButton* TframeHtmlEdit::Button(const QString& name) const
{
    return pnlTop->findChild<QToolButton*>(name);
}

// Looks each button up now, so it must run after BuildToolbar; the rows keep the table's order.
void TframeHtmlEdit::FillHotKeys()
{
    for (const THotKeyRow& row : FrameHotKeys)
        FHotKeys.Add({Button(QLatin1String(row.Button)), row.Modifier, static_cast<std::uint16_t>(row.Key),
                      QLatin1String(row.Description)});
}

// Removes every clicked connection from btnDiv to this frame; the button stays visible and enabled
// but does nothing.
void TframeHtmlEdit::DisableDivCommand()
{
    disconnect(btnDiv, &QToolButton::clicked, this, nullptr);
}

// The macro list is kept by pointer, not copied, so it must outlive the frame. FillingStyles
// guards the refill so CmdStyleMacro ignores it. The first macro is shown when any exist.
void TframeHtmlEdit::Init(int hostId, const TStyleMacros* styleMacros, bool showPluginButton)
{
    FHostId = hostId;
    FStyleMacros = styleMacros;
    FillingStyles = true;
    cboStyle->clear();
    if (FStyleMacros)
        FStyleMacros->FillList(*cboStyle);
    cboStyle->setCurrentIndex(cboStyle->count() > 0 ? 0 : -1);
    FillingStyles = false;
    // Starts every host with an empty text.
    memHtml->LoadText(QString());
    btnPluginCustom->setVisible(showPluginButton);
    ApplyUserOptions();
}

// Reads the options afresh on each call, so a call after they are saved picks up the change; the
// spelling language is chosen by this frame's host id.
void TframeHtmlEdit::ApplyUserOptions()
{
    TUserOptions options;
    options.Load();
    SetTabSize(options.HtmlEditTabSize);
    hlHtml->SetEditorFont(EditorFont(options.HtmlEditFontName, options.HtmlEditFontSize));
    hlHtml->SetBackground(options.HtmlEditBkgColor);
    memHtml->setPaper(options.HtmlEditBkgColor);
    memHtml->setWrapMode(options.HtmlEditWordWrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    FSpelling->SetLanguage(TSpelling::Instance().Resolve(options.SpellLanguages.value(FHostId)));
}

int TframeHtmlEdit::TabSize() const
{
    return memHtml->TabSize();
}

void TframeHtmlEdit::SetTabSize(int tabSize)
{
    memHtml->SetTabSize(tabSize);
}

QString TframeHtmlEdit::Text() const
{
    return memHtml->Text();
}

void TframeHtmlEdit::SetText(const QString& text)
{
    memHtml->LoadText(text);
}

namespace {
// One handler for all frames, set from outside and not owned here; null turns picture handling
// off.
TPictureHandler* ThePictureHandler = nullptr;
} // namespace

void TframeHtmlEdit::SetPictureHandler(TPictureHandler* handler)
{
    ThePictureHandler = handler;
}

TPictureHandler* TframeHtmlEdit::PictureHandler()
{
    return ThePictureHandler;
}

void TframeHtmlEdit::InsertTextAt(int position, const QString& text)
{
    // The caret is put at the position, clamped to the text's end, before typing.
    memHtml->SetCaretChar(qMin(position, memHtml->Text().size()));
    memHtml->TypeText(text);
}

void TframeHtmlEdit::InsertText(const QString& text, int caretOffset)
{
    memHtml->TypeText(text, caretOffset);
}

bool TframeHtmlEdit::HandleHotKey(bool shift, bool ctrl, int keyCode)
{
    return FHotKeys.Handle(shift, ctrl, keyCode);
}

QString TframeHtmlEdit::Selection() const
{
    return memHtml->selectedText();
}

// Returns "\r" when nothing is selected or the selection starts inside a line, so the block
// inserted begins on a fresh line; empty when the selection starts at column 0.
QString TframeHtmlEdit::LineStartPrefix() const
{
    if (!memHtml->hasSelectedText() || memHtml->SelectionStartColumn() > 0)
        return QStringLiteral("\r");
    return {};
}

void TframeHtmlEdit::Insert(const TInsertion& insertion)
{
    InsertText(insertion.Text, insertion.CaretOffset);
}

void TframeHtmlEdit::CmdBold()
{
    Insert(InlineTag(QStringLiteral("strong"), Selection()));
}

void TframeHtmlEdit::CmdItalic()
{
    Insert(InlineTag(QStringLiteral("em"), Selection()));
}

void TframeHtmlEdit::CmdSuper()
{
    Insert(InlineTag(QStringLiteral("sup"), Selection()));
}

void TframeHtmlEdit::CmdSub()
{
    Insert(InlineTag(QStringLiteral("sub"), Selection()));
}

void TframeHtmlEdit::CmdStrike()
{
    Insert(InlineTag(QStringLiteral("del"), Selection()));
}

void TframeHtmlEdit::CmdHeading(int level)
{
    Insert(InlineTag(QStringLiteral("h%1").arg(level), Selection()));
}

void TframeHtmlEdit::CmdAlign(const QString& alignment)
{
    Insert(AlignedParagraph(alignment, Selection(), TabSize()));
}

void TframeHtmlEdit::CmdBlockQuote()
{
    Insert(BlockTag(QStringLiteral("blockquote"), Selection(), TabSize()));
}

void TframeHtmlEdit::CmdPre()
{
    Insert(BlockTag(QStringLiteral("pre"), Selection(), TabSize()));
}

void TframeHtmlEdit::CmdList(bool ordered)
{
    Insert(List(ordered, Selection(), TabSize(), LineStartPrefix()));
}

void TframeHtmlEdit::CmdRemark()
{
    Insert(Remark(Selection()));
}

void TframeHtmlEdit::CmdNbsp()
{
    InsertText(QStringLiteral("&nbsp;"), 0);
}

void TframeHtmlEdit::CmdStyleMacro(int index)
{
    // Ignores the refill inside Init, a frame without a macro list and an index outside the list.
    if (FillingStyles || !FStyleMacros || index < 0 || index >= FStyleMacros->Count())
        return;
    const TStyleMacroRec& macro = FStyleMacros->Macro(index);
    Insert(StyleMacro(macro.OpenText, macro.CloseText, macro.MultiLine, Selection(), TabSize()));
    // Returns the keyboard to the editor after the choice from the drop-down.
    memHtml->setFocus();
}

void TframeHtmlEdit::CmdSymbols()
{
    TfrmSymbolSelect dialog(this);
    // The dialog lives on the stack; its entity is read only when accepted.
    if (ShowModal(dialog) == QDialog::Accepted)
        InsertText(dialog.Entity(), 0);
}

void TframeHtmlEdit::CmdFont()
{
    TfrmFontPicker dialog(this);
    if (ShowModal(dialog) == QDialog::Accepted)
        Insert(FontSpan(dialog.Choice(), Selection()));
}

void TframeHtmlEdit::CmdRule()
{
    TfrmHorizRuleAttrs dialog(this);
    // The dialog opens with a default TRuleChoice each time.
    dialog.SetChoice(TRuleChoice{});
    if (ShowModal(dialog) == QDialog::Accepted)
        Insert(HorizontalRule(dialog.Choice()));
}

void TframeHtmlEdit::CmdImage()
{
    const QString selection = Selection();
    // The selection becomes the picture's alternative text, or DefaultImageAlt when nothing is
    // selected.
    TfrmImageAttrs dialog(FHostId, PresetImageField, selection.isEmpty() ? DefaultImageAlt : selection, this);
    dialog.SetSpacing(QStringLiteral("10"));
    if (ShowModal(dialog) == QDialog::Accepted)
        Insert(Image(dialog.Choice()));
}

void TframeHtmlEdit::CmdLink(int kind)
{
    // The selection is the link's title in every kind, so that it stays in
    // the page as the link's text.
    TfrmHypLink dialog(kind, FHostId, kind == TfrmHypLink::KindUrl ? PresetLinkField : QString(), Selection(),
                       this);
    // A cancelled dialog inserts nothing.
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    const TLinkChoice link = dialog.Choice();
    // The kind picks the markup: a mail link, a bookmark, or a hyperlink for any other kind.
    if (kind == TfrmHypLink::KindMailTo)
        Insert(MailToLink(link));
    else if (kind == TfrmHypLink::KindBookmark)
        Insert(Bookmark(link));
    else
        Insert(Hyperlink(link));
}

void TframeHtmlEdit::CmdTable()
{
    TfrmTableProps dialog(this);
    if (ShowModal(dialog) == QDialog::Accepted)
        Insert(Table(dialog.Choice(), TabSize()));
}

void TframeHtmlEdit::CmdDiv()
{
    TfrmDivAttrs dialog(this);
    // The dialog opens with a default TDivChoice each time; the division uses LineStartPrefix so
    // it starts on its own line.
    dialog.SetChoice(TDivChoice{});
    if (ShowModal(dialog) == QDialog::Accepted)
        Insert(Division(dialog.Choice(), Selection(), TabSize(), LineStartPrefix()));
}
