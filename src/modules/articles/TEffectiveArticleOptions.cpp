/*
 * Resolves each articles option between the website's configuration and the page's own, using that
 * option's switch on the page, and loads both levels for a page.
 */
#include "TEffectiveArticleOptions.h"

#include "TArticlesConfig.h"
#include "TPageInfo.h"

TEffectiveArticleOptions TEffectiveArticleOptions::Of(const TArticlesConfig& site,
                                                      const TArticlesConfig& page)
{
    using O = TArticlesOption;
    const auto own = [&](O o) { return page.SwitchOf(o) == TArticlesSwitch::UseThisValue; };
    TEffectiveArticleOptions e;
    // Relies on CustomField1 to CustomField4 being consecutive values of TArticlesOption. Any
    // switch other than UseDefault, not only UseThisValue, takes the page's name.
    for (int i = 0; i < 4; ++i) {
        const auto o = static_cast<O>(static_cast<int>(O::CustomField1) + i);
        e.CustomFieldNames[i] =
            page.SwitchOf(o) != TArticlesSwitch::UseDefault ? page.CustomField[i] : site.CustomField[i];
    }
    e.PagingMaxRows = own(O::PagingMaxRows) ? page.PagingMaxRows : site.PagingMaxRows;
    // A stored size of 0 or less would make the page counts divide by zero.
    if (e.PagingMaxRows < 1)
        e.PagingMaxRows = kDefaultPagingMaxRows;
    e.AuthorRequired = own(O::AuthorRqd) ? page.AuthorRqd : site.AuthorRqd;
    e.UseDefaultAuthor = own(O::UseDfltAuthor) ? page.UseDfltAuthor : site.UseDfltAuthor;
    return e;
}

TEffectiveArticleOptions TEffectiveArticleOptions::Load(int hostId, int pageThreadId)
{
    // The site level is loaded with no page thread set; only the page level carries pageThreadId.
    TArticlesConfig site;
    site.HostId = hostId;
    site.Load();
    TArticlesConfig page;
    page.HostId = hostId;
    page.PageThreadId = pageThreadId;
    page.Load();
    return Of(site, page);
}

int ArticlePageCount(const TPageInfo& pages, int maxRows)
{
    // For example, 60 articles with maxRows 0 count as 25 a page, which gives 3 pages.
    return TPageInfo::PageCount(pages.Count(), maxRows < 1 ? kDefaultPagingMaxRows : maxRows);
}
