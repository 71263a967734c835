#pragma once
// The pickers behind the "Browse..." buttons of the element dialogs: the page
// picker and the file manager as a picker. The program installs them; while
// one is missing, its buttons stay disabled.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

enum class TPickedFileKind { Images = 1, Resources = 2 };

struct TElementPickers
{
    // The URL of the chosen page, given the URL to preselect; none on Cancel.
    using TPagePicker = std::function<std::optional<QString>(QWidget* parent, const QString& currentUrl)>;
    // Folder path + file name of the chosen file of the website; none on
    // Cancel.
    using TFilePicker =
        std::function<std::optional<QString>(QWidget* parent, int hostId, TPickedFileKind kind)>;

    static TPagePicker PickPage;
    static TFilePicker PickFile;
};
