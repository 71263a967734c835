#pragma once
// What the user chose for a page about to be created: where it goes, its
// titles, its menu and caching switches, its meta tags and its class.

#include "TPageProps.h"
#include "TPageUrl.h"

#include <QString>

struct TNewPage
{
    int Level = 1;
    TPageUrl Parent; // the parent's path; empty for a first-level page
    QString Segment; // the page's own URL segment
    QString PageTitle;
    QString MenuTitle;
    bool ShowInMenu = true;
    bool ShowInSitemap = true;
    bool AllowCaching = true;
    bool Publish = false;
    QString MetaTitle;
    QString MetaKeywords;
    QString MetaDescription;
    QString PageClass;
    QString PageTarget = QStringLiteral("none"); // link-target word
    // Shown for "Link" pages; the page's link is set on the page itself
    // once it exists, since the creating call takes none.
    QString LinkUrl;

    // The parent's segments with Segment at Level.
    TPageUrl Path() const;

    // A page one level below parent.
    static TNewPage ChildOf(const TPageProps& parent);
};
