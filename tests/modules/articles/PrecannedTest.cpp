// Pre-canned values from the articles window: picking an author or a custom
// field's value, adding one (selected by the id the service gave it), making
// the default, removing, editing after another user's change, cancelling.

#include "TArticlesFixture.h"
#include "TPrecannedCalls.h"
#include "TWidgetFinder.h"
#include "TframeArticle.h"
#include "TfrmArts.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Helpers for the pre-canned list dialog. Authors() reads stored items of type 0 from the service
// directly, and the overload that takes a window clicks its authors button.
class Precanned : public TArticlesFixture
{
protected:
    QList<TPrecannedItem> Authors() { return TPrecannedCalls::List(Window->HostId(), 0); }
    static QListWidget* List(QDialog& d) { return FindNamed<QListWidget>(&d, QStringLiteral("lstItems")); }
    static QPushButton* Button(QDialog& d, const char* name)
    {
        return FindNamed<QPushButton>(&d, QLatin1String(name));
    }
    static void Authors(TfrmArts* w) { FindNamed<QPushButton>(w, QStringLiteral("btnAuthors"))->click(); }
};

// Add inside the list dialog opens the add dialog. The second script step therefore runs while the
// first is still inside that click, and the list then selects the new entry.
TEST_F(Precanned, AnAuthorIsPickedAddedMadeDefaultAndRemoved)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    TModalScript script;
    script.Then(TModalScript::Do([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("List - Authors"));
        EXPECT_EQ(List(d)->count(), 4);
        EXPECT_EQ(List(d)->currentItem()->text(), QStringLiteral("Jo Marsh")) << "the default";
        Button(d, "btnAdd")->click();
        EXPECT_EQ(List(d)->count(), 5);
        EXPECT_EQ(List(d)->currentItem()->text(), QStringLiteral("Guest")) << "selected by its new id";
        Button(d, "btnMakeDefault")->click();
        Button(d, "btnSelect")->click();
    }));
    script.Then(TModalScript::Do([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("List - Authors - Add New"));
        // OK stays disabled until both the name and the value are filled.
        EXPECT_FALSE(Button(d, "btnOK")->isEnabled());
        Type(d, "edtItemName", QStringLiteral("Guest"));
        EXPECT_FALSE(Button(d, "btnOK")->isEnabled()) << "a name and a value";
        Type(d, "edtItemValue", QStringLiteral("A Guest Writer"));
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
    }));
    Authors(w);
    // Select puts the chosen item's value, not its name, into the author box.
    EXPECT_EQ(w->Article().AuthorBox()->text(), QStringLiteral("A Guest Writer"));
    EXPECT_TRUE(w->Modified());
    const QList<TPrecannedItem> authors = Authors();
    ASSERT_EQ(authors.size(), 5);
    // Make Default moved the flag to the new last item and cleared it from the first.
    EXPECT_TRUE(authors.last().IsDefault);
    EXPECT_FALSE(authors.first().IsDefault);

    // Removed after its question; cancelled lists change nothing.
    Answers.Answer(MsgYes);
    // Row 0 is Jo Marsh. The removal reaches storage even though the dialog is then cancelled, and
    // the cancel leaves the author box unchanged.
    script.Then(TModalScript::Do([](QDialog& d) {
        List(d)->setCurrentRow(0);
        Button(d, "btnRemove")->click();
        EXPECT_EQ(List(d)->count(), 4);
        TModalScript::ClickButton(d, QStringLiteral("btnCancel"));
    }));
    Authors(w);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000409a")) + QStringLiteral("Jo Marsh") +
                                       MessageText(QStringLiteral("000409b")));
    EXPECT_EQ(Answers.Last().DefaultButton, 1) << "the answer that keeps";
    EXPECT_EQ(w->Article().AuthorBox()->text(), QStringLiteral("A Guest Writer"));
    EXPECT_EQ(Authors().size(), 4);
}

TEST_F(Precanned, ACustomFieldsValueIsPickedAndAnEditAfterAnotherUsersChangeAsks)
{
    Start();
    TfrmArts* w = ManageArticles(QStringLiteral("news"));
    ASSERT_TRUE(w);
    // Items of type 1 are read so that the second item's id is available for the other user's
    // edit.
    const QList<TPrecannedItem> values = TPrecannedCalls::List(Window->HostId(), 1);
    ASSERT_EQ(values.size(), 2);
    TModalScript script;
    script.Then(TModalScript::Do([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Subtitle"));
        EXPECT_EQ(List(d)->currentRow(), 0) << "no default: the first";
        List(d)->setCurrentRow(1);
        Button(d, "btnEdit")->click();
        Button(d, "btnSelect")->click();
    }));
    script.Then(TModalScript::Do([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Subtitle - Edit Item"));
        auto* memo = FindNamed<QPlainTextEdit>(&d, QStringLiteral("memItemValue"));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("<strong>Special offer</strong>"));
        memo->setPlainText(QStringLiteral("Mine"));
        // Acts as another user by editing the same item through the service while the dialog is
        // still open.
        TPrecannedCalls::Edit(Window->HostId(), values[1].Id, 1, QStringLiteral("Offer"),
                              QStringLiteral("Theirs"));
        // No to the first question keeps the dialog open, and Yes on the second OK overwrites the
        // other user's edit.
        Answers.QueueAnswers({MsgNo, MsgYes});
        Button(d, "btnOK")->click();
        EXPECT_TRUE(d.isVisible()) << "\"Do Not Overwrite\" keeps the dialog";
        Button(d, "btnOK")->click();
    }));
    FindNamed<QPushButton>(w, QStringLiteral("btnCustomPick1"))->click();
    EXPECT_EQ(Answers.Last().Text,
              MessageText(QStringLiteral("000418a")) + MessageText(QStringLiteral("000418b")));
    EXPECT_EQ(FindNamed<QPlainTextEdit>(w, QStringLiteral("memCustom1"))->toPlainText(),
              QStringLiteral("Mine"));
    // The stored value is the dialog's "Mine", so the overwrite replaced the other user's value.
    EXPECT_EQ(TPrecannedCalls::Get(Window->HostId(), values[1].Id).Value, QStringLiteral("Mine"));

    // An empty list offers nothing to pick.
    Sql("DELETE FROM articles_precanned WHERE itemType = 3");
    script.Then(TModalScript::Do([](QDialog& d) {
        for (const char* name : {"btnEdit", "btnRemove", "btnSelect", "btnMakeDefault"})
            EXPECT_FALSE(Button(d, name)->isEnabled()) << name;
        EXPECT_TRUE(Button(d, "btnAdd")->isEnabled());
    }));
    TfrmArts* events = ManageArticles(QStringLiteral("news/events"));
    ASSERT_TRUE(events);
    FindNamed<QPushButton>(events, QStringLiteral("btnCustomPick2"))->click(); // "Venue"
}

} // namespace
