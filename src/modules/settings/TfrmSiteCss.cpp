/*
 * Builds one tab and source editor per sheet in TSiteCssSheets, and reads and writes their text
 * through TSiteCssCalls. An editor's textChanged marks its sheet in FSheets unless the window is
 * Loading, so only the user's edits lead to writes. LoadCss reads every sheet and remembers the
 * change token before any member changes. SaveCss checks that token, writes just the marked
 * sheets, and renews the token after each write.
 */
#include "TfrmSiteCss.h"

#include "TEditorFont.h"
#include "TModuleHost.h"
#include "TSiteCssCalls.h"
#include "TSourceEdit.h"
#include "TStatusRun.h"
#include "TTextUtils.h"
#include "TUserOptionRules.h"
#include "TUserOptions.h"

#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>


TfrmSiteCss::TfrmSiteCss(TModuleHost& host)
    : TSettingsWindow(host, QStringLiteral("frmSiteCss"), QStringLiteral("Website CSS - "),
                      QStringLiteral("Loading CSS"))
{
    setWindowTitle(QStringLiteral("Website CSS"));
    pcCss = new QTabWidget(this);
    pcCss->setObjectName(QStringLiteral("pcCss"));
    setCentralWidget(pcCss);
    for (int i = 0; i < TSiteCssSheets::Count; ++i) {
        const TCssSheet& sheet = TSiteCssSheets::Sheet(i);
        auto* page = new QWidget(pcCss);
        page->setObjectName(QStringLiteral("ts") + QLatin1String(sheet.Tab));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* memo = new TSourceEdit(page);
        memo->setObjectName(QLatin1String(sheet.Editor));
        memo->setProperty("tag", i);
        memo->TabAsBlanks = true;
        // The line numbers in the gutter.
        memo->setMarginType(0, QsciScintilla::NumberMargin);
        memo->setMarginLineNumbers(0, true);
        layout->addWidget(memo);
        pcCss->addTab(page, QLatin1String(sheet.Tab));
        Memos[static_cast<std::size_t>(i)] = memo;
        AttachEditor(*memo);
        // i is captured by value, so each editor marks its own sheet.
        connect(memo, &QsciScintilla::textChanged, this, [this, i] {
            if (!Loading())
                FSheets.MarkChanged(i);
        });
    }
    ApplyUserOptions();
    resize(760, 560);
}

void TfrmSiteCss::showEvent(QShowEvent* e)
{
    TSettingsWindow::showEvent(e);
    // Spontaneous shows come from the window system, such as a restore, and keep the view as the
    // user left it. Only shows made by the program reapply the options and reset the view.
    if (e->spontaneous())
        return;
    ApplyUserOptions();
    // Another font may have moved the view: each sheet opens at its top.
    for (TSourceEdit* memo : Memos)
        memo->ensureLineVisible(0);
    pcCss->setCurrentIndex(0);
    Memos[0]->setFocus();
}

void TfrmSiteCss::ApplyUserOptions()
{
    TUserOptions options;
    options.Load();
    // The stored tab size and font size pass through UsableCssTabSize and UsableCssFontSize before
    // use.
    FTabSize = UsableCssTabSize(options.CssEditTabSize);
    const QFont font = EditorFont(options.CssEditFontName, UsableCssFontSize(options.CssEditFontSize));
    for (TSourceEdit* memo : Memos) {
        memo->setFont(font);
        memo->setMarginsFont(font);
        // The gutter is sized to fit six digits in the margins font, so this call follows
        // setMarginsFont.
        memo->setMarginWidth(0, QStringLiteral("000000"));
        memo->setPaper(options.CssEditBkgColor);
        memo->setWrapMode(options.CssEditWordWrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
        memo->SetTabSize(FTabSize);
    }
}

void TfrmSiteCss::LoadCss()
{
    const int hostId = Host().HostId();
    // The token and the texts go into locals, and the members change only after every read has
    // succeeded.
    TLocking locking;
    locking.Reset(hostId);
    locking.Remember(LockArea::SiteCss, 0);
    std::array<QString, TSiteCssSheets::Count> texts;
    for (int i = 0; i < TSiteCssSheets::Count; ++i)
        texts[static_cast<std::size_t>(i)] =
            TSiteCssCalls::ReadSheet(hostId, QLatin1String(TSiteCssSheets::Sheet(i).FileName));

    Locking = locking;
    FHostId = hostId;
    {
        // The texts go in inside the TFilling scope, and then FSheets.Clear() runs, so every sheet
        // starts unmarked after a load.
        TFilling filling(*this);
        for (int i = 0; i < TSiteCssSheets::Count; ++i)
            Memos[static_cast<std::size_t>(i)]->LoadText(texts[static_cast<std::size_t>(i)]);
    }
    FSheets.Clear();
    SetModified(false);
}

bool TfrmSiteCss::SaveCss()
{
    if (Locking.ChangedByAnotherUser(LockArea::SiteCss, 0) &&
        !AlertYesNo({Msg("000284a") + Msg("000284b"), Msg("000285a"), Msg("000286a")}))
        return false;
    TStatusRun steps(Host().StatusReporter(), QStringLiteral("Saving CSS"), TSiteCssSheets::Count);
    for (int i = 0; i < TSiteCssSheets::Count; ++i) {
        if (FSheets.IsChanged(i)) {
            TSiteCssCalls::WriteSheet(FHostId, QLatin1String(TSiteCssSheets::Sheet(i).FileName),
                                       EnsureLineEnd(Editor(i)->Text()));
            FSheets.MarkWritten(i);
            // The token is renewed after each write, so this window's own writes do not look like
            // another user's change on the next save.
            Locking.Remember(LockArea::SiteCss, 0);
        }
        // A step is counted for every sheet, written or not, to match the Count total given to the
        // status.
        steps.Step();
    }
    steps.Finish();
    SetModified(false);
    return true;
}

void TfrmSiteCss::CancelChanges()
{
    if (AskYesNo({Msg("000287a"), Msg("000288a"), Msg("000289a")}, false))
        LoadCss();
}

TBrMsgYn TfrmSiteCss::PreviewQuestion() const
{
    return {Msg("000290a"), Msg("000291a"), Msg("000292a")};
}

TBrMsgYnc TfrmSiteCss::CloseQuestion() const
{
    return {Msg("000280a") + Msg("000280b"), Msg("000281a"), Msg("000282a"), Msg("000283a")};
}
