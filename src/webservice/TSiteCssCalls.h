#pragma once
// The web-service calls of the website's style sheets, shared by the CSS
// window that edits them and the live preview that styles pages with them.
// A written sheet is announced through TSiteCssNotice, so that whoever keeps
// a copy reads it again.

#include <QObject>
#include <QString>

namespace TSiteCssCalls {

// "remoteReadFile": a style sheet's text. A reply other than "OK" raises the
// read error naming that sheet.
QString ReadSheet(int hostId, const QString& fileName);
// "remoteWriteFileEx": replaces the sheet and renews the style sheets'
// change token (lock area 4); announces the new text once it is written.
void WriteSheet(int hostId, const QString& fileName, const QString& text);

} // namespace TSiteCssCalls

// Tells the keepers of copies of a website's style sheet that it changed.
class TSiteCssNotice : public QObject
{
    Q_OBJECT
public:
    static TSiteCssNotice& Instance();

signals:
    void SheetWritten(int hostId, const QString& fileName);
};
