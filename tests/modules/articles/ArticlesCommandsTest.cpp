// The main window's articles commands: which items show on which pages, the
// close question of an open articles window when the user logs out, and the
// crash backups of the main window's editors beside the articles windows'.

#include "TArticlesMainFixture.h"
#include "TCurrentEditor.h"
#include "TWidgetFinder.h"
#include "TframeHtmlEdit.h"
#include "TframeArticle.h"
#include "TfrmArticlesSetup.h"
#include "TfrmArts.h"

#include <QAction>
#include <QLineEdit>
#include <QMap>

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

class ArticlesSetup : public TArticlesMainFixture
{
};

} // namespace

// Crash backups are kept per editor: the article's text, the page's content
// and the templates of the website's and the page's options each have a
// file of their own.
TEST_F(ArticlesSetup, EveryEditorKeepsABackupOfItsOwn)
{
    Start();
    TfrmArts* arts = ManageArticles(QStringLiteral("news"));
    TfrmArticlesSetup* page = PageSetup(QStringLiteral("news"));
    TfrmArticlesSetup* site = SiteSetup();
    ASSERT_TRUE(arts && page && site);
    QMap<QString, QString> owners; // backup name -> the window and editor
    for (QWidget* window : std::initializer_list<QWidget*>{Window.get(), arts, page, site})
        for (TframeHtmlEdit* editor : window->findChildren<TframeHtmlEdit*>()) {
            const QString where = window->objectName() + QLatin1Char('/') + editor->objectName();
            const QString name = BackupNameOf(*editor);
            EXPECT_FALSE(owners.contains(name))
                << where.toStdString() << " and " << owners.value(name).toStdString() << " share "
                << name.toStdString();
            owners.insert(name, where);
        }
    EXPECT_GE(owners.size(), 3 + 1 + 2 + 2);
}
