#pragma once
// Comparing versions of a page: the page's fields as the comparison window
// lists them, reading a stored version from the service, and finding the
// version another user saved last.

#include "TPageRecord.h"

#include <QDateTime>
#include <QString>

#include <vector>

class QWidget;
struct TCompareField;

// A version of a page as it was read, with the words that name it above
// its side of the comparison.
struct TPageVersion
{
    QString Caption;
    TPageRecord Fields;
};

class TPageCompare
{
public:
    // Every field of the two records in the order of the tabs; the check
    // boxes and choices together as one text, a line each.
    static std::vector<TCompareField> Fields(const TPageRecord& left, const TPageRecord& right);

    // The stored version with this id ("getPageData").
    static TPageRecord ReadVersion(int hostId, int pageId);
    // The newest version of the page's thread: what was saved last, by
    // whoever saved it ("getPageHistory", then "getPageData").
    static TPageVersion ReadNewestVersion(int hostId, int threadId);
    // "Version 003, saved by someone on 01-02-2025 10:00:00".
    static QString VersionCaption(int version, const QString& by, const QString& when);
    // A date of the page history as the History tab and the captions show
    // it ("01-02-2025 10:00:00"); empty when the service sent none.
    static QString DateText(const QDateTime& when);

    // Shows the comparison modally.
    static void Show(QWidget* parent, const TPageVersion& left, const TPageVersion& right);

    // The caption of the text on screen.
    static QString OnScreenCaption();
};
