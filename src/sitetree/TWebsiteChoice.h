#pragma once
// One entry of the websites a login may edit, as the website finder lists
// it: the text shown and the website's id.

#include <QString>

#include <vector>

struct TWebsiteChoice
{
    QString Text;
    int Id = 0;
};

// The entries whose text contains findText in any letter case, in list
// order; every entry for the empty text.
std::vector<TWebsiteChoice> FilterWebsites(const std::vector<TWebsiteChoice>& sites, const QString& findText);
