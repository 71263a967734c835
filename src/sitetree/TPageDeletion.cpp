/*
 * Builds the messages and questions shown before a page is deleted, from a copy of the page and
 * whether its tree node has children. The texts come from the message catalogue through Msg,
 * joined with line breaks. Name supplies the title, lengthened when child pages go too.
 */
#include "TPageDeletion.h"

namespace {

const QString TwoLineEnds = QStringLiteral("\r\n\r\n");

} // namespace

TPageDeletion::TPageDeletion(const TPageProps& page, bool hasChildren) : FPage(page), HasChildren(hasChildren)
{
}

int TPageDeletion::RecordId() const
{
    // A pending-only deletion removes the pending version's record; otherwise the record being
    // edited goes.
    return DeletesPendingOnly() ? FPage.PendingPageId : FPage.PageId;
}

QString TPageDeletion::Name() const
{
    return HasChildren ? FPage.PageTitle + QStringLiteral(" and all it's child pages ") : FPage.PageTitle;
}

QString TPageDeletion::IndexPageError() const
{
    return FPage.MenuTitle + Msg("000218a") + Msg("000218b");
}

QString TPageDeletion::ChangedByAnotherUserError() const
{
    return Msg("000219a") + QStringLiteral("\r\n") + Msg("000219b") + Msg("000219c") +
           QStringLiteral("Brisko Updating") + Msg("000219d");
}

// Compares in lower case, so "Page" and "LINK" are dropped too; the other classes keep their case
// and order, and an empty result means the page has had no modules.
QString TPageDeletion::ModuleList(const QStringList& classes)
{
    QStringList modules;
    for (const QString& c : classes) {
        const QString lower = c.toLower();
        if (lower != QLatin1String("page") && lower != QLatin1String("link"))
            modules.append(c);
    }
    return modules.join(QStringLiteral(", "));
}

TBrMsgYn TPageDeletion::ModulesQuestion(const QString& modules) const
{
    return {FPage.PageTitle + Msg("000220a") + Msg("000220b") + TwoLineEnds + modules + TwoLineEnds +
                Msg("000220c") + Msg("000220d") + TwoLineEnds + Msg("000220e") + Name() + Msg("000220f"),
            Msg("000221a"), Msg("000222a")};
}

TBrMsgYn TPageDeletion::LivePageQuestion() const
{
    return {FPage.PageTitle + Msg("000223a") + Msg("000223b") + Msg("000223c") +
                QStringLiteral("Brisko Updating") + Msg("000223d") + TwoLineEnds + Msg("000223e") + Name() +
                Msg("000223f"),
            Msg("000224a"), Msg("000225a")};
}

TBrMsgYn TPageDeletion::DeleteQuestion() const
{
    // The live-page and other variants differ only in their catalogue texts.
    if (IsLivePage())
        return {Msg("000226a") + Name() + Msg("000226b"), Msg("000227a"), Msg("000228a")};
    return {Msg("000229a") + Name() + Msg("000229b"), Msg("000230a"), Msg("000231a")};
}
