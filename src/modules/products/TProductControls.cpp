/*
 * Maps a field's kind letter and, for text, its size to the editor control it gets, with width,
 * height and length limit. An unknown kind falls through to a full-length single-line edit.
 */
#include "TProductControls.h"

TFieldControl TProductControls::For(const QString& kind, int size)
{
    if (kind == QLatin1String("T")) {
        // A size of 0 or less means unlimited text, shown in a 275 by 100 memo with no length
        // limit.
        if (size <= 0)
            return {TControlKind::Memo, 275, 100, 0};
        // The service keeps sizes within 0 to 255; a larger one would be a
        // single line of the longest length.
        const int length = size > 255 ? 255 : size;
        // The width steps with the length: 15 gives 130, 35 gives 250, and 200 gives 275.
        const int width = length <= 10   ? 75
                          : length <= 20 ? 130
                          : length <= 30 ? 190
                          : length <= 40 ? 250
                                         : 275;
        return {TControlKind::Edit, width, 0, length};
    }
    if (kind == QLatin1String("I") || kind == QLatin1String("R"))
        return {TControlKind::FileEdit, 225, 0, 255};
    if (kind == QLatin1String("O"))
        return {TControlKind::Choice, 225, 0, 0};
    if (kind == QLatin1String("B"))
        return {TControlKind::Check, 0, 0, 0};
    // Numbers are limited to 14 characters.
    if (kind == QLatin1String("N"))
        return {TControlKind::Number, 95, 0, 14};
    if (kind == QLatin1String("D"))
        return {TControlKind::Date, 95, 0, 0};
    return {TControlKind::Edit, 275, 0, 255};
}
