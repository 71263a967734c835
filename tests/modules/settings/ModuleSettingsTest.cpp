// The module settings from the main window against the reference service:
// the custom PHP hook of the selected page, the items that change with the
// website, and the site-search index after publishing.

#include "TSettingsMainFixture.h"

#include "TMainMenus.h"
#include "TPageProps.h"
#include "TSettingsCalls.h"
#include "TWidgetFinder.h"
#include "TfrmCustPhp.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class ModuleSettings : public TSettingsMainFixture
{
protected:
    int ThreadOf(const QString& url)
    {
        SelectPage(url);
        return Window->Host().SelectedPage()->PageThreadId;
    }
    // The live text the site search has of the page with that last segment.
    QString Indexed(const char* segment)
    {
        return SqlValue("SELECT s.body FROM search_index s JOIN page_threads t ON t.id = s.thread_id "
                        "WHERE CAST(t.page_url1 || t.page_url2 || t.page_url3 AS TEXT) LIKE '%" +
                        QByteArray(segment) + "'");
    }
};

TEST_F(ModuleSettings, TheHookOfACustomPhpPage)
{
    Start();
    SelectPage(QStringLiteral("about"));
    EXPECT_FALSE(Item("mnuPageCustomPhp")->isVisible()) << "not a custom PHP page";
    const int quote = ThreadOf(QStringLiteral("quote"));
    Dialogs.Then(TModalScript::Do([&](QDialog& d) {
        auto& dialog = static_cast<TfrmCustPhp&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Custom PHP Config"));
        EXPECT_EQ(Field(d).text(), QStringLiteral("quote_calculator.php"));
        EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "OK before any edit";
        Field(d).selectAll();
        Field(d).del();
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        Ok(d);
        EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000456a")));
        EXPECT_TRUE(d.isVisible());
        Field(d).insert(QStringLiteral("  quote_v2.php  "));
        Ok(d);
    }));
    ASSERT_TRUE(Choose("mnuPageCustomPhp"));
    EXPECT_EQ(TSettingsCalls::CustPhpConfig(1, quote).HookFile, QStringLiteral("quote_v2.php"));

    // The service's refusal comes back as its text, the dialog stays.
    Dialogs.Then(TModalScript::Do([&](QDialog& d) {
        Field(d).clear();
        Field(d).insert(QStringLiteral("../secret.php"));
        Ok(d);
        EXPECT_TRUE(Answers.Last().Text.contains(QStringLiteral("must be a plain file name")))
            << Answers.Last().Text.toStdString();
        EXPECT_TRUE(d.isVisible());
    }));
    ASSERT_TRUE(Choose("mnuPageCustomPhp"));
    EXPECT_EQ(TSettingsCalls::CustPhpConfig(1, quote).HookFile, QStringLiteral("quote_v2.php"));
}

// Neither item has anything to do on the client; each says what the hosting
// server does instead, and calls nothing.
TEST_F(ModuleSettings, TheSecondKindOfBackupsAndTheSiteSearchItemSayWhatTheServerDoes)
{
    Start();
    EXPECT_TRUE(Item("mnuSettingsSiteSearch")->isVisible()) << "the garden has the site search";
    ASSERT_TRUE(Choose("mnuSettingsSiteSearch"));
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Info);
    EXPECT_EQ(
        Answers.Last().Text,
        QStringLiteral("The hosting server updates this website's search index by itself each time a page "
                       "is published, so there is nothing to set up here."));
    Window->Commands().ChooseWebsite(2);
    ASSERT_EQ(Window->HostId(), 2);
    EXPECT_FALSE(Item("mnuSettingsSiteSearch")->isVisible());
    ASSERT_TRUE(Choose("mnuBackup")) << "offered for the cafe's backups plugin";
    ASSERT_EQ(Answers.Count(), 2);
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Info);
    EXPECT_EQ(Answers.Last().Text, QStringLiteral("The hosting server backs up this website by itself on a "
                                                  "schedule, so there is nothing to start from here."));
    EXPECT_TRUE(Dialogs.Shown().empty());
    EXPECT_TRUE(Outbox().isEmpty());
}

TEST_F(ModuleSettings, PublishingReportsThePageToTheSiteSearch)
{
    Start();
    SelectPage(QStringLiteral("plants/shrubs/roses"));
    EXPECT_FALSE(Indexed("roses").contains(QStringLiteral("Coming soon")));
    ASSERT_TRUE(TriggerAction(Window->Menus().Publish));
    EXPECT_EQ(Answers.Count(), 0) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Indexed("roses").contains(QStringLiteral("Coming soon"))) << Indexed("roses").toStdString();

    // A website without the site search is not asked to index anything (the
    // service would refuse it).
    Window->Commands().ChooseWebsite(2);
    SelectPage(QStringLiteral("contact"));
    ASSERT_TRUE(TriggerAction(Window->Menus().Publish));
    EXPECT_EQ(Answers.Count(), 0) << Answers.Texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
