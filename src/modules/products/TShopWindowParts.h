#pragma once
// Small pieces the product windows share: catalogue texts by code, a fill
// counter and the question before overwriting another user's save; the
// pick-one dialog (TfrmComboSelect.h) comes with it.

#include "TMessages.h"
#include "TfrmComboSelect.h"

#include <QString>

class TLocking;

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
