/*
 * Caches each website's style sheet by host id: Sheet reads through the reader once and keeps the
 * text, and Forget drops it and emits Changed, which the shared instance does whenever a write of
 * the sheet file is reported.
 */
#include "TLiveSheets.h"

#include "TSiteCssCalls.h"
#include "TSiteCssSheets.h"

TLiveSheets& TLiveSheets::Instance()
{
    static TLiveSheets sheets(&TSiteCssCalls::ReadSheet);
    static const bool connected = [] {
        QObject::connect(&TSiteCssNotice::Instance(), &TSiteCssNotice::SheetWritten, &sheets,
                         [](int hostId, const QString& fileName) {
                             if (fileName == FileName())
                                 sheets.Forget(hostId);
                         });
        return true;
    }();
    (void)connected;
    return sheets;
}

TLiveSheets::TLiveSheets(TReader reader) : Reader(std::move(reader)) {}

QString TLiveSheets::FileName()
{
    return QLatin1String(TSiteCssSheets::Sheet(0).FileName);
}

QString TLiveSheets::Sheet(int hostId)
{
    const auto kept = Kept.constFind(hostId);
    if (kept != Kept.constEnd())
        return *kept;
    // A reader that throws skips the insert below, so nothing is kept and the next call reads
    // again.
    const QString text = Reader(hostId, FileName());
    Kept.insert(hostId, text);
    return text;
}

void TLiveSheets::Forget(int hostId)
{
    Kept.remove(hostId);
    emit Changed(hostId);
}
