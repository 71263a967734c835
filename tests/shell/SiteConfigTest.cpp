/*
 * Builds TSiteConfig from the rows a website sends, each a kind and seven values passed through
 * ApplyRow one by one. Plugin rows switch features and add page classes after the three built-in
 * ones, and later rows can change flags set by earlier ones. Reset returns the config to the
 * built-in classes alone. TModuleVisibility::For then combines a config with a user's rights to
 * decide what is shown.
 */
#include "TSiteConfig.h"
#include "TfrmMain.h"

#include <gtest/gtest.h>

namespace {
// One service row: its kind and seven values, with null standing for a missing value.
struct TRow
{
    const char* Kind;
    const char* Dat[7];
};

// Null values become empty strings, and the first value is also passed as bytes. The config is
// taken by value so one applied earlier can be carried on.
TSiteConfig Apply(std::initializer_list<TRow> rows, TSiteConfig config = {})
{
    for (const auto& r : rows) {
        QString dat[7];
        for (int i = 0; i < 7; ++i)
            dat[i] = QString::fromLatin1(r.Dat[i] ? r.Dat[i] : "");
        config.ApplyRow(QString::fromLatin1(r.Kind), dat[0].toLatin1(), dat);
    }
    return config;
}

// Lists each page class as name/plugin, in order.
QStringList Classes(const TSiteConfig& c)
{
    QStringList out;
    for (const auto& pc : c.PageClasses)
        out << pc.Name + QLatin1Char('/') + QString::number(pc.Plugin);
    return out;
}
} // namespace

TEST(SiteConfig, PluginRowsSetFlagsAndAddTheirPageClasses)
{
    const TSiteConfig c = Apply({
        {"plugins", {"2", "", "Product List", "", "", "", ""}},
        {"plugins", {"1", "x", "Articles", "Blog", "", "", "News"}},
        {"plugins", {"3", "", "Custom PHP", "", "", "", ""}},
        {"plugins", {"5", "", "Ignored Class", "", "", "", ""}}, // only 1, 2, 3, 4 and 7 bring classes
        {"plugins", {"7", "", "", "", "", "", "Seven"}},
        {"modules", {"", "1", "", "", "", "", ""}},
        {"modules", {"", "2", "", "", "", "", ""}},
        {"stylemacros", {"Red", "<span class=\"red\">", "</span>", "1", "", "", ""}},
        {"stylemacros", {"Box", "<div>", "</div>", "0", "", "", ""}},
        {"pluginhooks", {"onload.php", "L", "", "", "", "", ""}},
        {"somethingelse", {"9", "9", "9", "9", "9", "9", "9"}},
    });
    // The three built-in classes come first under plugin 0, then each plugin's non-empty class
    // names in row order. Plugin 7 adds "Seven" from its last column alone.
    EXPECT_EQ(
        Classes(c),
        (QStringList{QStringLiteral("Page/0"), QStringLiteral("Link/0"), QStringLiteral("Form/0"),
                     QStringLiteral("Product List/2"), QStringLiteral("Articles/1"), QStringLiteral("Blog/1"),
                     QStringLiteral("News/1"), QStringLiteral("Custom PHP/3"), QStringLiteral("Seven/7")}));
    EXPECT_TRUE(c.ProductDb);
    EXPECT_TRUE(c.Articles);
    EXPECT_TRUE(c.ProductSearch);
    EXPECT_FALSE(c.ShoppingCart);
    // Passwording and Analytics come from the two modules rows.
    EXPECT_TRUE(c.Passwording);
    EXPECT_TRUE(c.Analytics);
    ASSERT_EQ(c.StyleMacros.size(), 2);
    // The fourth value "1" marks a multi-line macro, and "0" a single-line one.
    EXPECT_TRUE(c.StyleMacros[0].MultiLine);
    EXPECT_FALSE(c.StyleMacros[1].MultiLine);
    EXPECT_EQ(c.StyleMacros[0].OpenText, QStringLiteral("<span class=\"red\">"));
    ASSERT_EQ(c.PluginHooks.size(), 1);
    EXPECT_EQ(c.PluginHooks[0].Kind, QStringLiteral("L"));
    EXPECT_EQ(c.PluginOfClass(QStringLiteral("Blog")), 1);
    // An unknown class name gives plugin 0.
    EXPECT_EQ(c.PluginOfClass(QStringLiteral("Unknown")), 0);
}

TEST(SiteConfig, TheSecondBackupsPluginClearsTheFirstAndResetForgetsEverything)
{
    TSiteConfig c = Apply({{"plugins", {"8", "", "", "", "", "", ""}}});
    EXPECT_TRUE(c.Backups);
    // Applying plugin 9 on top of the same config clears Backups.
    c = Apply({{"plugins", {"9", "", "", "", "", "", ""}}}, c);
    EXPECT_FALSE(c.Backups);
    EXPECT_TRUE(c.Backups2);
    c = Apply({{"plugins", {"8", "", "", "", "", "", ""}}}, c); // order matters: 8 after 9 sets it again
    EXPECT_TRUE(c.Backups);
    c.Reset(); // the next website starts from nothing
    EXPECT_FALSE(c.Backups || c.Backups2);
    // Reset keeps only the three built-in classes.
    EXPECT_EQ(c.PageClasses.size(), 3);
}

TEST(SiteConfig, PluginSixIsTheSiteSearch)
{
    EXPECT_FALSE(Apply({{"plugins", {"5", "", "", "", "", "", ""}}}).SiteSearch);
    const TSiteConfig c = Apply({{"plugins", {"6", "", "Search Results", "", "", "", ""}}});
    EXPECT_TRUE(c.SiteSearch);
    EXPECT_EQ(c.PageClasses.size(), 3) << "it brings no page classes";
}

TEST(SiteConfig, ANumberThatIsNotANumberStopsTheOpening)
{
    // A non-numeric plugin id in the first value, or module id in the second, throws with "not a
    // valid integer".
    for (const TRow& bad : {TRow{"plugins", {"x1", "", "", "", "", "", ""}},
                            TRow{"modules", {"", "one", "", "", "", "", ""}}}) {
        try {
            Apply({bad});
            ADD_FAILURE() << "accepted " << bad.Kind;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("not a valid integer"), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(Apply({{"plugins", {"", "", "Nothing", "", "", "", ""}}})); // empty is plugin 0
}

TEST(SiteConfig, AFaviconIsCutAtItsLimit)
{
    TSiteConfig c;
    QString dat[7];
    // The favicon arrives as bytes, 10 over the limit, and is cut to exactly kMaxFaviconBytes.
    c.ApplyRow(QStringLiteral("favicon"), QByteArray(kMaxFaviconBytes + 10, 'x'), dat);
    EXPECT_EQ(c.Favicon.size(), kMaxFaviconBytes);
}

TEST(ModuleVisibility, FollowsModulesPluginsAndRights)
{
    TSiteConfig c = Apply({{"plugins", {"2", "", "", "", "", "", ""}},
                           {"plugins", {"4", "", "", "", "", "", ""}},
                           {"plugins", {"5", "", "", "", "", "", ""}}});
    TUserRights none, shop;
    shop.EnableShopConfig = true;
    const auto without = TModuleVisibility::For(c, none);
    EXPECT_TRUE(without.Products); // the products window needs only the plugin
    EXPECT_FALSE(without.ProductsMenu);
    EXPECT_FALSE(without.ShoppingCart);
    EXPECT_FALSE(without.ProductSearchSetUp);
    const auto with = TModuleVisibility::For(c, shop);
    // With shop rights the products menu, cart and search set-up appear, while the other modules
    // stay hidden for these rows.
    EXPECT_TRUE(with.ProductsMenu && with.ShoppingCart && with.ProductSearchSetUp);
    EXPECT_FALSE(with.AccessTab || with.Backup || with.ArticlesMenu || with.SiteSearch || with.AdvancedPage);
}
