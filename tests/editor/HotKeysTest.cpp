// The hot-key table: matching, clicking, tooltip texts; the style-macro list.

#include "THotKeysConfig.h"
#include "TStyleMacros.h"

#include <QAction>
#include <QComboBox>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

// HotKeyText puts the modifier and key in brackets after the description: Shift comes before Ctrl
// when both are held, Delete and Space are spelled Del and Space, and with no modifier only the
// key is shown.
TEST(HotKeys, TextNamesModifierAndKey)
{
    const struct
    {
        int Modifier;
        int Key;
        const char* Description;
        const char* Expected;
    } cases[] = {
        {HotKeyCtrl, 'B', "Bold", "Bold (Ctrl+B)"},
        {HotKeyShift, TVirtualKey::Delete, "Format Stike-Through", "Format Stike-Through (Shift+Del)"},
        {HotKeyCtrl, TVirtualKey::Space, "Insert non breaking space",
         "Insert non breaking space (Ctrl+Space)"},
        {HotKeyShiftCtrl, '7', "Symbol", "Symbol (Shift+Ctrl+7)"},
        {HotKeyNone, 'Q', "Quote", "Quote (Q)"},
    };
    for (const auto& c : cases) {
        // The key field is 16 bits wide, hence the cast; the target is null, as only the text is
        // built here.
        THotKeyConfig entry{nullptr, c.Modifier, static_cast<std::uint16_t>(c.Key),
                            QLatin1String(c.Description)};
        EXPECT_EQ(THotKeysConfig::HotKeyText(entry).toStdString(), c.Expected);
    }
}

TEST(HotKeys, AddSetsOrClearsTheTooltip)
{
    QToolButton described;
    QToolButton silent;
    silent.setToolTip(QStringLiteral("old"));
    QAction action(QStringLiteral("Menu item"));
    THotKeysConfig keys;
    // Add writes HotKeyText into the target's tooltip when there is a description and clears the
    // tooltip when there is none, overwriting any old text; a QAction target gets the same
    // treatment as a button.
    keys.Add({&described, HotKeyCtrl, 'B', QStringLiteral("Bold")});
    keys.Add({&silent, HotKeyCtrl, 'X', QString()});
    keys.Add({&action, HotKeyShift, TVirtualKey::Delete, QStringLiteral("Strike")});
    EXPECT_EQ(described.toolTip(), QStringLiteral("Bold (Ctrl+B)"));
    EXPECT_EQ(silent.toolTip(), QString());
    EXPECT_EQ(action.toolTip(), QStringLiteral("Strike (Shift+Del)"));
}

TEST(HotKeys, HandleClicksTheLastExactMatch)
{
    QToolButton first;
    QToolButton second;
    QAction action;
    QSignalSpy firstClicks(&first, &QToolButton::clicked);
    QSignalSpy secondClicks(&second, &QToolButton::clicked);
    QSignalSpy triggered(&action, &QAction::triggered);
    THotKeysConfig keys;
    keys.Add({&first, HotKeyCtrl, 'B', QStringLiteral("Bold")});
    keys.Add({&second, HotKeyCtrl, 'B', QStringLiteral("Bold again")});
    keys.Add({&action, HotKeyShift, TVirtualKey::Delete, QStringLiteral("Strike")});

    EXPECT_FALSE(keys.Handle(true, true, 'B')); // Shift+Ctrl is modifier 3, the entries have 2
    // No modifier, or another key, matches nothing, so Handle returns false and neither button is
    // clicked.
    EXPECT_FALSE(keys.Handle(false, false, 'B'));
    EXPECT_FALSE(keys.Handle(false, true, 'C'));
    EXPECT_EQ(firstClicks.count() + secondClicks.count(), 0);

    // Both buttons are bound to Ctrl+B; only the one added last is clicked, and Handle returns
    // true.
    EXPECT_TRUE(keys.Handle(false, true, 'B'));
    EXPECT_EQ(firstClicks.count(), 0);
    EXPECT_EQ(secondClicks.count(), 1);
    // A QAction target is triggered rather than clicked.
    EXPECT_TRUE(keys.Handle(true, false, TVirtualKey::Delete));
    EXPECT_EQ(triggered.count(), 1);
}

TEST(HotKeys, VirtualKeysOfQtKeys)
{
    // Letters and digits map to their own character codes; a Qt key with no mapped code, like the
    // exclamation mark, gives 0.
    const std::pair<int, int> cases[] = {{Qt::Key_B, 'B'},     {Qt::Key_7, '7'},   {Qt::Key_Space, 32},
                                         {Qt::Key_Delete, 46}, {Qt::Key_F3, 114},  {Qt::Key_Return, 13},
                                         {Qt::Key_Escape, 27}, {Qt::Key_Exclam, 0}};
    for (const auto& [qtKey, expected] : cases)
        EXPECT_EQ(VirtualKeyOf(qtKey), expected) << qtKey;
}

TEST(StyleMacros, ListAndConfigRows)
{
    TStyleMacros macros;
    QComboBox list;
    list.addItem(QStringLiteral("stale"));
    // FillList empties the box before filling it, so the stale entry is gone even when there are
    // no macros.
    macros.FillList(list);
    EXPECT_EQ(list.count(), 0);

    // FromConfigRow reads the fourth field as the multi-line flag; only "1" sets it, and "0",
    // empty, "yes" and "11" all give a single-line macro.
    macros.Add(TStyleMacros::FromConfigRow(QStringLiteral("Note"), QStringLiteral("<p class=\"note\">"),
                                           QStringLiteral("</p>"), QStringLiteral("1")));
    for (const char* dat4 : {"0", "", "yes", "11"})
        macros.Add(TStyleMacros::FromConfigRow(QStringLiteral("Inline ") + QLatin1String(dat4),
                                               QStringLiteral("<b>"), QStringLiteral("</b>"),
                                               QLatin1String(dat4)));
    ASSERT_EQ(macros.Count(), 5);
    EXPECT_TRUE(macros.MultiLine(0));
    EXPECT_EQ(macros.OpenText(0), QStringLiteral("<p class=\"note\">"));
    EXPECT_EQ(macros.CloseText(0), QStringLiteral("</p>"));
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(macros.MultiLine(i)) << i;

    // The box shows the macro names in the order they were added.
    macros.FillList(list);
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.itemText(0), QStringLiteral("Note"));
    EXPECT_EQ(list.itemText(4), QStringLiteral("Inline 11"));
    macros.Clear();
    EXPECT_EQ(macros.Count(), 0);
}
