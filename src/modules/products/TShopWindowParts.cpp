/*
 * Returns without asking unless the lock reports another user's change; the question joins both
 * text pieces.
 */
#include "TShopWindowParts.h"

#include "TLocking.h"

bool MayOverwrite(TLocking& lock, int area, int recordId, const TOverwriteCodes& codes)
{
    if (!lock.ChangedByAnotherUser(area, recordId))
        return true;
    return AlertYesNo({Msg(codes.Text) + Msg(codes.Text2), Msg(codes.Overwrite), Msg(codes.Keep)});
}
