// The main window's keys are shown beside their items, and a key runs its
// item once.

#include "TMainMenus.h"
#include "TMainWindowFixture.h"
#include "TTextUtils.h"

#include <QAction>
#include <QMainWindow>

TEST(MainMenuKeys, EveryKeyIsShownBesideItsItem)
{
    QMainWindow window;
    TMainMenus menus(window);
    for (const TMainMenus::TKey& k : menus.Keys()) {
        const QString key = TMainMenus::KeyText(k);
        SCOPED_TRACE(key.toStdString());
        QAction* a = k.Action;
        // The caption or, for a tool button, its hint.
        EXPECT_TRUE(CaptionKey(a->text()) == key ||
                    a->toolTip().contains(QStringLiteral("(") + key + QStringLiteral(")")))
            << a->text().toStdString() << " / " << a->toolTip().toStdString();
        // The key filter runs it: a shortcut of the action would run it twice.
        EXPECT_TRUE(a->shortcut().isEmpty());
    }
    // The function keys that showed nothing, and the commands the user knows.
    const struct
    {
        QAction* Action;
        const char* Command;
        const char* Key;
    } shown[] = {{menus.WebsiteOptions, "Website Options...", "F9"},
                 {menus.WebsiteCss, "Website CSS...", "F10"},
                 {menus.Images, "Images...", "F11"},
                 {menus.Resources, "Resources...", "F12"}};
    for (const auto& s : shown) {
        EXPECT_EQ(CaptionCommand(s.Action->text()), QLatin1String(s.Command));
        EXPECT_EQ(CaptionKey(s.Action->text()), QLatin1String(s.Key));
    }
    // In a menu the key stands in the menu's column of keys.
    EXPECT_TRUE(menus.WebsiteOptions->text().endsWith(QStringLiteral("\tF9")));
}

namespace {

class MainMenuKeysRun : public TMainWindowFixture
{
protected:
    int OptionsRuns = 0;
    int CssRuns = 0;

    void RegisterModules(TfrmMain& window) override
    {
        window.Host().AddCommand(QStringLiteral("mnuSettingsWebsiteOptions"), [this] { ++OptionsRuns; });
        window.Host().AddCommand(QStringLiteral("mnuSettingsWebsiteCss"), [this] { ++CssRuns; });
    }
};

} // namespace

TEST_F(MainMenuKeysRun, AShownKeyRunsItsItemOnce)
{
    Start();
    ASSERT_TRUE(Window->Menus().WebsiteCss->isVisible()) << "the demo login may edit style sheets";
    Key(Qt::Key_F9);
    EXPECT_EQ(OptionsRuns, 1);
    Key(Qt::Key_F10);
    EXPECT_EQ(CssRuns, 1);
    EXPECT_EQ(OptionsRuns, 1);
}
