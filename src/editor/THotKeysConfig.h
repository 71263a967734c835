#pragma once
// Key combinations that click toolbar buttons (or push buttons, or menu
// items). Each entry also writes its control's tooltip, so the tooltip
// always names the key that the table really handles.

#include <QString>

#include <cstdint>
#include <vector>

class QObject;

// Key codes are those of the Windows keyboard: letters and digits are their
// upper-case character codes.
namespace TVirtualKey {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int F1 = 112;
constexpr int F3 = 114;
constexpr int F7 = 118;
} // namespace TVirtualKey

// The Windows key code of a Qt key (Qt::Key); 0 for keys without one.
int VirtualKeyOf(int qtKey);

enum THotKeyModifier : std::uint8_t { HotKeyNone = 0, HotKeyShift = 1, HotKeyCtrl = 2, HotKeyShiftCtrl = 3 };

struct THotKeyConfig
{
    QObject* Control = nullptr; // a QAbstractButton or a QAction
    int Modifier = HotKeyNone;
    std::uint16_t KeyCode = 0;
    QString Description;
};

class THotKeysConfig
{
public:
    // Appends the entry and sets its control's tooltip from it (cleared when
    // the description is empty).
    void Add(const THotKeyConfig& entry);

    // Clicks the control of the last entry whose key and modifier equal the
    // given ones. False, with nothing done, when none matches.
    bool Handle(bool shift, bool ctrl, int keyCode) const;

    // The entry that Handle would click, or nullptr.
    const THotKeyConfig* Match(bool shift, bool ctrl, int keyCode) const;

    const std::vector<THotKeyConfig>& Entries() const { return Items; }

    // Description + " (" + modifier text + key text + ")", for example
    // "Bold (Ctrl+B)".
    static QString HotKeyText(const THotKeyConfig& entry);

private:
    std::vector<THotKeyConfig> Items;
};
