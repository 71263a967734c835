// The new page dialog: the title copied into the menu title and the URL
// while the user has not typed there, the URL's legal form, the effects of
// the page class, the user's publish option, and the checks of OK in their
// order with the field each one focuses.

#include "TModalScript.h"
#include "TScriptedResponder.h"
#include "TSitePages.h"
#include "TTempSettings.h"
#include "TUserOptions.h"
#include "TWidgetFinder.h"
#include "TfrmNewPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Settings lives for the whole test, so options saved in a test are what a dialog opened later in
// that test reads. Responder records each message the dialog shows. Pages holds four pages, with
// team at level 2 under about.
class NewPageDialog : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TScriptedResponder Responder;
    TPageList Pages = SitePages(
        {{"index", 1, "index"}, {"about", 1, "about"}, {"team", 2, "about/team"}, {"shop", 1, "shop"}});
    // Each Open replaces and destroys the previous dialog, so a reference returned by Open is
    // valid only until the next Open.
    std::unique_ptr<TfrmNewPage> Dialog;

    TfrmNewPage& Open(const TNewPage& page = TNewPage())
    {
        // The arguments are the window caption, the page classes in the order the class combo box
        // lists them, the existing pages used by the checks, and the starting values.
        Dialog =
            std::make_unique<TfrmNewPage>(QStringLiteral("New Page"),
                                          QStringList{QStringLiteral("Page"), QStringLiteral("Link"),
                                                      QStringLiteral("Form"), QStringLiteral("Articles")},
                                          Pages, page);
        // The dialog is shown so that the visibility and focus checks act on a live window.
        TModalScript::Show(*Dialog);
        return *Dialog;
    }

    // Types into the field the way a user does: focus first, then keys.
    static void Type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        // Delivers the focus change before the keys arrive, so the dialog sees the field being
        // entered the way it would with a user.
        QApplication::processEvents();
        QTest::keyClicks(field, text);
    }
};

} // namespace

TEST_F(NewPageDialog, CopiesTheTitleIntoEmptyFieldsUntilTheUserTypesThere)
{
    TfrmNewPage& d = Open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("New Page"));
    Type(d.edtPageTitle, QStringLiteral("About Us!"));
    EXPECT_EQ(d.edtMenuTitle->text(), QStringLiteral("About Us!"));
    // The URL is the title in its legal form: "About Us!" is lower-cased, its space becomes a
    // hyphen and the "!" is dropped, giving "about-us".
    EXPECT_EQ(d.edtPageUrl->text(), QStringLiteral("about-us"));

    // The user takes the menu title over and empties it; the URL he leaves.
    Type(d.edtMenuTitle, QStringLiteral("x"));
    d.edtMenuTitle->selectAll();
    QTest::keyClick(d.edtMenuTitle, Qt::Key_Backspace);
    ASSERT_TRUE(d.edtMenuTitle->text().isEmpty());
    // The title becomes "About Us! Now". The menu title stays empty, and the URL is left alone
    // because it was not empty when the title was entered.
    Type(d.edtPageTitle, QStringLiteral(" Now"));
    EXPECT_EQ(d.edtMenuTitle->text(), QString()) << "typed in: no longer copied into";
    EXPECT_EQ(d.edtPageUrl->text(), QStringLiteral("about-us")) << "not empty on entering the title";

    // A URL emptied by the program (not typed) is copied into at the next entry.
    d.edtPageUrl->clear();
    d.btnCancel->setFocus();
    Type(d.edtPageTitle, QStringLiteral("!"));
    EXPECT_EQ(d.edtPageUrl->text(), QStringLiteral("about-us-now"));

    // Typed URLs are rewritten into their legal form, at most 80 characters.
    d.edtPageUrl->clear();
    // The double space and the "&" collapse into a single hyphen each, and capitals are lowered.
    Type(d.edtPageUrl, QStringLiteral("Garden  Tools & Seeds"));
    EXPECT_EQ(d.edtPageUrl->text(), QStringLiteral("garden-tools-seeds"));
    // Text set by code is also cut to the limit: 100 characters become 80.
    d.edtPageUrl->setText(QString(100, QLatin1Char('a')));
    EXPECT_EQ(d.edtPageUrl->text().size(), 80);
    EXPECT_EQ(d.edtPageTitle->maxLength(), 255);
    EXPECT_EQ(d.edtMenuTitle->maxLength(), 50);
}

TEST_F(NewPageDialog, ThePageClassSwitchesLinkMetaTagsAndCaching)
{
    TfrmNewPage& d = Open();
    EXPECT_EQ(d.cboPageClass->currentText(), QStringLiteral("Page"));
    EXPECT_EQ(d.cboTarget->currentText(), QStringLiteral("Same Page"));
    EXPECT_TRUE(d.chkShowInMenu->isChecked());
    EXPECT_TRUE(d.chkShowInSitemap->isChecked());
    EXPECT_FALSE(d.chkPublish->isChecked());
    EXPECT_EQ(d.chkPublish->text(), QStringLiteral("Publish "));
    // The counter shows the characters left out of the maximum; with an empty SEO title that is
    // all 70.
    EXPECT_EQ(d.lblMetaTitleCount->text(), QStringLiteral("70 chars to go (max of 70)"));

    // The click unticks caching while it can still be changed, as it can for Page.
    d.chkAllowCaching->click(); // the user's choice while it can be chosen: off
    const struct
    {
        const char* Class;
        bool Link;    // link URL on, meta tags off, counters hidden
        bool Caching; // enabled
        bool Cached;  // ticked
    } cases[] = {
        {"Link", true, false, false},
        {"Page", false, true, false},
        {"Form", false, false, false},
        {"Articles", false, false, false},
    };
    // Each class is switched to in turn. Only Link enables the link URL, disables the meta fields
    // and hides their counters. Only Page enables caching, and Page then shows the user's earlier
    // untick.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class);
        d.cboPageClass->setCurrentText(QString::fromUtf8(c.Class));
        EXPECT_EQ(d.edtPageLink->isEnabled(), c.Link);
        for (QWidget* meta : {static_cast<QWidget*>(d.edtPageSeoTitle), static_cast<QWidget*>(d.memMetaDesc),
                              static_cast<QWidget*>(d.memMetaKeywords)})
            EXPECT_EQ(meta->isEnabled(), !c.Link);
        for (QLabel* counter : {d.lblMetaTitleCount, d.lblMetaDescCount, d.lblMetaKeywordsCount})
            EXPECT_EQ(counter->isVisible(), !c.Link);
        EXPECT_EQ(d.chkAllowCaching->isEnabled(), c.Caching);
        EXPECT_EQ(d.chkAllowCaching->isChecked(), c.Cached);
    }
    EXPECT_EQ(d.edtPageLink->text(), QStringLiteral("https://www.")) << "prefilled once for Link";
    d.chkAllowCaching->setChecked(false);
    d.cboPageClass->setCurrentText(QStringLiteral("Page"));
    d.chkAllowCaching->click();
    d.cboPageClass->setCurrentText(QStringLiteral("Form"));
    d.cboPageClass->setCurrentText(QStringLiteral("Page"));
    // Untick, choose Page, tick by click, then go through Form and back: Page restores the last
    // choice the user made, ticked.
    EXPECT_TRUE(d.chkAllowCaching->isChecked()) << "the last choice comes back for Page";

    d.memMetaDesc->setPlainText(QString(256, QLatin1Char('d')));
    // 256 characters against a maximum of 255 leave 255 - 256 = -1. The counter goes negative and
    // the text is not cut.
    EXPECT_EQ(d.lblMetaDescCount->text(), QStringLiteral("-1 chars to go (max of 255)"));
}

TEST_F(NewPageDialog, PublishFollowsTheUserOption)
{
    TUserOptions options;
    options.PublishNewPages = true;
    options.Save();
    // The saved PublishNewPages option decides whether Publish starts ticked.
    EXPECT_TRUE(Open().chkPublish->isChecked());
}

// OK checks the page title, the menu title, an empty URL, the index page, the reserved names and a
// duplicate URL, in that order. Each failure shows one error, keeps the dialog open and puts focus
// on the field at fault.
TEST_F(NewPageDialog, OkChecksTitlesAndUrlInOrderAndFocusesTheField)
{
    const struct
    {
        const char* Title;
        const char* Menu;
        const char* Url;
        int Level; // 2: below about
        const char* Message;
        const char* Focus;
    } cases[] = {
        {"", "", "", 1, "Please enter a Page Title", "edtPageTitle"},
        {"T", "", "", 1, "Please enter a Menu Title", "edtMenuTitle"},
        {"T", "M", "", 1, "Please enter a Page URL", "edtPageUrl"},
        {"T", "M", "index", 1, "There can only be one index page per Website. Please enter another URL",
         "edtPageUrl"},
        {"T", "M", "indexhtm", 1, "indexhtm is not a valid URL", "edtPageUrl"},
        {"T", "M", "indexhtml", 1, "indexhtml is not a valid URL", "edtPageUrl"},
        {"T", "M", "indexphp", 2, "indexphp is not a valid URL", "edtPageUrl"},
        {"T", "M", "shop", 1, "A page using this url already exists, please use another url", "edtPageUrl"},
        {"T", "M", "team", 2, "A page using this url already exists, please use another url", "edtPageUrl"},
        {"T", "M", "team", 1, nullptr, nullptr},
        {"T", "M", "shop", 2, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Url) + " at level " + std::to_string(c.Level));
        // Clearing first makes Count refer to this case's messages only.
        Responder.Clear();
        // Level 2 opens the dialog as a child of about, so the duplicate and index checks use the
        // paths below about.
        TfrmNewPage& d = Open(c.Level == 2 ? TNewPage::ChildOf(Pages[1]) : TNewPage());
        d.edtPageTitle->setText(QString::fromUtf8(c.Title));
        d.edtMenuTitle->setText(QString::fromUtf8(c.Menu));
        d.edtPageUrl->setText(QString::fromUtf8(c.Url));
        // Focus is put on Cancel first, so the focus check proves that OK itself moved focus to
        // the field.
        d.btnCancel->setFocus();
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        // A null message marks an accepted case. "team" at level 1 and "shop" at level 2 are free
        // because the existing pages with those names are about/team and /shop.
        if (!c.Message) {
            EXPECT_EQ(Responder.Count(), 0);
            EXPECT_EQ(d.result(), QDialog::Accepted);
            continue;
        }
        ASSERT_EQ(Responder.Count(), 1);
        EXPECT_EQ(Responder.Last().Kind, TMsgKind::Error);
        EXPECT_EQ(Responder.Last().Text, QString::fromUtf8(c.Message));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), FindNamed<QWidget>(&d, QString::fromUtf8(c.Focus)));
    }
}

TEST_F(NewPageDialog, HandsBackTheValuesAsEntered)
{
    // The parent team sits at level 2, so the new page is at level 3 and its path is
    // about/team/ann.
    TfrmNewPage& d = Open(TNewPage::ChildOf(Pages[2]));
    d.edtPageTitle->setText(QStringLiteral("Ann Smith, Gardener"));
    d.edtMenuTitle->setText(QStringLiteral("Ann"));
    d.edtPageUrl->setText(QStringLiteral("ann"));
    d.cboPageClass->setCurrentText(QStringLiteral("Form"));
    d.cboTarget->setCurrentText(QStringLiteral("New Window"));
    d.chkShowInSitemap->setChecked(false);
    d.edtPageSeoTitle->setText(QStringLiteral("seo"));
    d.memMetaDesc->setPlainText(QStringLiteral("desc"));
    d.memMetaKeywords->setPlainText(QStringLiteral("keys"));
    const TNewPage v = d.Values();
    EXPECT_EQ(v.Level, 3);
    EXPECT_EQ(v.Path().Url(), QStringLiteral("about/team/ann"));
    EXPECT_EQ(v.PageTitle, QStringLiteral("Ann Smith, Gardener"));
    EXPECT_EQ(v.MenuTitle, QStringLiteral("Ann"));
    EXPECT_EQ(v.PageClass, QStringLiteral("Form"));
    // The target "New Window" is handed back as "blank".
    EXPECT_EQ(v.PageTarget, QStringLiteral("blank"));
    EXPECT_TRUE(v.ShowInMenu);
    EXPECT_FALSE(v.ShowInSitemap);
    // Form disables caching and shows it unticked, so AllowCaching is false.
    EXPECT_FALSE(v.AllowCaching);
    EXPECT_EQ(v.MetaTitle, QStringLiteral("seo"));
    EXPECT_EQ(v.MetaDescription, QStringLiteral("desc"));
    EXPECT_EQ(v.MetaKeywords, QStringLiteral("keys"));
}
