#pragma once
// The website's own wrap-around snippets offered in the style drop-down of
// every HTML editor frame. The list belongs to the main window; frames only
// read it.

#include <QString>

#include <vector>

class QComboBox;

struct TStyleMacroRec
{
    QString MacroName;      // shown in the drop-down
    QString OpenText;       // put before the selection
    QString CloseText;      // put after it
    bool MultiLine = false; // the selection stands indented on its own lines
};

class TStyleMacros
{
public:
    void Clear() { Items.clear(); }
    void Add(const TStyleMacroRec& macro) { Items.push_back(macro); }
    int Count() const { return static_cast<int>(Items.size()); }

    const TStyleMacroRec& Macro(int index) const { return Items.at(static_cast<size_t>(index)); }
    QString MacroName(int index) const { return Macro(index).MacroName; }
    QString OpenText(int index) const { return Macro(index).OpenText; }
    QString CloseText(int index) const { return Macro(index).CloseText; }
    bool MultiLine(int index) const { return Macro(index).MultiLine; }

    // Empties the list's items and adds the macro names in list order.
    void FillList(QComboBox& list) const;

    // One macro from a configuration row's "dat1" to "dat4"; only "1" in
    // "dat4" makes a multi-line macro.
    static TStyleMacroRec FromConfigRow(const QString& dat1, const QString& dat2, const QString& dat3,
                                        const QString& dat4);

private:
    std::vector<TStyleMacroRec> Items;
};
