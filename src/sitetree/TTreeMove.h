#pragma once
// One drag-and-drop move in the site tree, worked out on the page list alone:
// a page goes before or after a sibling, or becomes a child of another page
// (or a top-level page) taking everything below it along. Because a page's
// place is its URL path, a level change rewrites the segments and levels of
// the whole subtree; the tree has three levels and no path may be there
// twice. The caller shows the placement question and the refusals, and
// rebuilds the tree after a move.
//
//   TTreeMove move(pages, dragged, target);
//   TDropOutcome out = move.Start();
//   while (out.Kind == TDropOutcome::AskPlacement)
//       out = move.Answer(<the user's choice for out.Question>);

#include "TPageList.h"
#include "TPageUrl.h"

#include <QString>

#include <vector>

enum class TPlacement { Move, Child, Cancel };

// The two choices of the placement question, as the user reads them.
struct TPlacementQuestion
{
    QString MoveText;  // "Move <dragged> to  below <target>" (or "above")
    QString ChildText; // "Make <dragged> a child of <target>"
};

struct TDropOutcome
{
    enum TKind {
        Nothing,      // cancelled, or nothing to do: the list is unchanged
        Refused,      // Error says why; the list is unchanged
        AskPlacement, // answer Question with TTreeMove::Answer
        Moved         // the list changed
    };
    TKind Kind = Nothing;
    QString Error;
    TPlacementQuestion Question;
    bool Relevelled = false; // Moved by a change of level (the tree then opens fully)
};

class TTreeMove
{
public:
    // Pages are given by list index; the list must outlive the move.
    TTreeMove(TPageList& pages, int draggedIndex, int targetIndex);

    TDropOutcome Start();
    // The answer to the placement question of the last outcome.
    TDropOutcome Answer(TPlacement placement);

    // Same level under the same parent path.
    static bool AreSiblings(const TPageProps& a, const TPageProps& b);
    // List indexes of the page and every page below it, in list order.
    static std::vector<int> Subtree(const TPageList& pages, const TPageProps& page);
    static TPlacementQuestion Question(const TPageProps& dragged, const TPageProps& target);

    // Puts the dragged page with its subtree under the page at parentIndex,
    // or on the first level for -1. Returns the refusal and leaves every page
    // as it was, or returns the empty text after the change.
    static QString Relevel(TPageList& pages, int draggedIndex, int parentIndex);

private:
    enum class TStage { Start, SiblingQuestion, TopLevelQuestion, Done };

    TPageList& Pages;
    int Dragged;
    int Target;
    TStage Stage = TStage::Start;

    TDropOutcome Ask(TStage stage);
    TDropOutcome RelevelUnder(int parentIndex);
};
