/*
 * Takes pictures dropped or pasted into an HTML editor frame, uploads them to the website's
 * picture folder and inserts an image tag for each one that arrived. Arrived runs the steps and
 * afterwards removes every temporary file in the list, whether the steps finished, returned early
 * or threw. Run prepares each picture with Prepare, writes a pasted image to the temp folder,
 * builds the tags, through the image dialog with Shift, and hands the list to Upload. ListFolder,
 * Post and Now are function members set in the constructor, so the service and the clock are each
 * reached through one replaceable call.
 */
#include "TPictureUpload.h"

#include "TFileKind.h"
#include "TFileUploader.h"
#include "TMessages.h"
#include "TModal.h"
#include "TNameRules.h"
#include "TPictureRules.h"
#include "TProgramFolders.h"
#include "TRemoteFiles.h"
#include "TServiceOffers.h"
#include "TServiceSettings.h"
#include "TSysFileAccess.h"
#include "TUploadCollector.h"
#include "TUserOptions.h"
#include "TfrmDataWebRqst.h"
#include "TfrmImageAttrs.h"
#include "TfrmOverwrite.h"
#include "TfrmPictureUpload.h"
#include "THtmlCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace {

QString Quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// First in each message: the box shows only the start of a long one, and the
// service's reason may be long.
QString NothingPut(const QString& name)
{
    return QStringLiteral("Nothing was put into the page for ") + Quoted(name) + QStringLiteral(": ");
}

// Only entries marked Temporary are deleted, so a user's own dropped file is never removed.
void RemoveTemporary(const std::vector<TPictureUpload::TPicture>& pictures)
{
    for (const TPictureUpload::TPicture& p : pictures)
        if (p.Temporary)
            QFile::remove(p.Path);
}

} // namespace

TPictureUpload::TPictureUpload()
{
    ListFolder = [](int hostId, const QString& folder) { return ListRemoteFolder(hostId, FileKindImages, folder); };
    Post = [](int hostId, const QByteArray& message) {
        TfrmDataWebRqst request;
        request.ServiceUrl = UploadServiceUrl;
        request.HostId = hostId;
        return request.PostRaw(message);
    };
    Now = [] { return QDateTime::currentDateTime(); };
    // Pasted pictures and copies are written under the user data folder's temp directory.
    TempFolder = QDir(UserDataDir()).filePath(QStringLiteral("temp"));
}

TPictureUpload::~TPictureUpload() = default;

bool TPictureUpload::Takes(const QStringList& files, bool hasImage) const
{
    // With no files the drop is taken only if it carries an image; with files, one picture among
    // them is enough.
    if (files.isEmpty())
        return hasImage;
    return std::any_of(files.begin(), files.end(), [](const QString& f) { return IsPictureFile(f); });
}

void TPictureUpload::Arrived(TframeHtmlEdit& frame, const TPictureArrival& arrival)
{
    std::vector<TPicture> pictures;
    try {
        // Run fills pictures as it goes, so temporary files written before an exception or an
        // early return are still removed below.
        Run(frame, arrival, pictures);
    } catch (const std::exception& e) {
        ShowException(e);
    }
    RemoveTemporary(pictures);
}

void TPictureUpload::Run(TframeHtmlEdit& frame, const TPictureArrival& arrival, std::vector<TPicture>& pictures)
{
    TUserOptions options;
    options.Load();
    const int hostId = frame.HostId();
    // Starts from the folder saved for this host in the user options.
    const QString folder = PictureFolder(options.PictureFolders.value(hostId));

    QStringList others;
    for (const QString& file : arrival.Files) {
        // Files that are not pictures are skipped and named together in one message after the
        // loop.
        if (!IsPictureFile(file)) {
            others << QFileInfo(file).fileName();
            continue;
        }
        // False from Prepare means the user cancelled, so nothing is uploaded.
        if (!Prepare(file, QFileInfo(file).fileName(), options.PictureWidthLimit, pictures))
            return;
    }
    if (!others.isEmpty())
        ShowError(QStringLiteral("Only pictures (JPEG, PNG, GIF, WebP) go into a page this way; not put in: ") +
                  others.join(QStringLiteral(", ")));

    // A pasted image counts only when nothing came as files.
    if (arrival.Files.isEmpty() && !arrival.Image.isNull()) {
        // The same photo decision picks JPEG at quality 90 or PNG and the name's extension.
        const bool photo = PastedAsPhoto(arrival.Formats, arrival.Image);
        const QString name = PastedPictureName(frame.PictureNameBase, Now(), photo);
        const QString path = QDir(TempFolder).filePath(name);
        QImageWriter writer(path, photo ? "jpg" : "png");
        writer.setQuality(90);
        if (!QDir().mkpath(TempFolder) || !writer.write(arrival.Image)) {
            ShowError(QStringLiteral("The pasted picture could not be written to ") + Quoted(path) +
                      QStringLiteral(": ") + writer.errorString());
            return;
        }
        // Pushed as a Temporary entry first, so Prepare finds it as the last entry with this path
        // and replaces it instead of adding a second.
        pictures.push_back({path, name, arrival.Image.size(), true, {}});
        if (!Prepare(path, name, options.PictureWidthLimit, pictures))
            return;
    }
    if (pictures.empty())
        return;

    for (TPicture& p : pictures) {
        // The tag names the file as it will be stored, after LegalFileName.
        const QString stored = LegalFileName(p.Name);
        p.Tag = PictureTag(folder, stored, p.Shown);
        if (!arrival.Shift)
            continue;
        // Shift: the image dialog first, for alignment and alternative text.
        TfrmImageAttrs dialog(hostId, {}, {}, &frame);
        dialog.edtImage->setText(folder + QLatin1Char('/') + stored);
        // Where the picture goes is the upload's to say: another file named
        // here would be a tag for a file that is not there.
        dialog.edtImage->setReadOnly(true);
        dialog.btnFiles->setEnabled(false);
        dialog.edtWidth->setText(QString::number(p.Shown.width()));
        dialog.edtHeight->setText(QString::number(p.Shown.height()));
        // Cancelling the dialog for any picture stops the whole upload.
        if (ShowModal(dialog) != QDialog::Accepted)
            return;
        p.Tag = Image(dialog.Choice()).Text;
    }

    if (!Upload(frame, folder, arrival.Position, pictures))
        return;
    // Reloaded so the save writes the stored options as they are now, with only this host's folder
    // changed.
    options.Load();
    options.PictureFolders[hostId] = folder;
    options.Save();
}

// Adds the picture in the form to be uploaded: the file itself, a smaller or converted copy, or a
// copy under the website's name. It returns false only when the user cancels; an unreadable
// picture or a copy that cannot be written shows an error and returns true without adding that
// picture.
bool TPictureUpload::Prepare(const QString& path, const QString& name, int widthLimit, std::vector<TPicture>& pictures)
{
    // A pasted picture is already the last entry: it is replaced by its copy.
    const bool pasted = !pictures.empty() && pictures.back().Path == path;
    const TPictureSize size = ReadPictureSize(path);
    if (!size.Valid()) {
        ShowError(QStringLiteral("The picture ") + Quoted(name) + QStringLiteral(" cannot be read."));
        return true;
    }
    QSize shown = size.Shown;
    bool copy = NeedsConvertedCopy(path);
    // Yes uploads a copy at the smaller size; No keeps the picture as it is.
    if (OffersSmallerCopy(shown, widthLimit)) {
        const QSize smaller = SmallerCopySize(shown, widthLimit);
        const int answer = AskYesNoCancel(
            {QStringLiteral("The picture %1 is %2 × %3 pixels. Upload a copy %4 × %5 pixels instead? The "
                            "file itself stays as it is.")
                 .arg(Quoted(name))
                 .arg(shown.width())
                 .arg(shown.height())
                 .arg(smaller.width())
                 .arg(smaller.height()),
             QStringLiteral("Smaller Copy"), QStringLiteral("As It Is"), QStringLiteral("Cancel")},
            0);
        if (answer == MsgCancel)
            return false;
        if (answer == MsgYes) {
            shown = smaller;
            copy = true;
        }
    }
    // The name on the website, whose extension can differ from the original's.
    const QString websiteName = WebsitePictureName(name);
    TPicture picture{path, name, shown, pasted, {}};
    if (copy) {
        const QString written = WriteSmallerCopy(path, shown, QDir(TempFolder).filePath(QStringLiteral("copy")),
                                                 websiteName);
        if (written.isEmpty()) {
            ShowError(QStringLiteral("No copy of the picture ") + Quoted(name) +
                      QStringLiteral(" could be written to ") + Quoted(TempFolder) + QLatin1Char('.'));
            return true;
        }
        // Once its copy exists the pasted file is not needed; the copy takes its place and is
        // itself Temporary.
        if (pasted)
            QFile::remove(path);
        picture = {written, websiteName, shown, true, {}};
    } else if (QFileInfo(websiteName).suffix() != QFileInfo(LegalFileName(name)).suffix()) {
        // ".jpeg": the same bytes under the website's extension.
        const QString renamed = QDir(QDir(TempFolder).filePath(QStringLiteral("copy"))).filePath(websiteName);
        QDir().mkpath(QFileInfo(renamed).path());
        // An older copy of the same name is removed first, since QFile::copy does not overwrite an
        // existing file.
        QFile::remove(renamed);
        if (!QFile::copy(path, renamed)) {
            ShowError(QStringLiteral("No copy of the picture ") + Quoted(name) +
                      QStringLiteral(" could be written to ") + Quoted(TempFolder) + QLatin1Char('.'));
            return true;
        }
        picture = {renamed, websiteName, shown, true, {}};
    }
    if (pasted)
        pictures.back() = picture;
    else
        pictures.push_back(picture);
    return true;
}

// Lists the folder, lets TUploadCollector decide which files go where, asking about overwrites
// through TfrmOverwrite, sends each with TFileUploader and inserts the tags of the files that
// arrived. Returns true when at least one file was stored.
bool TPictureUpload::Upload(TframeHtmlEdit& frame, const QString& folder, int position, std::vector<TPicture>& pictures)
{
    const int hostId = frame.HostId();
    TUploadTarget target;
    target.FullPath = folder;
    target.Caption = folder.section(QLatin1Char('/'), -1);
    // Each call refreshes the target's entry and system names from the folder; it is called again
    // to check a file whose closing step failed.
    const auto list = [&] {
        std::vector<TFileInfo> entries = ListFolder(hostId, folder);
        target.EntryNames.clear();
        target.SystemNames.clear();
        for (const TFileInfo& e : entries) {
            target.EntryNames << e.Name;
            if (e.IsSystem)
                target.SystemNames << e.Name;
        }
        return entries;
    };
    try {
        list();
    } catch (const std::exception& e) {
        QStringList names;
        for (const TPicture& p : pictures)
            names << p.Name;
        // Names are joined with quote, comma, quote, so "a" and "b" read as "a", "b" inside the
        // outer quotes.
        ShowError(NothingPut(names.join(QStringLiteral("\", \""))) + QStringLiteral("the folder ") + Quoted(folder) +
                  QStringLiteral(" could not be read. ") + QString::fromUtf8(e.what()));
        return false;
    }
    target.SysFileAccess = SysFileAccess();
    std::vector<TLocalFile> locals;
    for (const TPicture& p : pictures)
        locals.push_back({QFileInfo(p.Path).path(), QFileInfo(p.Path).fileName()});
    TUploadCollector collector([&frame](const QString& text) {
        TfrmOverwrite dialog(text, &frame);
        ShowModal(dialog);
        return dialog.Answer();
    });
    const std::vector<TSelectedFiles> files = collector.Collect(target, locals);
    // Nothing selected ends the upload with no tag inserted.
    if (files.empty())
        return false;

    // In front of the frame's window, for as long as this upload runs.
    const std::unique_ptr<TfrmPictureUpload> progress = std::make_unique<TfrmPictureUpload>(frame.window());
    FProgress = progress.get();
    QStringList tags;
    bool stored = false;
    for (const TSelectedFiles& file : files) {
        // Each selected file is matched back to its picture by local path for its name and tag.
        const auto picture = std::find_if(pictures.begin(), pictures.end(),
                                          [&](const TPicture& p) { return p.Path == file.LocalPath; });
        const QString name = picture->Name;
        TFileUploader uploader(hostId, [this, hostId](const QByteArray& m) { return Post(hostId, m); });
        uploader.PartLimit = [] { return TServiceOffers::UploadPartLimit(UploadServiceUrl); };
        uploader.Started = [&](qint64) { progress->Start(name); };
        uploader.Progress = [&](int percent) { progress->SetPercent(percent); };
        // The upload stops only when the progress window took a cancel and the user then confirms
        // it.
        uploader.StopRequested = [&] {
            if (!progress->TakeCancel())
                return false;
            return AskYesNo({MessageText(QStringLiteral("000636a")), MessageText(QStringLiteral("000637a")),
                             MessageText(QStringLiteral("000638a"))},
                            false);
        };
        const TFileUploader::TOutcome outcome = uploader.Send(file);
        bool whole = outcome == TFileUploader::Uploaded;
        // The service may still have stored the file: it counts as whole when the listing shows a
        // file of that name with the local size.
        if (outcome == TFileUploader::Failed && uploader.ClosingFailed() && uploader.ClosingAnswered()) {
            // Answered with an error text: no failure when the file is there whole.
            try {
                const QString storedName = file.RemotePath.section(QLatin1Char('/'), -1);
                for (const TFileInfo& e : list())
                    if (e.Name == storedName && !e.IsDir() && e.Size == QFileInfo(file.LocalPath).size())
                        whole = true;
            } catch (const std::exception&) {
            }
        }
        if (whole) {
            tags << picture->Tag;
            stored = true;
            continue;
        }
        progress->hide();
        if (outcome == TFileUploader::Cancelled)
            ShowInfo(NothingPut(name) + QStringLiteral("its upload was cancelled."));
        else if (outcome == TFileUploader::Failed)
            ShowError(NothingPut(name) + QStringLiteral("it was not uploaded. ") + uploader.Error());
        // Only a file that is too large lets the loop go on to the next one; a cancel or a failure
        // stops the rest.
        if (outcome != TFileUploader::TooLarge)
            break;
    }
    progress->hide();
    // What arrived whole goes into the text, at the place it was dropped.
    if (!tags.isEmpty())
        frame.InsertTextAt(position, tags.join(QLatin1Char('\r')));
    return stored;
}
