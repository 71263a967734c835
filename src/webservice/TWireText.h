#pragma once
// The one place where text changes between the program's Unicode strings and
// the web service's single-byte text (Windows-1252). A character that
// Windows-1252 cannot hold travels as an HTML numeric character reference
// ("&#x4E2D;") and is turned back on the way in, so nothing typed is lost.

#include <QString>

#include <string>
#include <string_view>

std::string ToWire(QStringView text);
QString FromWire(std::string_view bytes);

// The character of each Windows-1252 byte. The five bytes the code page
// leaves unassigned map to the C1 control of the same value, so that every
// byte survives a round trip.
const char16_t* Cp1252Table();

// Turns back the references that ToWire writes: "&#x" + hex digits + ";" for
// a character outside Windows-1252. References to characters the code page
// holds are left as they stand (they are the user's own text).
void RestoreCharacterReferences(QString& text);
