/*
 * Builds comparisons between page versions. Fields pairs each text field of two TPageRecords,
 * through a table of captions and member pointers, into TTextCompare entries. It then folds the
 * check boxes and choices into one Settings text. ReadNewestVersion asks for the thread's history,
 * picks the row with the highest version number and reads that version through ReadVersion. Show
 * hands two captioned versions to a modal TfrmCompare.
 */
#include "TPageCompare.h"

#include "TModal.h"
#include "TRemoteDataSet.h"
#include "TfrmCompare.h"
#include "TfrmDataWebRqst.h"

#include <stdexcept>

namespace {

QString YesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString TemplateText(int type)
{
    // Any value other than 1 or 2, including unknown ones, shows as Normal. This matches how
    // TPageDocument::Fill picks the Normal radio button for such values.
    switch (type) {
    case 1:
        return QStringLiteral("Custom");
    case 2:
        return QStringLiteral("None");
    default:
        return QStringLiteral("Normal");
    }
}

// The settings that are no text of their own, one line each, so that a
// changed one shows as a changed line.
QString Settings(const TPageRecord& p)
{
    // The fixed order and captions keep both sides line-aligned. For example, ShowInMenu true on
    // one side and false on the other differs only in the third line.
    const QStringList lines{
        QStringLiteral("Show Left Content: ") + YesNo(p.ShowContentLeft),
        QStringLiteral("Show Right Content: ") + YesNo(p.ShowContentRight),
        QStringLiteral("Show in Menus: ") + YesNo(p.ShowInMenu),
        QStringLiteral("Show in Site Map: ") + YesNo(p.ShowInSitemap),
        QStringLiteral("Show in Footer: ") + YesNo(p.ShowInFooter),
        QStringLiteral("Show Breadcrumbs: ") + YesNo(p.BreadcrumbsUse),
        QStringLiteral("Cache this Page: ") + YesNo(p.AllowCaching),
        QStringLiteral("No Follow: ") + YesNo(p.NoFollow),
        QStringLiteral("Is a Secure Page: ") + YesNo(p.IsSecurePage),
        QStringLiteral("Page Template: ") + TemplateText(p.TemplateType),
        QStringLiteral("Access Groups: ") + p.GroupPermissions,
    };
    return lines.join(QLatin1Char('\n'));
}

} // namespace

std::vector<TCompareField> TPageCompare::Fields(const TPageRecord& l, const TPageRecord& r)
{
    const struct
    {
        const char* Caption;
        // A pointer to a member lets one loop read the same field from both records.
        QString TPageRecord::*Field;
    } texts[] = {
        {"Content", &TPageRecord::PageContent},
        {"Left Content", &TPageRecord::ContentLeft},
        {"Right Content", &TPageRecord::ContentRight},
        {"Page Heading", &TPageRecord::PageTitle},
        {"Link URL", &TPageRecord::PageLink},
        {"Meta Title", &TPageRecord::PageSeoTitle},
        {"Meta Description", &TPageRecord::PageDescription},
        {"Meta Keywords", &TPageRecord::PageKeywords},
        {"Menu Title", &TPageRecord::MenuTitle},
        {"Menu Hover Tip", &TPageRecord::MenuTip},
        {"Page Type", &TPageRecord::PageClass},
        {"Page Target", &TPageRecord::PageTarget},
        {"Javascript File", &TPageRecord::JavascriptFile},
        {"Secure Domain", &TPageRecord::SecurePageUrl},
        {"Custom Template File", &TPageRecord::TemplateFile},
    };
    std::vector<TCompareField> fields;
    // The entries keep the table's order, and Settings is always added last.
    for (const auto& t : texts)
        fields.push_back({QString::fromLatin1(t.Caption), TTextCompare(l.*t.Field, r.*t.Field)});
    fields.push_back({QStringLiteral("Settings"), TTextCompare(Settings(l), Settings(r))});
    return fields;
}

TPageRecord TPageCompare::ReadVersion(int hostId, int pageId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("pageId"), pageId);
    rq.Execute(QStringLiteral("getPageData"));
    return TPageRecord::FromRow(rq.Results());
}

TPageVersion TPageCompare::ReadNewestVersion(int hostId, int threadId)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddIntParam(QStringLiteral("pageThreadId"), threadId);
    rq.Execute(QStringLiteral("getPageHistory"));
    TRemoteDataSet& rows = rq.Results();
    // The highest version number, whatever order the rows come in.
    int newest = -1;
    // Stays 0 when the history has no rows, which is the case caught below.
    int pageId = 0;
    QString caption;
    for (; !rows.Eof(); rows.Next()) {
        const int version = rows.AsInteger(QStringLiteral("pageVersion"));
        // A row whose version is not higher than the best so far is skipped, so among equal
        // version numbers the first row wins.
        if (version <= newest)
            continue;
        newest = version;
        pageId = rows.AsInteger(QStringLiteral("pageId"));
        caption = VersionCaption(version, rows.AsString(QStringLiteral("pageModifiedBy")),
                                 DateText(rows.AsDateTime(QStringLiteral("pageModified"))));
    }
    // An empty history, or a best row whose pageId is below 1, leaves nothing to compare with.
    if (pageId < 1)
        throw std::runtime_error("The service listed no saved version of this page to compare with.");
    // Reading the chosen version's fields is a second request, made after the history request.
    return {caption, ReadVersion(hostId, pageId)};
}

QString TPageCompare::VersionCaption(int version, const QString& by, const QString& when)
{
    // The version is zero-padded to at least three digits: 3 gives "Version 003", while 1234 stays
    // "Version 1234".
    QString caption = QStringLiteral("Version %1").arg(version, 3, 10, QLatin1Char('0'));
    // The user and the date are each added only when non-empty, so with neither the caption is
    // just "Version 003".
    if (!by.isEmpty())
        caption += QStringLiteral(", saved by ") + by;
    if (!when.isEmpty())
        caption += QStringLiteral(" on ") + when;
    return caption;
}

QString TPageCompare::DateText(const QDateTime& when)
{
    // A null date gives an empty string, which VersionCaption then leaves out.
    return when.isNull() ? QString() : when.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

QString TPageCompare::OnScreenCaption()
{
    return QStringLiteral("The text on screen");
}

void TPageCompare::Show(QWidget* parent, const TPageVersion& left, const TPageVersion& right)
{
    // The window lives on this stack frame, so it is shown modally and gone once Show returns.
    TfrmCompare window(parent);
    window.Setup(left.Caption, right.Caption, Fields(left.Fields, right.Fields));
    ShowModal(window);
}
