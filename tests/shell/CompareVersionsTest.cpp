// Comparing versions of a page against the reference service: another
// user's save seen before answering the overwrite question, and versions of
// the History tab side by side.

#include "TMainMenus.h"
#include "TMainWindowFixture.h"
#include "TMessages.h"
#include "TPageDocument.h"
#include "TPageProps.h"
#include "TPageTabs.h"
#include "TSourceEdit.h"
#include "TWidgetFinder.h"
#include "TframeHtmlEdit.h"
#include "TframeSiteTree.h"
#include "TfrmCompare.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

// Drives the main window through the overwrite question and the History tab's Compare button,
// capturing what the compare dialog shows before it is dismissed. The fixture's accessors reach
// the tabs, the edited document and the page selected in the site tree. TypeContent swaps the
// whole editor text, and SelectVersions picks History rows by their version column. Dialog actions
// go into a TModalScript, and message answers are queued in Answers, before the key or click that
// raises them. Differences flattens the dialog's changed fields into strings that the tests
// compare whole.
class CompareVersions : public TMainWindowFixture
{
protected:
    TPageTabs& Tabs() { return Window->Tabs(); }
    TPageDocument& Editing() { return Window->Editing(); }
    // Dereferences the tree's selected page without a check, so call it only once SelectPage has
    // put a page there.
    const TPageProps& Page() { return *Window->SiteTree().SelectedPage(); }

    // Replaces the entire content text at once, so afterwards the editor holds exactly the given
    // text, whatever the page held before.
    void TypeContent(const QString& text) { Tabs().htmlEditContent->Editor()->ReplaceWholeText(text); }

    void SelectVersions(const QStringList& versions)
    {
        // Rows are matched on the text of column 0 and selected as whole rows. A listed version
        // with no row selects nothing. The list's order is ignored, since rows are visited top to
        // bottom.
        QTableWidget& grid = *Tabs().grdHistory;
        // Cleared first, so the selection ends up as exactly the listed versions and nothing left
        // from an earlier call.
        grid.clearSelection();
        for (int row = 0; row < grid.rowCount(); ++row)
            if (versions.contains(grid.item(row, 0)->text()))
                grid.selectionModel()->select(grid.model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// The fields that differ, each as "caption: left text / right text".
QStringList Differences(const TfrmCompare& window)
{
    QStringList out;
    // Fields with a ChangeCount of zero are skipped, so an unchanged field never appears. Each
    // side's lines are joined with newlines. For example, a heading stored as Theirs against Mine
    // on screen gives "Page Heading: Theirs / Mine".
    for (const TCompareField& f : window.Fields())
        if (f.Result.ChangeCount() > 0)
            out << f.Caption + QStringLiteral(": ") + f.Result.Left().Lines.join(QLatin1Char('\n')) +
                       QStringLiteral(" / ") + f.Result.Right().Lines.join(QLatin1Char('\n'));
    return out;
}

QString Caption(const QDialog& window, const char* label)
{
    // Looks the label up by object name inside the dialog; the const_cast only lets FindNamed take
    // the pointer. The result is dereferenced, so the label must exist.
    return FindNamed<QLabel>(const_cast<QDialog*>(&window), QString::fromLatin1(label))->text();
}

// The exact buttons, in order, that every overwrite prompt in these tests is checked against.
const QStringList OverwriteButtons{QStringLiteral("Overwrite"), QStringLiteral("Do Not Overwrite"),
                                   QStringLiteral("Compare...")};

} // namespace

TEST_F(CompareVersions, TheOverwriteQuestionShowsTheOtherUsersChangeThenAsksAgain)
{
    Start();
    SelectPage(QStringLiteral("advice/composting"));
    const QString content = Tabs().htmlEditContent->Text();
    const QString title = Tabs().edtPageTitle->text();
    TypeContent(QStringLiteral("<p>Mine: turn it weekly.</p>"));
    // Stores a new version as another user directly at the service, so the window's next save
    // meets a change it has not seen.
    SaveAsAnotherUser(TPageDocument::EditedPageId(Page()), QStringLiteral("Theirs"));

    // Compare..., look, then Do Not Overwrite: nothing is saved, the edit stays.
    QStringList seen;
    QString left;
    QString right;
    int field = -1;
    {
        TModalScript script;
        script.Then(TModalScript::Do([&](QDialog& dialog) {
            auto& window = dynamic_cast<TfrmCompare&>(dialog);
            seen = Differences(window);
            left = Caption(dialog, "lblLeft");
            right = Caption(dialog, "lblRight");
            field = window.CurrentField();
            // Escape goes to the left pane, the way a user would dismiss the dialog, rather than a
            // direct reject.
            QTest::keyClick(window.LeftPane(), Qt::Key_Escape);
        }));
        // Answers are used in order: Cancel picks Compare..., and the question comes again after
        // the dialog, where No picks Do Not Overwrite. That is why two identical prompts are
        // checked below.
        Answers.QueueAnswers({MsgCancel, MsgNo});
        Key(Qt::Key_S, Qt::ControlModifier);
    }
    // The left side is the other user's stored version and the right side the screen. The content
    // differs by the typed paragraph, and the heading differs because the service holds Theirs
    // while the screen keeps the original title.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Content: ") + content +
                                     QStringLiteral(" / <p>Mine: turn it weekly.</p>"),
                                 QStringLiteral("Page Heading: Theirs / ") + title}));
    EXPECT_TRUE(left.startsWith(QStringLiteral("Version 002, saved by someone on "))) << left.toStdString();
    EXPECT_EQ(right, QStringLiteral("The text on screen"));
    EXPECT_EQ(field, 0); // it opens on the first change
    ASSERT_EQ(Answers.Count(), 2);
    // The question before the compare and the one after it must be the same alert, with the same
    // text and buttons.
    for (const TMsgPrompt& prompt : Answers.Prompts()) {
        EXPECT_EQ(prompt.Kind, TMsgKind::Alert);
        EXPECT_EQ(prompt.Text,
                  MessageText(QStringLiteral("000236a")) + MessageText(QStringLiteral("000236b")));
        EXPECT_EQ(prompt.Buttons, OverwriteButtons);
        EXPECT_EQ(prompt.DefaultButton, 1);
    }
    // Do Not Overwrite leaves the edit unsaved and on screen, and the heading the other user
    // changed is not pulled in.
    EXPECT_TRUE(Editing().HasUnsavedChanges());
    EXPECT_EQ(Tabs().htmlEditContent->Text(), QStringLiteral("<p>Mine: turn it weekly.</p>"));
    EXPECT_EQ(Tabs().edtPageTitle->text(), title);

    // Compare..., then Overwrite: the text on screen is saved over theirs.
    Answers.Clear();
    {
        TModalScript script;
        // This time the dialog is rejected as soon as it opens; Yes then answers the repeated
        // question with Overwrite.
        script.Then(TModalScript::Reject());
        Answers.QueueAnswers({MsgCancel, MsgYes});
        Key(Qt::Key_S, Qt::ControlModifier);
    }
    EXPECT_EQ(Answers.Count(), 2);
    EXPECT_FALSE(Editing().HasUnsavedChanges());
    // After F5 the checks read the page again and show that the overwrite stored both the typed
    // content and the original title.
    Key(Qt::Key_F5);
    EXPECT_EQ(Tabs().htmlEditContent->Text(), QStringLiteral("<p>Mine: turn it weekly.</p>"));
    EXPECT_EQ(Tabs().edtPageTitle->text(), title);
}

// Reading the other version can fail like any call: the failure is shown,
// the question comes again and the edits wait for the answer.
TEST_F(CompareVersions, AFailedReadOfTheOtherVersionAsksAgain)
{
    Start();
    SelectPage(QStringLiteral("advice/composting"));
    Tabs().edtPageTitle->setText(QStringLiteral("Mine"));
    SaveAsAnotherUser(TPageDocument::EditedPageId(Page()), QStringLiteral("Theirs"));

    // Stops the service when the question first comes, as if it went down
    // while the user read it, and brings it back for the second time.
    class TStopping : public TMsgResponder
    {
    public:
        // Installs itself as the message responder and keeps the one it replaced, so each prompt
        // still reaches the fixture's Answers after OnAlert has run.
        explicit TStopping(std::function<void(int)> onAlert)
            : OnAlert(std::move(onAlert)), Previous(SetMsgResponder(this))
        {
        }
        // Puts the previous responder back; the enclosing block ends before the test reads
        // Answers.
        ~TStopping() override { SetMsgResponder(Previous); }
        int Answer(const TMsgPrompt& prompt) override
        {
            // Only alerts are counted, and the error shown between them passes straight through.
            // The count is therefore 1 for the first question and 2 for the repeated one.
            if (prompt.Kind == TMsgKind::Alert)
                OnAlert(++Alerts);
            return Previous->Answer(prompt);
        }

    private:
        std::function<void(int)> OnAlert;
        TMsgResponder* Previous;
        int Alerts = 0;
    };
    {
        // The first alert stops the service, so reading the other version for Compare fails; the
        // second brings it back.
        TStopping stopping([this](int alert) { alert == 1 ? StopService() : ResumeService(); });
        // Two answers for three prompts: Cancel asks to compare, and No answers the repeated
        // question.
        Answers.QueueAnswers({MsgCancel, MsgNo});
        Key(Qt::Key_S, Qt::ControlModifier);
    }
    // The expected order is the alert, then the failed read as an error, then the same alert again
    // with its buttons.
    ASSERT_EQ(Answers.Count(), 3) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Answers.Prompts()[0].Kind, TMsgKind::Alert);
    EXPECT_EQ(Answers.Prompts()[1].Kind, TMsgKind::Error);
    EXPECT_EQ(Answers.Prompts()[2].Kind, TMsgKind::Alert);
    EXPECT_EQ(Answers.Prompts()[2].Buttons, OverwriteButtons);
    EXPECT_EQ(Tabs().edtPageTitle->text(), QStringLiteral("Mine"));
    EXPECT_TRUE(Editing().HasUnsavedChanges());
}

TEST_F(CompareVersions, HistoryComparesTwoVersionsOrOneWithTheTextOnScreen)
{
    Start();
    SelectPage(QStringLiteral("advice/composting"));
    const QString content = Tabs().htmlEditContent->Text();
    const QString title = Tabs().edtPageTitle->text();
    // Version 2 published, version 3 saved.
    Tabs().edtPageTitle->setText(QStringLiteral("Second"));
    TypeContent(QStringLiteral("<p>Second text.</p>"));
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Tabs().edtPageTitle->setText(QStringLiteral("Third"));
    Key(Qt::Key_S, Qt::ControlModifier);
    // Exactly three history rows are needed, since SelectVersions matches rows by their version
    // text.
    ASSERT_FALSE(Editing().HasUnsavedChanges()) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Tabs().grdHistory->rowCount(), 3);
    EXPECT_TRUE(Tabs().btnCompare->isEnabled());

    QStringList seen;
    QString left;
    QString right;
    // Records what the dialog shows and rejects it, so the same lambda serves every Compare click
    // below.
    auto look = [&](QDialog& dialog) {
        seen = Differences(dynamic_cast<TfrmCompare&>(dialog));
        left = Caption(dialog, "lblLeft");
        right = Caption(dialog, "lblRight");
        dialog.reject();
    };

    // Two versions, the older on the left whichever was selected first.
    SelectVersions({QStringLiteral("003"), QStringLiteral("001")});
    {
        TModalScript script;
        script.Then(TModalScript::Do(look));
        Tabs().btnCompare->click();
    }
    // Version 1 holds the original content and title, and version 3 holds the second text and the
    // Third heading. Version 2 is not involved, so Second never appears.
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("Content: ") + content + QStringLiteral(" / <p>Second text.</p>"),
                           QStringLiteral("Page Heading: ") + title + QStringLiteral(" / Third")}));
    EXPECT_TRUE(left.startsWith(QStringLiteral("Version 001, saved by demo on 04-03-2024")))
        << left.toStdString();
    EXPECT_TRUE(right.startsWith(QStringLiteral("Version 003, saved by demo on "))) << right.toStdString();

    // One version against the text on screen, edits included.
    Tabs().edtPageTitle->setText(QStringLiteral("Fourth"));
    SelectVersions({QStringLiteral("002")});
    {
        TModalScript script;
        script.Then(TModalScript::Do(look));
        Tabs().btnCompare->click();
    }
    // Version 2 and the screen share the second text, so only the heading differs.
    EXPECT_EQ(seen, QStringList{QStringLiteral("Page Heading: Second / Fourth")});
    EXPECT_TRUE(left.startsWith(QStringLiteral("Version 002"))) << left.toStdString();
    EXPECT_EQ(right, QStringLiteral("The text on screen"));
    // Neither comparison raised any message.
    EXPECT_EQ(Answers.Count(), 0) << Answers.Texts().join(QLatin1Char('|')).toStdString();

    // Three versions: which two is not clear, so nothing opens.
    SelectVersions({QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")});
    // With three rows selected the click raises an error instead of a dialog, and the Fourth edit
    // stays unsaved.
    Tabs().btnCompare->click();
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Kind, TMsgKind::Error);
    EXPECT_TRUE(Editing().HasUnsavedChanges());
}
