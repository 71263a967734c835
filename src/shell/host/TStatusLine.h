#pragma once
// A status text in a window's status bar while a command works; cleared
// when it goes, on every path. Shown at once: the command's calls block
// the user-interface thread.

#include <QStatusBar>
#include <QString>

class TStatusLine
{
public:
    TStatusLine(QStatusBar* bar, const QString& text) : Bar(bar)
    {
        Bar->showMessage(text);
        Bar->repaint();
    }
    ~TStatusLine() { Bar->clearMessage(); }
    TStatusLine(const TStatusLine&) = delete;
    TStatusLine& operator=(const TStatusLine&) = delete;

private:
    QStatusBar* Bar;
};
