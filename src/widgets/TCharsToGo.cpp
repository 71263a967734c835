/*
 * Derives the counter's text and its colour from one remaining count, then applies both to a
 * label.
 */
#include "TCharsToGo.h"

#include <QLabel>

namespace {
// May go negative: 165 characters with limit 160 gives -5.
qsizetype Remaining(const QString& text, int limit)
{
    return limit - text.size();
}
} // namespace

QString CharsToGoText(const QString& text, int limit)
{
    return QStringLiteral("%1 chars to go (max of %2)").arg(Remaining(text, limit)).arg(limit);
}

QColor CharsToGoColor(const QString& text, int limit)
{
    // Green only while characters remain; exactly at the limit (0 left) it is already red.
    return Remaining(text, limit) > 0 ? QColor(0, 128, 0) : QColor(255, 0, 0);
}

void ShowCharsToGo(QLabel& label, const QString& text, int limit)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, CharsToGoColor(text, limit));
    label.setPalette(palette);
    label.setText(CharsToGoText(text, limit));
    label.repaint();
}
