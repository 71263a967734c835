#pragma once
// Small pieces the product windows share: catalogue texts by code, a status
// line that clears itself, and the question before overwriting another
// user's save.

#include "TMessages.h"

#include <QList>
#include <QString>

#include <optional>

class QStatusBar;
class QWidget;
class TLocking;

inline QString Msg(const char* code)
{
    return MessageText(QLatin1String(code));
}

// Counts up while it lives: a control filling itself counts so that its
// change signals are not taken for the user's edits, on every path out.
class TFillCount
{
public:
    explicit TFillCount(int& count) : Count(count) { ++Count; }
    ~TFillCount() { --Count; }
    TFillCount(const TFillCount&) = delete;
    TFillCount& operator=(const TFillCount&) = delete;

private:
    int& Count;
};

// Shows a text in a window's status line while it lives, on every path out.
class TStatusLine
{
public:
    TStatusLine(QStatusBar* bar, const QString& text);
    ~TStatusLine();
    TStatusLine(const TStatusLine&) = delete;
    TStatusLine& operator=(const TStatusLine&) = delete;

private:
    QStatusBar* Bar;
};

// The codes of an overwrite question: the text's two pieces and the two
// buttons.
struct TOverwriteCodes
{
    const char* Text;
    const char* Text2;
    const char* Overwrite;
    const char* Keep;
};

// True when the save may go ahead: nobody else saved the record since it was
// remembered, or the user chose to overwrite ("Do Not Overwrite" is the
// focused button).
bool MayOverwrite(TLocking& lock, int area, int recordId, const TOverwriteCodes& codes);

// One line of a pick-one dialog: its text and the id it carries.
struct TPick
{
    QString Text;
    int Id = 0;
};

// The pick-one dialog with a caption, a label, the text shown when OK is
// pressed with nothing chosen, and its lines; preselect is the id of the
// line chosen at first (-1 for none), width the dialog's (0 for its own).
// None when cancelled.
std::optional<TPick> PickOne(QWidget* parent, const QString& caption, const QString& label,
                             const QString& required, const QList<TPick>& lines, int preselect = -1,
                             int width = 0);
