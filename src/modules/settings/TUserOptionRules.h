#pragma once
// The rules of the user options dialog apart from its controls: how a typed
// size becomes a number, which values OK refuses, and what the style-sheet
// editor does with a size that could not be used.

#include <QString>

#include <optional>

class TUserOptions;

// A font or tab size as typed: its digits (and full stops) as a whole
// number. Empty, a fraction or anything too large counts as 0, which the
// HTML editor's checks then refuse, so no typed text ever stops the dialog
// with a conversion error.
int SizeFromText(const QString& text);

// The field a failed check points at.
enum class TUserOptionField { HtmlFontSize, HtmlTabSize, ProxyPort, ProxyPassword };

struct TUserOptionFailure
{
    QString Code; // the message
    TUserOptionField Field;
};

// The first check OK fails, in the order the user is told about them, or
// none: the HTML editor's font size (6 to 14) and tab size (2 to 8), then,
// with the proxy in use, a port a connection can be made to (1 to 65535) and
// two proxy password texts that agree. The style
// sheet editor's sizes are not checked.
std::optional<TUserOptionFailure> CheckUserOptions(const TUserOptions& options, const QString& proxyPassword,
                                                   const QString& proxyPasswordConfirm);

// What the style-sheet editor uses for a stored size that cannot be used
// (0 or less): the default size instead of an unreadable editor.
int UsableCssFontSize(int stored);
int UsableCssTabSize(int stored);
