#pragma once
// Draws an article in a list: its state icon (when it has one) 2 pixels from
// the left, its date, and its title at a set distance. The icon index is 0
// for an article with a pending version, 2 for one dated in the future,
// 1 otherwise.

#include <QStyledItemDelegate>

class TArticleListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int DateRole = Qt::UserRole + 1;
    static constexpr int IconRole = Qt::UserRole + 2;

    TArticleListDelegate(int titleX, QObject* parent) : QStyledItemDelegate(parent), TitleX(titleX) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int TitleX;
};
