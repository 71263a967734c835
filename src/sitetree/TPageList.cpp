#include "TPageList.h"

TPageProps* TPageList::ByListIndex(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return Items[static_cast<std::size_t>(index)].get();
}

void TPageList::Append(std::shared_ptr<TPageProps> page)
{
    page->ListIndex = Count();
    Items.push_back(std::move(page));
}

bool TPageList::IsUrlFree(const TPageUrl& url) const
{
    const QString path = url.Joined();
    for (const auto& page : Items)
        if (page->PageUrl().Joined() == path)
            return false;
    return true;
}
