/*
 * Rewrites the typed text into its legal form on each change, and a flag stops its own setText
 * from cleaning again.
 */
#include "TUrlSegmentEdit.h"

#include "TNameRules.h"

#include <algorithm>

TUrlSegmentEdit::TUrlSegmentEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(MaxLength);
    connect(this, &QLineEdit::textChanged, this, &TUrlSegmentEdit::Clean);
}

void TUrlSegmentEdit::Clean()
{
    if (Cleaning)
        return;
    const QString typed = text();
    const QString clean = CleanUrlName(typed);
    if (clean == typed)
        return;
    // The caret lands at the end of the cleaned form of the text that was left of it.
    const int caret = static_cast<int>(CleanUrlName(typed.left(cursorPosition())).size());
    Cleaning = true;
    setText(clean);
    setCursorPosition(std::min(caret, static_cast<int>(clean.size())));
    Cleaning = false;
}
