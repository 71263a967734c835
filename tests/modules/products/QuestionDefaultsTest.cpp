// The questions of the product windows whose first answer deletes, removes
// or abandons something: Enter (the focused button) must give the answer
// that keeps things as they are.

#include "TModalScript.h"
#include "TProductsFixture.h"
#include "TWidgetFinder.h"
#include "TfrmEditShopTemplate.h"
#include "TfrmProducts.h"
#include "TfrmShopConfig.h"
#include "TfrmShopPageProducts.h"
#include "TfrmShopSearchConfig.h"

#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace {

// Checks that every question in the products windows whose first answer deletes, removes or
// abandons something puts the keeping answer second and makes it the default. The fixture adds
// Shown, which returns the first visible top-level widget of a given type. The single test walks a
// table of questions in order, and each entry's Ask opens or reuses a window and triggers its
// question. Before each question the fixture's Answers is primed with MsgNo, so the question is
// declined. Some entries rely on what an earlier entry left behind, such as the open search set-up
// window or the selected page.
class QuestionDefaults : public TProductsFixture
{
protected:
    template <class W> static W* Shown()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
                return found;
        ADD_FAILURE() << "no " << W::staticMetaObject.className() << " on screen";
        return nullptr;
    }
};

TEST_F(QuestionDefaults, EnterKeepsWhatADestructiveQuestionWouldTake)
{
    Start();
    // One row per question: Ask triggers it, Text is the exact wording expected, and Name labels
    // failures through SCOPED_TRACE.
    const struct
    {
        const char* Name;
        std::function<void()> Ask;
        const char* Text;
        const char* Keep; // the second button, which must be the focused one
    } questions[] = {
        {"products: Cancel Changes", [&] { OpenProducts()->CancelChanges(); },
         "Are you sure you want to abandon the changes you have made to this Product?",
         "Do Not Abandon Changes"},
        {"search set-up: Remove",
         [&] {
             // Opens the search set-up window, which the next entry finds again with TopLevel
             // instead of opening it anew.
             Command("mnuProductsSearchSetUp");
             TopLevel<TfrmShopSearchConfig>("frmShopSearchConfig")->Remove();
         },
         "Are you sure you want to remove this search?", "Do not remove this search"},
        {"search set-up: Cancel Changes",
         [&] { TopLevel<TfrmShopSearchConfig>("frmShopSearchConfig")->CancelChanges(); },
         "Are you sure you want to abandon these changes?", "Do Not Abandon Changes"},
        {"product set-up: Cancel Changes", [&] { OpenSetUp()->CancelChanges(); },
         "Are you sure you want to abandon the changes you have made?", "Do Not Abandon Changes"},
        {"product set-up: Remove field",
         [&] {
             // Row 0 of the mixed fields is expected to be Latin Name, which the question text
             // names.
             TfrmShopConfig* setUp = OpenSetUp();
             FindNamed<QListWidget>(setUp, QStringLiteral("lstMixedFields"))->setCurrentRow(0);
             FindNamed<QPushButton>(setUp, QStringLiteral("btnRemove"))->click();
         },
         "Are you sure you want to remove field Latin Name?", "Do Not Remove Field"},
        {"template: Cancel Changes",
         [&] {
             Command("mnuProductsListTemplatesAdd");
             Shown<TfrmEditShopTemplate>()->CancelChanges();
         },
         "Are you sure you want to abandon the changes you have made?", "Do Not Abandon Changes"},
        {"page products: Remove",
         [&] {
             // The selected page stays selected for the following entry, which does not select it
             // again.
             SelectPage(QStringLiteral("products/seeds"));
             TModalScript dialogs;
             // The step runs once the assign-products dialog is up and modal: it selects the first
             // product and asks to remove it from inside the dialog.
             dialogs.Then(TModalScript::Do([](QDialog& dialog) {
                 auto& d = static_cast<TfrmShopPageProducts&>(dialog);
                 d.PageProducts()->item(0)->setSelected(true);
                 d.RemoveSelected();
             }));
             // This command opens the dialog, so the script must be queued before it.
             Command("mnuPageAssignProducts");
         },
         "Are you sure you want to remove this product from the page?", "Do Not Remove Product"},
        {"page products: Remove several",
         [&] {
             TModalScript dialogs;
             dialogs.Then(TModalScript::Do([](QDialog& dialog) {
                 auto& d = static_cast<TfrmShopPageProducts&>(dialog);
                 d.PageProducts()->item(0)->setSelected(true);
                 // Two selected products make the question use its plural wording.
                 d.PageProducts()->item(1)->setSelected(true);
                 d.RemoveSelected();
             }));
             Command("mnuPageAssignProducts");
         },
         "Are you sure you want to remove these products from the page?", "Do Not Remove Products"},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.Name);
        // Clearing first makes Last below refer only to prompts raised by this entry's Ask.
        Answers.Clear();
        Answers.Answer(MsgNo);
        q.Ask();
        // An ASSERT here ends the whole test, not just this entry, so later questions go
        // unchecked.
        ASSERT_GE(Answers.Count(), 1);
        const TMsgPrompt asked = Answers.Last();
        EXPECT_EQ(asked.Text, QLatin1String(q.Text));
        ASSERT_EQ(asked.Buttons.size(), 2);
        // Index 1 is the second button, and DefaultButton 1 means Enter gives that answer.
        EXPECT_EQ(asked.Buttons[1], QLatin1String(q.Keep));
        EXPECT_EQ(asked.DefaultButton, 1);
    }
}

} // namespace
