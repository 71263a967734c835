#pragma once
// The shared editor commands (template functions and the like) on the
// source-editing memo.

#include "TEditorAccess.h"

class TSourceEdit;

class TSourceEditAccess : public TEditorAccess
{
public:
    explicit TSourceEditAccess(TSourceEdit& editor) : Editor(editor) {}
    QString SelectedText() const override;
    void ReplaceSelection(const QString& text) override;
    int CaretPosition() const override;
    void SetCaretPosition(int position) override;
    void FocusEditor() override;

private:
    TSourceEdit& Editor;
};
