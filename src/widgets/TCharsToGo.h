#pragma once
// The character counter under a length-limited field (meta description,
// title): "N chars to go (max of L)", green while room is left, red when not.

#include <QColor>
#include <QString>

class QLabel;

QString CharsToGoText(const QString& text, int limit);
QColor CharsToGoColor(const QString& text, int limit);

// Shows the counter on the label and repaints it at once, so that it keeps up
// with fast typing.
void ShowCharsToGo(QLabel& label, const QString& text, int limit);
