#pragma once
// The font of the source editors. The user options keep the font's name as
// the user chose it; where that font is not installed (the Windows default
// "Lucida Console" on Linux, say) the system's fixed-width font stands in at
// a readable size, so that source columns still line up.

#include <QFont>
#include <QString>

// A stand-in is never smaller than this many points.
constexpr int kSmallestStandInPoints = 10;

QFont EditorFont(const QString& family, int pointSize);
