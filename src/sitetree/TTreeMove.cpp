/*
 * Works out one drag-and-drop move on the page list. Start sorts a drop into one of four results:
 * nothing, a refusal, a placement question, or an immediate level change. Answer finishes a
 * question with either a sibling reorder or a level change. Level changes go through Relevel,
 * which computes each subtree page's new segments and level as TPlace values, checks them with
 * FindDuplicate, and writes them back only when there is no clash. Stage carries the pending
 * question from Start to Answer; an Answer with no question pending yields Nothing.
 */
#include "TTreeMove.h"

#include "TMessageText.h"

#include <QSet>

#include <algorithm>

namespace {

// Where a page of the moved subtree ends up.
struct TPlace
{
    TPageUrl Url;
    int Level = 0;
};

// Drops the first segment places times and moves the others forward; for example, a/b/c at level 3
// shifted by 1 becomes b/c at level 2.
void ShiftUp(TPlace& p, int places)
{
    for (int i = 0; i < places; ++i) {
        p.Url.PageUrl1 = p.Url.PageUrl2;
        p.Url.PageUrl2 = p.Url.PageUrl3;
        p.Url.PageUrl3.clear();
    }
    p.Level -= places;
}

// Moves the segments back places times and leaves the front ones empty for TakeSegments to fill
// from the new parent; for example, x at level 1 shifted by 1 becomes an empty first segment, then
// x, at level 2.
void ShiftDown(TPlace& p, int places)
{
    for (int i = 0; i < places; ++i) {
        p.Url.PageUrl3 = p.Url.PageUrl2;
        p.Url.PageUrl2 = p.Url.PageUrl1;
        p.Url.PageUrl1.clear();
    }
    p.Level += places;
}

// Writes the parent's path in front of the shifted segments: PageUrl1 always, and PageUrl2 only
// under a level-2 parent. Under the level-1 parent p, the level-2 page a/b becomes p/b and its
// child a/b/c becomes p/b/c.
void TakeSegments(TPlace& p, const TPageProps& parent)
{
    p.Url.PageUrl1 = parent.PageUrl1;
    if (parent.PageLevel == 2)
        p.Url.PageUrl2 = parent.PageUrl2;
}

QString LevelError(const TPageProps& dragged, const TPageProps& parent, const char* levelWord)
{
    return QStringLiteral("Page \"") + dragged.PageTitle + QStringLiteral("\" has level ") +
           QLatin1String(levelWord) + QStringLiteral(" child pages and cannot be") +
           QStringLiteral(" made a child of ") + QStringLiteral(" page \"") + parent.PageTitle +
           QLatin1Char('"');
}

QString DuplicateError(const TPageUrl& url)
{
    return QStringLiteral("A page with with URL of ") + url.Url() + QStringLiteral(" already exists. ") +
           QStringLiteral("You cannot make this move");
}

// The refusal when a page of the subtree would get a path that another page
// has (paths compared written together, as the server's menu does).
QString FindDuplicate(const TPageList& pages, const std::vector<int>& subtree,
                      const std::vector<TPlace>& places)
{
    // Marks the subtree by list index, so every index in subtree must be below pages.Count().
    std::vector<bool> moved(static_cast<std::size_t>(pages.Count()), false);
    for (const int i : subtree)
        moved[static_cast<std::size_t>(i)] = true;
    // Pairs of pages that both stay where they are cannot be made by this
    // move; comparing only against the moved pages keeps an old clash
    // elsewhere in the website from blocking every move.
    QSet<QString> taken;
    taken.reserve(pages.Count());
    for (int i = 0; i < pages.Count(); ++i)
        if (!moved[static_cast<std::size_t>(i)])
            taken.insert(pages[i].PageUrl().Joined());
    // Each new path is added once it has been checked, so two subtree pages that would land on the
    // same path are caught as well.
    for (const TPlace& place : places) {
        const QString path = place.Url.Joined();
        if (taken.contains(path))
            return DuplicateError(place.Url);
        taken.insert(path);
    }
    return {};
}

TDropOutcome Refusal(const QString& error)
{
    TDropOutcome out;
    out.Kind = TDropOutcome::Refused;
    out.Error = error;
    return out;
}

TDropOutcome MoveDone(bool relevelled)
{
    TDropOutcome out;
    out.Kind = TDropOutcome::Moved;
    out.Relevelled = relevelled;
    return out;
}

} // namespace

TTreeMove::TTreeMove(TPageList& pages, int draggedIndex, int targetIndex)
    : Pages(pages), Dragged(draggedIndex), Target(targetIndex)
{
}

bool TTreeMove::AreSiblings(const TPageProps& a, const TPageProps& b)
{
    // The whole parent path counts: about/team/x and shop/team/y have
    // parents of the same name but are not siblings.
    if (a.PageLevel != b.PageLevel)
        return false;
    // All level-1 pages are siblings; a level outside 1 to 3 is never a sibling of anything.
    switch (a.PageLevel) {
    case 1:
        return true;
    case 2:
        return a.PageUrl1 == b.PageUrl1;
    case 3:
        return a.PageUrl1 == b.PageUrl1 && a.PageUrl2 == b.PageUrl2;
    default:
        return false;
    }
}

std::vector<int> TTreeMove::Subtree(const TPageList& pages, const TPageProps& page)
{
    // Segment by segment: the level-1 page "ab" is not below the level-2
    // page a/b although their segments written together are the same.
    std::vector<int> subtree;
    for (int i = 0; i < pages.Count(); ++i) {
        const TPageProps& p = pages[i];
        // The page itself matches too, and deeper pages match on the segments up to the page's own
        // level.
        bool below = p.PageUrl1 == page.PageUrl1;
        if (page.PageLevel >= 2)
            below = below && p.PageUrl2 == page.PageUrl2;
        if (page.PageLevel >= 3)
            below = below && p.PageUrl3 == page.PageUrl3;
        if (below)
            subtree.push_back(i);
    }
    return subtree;
}

TPlacementQuestion TTreeMove::Question(const TPageProps& dragged, const TPageProps& target)
{
    // The side follows list order: dragged at index 3 onto index 7 reads "below", and onto index 1
    // reads "above".
    const QString where =
        dragged.ListIndex < target.ListIndex ? QStringLiteral("below ") : QStringLiteral("above ");
    return {QStringLiteral("Move ") + dragged.MenuTitle + QStringLiteral(" to  ") + where + target.MenuTitle,
            QStringLiteral("Make ") + dragged.MenuTitle + QStringLiteral(" a child of ") + target.MenuTitle};
}

QString TTreeMove::Relevel(TPageList& pages, int draggedIndex, int parentIndex)
{
    const TPageProps& d = pages[draggedIndex];
    const TPageProps* p = parentIndex >= 0 ? &pages[parentIndex] : nullptr;
    // A level-3 parent is refused first, since a child of it would need a fourth segment.
    if (p && p->PageLevel >= 3)
        return p->PageTitle + QStringLiteral(" is a 3rd level page and cannot receive child pages");

    const std::vector<int> subtree = Subtree(pages, d);
    // deepest counts the dragged page itself, so a childless level-1 page has deepest 1.
    int deepest = 0;
    for (const int i : subtree)
        deepest = std::max(deepest, pages[i].PageLevel);

    int up = 0;
    int down = 0;
    bool take = p != nullptr;
    const int dl = d.PageLevel;
    // For the top level, every subtree page shifts up by dl-1. The level-2 page a/b with child
    // a/b/c becomes b with child b/c, and no parent segments are taken.
    if (!p) {
        up = dl - 1;
    } else if (p->PageLevel == 1) {
        // A level-1 page with level-3 descendants would push them to level 4.
        if (dl == 1 && deepest > 2)
            return LevelError(d, *p, "three");
        // Level 1 goes down one, level 3 goes up one, and level 2 keeps its level and only swaps
        // its first segment.
        down = dl == 1 ? 1 : 0;
        up = dl == 3 ? 1 : 0;
    } else { // a level-2 parent
        // Under a level-2 parent the dragged page lands on level 3, so any page below it would
        // pass level 3 and the move is refused.
        if (dl == 1 && deepest > 1)
            return LevelError(d, *p, "one or higher");
        if (dl == 2 && deepest > 2)
            return LevelError(d, *p, "three");
        // The level-3 page a/b/c under the parent d/e becomes d/e/c: no shift, and both parent
        // segments are taken.
        down = dl == 1 ? 2 : (dl == 2 ? 1 : 0);
    }

    std::vector<TPlace> places;
    places.reserve(subtree.size());
    for (const int i : subtree) {
        TPlace place{pages[i].PageUrl(), pages[i].PageLevel};
        ShiftUp(place, up);
        ShiftDown(place, down);
        if (take)
            TakeSegments(place, *p);
        places.push_back(place);
    }
    // This check runs on the computed places before anything is written, so a refusal leaves every
    // page as it was.
    const QString duplicate = FindDuplicate(pages, subtree, places);
    if (!duplicate.isEmpty())
        return duplicate;

    // places runs parallel to subtree: places[n] belongs to list index subtree[n].
    for (std::size_t n = 0; n < subtree.size(); ++n) {
        TPageProps& page = pages[subtree[n]];
        page.PageUrl1 = places[n].Url.PageUrl1;
        page.PageUrl2 = places[n].Url.PageUrl2;
        page.PageUrl3 = places[n].Url.PageUrl3;
        page.PageLevel = places[n].Level;
    }
    return {};
}

TDropOutcome TTreeMove::Start()
{
    // Set to Done first, so that after a refusal or Nothing a later Answer call does nothing.
    Stage = TStage::Done;
    // Returns Nothing for a drop on the page itself or for indexes the list does not hold.
    if (Dragged == Target || !Pages.ByListIndex(Dragged) || !Pages.ByListIndex(Target))
        return {};
    const TPageProps& d = Pages[Dragged];
    const TPageProps& t = Pages[Target];
    // A page whose first segment is index is neither moved nor used as a target; the refusal is
    // its menu title followed by a stored message.
    if (d.PageUrl1 == QLatin1String("index"))
        return Refusal(d.MenuTitle + MessageText(QStringLiteral("000330a")));
    if (t.PageUrl1 == QLatin1String("index"))
        return Refusal(t.MenuTitle + MessageText(QStringLiteral("000331a")));
    // Siblings may be either reordered or nested, so the user is asked.
    if (AreSiblings(d, t))
        return Ask(TStage::SiblingQuestion);
    // For a level-1 target that is not a sibling, the question offers moving the page to the top
    // level beside the target or making it a child.
    if (t.PageLevel == 1)
        return Ask(TStage::TopLevelQuestion);
    // Any other target can only become the parent, and Relevel refuses a level-3 one.
    return RelevelUnder(Target);
}

TDropOutcome TTreeMove::Ask(TStage stage)
{
    // Remembered so that Answer knows which question its placement answers.
    Stage = stage;
    TDropOutcome out;
    out.Kind = TDropOutcome::AskPlacement;
    out.Question = Question(Pages[Dragged], Pages[Target]);
    return out;
}

TDropOutcome TTreeMove::Answer(TPlacement placement)
{
    // The stage is read and then reset, so a question takes one answer and a second call returns
    // Nothing.
    const TStage stage = Stage;
    Stage = TStage::Done;
    if (placement == TPlacement::Cancel ||
        (stage != TStage::SiblingQuestion && stage != TStage::TopLevelQuestion))
        return {};
    if (placement == TPlacement::Child)
        return RelevelUnder(Target);
    if (stage == TStage::SiblingQuestion) {
        // Siblings keep their paths, so only the list order changes and the outcome is not
        // relevelled.
        Pages.Move(Dragged, Target);
        return MoveDone(false);
    }
    // To the top level, and there below or above the target as the
    // question said, rather than wherever the page stood in the list.
    TDropOutcome out = RelevelUnder(-1);
    // The reorder follows only a successful level change; after a refusal the list stays as it
    // was.
    if (out.Kind == TDropOutcome::Moved)
        Pages.Move(Dragged, Target);
    return out;
}

TDropOutcome TTreeMove::RelevelUnder(int parentIndex)
{
    const QString error = Relevel(Pages, Dragged, parentIndex);
    return error.isEmpty() ? MoveDone(true) : Refusal(error);
}
