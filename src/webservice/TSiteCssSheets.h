#pragma once
// The website's three style sheets in the order the CSS window shows them,
// and which of them have changes not yet written: only those are sent, and
// a save that stops half way leaves the rest marked for the next one.

#include <QString>

#include <array>

struct TCssSheet
{
    const char* FileName; // as the service names it
    const char* Tab;      // caption of its tab
    const char* Editor;   // objectName of its editor
};

class TSiteCssSheets
{
public:
    static constexpr int Count = 3;
    static const TCssSheet& Sheet(int index);

    void MarkChanged(int index) { Changed.at(static_cast<std::size_t>(index)) = true; }
    void MarkWritten(int index) { Changed.at(static_cast<std::size_t>(index)) = false; }
    bool IsChanged(int index) const { return Changed.at(static_cast<std::size_t>(index)); }
    bool AnyChanged() const;
    void Clear() { Changed.fill(false); }

private:
    std::array<bool, Count> Changed{};
};
