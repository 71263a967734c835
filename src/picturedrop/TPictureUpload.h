#pragma once
// Pictures dropped on or pasted into an editor go to the website the way the
// file manager uploads files: legal server names, the system-file check and
// the overwrite question, the same messages, progress and Cancel. Each is
// put into the text only once the service confirmed it whole; a failed or
// cancelled upload puts nothing in, says why, and leaves the text as it was.

#include "TFileInfo.h"
#include "TframeHtmlEdit.h"

#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

#include "TfrmPictureUpload.h"

class TPictureUpload : public TPictureHandler
{
public:
    TPictureUpload();
    ~TPictureUpload() override;

    bool Takes(const QStringList& files, bool hasImage) const override;
    void Arrived(TframeHtmlEdit& frame, const TPictureArrival& arrival) override;

    // The service calls and the clock; tests put their own in.
    std::function<std::vector<TFileInfo>(int hostId, const QString& folder)> ListFolder;
    std::function<QByteArray(int hostId, const QByteArray& message)> Post;
    std::function<QDateTime()> Now;
    // Where pasted pictures and copies are written; emptied of them after.
    QString TempFolder;

    // The window shown while uploading; null when none is.
    TfrmPictureUpload* ProgressWindow() const { return FProgress; }

    struct TPicture
    {
        QString Path;       // the file sent
        QString Name;       // its name as sent (made legal by the upload)
        QSize Shown;        // the size the page shows it at
        bool Temporary = false;
        QString Tag;        // what the text gets, once uploaded
    };

private:
    QPointer<TfrmPictureUpload> FProgress;

    void Run(TframeHtmlEdit& frame, const TPictureArrival& arrival, std::vector<TPicture>& pictures);
    bool Prepare(const QString& path, const QString& name, int widthLimit, std::vector<TPicture>& pictures);
    bool Upload(TframeHtmlEdit& frame, const QString& folder, int position, std::vector<TPicture>& pictures);
};
