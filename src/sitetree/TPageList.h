#pragma once
// The pages of the open website in list order. Entries are shared: a frame
// that copies another frame's list works on the same page objects, so a
// change made through one is seen by the other.

#include "TPageProps.h"
#include "TPageUrl.h"

#include <memory>
#include <vector>

class TPageList
{
public:
    int Count() const { return static_cast<int>(Items.size()); }
    bool IsEmpty() const { return Items.empty(); }

    // The page at a position of the list; the position must be valid.
    TPageProps& operator[](int index) { return *Items[static_cast<std::size_t>(index)]; }
    const TPageProps& operator[](int index) const { return *Items[static_cast<std::size_t>(index)]; }

    // The page at a list index, or nullptr when the index is out of range.
    TPageProps* ByListIndex(int index) const;

    // Appends the page with ListIndex set to its position.
    void Append(std::shared_ptr<TPageProps> page);
    void Clear() { Items.clear(); }
    // Moves the entry at from to the position to, the entries between
    // shifting by one, and renumbers every ListIndex.
    void Move(int from, int to);

    // True when no page has the same path, its segments compared written
    // together without separators ("ab" + "c" is taken by "a" + "bc").
    bool IsUrlFree(const TPageUrl& url) const;

private:
    std::vector<std::shared_ptr<TPageProps>> Items;
};
