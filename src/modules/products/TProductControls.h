#pragma once
// Which editor control a user-defined field gets in the products window, by
// its kind and (for text fields) its size, with the control's width, height
// and length limit.

#include <QString>

enum class TControlKind {
    Memo,     // multi-line, both scroll bars, no word wrap
    Edit,     // single line
    FileEdit, // single line with a "Browse..." button beside it
    Choice,   // drop-down list of the options in use
    Check,    // check box
    Number,   // single line of digits and "."
    Date,     // date picker, date only
};

struct TFieldControl
{
    TControlKind Kind = TControlKind::Edit;
    int Width = 0;     // 0: the control's own
    int Height = 0;    // 0: the control's own
    int MaxLength = 0; // 0: unlimited
};

class TProductControls
{
public:
    static TFieldControl For(const QString& kind, int size);

    // Where the controls stand in the field area.
    static constexpr int LabelLeft = 6;
    static constexpr int ControlLeft = 160;
    static constexpr int FirstTop = 6;
    static constexpr int Gap = 6;
    static constexpr int BrowseLeft = 385;
    static constexpr int BrowseWidth = 55;
    static constexpr int BrowseHeight = 21;
};
