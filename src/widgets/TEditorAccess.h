#pragma once
// What the shared editor commands need of a text editor, so that they work the
// same on a plain text editor and on the source-editing control. Positions
// are character offsets into the whole text.

#include <QString>
#include <QStringList>

class QPlainTextEdit;

class TEditorAccess
{
public:
    virtual ~TEditorAccess() = default;
    virtual QString SelectedText() const = 0;
    // Replaces the selection (or inserts at the caret) and leaves the caret
    // after the inserted text.
    virtual void ReplaceSelection(const QString& text) = 0;
    virtual int CaretPosition() const = 0;
    virtual void SetCaretPosition(int position) = 0;
    virtual void FocusEditor() = 0;
};

class TPlainTextEditorAccess : public TEditorAccess
{
public:
    explicit TPlainTextEditorAccess(QPlainTextEdit& editor) : Editor(editor) {}
    QString SelectedText() const override;
    void ReplaceSelection(const QString& text) override;
    int CaretPosition() const override;
    void SetCaretPosition(int position) override;
    void FocusEditor() override;

private:
    QPlainTextEdit& Editor;
};

// The functions a template may apply to a value.
QStringList TemplateFunctionNames();

// Wraps the selected text in "{" + function + "(" ... ")}". With nothing
// selected the caret ends between the parentheses, ready for the value;
// otherwise after the inserted text. Then focuses the editor.
void InsertTemplateFunction(TEditorAccess& editor, const QString& function);
