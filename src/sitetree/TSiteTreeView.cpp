#include "TSiteTreeView.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPersistentModelIndex>

namespace {
// The drag format of site tree nodes; the data names the view it came from.
const QString NodeFormat = QStringLiteral("application/x-brisko-site-tree-node");
} // namespace

TSiteTreeView::TSiteTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tvSiteTree"));
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    SetMovesEnabled(true);
    // A drop copies nothing and removes nothing: the owner rebuilds the tree.
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(false);
    header()->setStretchLastSection(true);
    KeepSelectionVisibleUnfocused();
}

void TSiteTreeView::KeepSelectionVisibleUnfocused()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
}

void TSiteTreeView::SelectWithoutAsking(QTreeWidgetItem* item)
{
    OwnMove = true;
    if (item) {
        setCurrentItem(item);
        scrollToItem(item);
    } else {
        clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    OwnMove = false;
}

QItemSelectionModel::SelectionFlags TSiteTreeView::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const
{
    const auto command = QTreeWidget::selectionCommand(index, event);
    if (OwnMove || !AllowChange || !index.isValid() || !(command & QItemSelectionModel::Select))
        return command;
    // Presses, releases (which select when the press did not) and keys
    // select; a drag over the tree does not.
    const bool press = event && event->type() == QEvent::MouseButtonPress;
    const bool release = event && event->type() == QEvent::MouseButtonRelease;
    if (event && !press && !release && event->type() != QEvent::KeyPress)
        return command;
    if (release && Refused)
        return QItemSelectionModel::NoUpdate; // asked at the press already
    if (selectionModel()->isSelected(index) || AllowChange(itemFromIndex(index)))
        return command;
    Refused = true;
    return QItemSelectionModel::NoUpdate;
}

template <class THandle> void TSiteTreeView::KeepCurrentIfRefused(THandle handle)
{
    // A refused press or key still moves the focus mark; it goes back to the
    // selection.
    const QModelIndex current = currentIndex();
    Refused = false;
    handle();
    if (Refused)
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void TSiteTreeView::mousePressEvent(QMouseEvent* event)
{
    // A click on the empty space below or beside the nodes keeps the page
    // selected, as desktop trees do: the page shown stays the page selected.
    if (!indexAt(event->position().toPoint()).isValid()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    // The refusal holds until the button is released: no drag starts.
    KeepCurrentIfRefused([&] { QTreeWidget::mousePressEvent(event); });
}

void TSiteTreeView::keyPressEvent(QKeyEvent* event)
{
    KeepCurrentIfRefused([&] { QTreeWidget::keyPressEvent(event); });
    Refused = false;
}

void TSiteTreeView::mouseMoveEvent(QMouseEvent* event)
{
    if (Refused) {
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void TSiteTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    Refused = false;
}

void TSiteTreeView::SetMovesEnabled(bool enabled)
{
    FMovesEnabled = enabled;
    setDragEnabled(enabled);
    setAcceptDrops(enabled);
    setDragDropMode(enabled ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
}

QStringList TSiteTreeView::mimeTypes() const
{
    return {NodeFormat};
}

QMimeData* TSiteTreeView::mimeData(const QList<QTreeWidgetItem*>&) const
{
    return DragData();
}

QMimeData* TSiteTreeView::DragData() const
{
    auto* data = new QMimeData;
    data->setData(NodeFormat, QByteArray::number(reinterpret_cast<quintptr>(this)));
    return data;
}

bool TSiteTreeView::IsOwnDrag(const QMimeData* data) const
{
    return FMovesEnabled && data &&
           data->data(NodeFormat) == QByteArray::number(reinterpret_cast<quintptr>(this));
}

QTreeWidgetItem* TSiteTreeView::DropTargetAt(const QPoint& pos) const
{
    QTreeWidgetItem* item = itemAt(pos);
    if (!item)
        return nullptr;
    // The item's rectangle starts after its indent and expand button and
    // runs to the right edge; only its icon and caption count on it.
    const QRect rect = visualItemRect(item);
    const int iconWidth = item->icon(0).isNull() ? 0 : iconSize().width() + 4;
    const int captionRight = rect.left() + iconWidth + fontMetrics().horizontalAdvance(item->text(0)) + 8;
    return pos.x() <= captionRight ? item : nullptr;
}

void TSiteTreeView::ScrollNearEdges(const QPoint& pos)
{
    QTreeWidgetItem* under = itemAt(pos);
    if (!under)
        return;
    QTreeWidgetItem* next = nullptr;
    if (pos.y() < ScrollBand)
        next = itemAbove(under);
    else if (pos.y() >= viewport()->height() - ScrollBand)
        next = itemBelow(under);
    if (next)
        scrollToItem(next);
}

void TSiteTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    if (IsOwnDrag(event->mimeData()))
        event->accept();
    else
        event->ignore();
}

void TSiteTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!IsOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    ScrollNearEdges(pos);
    if (DropTargetAt(pos)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TSiteTreeView::dropEvent(QDropEvent* event)
{
    QTreeWidgetItem* target =
        IsOwnDrag(event->mimeData()) ? DropTargetAt(event->position().toPoint()) : nullptr;
    stopAutoScroll();
    setState(NoState);
    if (!target) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The tree may be rebuilt before the drop is handled; the index follows.
    const QPersistentModelIndex index = indexFromItem(target);
    QMetaObject::invokeMethod(
        this,
        [this, index] {
            if (QTreeWidgetItem* item = index.isValid() ? itemFromIndex(index) : nullptr)
                emit PageDropped(item);
        },
        Qt::QueuedConnection);
}
