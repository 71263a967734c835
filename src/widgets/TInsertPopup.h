#pragma once
// The "Insert Into Template" pop-up of the lists beside a template editor
// (fields, components, functions): one menu for all of them; a right click
// selects the entry under the pointer, and choosing the item inserts from
// the list the menu was opened on. A double click inserts too.

#include <QList>
#include <QString>

#include <functional>

class QListWidget;
class QMenu;
class QWidget;

struct TInsertPopupNames
{
    QString Menu;    // the pop-up menu's objectName
    QString Item;    // its item's objectName
    QString Caption; // its item's caption
};

// insert gets the index in lists of the list to insert from; a double click
// on a list's entry calls it for that list as well.
QMenu* AddInsertPopup(QWidget& owner, const QList<QListWidget*>& lists, const TInsertPopupNames& names,
                      const std::function<void(int list)>& insert);
