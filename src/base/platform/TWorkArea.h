#pragma once
// The part of a screen that windows may use (without task bars and docks).

#include <QRect>

// The work area of the screen that shows the centre of the rectangle; when no
// screen does (a monitor that is gone), the primary screen's. An empty rectangle
// without any screen.
QRect WorkAreaFor(const QRect& windowGeometry);
