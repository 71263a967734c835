#include "TShopWindowParts.h"

#include "TLocking.h"

#include <QStatusBar>

TStatusLine::TStatusLine(QStatusBar* bar, const QString& text) : Bar(bar)
{
    Bar->showMessage(text);
    Bar->repaint();
}

TStatusLine::~TStatusLine()
{
    Bar->clearMessage();
}

bool MayOverwrite(TLocking& lock, int area, int recordId, const TOverwriteCodes& codes)
{
    if (!lock.ChangedByAnotherUser(area, recordId))
        return true;
    return AlertYesNo({Msg(codes.Text) + Msg(codes.Text2), Msg(codes.Overwrite), Msg(codes.Keep)});
}
