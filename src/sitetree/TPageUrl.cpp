/*
 * Joins a path's segments into the page URL shown to the user.
 */
#include "TPageUrl.h"

QString TPageUrl::Url() const
{
    QString url = PageUrl1;
    // An empty segment adds no slash.
    if (!PageUrl2.isEmpty())
        url += QLatin1Char('/') + PageUrl2;
    if (!PageUrl3.isEmpty())
        url += QLatin1Char('/') + PageUrl3;
    return url;
}
