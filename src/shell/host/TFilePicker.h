#pragma once
// The file manager as the main program's picker of website files: one
// window, made when the main window is and freed with it, reused for every
// pick so that its tree stays between showings.

#include <QString>

#include <optional>

class QWidget;

// Makes the picker window, owned by mainWindow, and puts it behind the
// "Browse..." buttons of the image and link dialogs.
void InstallFilePicker(QWidget* mainWindow);

// Lets the user pick a website file of the kind (1 images, 2 resources):
// "images/" or "files/" + its folder below the root + its name, such as
// "images/photos/cat.jpg"; none on Cancel. Uses the installed window, or a
// window of its own when none is installed.
std::optional<QString> PickWebsiteFile(QWidget* parent, int hostId, int fileKind);
