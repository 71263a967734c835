#include "TSiteTreeView.h"

#include <QHeaderView>
#include <QMouseEvent>

TSiteTreeView::TSiteTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tvSiteTree"));
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    // Moves are dropped elsewhere; the tree only starts the drag.
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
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
