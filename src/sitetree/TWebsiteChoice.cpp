/*
 * Keeps the entries whose text contains findText, ignoring case, and copies them in order.
 */
#include "TWebsiteChoice.h"

std::vector<TWebsiteChoice> FilterWebsites(const std::vector<TWebsiteChoice>& sites, const QString& findText)
{
    std::vector<TWebsiteChoice> found;
    for (const TWebsiteChoice& site : sites)
        if (site.Text.contains(findText, Qt::CaseInsensitive))
            found.push_back(site);
    return found;
}
