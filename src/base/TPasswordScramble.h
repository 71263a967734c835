#pragma once
// The reversible scrambling of the passwords kept in the user store, so that
// they are not stored as plain text. The scrambled text has the same length
// and may hold any 16-bit code, NUL and control characters included.

#include <QString>

QString ScramblePassword(const QString& plain);
QString UnscramblePassword(const QString& stored);
