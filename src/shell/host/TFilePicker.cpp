/*
 * Runs the site-files window as a modal picker and turns its answer into a root-relative path. One
 * installed window is reused, and a window on the stack is the fallback.
 */
#include "TFilePicker.h"

#include "TElementPickers.h"
#include "TFileKind.h"
#include "TfrmSitefiles.h"

#include <QPointer>

namespace {

// A guarded pointer: it turns null once the main window deletes the picker, and PickWebsiteFile
// then makes its own window.
QPointer<TfrmSitefiles> Picker;

std::optional<QString> Pick(TfrmSitefiles& window, int hostId, int fileKind)
{
    window.StandAlone = false;
    window.FileKind = fileKind;
    window.HostId = hostId;
    if (window.Execute() != QDialog::Accepted)
        return std::nullopt;
    return FileKindRoot(fileKind) + QLatin1Char('/') + window.PickedSubDir + window.PickedFileName;
}

} // namespace

void InstallFilePicker(QWidget* mainWindow)
{
    Picker = new TfrmSitefiles(mainWindow);
    // The element dialogs put the root ("images/", "files/") in front
    // themselves: they take the folder path and file name only.
    TElementPickers::PickFile = [](QWidget* parent, int hostId, TPickedFileKind kind) -> std::optional<QString> {
        const auto picked = PickWebsiteFile(parent, hostId, static_cast<int>(kind));
        if (!picked)
            return std::nullopt;
        // Strips the root and its slash. With a root of "images", "images/photos/cat.jpg" loses
        // seven characters and leaves "photos/cat.jpg".
        return picked->mid(FileKindRoot(static_cast<int>(kind)).size() + 1);
    };
}

std::optional<QString> PickWebsiteFile(QWidget* parent, int hostId, int fileKind)
{
    if (Picker)
        return Pick(*Picker, hostId, fileKind);
    TfrmSitefiles own(parent);
    return Pick(own, hostId, fileKind);
}
