#pragma once
// The website style sheets the live previews are styled with, kept for the
// whole run: each website's sheet is read at its first use and again only
// after it was written, so typing never waits for the service.

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class TLiveSheets : public QObject
{
    Q_OBJECT
public:
    using TReader = std::function<QString(int hostId, const QString& fileName)>;

    // One for the program; reads through the style sheet calls and forgets
    // a website's sheet when the CSS window writes it.
    static TLiveSheets& Instance();
    explicit TLiveSheets(TReader reader);

    // The sheet a browser uses of the website's sheets (the others are for
    // old Internet Explorer only).
    static QString FileName();

    // The website's sheet, read now if it is not kept. A failed read keeps
    // nothing and raises the read's error.
    QString Sheet(int hostId);
    bool Has(int hostId) const { return Kept.contains(hostId); }
    // The kept sheet is stale: the next Sheet reads it again, and Changed
    // tells the previews showing that website.
    void Forget(int hostId);

signals:
    void Changed(int hostId);

private:
    TReader Reader;
    QHash<int, QString> Kept;
};
