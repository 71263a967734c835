// The URL dialog: the page's own segment to start from, the notice, OK with
// the segment unchanged closing as Cancel, and the checks with their
// messages.

#include "TModalScript.h"
#include "TScriptedResponder.h"
#include "TSitePages.h"
#include "TWidgetFinder.h"
#include "TfrmEditUrl.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Five pages given as name, level and full URL: team and history sit under about at level 2, the
// rest at level 1.
const TPageList Pages = SitePages({{"index", 1, "index"},
                                   {"about", 1, "about"},
                                   {"team", 2, "about/team"},
                                   {"history", 2, "about/history"},
                                   {"shop", 1, "shop"}});
} // namespace

TEST(EditUrlDialog, StartsFromThePagesOwnSegmentWithTheNotice)
{
    // Pages[2] is team, so the field starts with its own segment team rather than the full path
    // about/team.
    TfrmEditUrl dialog(Pages, Pages[2]);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit URL"));
    EXPECT_EQ(dialog.edtPageUrl->text(), QStringLiteral("team"));
    EXPECT_EQ(dialog.edtPageUrl->maxLength(), 80);
    EXPECT_EQ(dialog.lblNotice->text(),
              QStringLiteral("Changing the URL on one page may affect the URLs of many pages.\n"
                             "The changes will be made to all affected pages, including pending pages.\n"
                             "The changes will take affect on saving this form."));
    TModalScript::Show(dialog);
    dialog.edtPageUrl->clear();
    // Typing "About Us!" gives "about-us": letters lowercased, the space made a hyphen and the
    // exclamation mark dropped.
    QTest::keyClicks(dialog.edtPageUrl, QStringLiteral("About Us!"));
    EXPECT_EQ(dialog.Segment(), QStringLiteral("about-us"));
}

TEST(EditUrlDialog, OkChecksTheNewSegmentAndAnUnchangedOneCancels)
{
    // Page 2 is team under about and page 4 is shop at the top level, so "history" clashes as
    // team's sibling, "about" clashes for shop, and "team" is free at the top level.
    const struct
    {
        int Page;
        const char* Segment;
        int Result;
        const char* Message;
    } cases[] = {
        {2, "team", QDialog::Rejected, nullptr},
        {2, "", -1, "Please enter a Page URL"},
        {2, "index", -1, "There can only be one index page per Website. Please enter another URL"},
        {2, "indexhtm", -1, "indexhtm is not a valid URL"},
        {2, "indexhtml", -1, "indexhtml is not a valid URL"},
        {4, "indexphp", -1, "indexphp is not a valid URL"},
        {2, "history", -1, "A page using this url already exists, please use another url"},
        {4, "about", -1, "A page using this url already exists, please use another url"},
        {2, "shop", QDialog::Accepted, nullptr},
        {4, "team", QDialog::Accepted, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Segment);
        TScriptedResponder responder;
        TfrmEditUrl dialog(Pages, Pages[c.Page]);
        TModalScript::Show(dialog);
        // The result is set to -1 first, so it stays -1 exactly when OK is refused and the dialog
        // stays open.
        dialog.setResult(-1);
        dialog.edtPageUrl->setText(QString::fromUtf8(c.Segment));
        TModalScript::ClickButton(dialog, QStringLiteral("btnOK"));
        EXPECT_EQ(dialog.result(), c.Result);
        EXPECT_EQ(dialog.isVisible(), c.Result == -1);
        if (c.Message) {
            ASSERT_EQ(responder.Count(), 1);
            EXPECT_EQ(responder.Last().Text, QString::fromUtf8(c.Message));
            // After a refusal the focus is back in the URL field for correcting it.
            EXPECT_EQ(QApplication::focusWidget(), dialog.edtPageUrl);
        } else {
            EXPECT_EQ(responder.Count(), 0);
        }
    }
}
