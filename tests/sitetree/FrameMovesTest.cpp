// Dragging pages in the site tree frame: where a drop is taken, scrolling
// near the edges while dragging, and the drop itself with the owner's check,
// the placement question, refusals and the rebuilt tree.

#include "TFrameFixture.h"
#include "TModalScript.h"
#include "TScriptedResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The frame loaded with site 1; the selected page is the one each drop moves.
class FrameMoves : public TFrameFixture
{
protected:
    TScriptedResponder Responder;

    void SetUp() override
    {
        TFrameFixture::SetUp();
        LoadSite(1, true);
    }

    // Selects through the frame by the URL of the node with this caption, which makes that page
    // the dragged one.
    void Select(const char* caption) { Frame.SelectByUrl(Frame.PageOf(Node(caption))->Url()); }

    QTreeWidgetItem* Node(const char* caption) const
    {
        return TFrameFixture::Node(QString::fromUtf8(caption));
    }

    // The tree rebuilt from the page list, as text where braces hold children, e.g.
    // "shop{cart{hidden}}"; it shows the pages' order and levels, not the widget.
    QString TreeNow() { return TreeText(BuildSiteTree(Frame.Pages(), 0), Frame.Pages()); }

    // Sends a drag over the viewport at pos; returns whether the view took it.
    bool DragOver(const QPoint& pos, const QMimeData* data)
    {
        // The enter comes first, as in a real drag, before the move event that decides.
        QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Tree->viewport(), &enter);
        QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        // The move starts refused, so its accepted state afterwards is the view's own decision.
        move.setAccepted(false);
        QApplication::sendEvent(Tree->viewport(), &move);
        return move.isAccepted();
    }

    // A point on the caption text: 8 pixels past the icon width from the row's left, at the row's
    // middle height.
    QPoint OnCaption(QTreeWidgetItem* item) const
    {
        const QRect r = Tree->visualItemRect(item);
        return QPoint(r.left() + Tree->iconSize().width() + 8, r.center().y());
    }
};

} // namespace

TEST_F(FrameMoves, TakesADropOnACaptionIconExpandButtonOrIndentOnly)
{
    // The view's own drag data, as its drag of the selected node carries.
    const std::unique_ptr<QMimeData> own(Tree->DragData());
    QTreeWidgetItem* jo = Node("jo");
    const QRect row = Tree->visualItemRect(jo);
    EXPECT_TRUE(DragOver(OnCaption(jo), own.get()));
    EXPECT_TRUE(DragOver(QPoint(row.left() + 2, row.center().y()), own.get())) << "the icon";
    EXPECT_TRUE(DragOver(QPoint(row.left() - 4, row.center().y()), own.get())) << "the indent";
    EXPECT_TRUE(DragOver(QPoint(2, row.center().y()), own.get())) << "the indent at the far left";
    EXPECT_FALSE(DragOver(QPoint(Tree->viewport()->width() - 3, row.center().y()), own.get()))
        << "right of the caption";
    EXPECT_FALSE(DragOver(QPoint(20, Tree->viewport()->height() - 3), own.get())) << "below the last node";

    QMimeData text;
    text.setText(QStringLiteral("jo"));
    EXPECT_FALSE(DragOver(OnCaption(jo), &text)) << "not a node of this tree";
    // Data from another frame's tree carries nodes of that tree, which this view refuses.
    TframeSiteTree other;
    const std::unique_ptr<QMimeData> foreign(
        FindNamed<TSiteTreeView>(&other, QStringLiteral("tvSiteTree"))->DragData());
    EXPECT_FALSE(DragOver(OnCaption(jo), foreign.get())) << "a node of another tree";

    // Turning moves off turns off both dragging and dropping on the view.
    Frame.SetMovesEnabled(false);
    EXPECT_FALSE(DragOver(OnCaption(jo), own.get()));
    EXPECT_FALSE(Tree->acceptDrops());
    EXPECT_FALSE(Tree->dragEnabled());
}

TEST_F(FrameMoves, ScrollsOneNodeWhileDraggingNearTheTopOrBottomEdge)
{
    TPageList pages;
    // Eighty top-level pages, more than the viewport holds, so it can scroll.
    for (int i = 0; i < 80; ++i) {
        auto page = std::make_shared<TPageProps>();
        page->PageId = i + 1;
        page->PageLevel = 1;
        page->PageUrl1 = page->MenuTitle = QStringLiteral("page%1").arg(i);
        page->ShowInMenu = true;
        pages.Append(std::move(page));
    }
    Frame.Pages() = std::move(pages);
    Frame.Build(0, false);
    const std::unique_ptr<QMimeData> own(Tree->DragData());
    QTreeWidgetItem* middle = Tree->topLevelItem(40);
    Tree->scrollToItem(middle, QAbstractItemView::PositionAtTop);
    ASSERT_EQ(Tree->itemAt(QPoint(20, 1)), middle);

    // y 10 is outside the edge band and nothing moves; y 3 is inside, and one move event scrolls
    // back one node, to 39.
    DragOver(QPoint(20, 10), own.get());
    EXPECT_EQ(Tree->itemAt(QPoint(20, 1)), middle) << "outside the band nothing scrolls";
    DragOver(QPoint(20, 3), own.get());
    EXPECT_EQ(Tree->itemAt(QPoint(20, 1)), Tree->topLevelItem(39)) << "the node before shows";

    const int bottom = Tree->viewport()->height() - 3;
    QTreeWidgetItem* last = Tree->itemAt(QPoint(20, bottom));
    ASSERT_NE(last, nullptr);
    QTreeWidgetItem* next = Tree->itemBelow(last);
    // The node after the last visible one is not fully shown yet, so the check below proves the
    // scroll.
    ASSERT_FALSE(Tree->viewport()->rect().contains(Tree->visualItemRect(next)));
    DragOver(QPoint(20, bottom), own.get());
    EXPECT_TRUE(Tree->viewport()->rect().contains(Tree->visualItemRect(next))) << "the node after shows";
}

TEST_F(FrameMoves, ASiblingMoveAsksThePlacementAndReordersTheTree)
{
    // All nodes are closed first, so any node open after the drop was opened by the rebuild.
    Frame.CloseAll();
    Select("hidden");
    QSignalSpy dropped(&Frame, &TframeSiteTree::TreeDropped);
    QSignalSpy selection(&Frame, &TframeSiteTree::SelectionChanged);
    TModalScript script;
    // The placement question is answered OK with its preset choice, which puts hidden just before
    // about.
    script.Then(TModalScript::Click(QStringLiteral("btnOK")));

    Frame.DropOn(Node("about"));
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].ClassName, QStringLiteral("TfrmPlaceDrop"));
    EXPECT_EQ(TreeNow(), QStringLiteral("index hidden about{team{jo} history} shop{cart}"));
    EXPECT_EQ(Tree->topLevelItem(1)->text(0), QStringLiteral("hidden"));
    EXPECT_EQ(Frame.SelectedPage()->MenuTitle, QStringLiteral("hidden"));
    EXPECT_FALSE(Node("about")->isExpanded()) << "as the all-open flag says";
    EXPECT_TRUE(Frame.Changed());
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_TRUE(dropped[0][0].toBool());
    // The selected page stays hidden, so no SelectionChanged is sent.
    EXPECT_EQ(selection.size(), 0) << "the same page stays selected: nothing to load";
    EXPECT_EQ(Responder.Count(), 0);
}

TEST_F(FrameMoves, ALevelChangeRebuildsTheTreeFullyOpen)
{
    Frame.CloseAll();
    Select("hidden");
    Frame.DropOn(Node("cart")); // a level-2 target: no question
    EXPECT_EQ(TreeNow(), QStringLiteral("index about{team{jo} history} shop{cart{hidden}}"));
    EXPECT_EQ(Frame.SelectedUrl(), QStringLiteral("shop/cart/hidden"));
    // After a level change every parent is open again, despite the CloseAll above.
    for (const char* parent : {"about", "team", "shop", "cart"})
        EXPECT_TRUE(Node(parent)->isExpanded()) << parent;
    EXPECT_TRUE(Frame.Changed());
}

TEST_F(FrameMoves, ARefusalOrCancelChangesNothing)
{
    const struct
    {
        const char* Case;
        const char* Dragged;
        const char* Target;
        bool Dialog; // the placement question comes first, answered OK with "child"
        const char* Error;
    } cases[] = {
        {"the index page", "index", "hidden", false,
         "index is the Index Page. The Index Page cannot be moved"},
        {"a third-level target", "hidden", "jo", false,
         "jo page is a 3rd level page and cannot receive child pages"},
        {"level three below", "about", "shop", true,
         "Page \"about page\" has level three child pages and cannot be made a child of  page \"shop page\""},
        {"cancelled", "hidden", "shop", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Each case starts from the freshly loaded site.
        SetUp();
        Responder.Clear();
        // A move first: each drop starts with the changed flag cleared.
        Select("history");
        Frame.DropOn(Node("cart"));
        // The first move must have set the flag, so a cleared flag after the case's drop comes
        // from that drop.
        ASSERT_TRUE(Frame.Changed());
        Select(c.Dragged);
        QSignalSpy dropped(&Frame, &TframeSiteTree::TreeDropped);
        TModalScript script;
        // With an expected error the question is answered child and OK, so the level check runs
        // and refuses; without one it is cancelled.
        if (c.Dialog && c.Error)
            script.Then(TModalScript::Do([](QDialog& d) {
                FindNamed<QAbstractButton>(&d, QStringLiteral("rbChild"))->click();
                TModalScript::ClickButton(d, QStringLiteral("btnOK"));
            }));
        else if (c.Dialog)
            script.Then(TModalScript::Click(QStringLiteral("btnCancel")));
        const QString afterFirst = TreeNow();
        Frame.DropOn(Node(c.Target));
        EXPECT_EQ(TreeNow(), afterFirst);
        EXPECT_FALSE(Frame.Changed());
        ASSERT_EQ(dropped.size(), 1);
        // A refused or cancelled drop still sends TreeDropped, with false.
        EXPECT_FALSE(dropped[0][0].toBool());
        if (c.Error) {
            ASSERT_EQ(Responder.Count(), 1);
            EXPECT_EQ(Responder.Last().Kind, TMsgKind::Error);
            EXPECT_EQ(Responder.Last().Text, QString::fromUtf8(c.Error));
        } else {
            EXPECT_EQ(Responder.Count(), 0);
        }
    }
}

TEST_F(FrameMoves, TheOwnerCanRefuseBeforeAnythingHappens)
{
    Select("hidden");
    QList<QString> asked;
    bool allow = false;
    // The owner gets the dragged page and a flag to set; false stops the drop before any check,
    // with no TreeDropped.
    QObject::connect(&Frame, &TframeSiteTree::DropStarting, [&](TPageProps* dragged, bool* allowed) {
        asked.append(dragged->MenuTitle);
        *allowed = allow;
    });
    QSignalSpy dropped(&Frame, &TframeSiteTree::TreeDropped);
    const QString before = TreeNow();

    Frame.DropOn(Node("cart"));
    EXPECT_EQ(asked, QList<QString>{QStringLiteral("hidden")});
    EXPECT_EQ(TreeNow(), before);
    EXPECT_EQ(dropped.size(), 0);

    // Onto itself or nowhere: nothing to ask about.
    Frame.DropOn(Node("hidden"));
    Frame.DropOn(nullptr);
    EXPECT_EQ(asked.size(), 1);

    allow = true;
    Frame.DropOn(Node("cart"));
    EXPECT_EQ(TreeNow(), QStringLiteral("index about{team{jo} history} shop{cart{hidden}}"));
    EXPECT_EQ(dropped.size(), 1);
}

TEST_F(FrameMoves, ADropEventMovesThePageOnceTheDragHasEnded)
{
    Select("hidden");
    const std::unique_ptr<QMimeData> own(Tree->DragData());
    const QPoint at = OnCaption(Node("cart"));
    ASSERT_TRUE(DragOver(at, own.get()));
    QSignalSpy dropped(&Frame, &TframeSiteTree::TreeDropped);
    // The drop lands where the accepted drag move was.
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, own.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Tree->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction)
        << "a move action would let the view delete the dragged node";
    // The move happens later from the event loop; wait runs it until TreeDropped arrives.
    EXPECT_EQ(dropped.size(), 0) << "not inside the drop";
    ASSERT_TRUE(dropped.wait());
    EXPECT_EQ(TreeNow(), QStringLiteral("index about{team{jo} history} shop{cart{hidden}}"));
}
