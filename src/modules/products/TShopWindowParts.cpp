#include "TShopWindowParts.h"

#include "TLocking.h"

#include <QLineEdit>
#include <QPalette>

bool MayOverwrite(TLocking& lock, int area, int recordId, const TOverwriteCodes& codes)
{
    if (!lock.ChangedByAnotherUser(area, recordId))
        return true;
    return AlertYesNo({Msg(codes.Text) + Msg(codes.Text2), Msg(codes.Overwrite), Msg(codes.Keep)});
}

void ShowReadOnly(QLineEdit& box)
{
    box.setReadOnly(true);
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box.setPalette(palette);
    box.setFocusPolicy(Qt::ClickFocus);
}
