/*
 * Sets up the shared search set-up window for articles by filling one TSearchSetupParts with the
 * articles' procedures, lock area, checks, questions, control names, size and search fields, and
 * handing it to the TfrmSearchConfig constructor.
 */
#include "TfrmArtsSearchConfig.h"

#include "TArticlesTokens.h"
#include "TSearchConfigs.h"

namespace {

TSearchSetupParts ArticlesParts()
{
    TSearchSetupParts p;
    p.WindowName = QStringLiteral("frmArtsSearchConfig");
    p.Procs = TSearchConfigs::Procs();
    p.LockArea = LockArea::ArticlesSearch;
    p.Checks = TSearchConfigs::Texts();
    // The remove question is built for each entry, with the search's name placed between the two
    // message parts.
    p.RemoveQuestion = [](const TSearchEntry& s) {
        return TBrMsgYn{Msg("000676a") + s.SearchName + Msg("000676b"), Msg("000677a"), Msg("000678a")};
    };
    p.OverwriteQuestion = {Msg("000680b"), Msg("000681a"), Msg("000681b")};
    p.CancelQuestion = {Msg("000684a"), Msg("000685a"), Msg("000686a")};
    // The fourth caption labels the button that cancels the close.
    p.CloseQuestion = {Msg("000682a"), Msg("000683a"), Msg("000683b"), QStringLiteral("Cancel Close")};
    p.Names = {QStringLiteral("lstSearches"),    QStringLiteral("edtSearchForm"), QStringLiteral("memQuery"),
               QStringLiteral("mnuSearchPopup"), QStringLiteral("mnuAddNew"),     QStringLiteral("mnuRemove"),
               QStringLiteral("mnuQueryPopup")};
    p.Size = QSize(640, 460);
    // The article columns are fixed.
    p.ReadDatabaseFields = [] { return TArticlesTokens::DbSearchFields(); };
    return p;
}

} // namespace

TfrmArtsSearchConfig::TfrmArtsSearchConfig(TModuleHost& host) : TfrmSearchConfig(host, ArticlesParts()) {}
