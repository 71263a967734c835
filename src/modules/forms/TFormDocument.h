#pragma once
// A form as the designer edits it: its settings, templates and variables.
// The variables are kept in the order of the list (by name); the designer's
// controls write straight into it, so checks, saving and local templates
// all read the one copy.

#include "TDataDef.h"
#include "TFormRecord.h"

#include <QList>

class TFormDocument
{
public:
    TFormRecord Record;
    QList<TDataDef> Defs;
    // True after a reset until a variable is added or a form is loaded:
    // such a form may be replaced without asking.
    bool Empty = true;

    // A new, empty form: "Send Email" on, no variables.
    void Reset();

    // Sorts the variables by name (letter case ignored, then as typed; a
    // stable sort keeps equal names in their order) and returns the new
    // index of the variable that was at index (-1 stays -1).
    int Sort(int index = -1);
    // The index of the variable of that name (letter case ignored); -1.
    int IndexOf(const QString& name) const;
    // Appends a new variable, sorts, and returns its index.
    int AddNew();

    // The wizard's basic e-mail set-up: a required name, e-mail address and
    // anti-spam code, the first two as the sender's name and address, and
    // placeholder designs.
    void AddBasicEmailSetUp();

    // The four templates, in the order of the design tabs.
    QString Template(int which) const;
    void SetTemplate(int which, const QString& text);
    static constexpr int TemplateCount = 4;
};
