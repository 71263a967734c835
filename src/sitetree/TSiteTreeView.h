#pragma once
// The tree control of the site tree frame: one column of read-only captions,
// single selection that stays visible without the focus, a right click that
// selects, a click on empty space that keeps the selection, and a question
// before the user moves the selection, so that the owner can keep the
// current page (for example when its edits are unsaved). Nodes are dragged
// onto other nodes of the same tree; the view only finds the node a drop
// lands on and leaves the move to its owner.

#include <QTreeWidget>

#include <functional>

class TSiteTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TSiteTreeView(QWidget* parent = nullptr);

    // Asked before a click, a key or a type-ahead search selects another
    // node; false keeps the current selection. Unset means yes.
    std::function<bool(QTreeWidgetItem* next)> AllowChange;

    // Selects item (or clears the selection for nullptr) without asking:
    // the owner's own moves of the selection are not the user's.
    void SelectWithoutAsking(QTreeWidgetItem* item);

    // Whether nodes can be dragged and dropped (on by default).
    void SetMovesEnabled(bool enabled);
    bool MovesEnabled() const { return FMovesEnabled; }

    // The node a drop at pos (viewport coordinates) lands on: the pointer is
    // on its caption or icon, its expand button or its indent. nullptr
    // elsewhere, including right of the caption.
    QTreeWidgetItem* DropTargetAt(const QPoint& pos) const;
    // What a drag started in this view carries; no other drag is taken.
    QMimeData* DragData() const;

    // Within this many pixels of the top or bottom edge a drag scrolls.
    static constexpr int ScrollBand = 6;

signals:
    // A node was dropped on target. Sent once the drag has ended, so that
    // questions asked about the move do not run inside the drag.
    void PageDropped(QTreeWidgetItem* target);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FMovesEnabled = true;
    bool OwnMove = false;         // the owner moves the selection itself
    mutable bool Refused = false; // the press or key being handled was refused

    void KeepSelectionVisibleUnfocused();
    template <class THandle> void KeepCurrentIfRefused(THandle handle);
    bool IsOwnDrag(const QMimeData* data) const;
    void ScrollNearEdges(const QPoint& pos);
};
