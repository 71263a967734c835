#pragma once
// The tree control of the site tree frame: one column of read-only captions,
// single selection that stays visible without the focus, a right click that
// selects, and a question before the user moves the selection, so that the
// owner can keep the current page (for example when its edits are unsaved).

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

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool OwnMove = false;         // the owner moves the selection itself
    mutable bool Refused = false; // the press or key being handled was refused

    void KeepSelectionVisibleUnfocused();
    template <class THandle> void KeepCurrentIfRefused(THandle handle);
};
