#pragma once
// Multi-line fields of the articles windows: their text with the CR LF line
// ends of the wire (TDialogParts.h), and "HTML" beside them: the field edited
// in the "Edit as HTML" dialog, written back on OK.

#include "TDialogParts.h"

#include <QString>

class QPlainTextEdit;
class QWidget;
class TStyleMacros;

// True when the dialog was left with OK and the memo took its text.
bool EditMemoAsHtml(QWidget* owner, QPlainTextEdit& memo, int hostId, const TStyleMacros* styleMacros);
