/*
 * Maps Qt key codes to Windows key codes, turns table entries into tooltip text, and finds and
 * clicks the control bound to a key combination. Add appends an entry and writes its control's
 * tooltip at once. Match scans every entry and keeps the last hit, so an entry added later for the
 * same combination wins. Handle clicks what Match found.
 */
#include "THotKeysConfig.h"

#include <QAbstractButton>
#include <QAction>

// Function keys keep their order: Qt::Key_F3 lies two past Qt::Key_F1, giving 112 + 2 = 114, the
// value of TVirtualKey::F3. Backtab and Enter fold into Tab and Return, so Shift+Tab and the
// keypad Enter match the same entries.
int VirtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // Qt's codes of letters and digits are the character codes too
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return TVirtualKey::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Space:
        return TVirtualKey::Space;
    case Qt::Key_Delete:
        return TVirtualKey::Delete;
    case Qt::Key_Insert:
        return TVirtualKey::Insert;
    case Qt::Key_Backspace:
        return TVirtualKey::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return TVirtualKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TVirtualKey::Return;
    case Qt::Key_Escape:
        return TVirtualKey::Escape;
    default:
        return 0;
    }
}

namespace {
QString ModifierText(int modifier)
{
    switch (modifier) {
    case HotKeyShift:
        return QStringLiteral("Shift+");
    case HotKeyCtrl:
        return QStringLiteral("Ctrl+");
    case HotKeyShiftCtrl:
        return QStringLiteral("Shift+Ctrl+");
    default:
        return {};
    }
}

QString KeyText(int keyCode)
{
    if (keyCode == TVirtualKey::Delete)
        return QStringLiteral("Del");
    if (keyCode == TVirtualKey::Space)
        return QStringLiteral("Space");
    // Any other code is shown as the character with that code, so 66 shows as "B".
    return QString(QChar(static_cast<char16_t>(keyCode)));
}

void SetToolTip(QObject* control, const QString& text)
{
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setToolTip(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setToolTip(text);
}

void Click(QObject* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->click();
    else if (auto* action = qobject_cast<QAction*>(control))
        action->trigger();
}
} // namespace

QString THotKeysConfig::HotKeyText(const THotKeyConfig& entry)
{
    return entry.Description + QStringLiteral(" (") + ModifierText(entry.Modifier) + KeyText(entry.KeyCode) +
           QLatin1Char(')');
}

void THotKeysConfig::Add(const THotKeyConfig& entry)
{
    Items.push_back(entry);
    SetToolTip(entry.Control, entry.Description.isEmpty() ? QString() : HotKeyText(entry));
}

const THotKeyConfig* THotKeysConfig::Match(bool shift, bool ctrl, int keyCode) const
{
    // Shift gives 1 and Ctrl gives 2, so Shift+Ctrl gives 3, the value of HotKeyShiftCtrl. An
    // entry matches only on exactly that value.
    const int modifier = (shift ? HotKeyShift : 0) | (ctrl ? HotKeyCtrl : 0);
    const THotKeyConfig* found = nullptr;
    for (const THotKeyConfig& entry : Items)
        if (entry.KeyCode == keyCode && entry.Modifier == modifier)
            found = &entry;
    return found;
}

bool THotKeysConfig::Handle(bool shift, bool ctrl, int keyCode) const
{
    const THotKeyConfig* entry = Match(shift, ctrl, keyCode);
    if (!entry)
        return false;
    Click(entry->Control);
    return true;
}
