/*
 * Keeps the list order and each page's ListIndex in step, since the tree nodes find their pages by
 * that index.
 */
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

void TPageList::Move(int from, int to)
{
    // An equal or out-of-range pair leaves the list unchanged.
    if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count())
        return;
    std::shared_ptr<TPageProps> page = std::move(Items[static_cast<std::size_t>(from)]);
    Items.erase(Items.begin() + from);
    Items.insert(Items.begin() + to, std::move(page));
    // Every entry is renumbered because all entries between from and to shift: moving 0 to 2 in
    // [A,B,C] gives [B,C,A] with indices 0, 1, 2.
    for (int i = 0; i < Count(); ++i)
        Items[static_cast<std::size_t>(i)]->ListIndex = i;
}

bool TPageList::IsUrlFree(const TPageUrl& url) const
{
    const QString path = url.Joined();
    for (const auto& page : Items)
        if (page->PageUrl().Joined() == path)
            return false;
    return true;
}
