/*
 * Picks a page's tree caption and image from its menu and publishing state.
 */
#include "TPageProps.h"

QString TPageProps::NodeCaption() const
{
    if (ShowInMenu)
        return MenuTitle;
    return QLatin1Char('(') + MenuTitle + QLatin1Char(')');
}

int TPageProps::NodeImageIndex(bool selected) const
{
    const int image = NeedsPublishing() ? ImgNeedsPublishing : ImgPublished;
    // Adding 2 picks the selected image of the same kind: published 1 becomes 3.
    return selected ? image + 2 : image;
}
