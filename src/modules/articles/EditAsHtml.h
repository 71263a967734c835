#pragma once
// Multi-line fields of the articles windows: their text with the CR LF line
// ends of the wire, and "HTML" beside them: the field edited in the "Edit
// as HTML" dialog, written back on OK.

#include <QString>

class QPlainTextEdit;
class QWidget;
class TStyleMacros;

// The memo's text with every line ended by CR LF but the last.
QString MemoText(const QPlainTextEdit& memo);
// Shows a text whose lines end in CR LF (or LF).
void SetMemoText(QPlainTextEdit& memo, const QString& text);

// True when the dialog was left with OK and the memo took its text.
bool EditMemoAsHtml(QWidget* owner, QPlainTextEdit& memo, int hostId, const TStyleMacros* styleMacros);
