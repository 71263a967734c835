/*
 * Implements the shared editor commands on a TSourceEdit by handing each call to the memo, so
 * replacing the selection is typed insertion through TypeText.
 */
#include "TSourceEditAccess.h"

#include "TSourceEdit.h"

QString TSourceEditAccess::SelectedText() const
{
    return Editor.selectedText();
}

void TSourceEditAccess::ReplaceSelection(const QString& text)
{
    Editor.TypeText(text);
}

int TSourceEditAccess::CaretPosition() const
{
    return Editor.CaretChar();
}

void TSourceEditAccess::SetCaretPosition(int position)
{
    Editor.SetCaretChar(position);
}

void TSourceEditAccess::FocusEditor()
{
    Editor.setFocus();
}
