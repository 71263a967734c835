/*
 * Captions and Codes are parallel arrays, so index i is both the list item and its code; index 0,
 * Same Page with code none, is the fallback.
 */
#include "TLinkTarget.h"

#include <QComboBox>

namespace {
const char* const Captions[TLinkTarget::Count] = {"Same Page", "New Window", "Parent Frame", "Same Frame",
                                                  "Whole Page"};
const char* const Codes[TLinkTarget::Count] = {"none", "blank", "parent", "self", "top"};
} // namespace

TLinkTarget::TLinkTarget(QComboBox& list) : List(list)
{
    List.clear();
    for (int i = 0; i < Count; ++i)
        List.addItem(Caption(i));
    List.setCurrentIndex(0);
}

QString TLinkTarget::Caption(int index)
{
    return QLatin1String(Captions[index]);
}

QString TLinkTarget::Code(int index)
{
    return QLatin1String(Codes[index]);
}

QString TLinkTarget::TargetCode() const
{
    const int index = List.currentIndex();
    // No current item (index -1) reads as none.
    return index >= 0 && index < Count ? Code(index) : Code(0);
}

void TLinkTarget::SelectTarget(const QString& code)
{
    // Codes are stored in lower case, so "BLANK" matches index 1, New Window.
    const QString lower = code.toLower();
    List.setCurrentIndex(0);
    for (int i = 0; i < Count; ++i)
        if (Code(i) == lower)
            List.setCurrentIndex(i);
}
