/*
 * Shares one menu and one action among all the lists. The action's data remembers which list
 * opened the menu, and triggering the action passes that index to insert.
 */
#include "TInsertPopup.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

QMenu* AddInsertPopup(QWidget& owner, const QList<QListWidget*>& lists, const TInsertPopupNames& names,
                      const std::function<void(int list)>& insert)
{
    auto* menu = new QMenu(&owner);
    menu->setObjectName(names.Menu);
    QAction* item = menu->addAction(names.Caption);
    item->setObjectName(names.Item);
    for (int i = 0; i < lists.size(); ++i) {
        QListWidget* list = lists[i];
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(list, &QWidget::customContextMenuRequested, menu, [menu, list, item, i](const QPoint& at) {
            if (QListWidgetItem* under = list->itemAt(at))
                list->setCurrentItem(under);
            // Right-clicking empty space keeps the current entry; with no current entry the item
            // is disabled.
            item->setEnabled(list->currentItem() != nullptr);
            item->setData(i);
            // The requested position is in viewport coordinates, hence the mapping from the
            // viewport.
            menu->popup(list->viewport()->mapToGlobal(at));
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, menu, [insert, i] { insert(i); });
    }
    QObject::connect(item, &QAction::triggered, menu, [item, insert] { insert(item->data().toInt()); });
    return menu;
}
