#pragma once
// The pictures of the editor frame's toolbar buttons, drawn at run time so
// that nothing but the program itself is shipped.

#include <QIcon>
#include <QString>

// The picture of the toolbar button with that objectName ("btnBold"); a
// null icon for an unknown name.
QIcon ToolbarPicture(const QString& buttonName);
