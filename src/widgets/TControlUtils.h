#pragma once
// Helpers around lists, combo boxes, menu items and editors. Entries carry
// their id in Qt::UserRole.

#include <QString>

class QAction;
class QComboBox;
class QEvent;
class QKeyEvent;
class QListWidget;
class QObject;
class QWidget;

// Selects the last entry whose id equals id; with none matching nothing is
// selected.
void SelectListById(QListWidget& list, int id);
void SelectComboById(QComboBox& combo, int id);
// Selects the last entry whose text equals text exactly; else nothing.
void SelectComboByText(QComboBox& combo, const QString& text);

// The id of the selected entry; 0 when none is selected.
int SelectedId(const QListWidget& list);
int SelectedId(const QComboBox& combo);

// True when the list has entries and one of them is selected.
bool HasSelection(const QListWidget& list);

// Triggers the action only when it is both visible and enabled: keyboard
// shortcuts go through here so that they never run a command the menus hide.
// True when it was triggered.
bool ClickIfAvailable(QAction& action);

// The key pressed in any control of the window, as an application-wide event
// filter sees it; nullptr for other events, other windows, and while a dialog
// or a pop-up list has the keyboard. Asks nothing of the active window, which
// a desktop without a window manager never names.
const QKeyEvent* WindowKeyPress(const QObject* watched, const QEvent* e, const QWidget& window);

// Sends each character to the widget as a key press, as if typed, so that the
// editor's own typing behaviour (indenting, auto-closing) applies. Line feeds
// are skipped; a carriage return types Enter.
void TypeIntoEditor(QWidget& editor, const QString& text);

// Starts a program as a separate process without waiting; when it cannot be
// started shows the system's text for the failure. True when it started.
bool LaunchProgram(const QString& path, const QStringList& args);
