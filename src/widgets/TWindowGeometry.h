#pragma once
// Windows and panels keep their position and size in the user store, one
// section per window named after it ("frmMain"), and one per panel named
// window + "." + panel ("frmMain.pnlSiteTree").

#include <QRect>
#include <QString>

class QWidget;

// Brings a window rectangle (x = Left, y = Top) back onto a work area: no
// larger than the work area, its top and left edges inside it; a window
// beyond the right or bottom edge keeps 50 pixels of width or 25 of height
// on the work area so that it can be grabbed again.
QRect KeepOnWorkArea(const QRect& window, const QRect& workArea);

// The section of a window: its objectName, or its class name without the
// "T" when it has none.
QString WindowSectionName(const QWidget& window);

// Reads "Top", "Left", "Height" and "Width" (each defaulting to the current
// value) and puts the window there, kept on the work area of its screen.
// The values are those of the window inside its frame (of its normal size
// when it is maximized), so that a window reopens exactly where it was.
void RestoreWindow(QWidget& window);
void SaveWindow(const QWidget& window);
// Whether the window's place was ever saved: a window without one opens where
// its owner puts it (centred on it) rather than where it happened to be.
bool HasStoredPlace(const QWidget& window);
// Where a window opens: where the user left it; the first time centred on
// its owner (on its screen without one); on the work area either way.
void PlaceWindow(QWidget& window, const QWidget* owner);
// Once the window system has put its frame round the window: shrinks and
// moves the window so that frame and all fit the work area of its screen
// (the frame is not known before, and on a scaled screen a stored size can
// leave the status bar below the screen).
void KeepFrameOnWorkArea(QWidget& window);

enum TPanelValue { PanelTop = 0, PanelLeft = 1, PanelHeight = 2, PanelWidth = 3 };

// One value of a panel, read or written in the section window + "." + panel;
// which is a TPanelValue (0..3). Restoring without a stored value keeps the
// panel as it is.
void RestorePanel(const QWidget& window, QWidget& panel, int which);
void SavePanel(const QWidget& window, const QWidget& panel, int which);
bool HasStoredPanel(const QWidget& window, const QWidget& panel, int which);
