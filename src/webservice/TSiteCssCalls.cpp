/*
 * Reads and writes a website's style sheets through the data web service, one request object per
 * call. After a write it signals the process-wide notice object, so keepers of copies can read the
 * sheet again.
 */
#include "TSiteCssCalls.h"

#include "TLocking.h"
#include "TfrmDataWebRqst.h"

#include <stdexcept>

namespace TSiteCssCalls {

QString ReadSheet(int hostId, const QString& fileName)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddStrParam(QStringLiteral("fileName"), fileName);
    rq.Execute(QStringLiteral("remoteReadFile"));
    // The error names only the part of the path after the last slash.
    if (rq.Results().AsString(QStringLiteral("result")) != QLatin1String("OK"))
        throw std::runtime_error("A file read error occured while trying to opnen " +
                                 fileName.section(QLatin1Char('/'), -1).toStdString());
    return rq.Results().AsString(QStringLiteral("content"));
}

void WriteSheet(int hostId, const QString& fileName, const QString& text)
{
    TfrmDataWebRqst rq(hostId);
    rq.AddStrParam(QStringLiteral("fileName"), fileName);
    rq.AddStrParam(QStringLiteral("contents"), text);
    rq.AddIntParam(QStringLiteral("lockAreaId"), LockArea::SiteCss + 1);
    rq.Execute(QStringLiteral("remoteWriteFileEx"));
    // Reached only when Execute returned without raising, so a failed write announces nothing.
    emit TSiteCssNotice::Instance().SheetWritten(hostId, fileName);
}

} // namespace TSiteCssCalls

TSiteCssNotice& TSiteCssNotice::Instance()
{
    static TSiteCssNotice notice;
    return notice;
}
