/*
 * Implements the selection, key and launch helpers on top of Qt widgets. Lookups by id read each
 * entry's Qt::UserRole data as an int, and the three Select functions share LastMatch, so with
 * duplicate ids or texts the last entry wins and no match gives index -1.
 */
#include "TControlUtils.h"

#include "TMessages.h"
#include "TProcessStart.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>

namespace {
int ItemId(const QVariant& data)
{
    return data.toInt();
}

template <typename TCount, typename TMatch> int LastMatch(TCount count, TMatch matches)
{
    // Scans every entry and keeps the latest hit instead of stopping at the first; -1 when count
    // is 0 or nothing matches.
    int found = -1;
    for (int i = 0; i < count; ++i)
        if (matches(i))
            found = i;
    return found;
}

void SendKey(QWidget& editor, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&editor, &release);
}

int KeyOf(QChar c)
{
    switch (c.unicode()) {
    case '\r':
        return Qt::Key_Return;
    case '\t':
        return Qt::Key_Tab;
    default:
        // Qt's key codes of printable ASCII are the upper-case character codes.
        if (c.unicode() < 0x80 && c.isPrint())
            return c.toUpper().unicode();
        return Qt::Key_unknown;
    }
}
} // namespace

void SelectListById(QListWidget& list, int id)
{
    const int row =
        LastMatch(list.count(), [&](int i) { return ItemId(list.item(i)->data(Qt::UserRole)) == id; });
    list.setCurrentRow(row);
    // With no match the selection is cleared as well, so SelectedId and HasSelection then report
    // none.
    if (row < 0)
        list.clearSelection();
}

void SelectComboById(QComboBox& combo, int id)
{
    combo.setCurrentIndex(
        LastMatch(combo.count(), [&](int i) { return ItemId(combo.itemData(i, Qt::UserRole)) == id; }));
}

void SelectComboByText(QComboBox& combo, const QString& text)
{
    combo.setCurrentIndex(LastMatch(combo.count(), [&](int i) { return combo.itemText(i) == text; }));
}

int SelectedId(const QListWidget& list)
{
    const QListWidgetItem* item = list.currentItem();
    // A current item can exist without being selected, so both are required before its id counts.
    return item && item->isSelected() ? ItemId(item->data(Qt::UserRole)) : 0;
}

int SelectedId(const QComboBox& combo)
{
    return combo.currentIndex() < 0 ? 0 : ItemId(combo.currentData(Qt::UserRole));
}

bool HasSelection(const QListWidget& list)
{
    return list.count() > 0 && list.currentItem() && list.currentItem()->isSelected();
}

bool ClickIfAvailable(QAction& action)
{
    if (!action.isVisible() || !action.isEnabled())
        return false;
    action.trigger();
    return true;
}

void TypeIntoEditor(QWidget& editor, const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            continue;
        // For "a\r\n" this sends key A with text "a", then Return with "\r"; the line feed is
        // skipped, so a CR LF ending types one Enter.
        SendKey(editor, KeyOf(c), c == QLatin1Char('\r') ? QStringLiteral("\r") : QString(c));
    }
}

bool LaunchProgram(const QString& path, const QStringList& args)
{
    const QString error = StartProgram(path, args);
    if (error.isEmpty())
        return true;
    // A long failure text is cut to 512 characters before it is shown.
    ShowError(error.left(512));
    return false;
}

const QKeyEvent* WindowKeyPress(const QObject* watched, const QEvent* e, const QWidget& window)
{
    if (e->type() != QEvent::KeyPress || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return nullptr;
    const auto* w = qobject_cast<const QWidget*>(watched);
    return w && w->window() == &window ? static_cast<const QKeyEvent*>(e) : nullptr;
}
