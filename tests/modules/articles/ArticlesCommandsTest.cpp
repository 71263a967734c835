// The main window's articles commands: which items show on which pages, and
// the close question of an open articles window when the user logs out.

#include "TArticlesMainFixture.h"
#include "TWidgetFinder.h"
#include "TframeArticle.h"
#include "TfrmArts.h"

#include <QAction>
#include <QLineEdit>

namespace {

class ArticlesWindow : public TArticlesMainFixture
{
protected:
    static void Edit(TfrmArts* w, const QString& title)
    {
        w->Article().TitleBox()->setText(title);
        ASSERT_TRUE(w->Modified());
    }
};

TEST_F(ArticlesWindow, TheCommandsShowOnArticlesPagesAndLeavingAsksOpenWindowsFirst)
{
    Start();
    const char* const pageItems[] = {"mnuPageNewArticle", "mnuPageManageArticles", "mnuPageArticlesSetup"};
    const char* const settingsItems[] = {"mnuArticlesSetup", "mnuArticlesListTemplatesAdd",
                                         "mnuArticlesListTemplatesEdit", "mnuArticlesListTemplatesDelete",
                                         "mnuArticlesSearchSetup"};
    SelectPage(QStringLiteral("about"));
    for (const char* item : pageItems)
        EXPECT_FALSE(FindNamed<QAction>(Window.get(), QLatin1String(item))->isVisible()) << item;
    SelectPage(QStringLiteral("news/events"));
    for (const char* item : pageItems) {
        QAction* a = FindNamed<QAction>(Window.get(), QLatin1String(item));
        EXPECT_TRUE(a->isVisible() && a->isEnabled()) << item;
    }
    for (const char* item : settingsItems)
        EXPECT_TRUE(FindNamed<QAction>(Window.get(), QLatin1String(item))->isEnabled()) << item;

    // Logging out asks an articles window with changes first; its refusal
    // stops the logout.
    TfrmArts* w = ManageArticles(QStringLiteral("news/events"));
    ASSERT_TRUE(w);
    Edit(w, QStringLiteral("Unsaved"));
    Answers.Answer(MsgCancel);
    TriggerAction(FindNamed<QAction>(Window.get(), QStringLiteral("mnuFileLogout")));
    EXPECT_EQ(Answers.Last().Buttons.value(2), QStringLiteral("Cancel Close"));
    EXPECT_TRUE(Window->IsLoggedIn());
    EXPECT_TRUE(w->isVisible());
    Answers.Answer(MsgNo);
    TriggerAction(FindNamed<QAction>(Window.get(), QStringLiteral("mnuFileLogout")));
    EXPECT_FALSE(Window->IsLoggedIn());
    EXPECT_FALSE(w->isVisible());
}

} // namespace
