/*
 * Implements the editor interface over a QPlainTextEdit through its text cursor. Template-function
 * insertion uses that interface alone, so it works with any editor behind it.
 */
#include "TEditorAccess.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>

QString TPlainTextEditorAccess::SelectedText() const
{
    // The selection uses U+2029 between paragraphs; templates want plain
    // line ends.
    return Editor.textCursor().selection().toPlainText();
}

void TPlainTextEditorAccess::ReplaceSelection(const QString& text)
{
    // Works on a copy of the cursor; setTextCursor puts the moved caret back into the editor.
    QTextCursor cursor = Editor.textCursor();
    cursor.insertText(text);
    Editor.setTextCursor(cursor);
}

int TPlainTextEditorAccess::CaretPosition() const
{
    return Editor.textCursor().position();
}

void TPlainTextEditorAccess::SetCaretPosition(int position)
{
    QTextCursor cursor = Editor.textCursor();
    cursor.setPosition(position);
    Editor.setTextCursor(cursor);
}

void TPlainTextEditorAccess::FocusEditor()
{
    Editor.setFocus();
}

QStringList TemplateFunctionNames()
{
    return {QStringLiteral("upper"), QStringLiteral("lower"), QStringLiteral("capitals"),
            QStringLiteral("datetime")};
}

void InsertTemplateFunction(TEditorAccess& editor, const QString& function)
{
    const QString selected = editor.SelectedText();
    const QString opening = QLatin1Char('{') + function + QLatin1Char('(');
    editor.ReplaceSelection(opening + selected + QStringLiteral(")}"));
    // ")}" is two characters, so stepping back two lands between the parentheses: "{upper()}"
    // leaves the caret right after "(".
    if (selected.isEmpty())
        editor.SetCaretPosition(editor.CaretPosition() - 2);
    editor.FocusEditor();
}
