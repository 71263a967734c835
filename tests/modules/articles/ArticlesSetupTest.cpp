// The articles options window at both levels: every option through the
// service and back, the header, the checks, the template inserts, the date
// format builder, another user's save in between, and the announcement the
// articles windows follow once.

#include "TArticlesConfig.h"
#include "TArticlesFixture.h"
#include "TArticlesTemplateTab.h"
#include "TChildWindowSet.h"
#include "TCurrentEditor.h"
#include "TDateFormatTab.h"
#include "TFormKindKeys.h"
#include "TFormsCollection.h"
#include "TUseValueChoice.h"
#include "TWidgetFinder.h"
#include "TframeHtmlEdit.h"
#include "TfrmArticlesSetup.h"
#include "TfrmArts.h"
#include "TfrmComboSelect.h"
#include "TfrmDataWebRqst.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

using O = TArticlesOption;

// Helpers shared by the options window tests; the windows and the service data come from
// TArticlesFixture.
class ArticlesSetup : public TArticlesFixture
{
protected:
    // Reads the level's options from the service through Load, so checks see what was saved rather
    // than what the window shows. Level 0 is the website level.
    TArticlesConfig ServerOptions(int level)
    {
        TArticlesConfig c;
        c.HostId = Window->HostId();
        c.PageThreadId = level;
        c.Load();
        return c;
    }
    static QLineEdit* Box(QWidget* w, const char* name)
    {
        return FindNamed<QLineEdit>(w, QLatin1String(name));
    }
    // Picks the option's "rbUseValue" choice; after a save its switch reads 1 on the service.
    static void UseThisValue(TfrmArticlesSetup* w, O option)
    {
        FindNamed<QRadioButton>(w->Choice(option), QStringLiteral("rbUseValue"))->click();
    }
    // Saves with Ctrl+S, as a user would, so the window's own checks and questions run.
    static void Save(TfrmArticlesSetup* w) { Key(w, Qt::Key_S, Qt::ControlModifier); }
};

// Opens the options of the "news/events" page, changes options on every tab and the header, and
// saves. It then reads everything back from the service.
TEST_F(ArticlesSetup, EveryOptionOfAPageComesBackFromTheService)
{
    Start();
    TfrmArticlesSetup* w = PageSetup(QStringLiteral("news/events"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("Articles Setup - ") + Window->WebsiteName() + QStringLiteral(" - Events"));
    EXPECT_FALSE(w->Choice(O::PagingMaxRows)->isHidden());
    EXPECT_EQ(w->Choice(O::PagingMaxRows)->Switch(), 1);
    EXPECT_EQ(w->Choice(O::AuthorRqd)->Switch(), 0);
    auto* header = FindNamed<QPlainTextEdit>(w, QStringLiteral("memHeader"));
    EXPECT_EQ(header->toPlainText(), QStringLiteral("<p>Workshops and events: all welcome.</p>"));
    EXPECT_EQ(Box(w, "edtPagingMaxRows")->text(), QStringLiteral("5"));
    EXPECT_EQ(Box(w, "edtCustomField2")->text(), QStringLiteral("Venue"));

    // MaxItemsPerPage is changed without choosing its own value, so its value is saved but its
    // switch stays 0.
    Box(w, "edtNoItemsInSumm")->setText(QStringLiteral("7"));
    Box(w, "edtMaxItemsPerPage")->setText(QStringLiteral("3"));
    Box(w, "edtPagingMaxRows")->setText(QStringLiteral("8"));
    FindNamed<QCheckBox>(w, QStringLiteral("chkAuthorRqd"))->click();
    Box(w, "edtCustomField3")->setText(QStringLiteral("Price"));
    w->ListView()->Editor()->InsertText(QStringLiteral("<b>{Price}</b>"), 0);
    w->DateFormat()->Box(0)->setCurrentIndex(2); // "Day (Monday)"
    for (O o : {O::NoItemsInSumm, O::AuthorRqd, O::CustomField3, O::DateTimeFormat})
        UseThisValue(w, o);
    header->setPlainText(QStringLiteral("<p>Come along.</p>\n<p>All ages.</p>"));
    EXPECT_TRUE(w->OptionsDirty() && w->HeaderDirty());
    Save(w);
    // No message may appear during the save; any texts that did appear are joined into the failure
    // output.
    EXPECT_EQ(Answers.Count(), 0) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->Modified());

    const TArticlesConfig c = ServerOptions(ThreadOf(QStringLiteral("news/events")));
    EXPECT_EQ(c.NoItemsInSumm, 7);
    EXPECT_EQ(c.MaxItemsPerPage, 3);
    EXPECT_EQ(c.PagingMaxRows, 8);
    EXPECT_TRUE(c.AuthorRqd);
    EXPECT_EQ(c.CustomField[2], QStringLiteral("Price"));
    EXPECT_TRUE(c.ListViewTemplate.contains(QStringLiteral("<b>{Price}</b>")));
    // Box 0 at choice 2 puts 'l' in place of 'd'; the rest of the stored code is unchanged and the
    // code still has fifteen characters.
    EXPECT_EQ(c.DateTimeFormat, QStringLiteral("l/m/Y H:ixxxxxx"));
    EXPECT_EQ(c.DateTimeFormat.size(), 15);
    for (O o : {O::NoItemsInSumm, O::AuthorRqd, O::CustomField3, O::DateTimeFormat, O::PagingMaxRows})
        EXPECT_EQ(c.SwitchOf(o), 1) << TArticlesConfig::WireName(o).toStdString();
    EXPECT_EQ(c.SwitchOf(O::MaxItemsPerPage), 0);
    QString description;
    // Reads the header through its own request, not through the window, to see what the service
    // stored.
    TfrmDataWebRqst rq(Window->HostId());
    rq.AddIntParam(QStringLiteral("pageThreadId"), ThreadOf(QStringLiteral("news/events")));
    rq.Execute(QStringLiteral("piArticlesGetHeader"));
    // The line break typed as LF is stored as CR LF.
    EXPECT_EQ(rq.Results().AsString(QStringLiteral("description")),
              QStringLiteral("<p>Come along.</p>\r\n<p>All ages.</p>"));
}

// At the website level the switches and the header box are hidden. A stored code of "d/m" fills
// three boxes: the second shows choice 3 and the fourth is empty. The window builds "d/m" plus
// twelve 'x's and shows a sample of today as dd/MM. The save writes the padded code back, and a
// custom field may be named like a standard field.
TEST_F(ArticlesSetup, TheWebsiteLevelHasNoSwitchesNorHeaderAndTakesShortCodes)
{
    Start();
    // A stored code too short for the fifteen boxes: the rest stay empty.
    Sql("UPDATE articles_options SET dateTimeFormat = CAST('d/m' AS BLOB) WHERE level = 0");
    TfrmArticlesSetup* w = SiteSetup();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Articles Setup - All Articles Pages"));
    EXPECT_TRUE(w->Choice(O::PagingMaxRows)->isHidden());
    EXPECT_TRUE(FindNamed<QPlainTextEdit>(w, QStringLiteral("memHeader"))->isHidden());
    EXPECT_EQ(w->DateFormat()->Box(1)->currentIndex(), 3);
    EXPECT_EQ(w->DateFormat()->Box(3)->currentIndex(), -1);
    EXPECT_EQ(w->DateFormat()->Code(), QStringLiteral("d/mxxxxxxxxxxxx"));
    EXPECT_EQ(w->DateFormat()->SampleText(), QDate::currentDate().toString(QStringLiteral("dd/MM")));
    Box(w, "edtCustomField4")->setText(QStringLiteral("Title")); // a standard field's name is fine
    Save(w);
    EXPECT_EQ(Answers.Count(), 0) << Answers.Texts().join(QLatin1Char('|')).toStdString();
    const TArticlesConfig c = ServerOptions(0);
    EXPECT_EQ(c.DateTimeFormat, QStringLiteral("d/mxxxxxxxxxxxx"));
    EXPECT_EQ(c.CustomField[3], QStringLiteral("Title"));
    // Custom field 1 was not changed here, so it still holds the fixture's value.
    EXPECT_EQ(c.CustomField[0], QStringLiteral("Subtitle"));
}

// Each case starts on tab 2, makes one bad change and saves. Exactly one message must appear, the
// tab holding the bad box must be shown, focus must be on that box, and the window must stay
// modified. For two custom fields with the same name, the second one of the pair, field 3, gets
// the focus.
TEST_F(ArticlesSetup, ChecksStopTheSaveOnTheirTab)
{
    Start();
    TfrmArticlesSetup* w = PageSetup(QStringLiteral("news"));
    ASSERT_TRUE(w);
    const TArticlesConfig before = ServerOptions(ThreadOf(QStringLiteral("news")));
    struct TCase
    {
        const char* What;
        std::function<void()> Change;
        QString Message;
        const char* Focus;
        int Tab;
    };
    const TCase cases[] = {
        {"two custom fields named alike",
         [&] {
             Box(w, "edtCustomField2")->setText(QStringLiteral("Price"));
             Box(w, "edtCustomField3")->setText(QStringLiteral("Price"));
         },
         MessageText(QStringLiteral("000436a")) + QStringLiteral("Price") +
             MessageText(QStringLiteral("000436b")),
         "edtCustomField3", 4},
        {"no header", [&] { FindNamed<QPlainTextEdit>(w, QStringLiteral("memHeader"))->clear(); },
         MessageText(QStringLiteral("000437a")), "memHeader", 0},
        {"no list size", [&] { Box(w, "edtPagingMaxRows")->clear(); }, MessageText(QStringLiteral("000661a")),
         "edtPagingMaxRows", 0},
        {"list size 0", [&] { Box(w, "edtPagingMaxRows")->setText(QStringLiteral("0")); },
         MessageText(QStringLiteral("000661a")), "edtPagingMaxRows", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A cancel answered Yes drops the change left by the last case, so each case fails only on
        // its own check.
        if (w->Modified()) {
            Answers.Answer(MsgYes);
            TriggerAction(w->CancelAction());
        }
        w->Tabs()->setCurrentIndex(2);
        c.Change();
        // Clears the messages so the count sees only those from this save.
        Answers.Clear();
        Save(w);
        ASSERT_EQ(Answers.Count(), 1);
        EXPECT_EQ(Answers.Last().Text, c.Message);
        EXPECT_EQ(w->Tabs()->currentIndex(), c.Tab);
        EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QLatin1String(c.Focus));
        EXPECT_TRUE(w->Modified());
    }
    // No failed save reached the service: the row has the same size as before and custom field 3
    // is unchanged.
    EXPECT_EQ(ServerOptions(ThreadOf(QStringLiteral("news"))).ToDataSet().Row(0).size(),
              before.ToDataSet().Row(0).size());
    EXPECT_EQ(ServerOptions(ThreadOf(QStringLiteral("news"))).CustomField[2], before.CustomField[2]);

    // Number boxes take digits only, typed or pasted.
    QLineEdit* box = Box(w, "edtNoItemsInSumm");
    // Typing "4x-" keeps only the 4, and pasting "x9" adds only the 9.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("4x-"));
    EXPECT_EQ(box->text(), QStringLiteral("4"));
    QApplication::clipboard()->setText(QStringLiteral("x9"));
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("49"));
}

// The first insert of if_start asks for a field; choosing Title inserts "{if_Title_start}". The
// second insert opens with Title chosen again, and cancelling inserts the bare "{if_start}".
// Custom field 1, "Subtitle", is row 8 of the field list. A custom name typed in its box shows up
// in the list right away, as row 9.
TEST_F(ArticlesSetup, ConditionalsAskForTheirFieldAndTheSampleFollowsTheBoxes)
{
    Start();
    TfrmArticlesSetup* w = SiteSetup();
    ASSERT_TRUE(w);
    TframeHtmlEdit* editor = w->ListView()->Editor();
    editor->SetText(QString());
    QListWidget* components = w->ListView()->ComponentList();
    components->setCurrentRow(4); // if_start
    {
        TModalScript script;
        script.Then(TModalScript::Do([](QDialog& d) {
            auto* select = qobject_cast<TfrmComboSelect*>(&d);
            ASSERT_TRUE(select);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Field"));
            select->SelectId(1); // Title
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }));
        script.Then(TModalScript::Do([](QDialog& d) {
            EXPECT_EQ(qobject_cast<TfrmComboSelect*>(&d)->SelectedText(), QStringLiteral("Title"))
                << "the last field chosen";
            TModalScript::ClickButton(d, QStringLiteral("btnCancel"));
        }));
        w->ListView()->InsertComponent();
        w->ListView()->InsertComponent();
    }
    w->ListView()->FieldList()->setCurrentRow(8); // the custom field "Subtitle"
    w->ListView()->InsertField();
    EXPECT_EQ(editor->Text(), QStringLiteral("{if_Title_start}{if_start}{Subtitle}"));
    EXPECT_EQ(w->DetailView()->ComponentList()->count(), 2);

    // A new custom field name is offered at once.
    Box(w, "edtCustomField2")->setText(QStringLiteral("Price"));
    EXPECT_EQ(w->ListView()->FieldList()->item(9)->text(), QStringLiteral("Price"));

    // Read so the expected sample can give AM or PM from the current hour.
    const QDateTime now = QDateTime::currentDateTime();
    w->DateFormat()->Box(0)->setCurrentIndex(18); // AM/PM
    w->DateFormat()->Box(1)->setCurrentIndex(0);  // None
    w->DateFormat()->Box(2)->setCurrentIndex(0);
    w->DateFormat()->Box(3)->setCurrentIndex(0);
    w->DateFormat()->Box(4)->setCurrentIndex(10); // Year (2008)
    // Box 0 gives 'A', boxes 1 to 3 give 'x' and box 4 gives 'Y'. The rest is the site's stored
    // code, and the 'x's render nothing, so the sample begins with AM or PM and then the year.
    EXPECT_EQ(w->DateFormat()->Code(), QStringLiteral("AxxxY H:ixxxxxx"));
    EXPECT_TRUE(w->DateFormat()->SampleText().startsWith(
        (now.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM")) +
        QString::number(now.date().year())))
        << w->DateFormat()->SampleText().toStdString();
}

// Another user saves both the options and the header between this window's load and its save.
// Answering No to the first question sends nothing. Answering Yes and then No to the second
// question also sends nothing. Only Yes to both saves the window's values and clears the modified
// state.
TEST_F(ArticlesSetup, AnotherUsersSaveOfTheOptionsOrTheHeaderIsAskedAbout)
{
    Start();
    TfrmArticlesSetup* w = PageSetup(QStringLiteral("news"));
    ASSERT_TRUE(w);
    const int news = ThreadOf(QStringLiteral("news"));
    Box(w, "edtCustomField4")->setText(QStringLiteral("Mine"));
    FindNamed<QPlainTextEdit>(w, QStringLiteral("memHeader"))->setPlainText(QStringLiteral("<p>Mine</p>"));
    TArticlesConfig theirs = ServerOptions(news);
    theirs.CustomField[3] = QStringLiteral("Theirs");
    theirs.Save();
    TfrmDataWebRqst rq(Window->HostId());
    rq.AddIntParam(QStringLiteral("pageThreadId"), news);
    rq.AddStrParam(QStringLiteral("description"), QStringLiteral("<p>Theirs</p>"));
    rq.Execute(QStringLiteral("piArticlesSaveHeader"));

    Answers.Answer(MsgNo);
    Save(w);
    EXPECT_EQ(Answers.Last().Text,
              MessageText(QStringLiteral("000438a")) + MessageText(QStringLiteral("000438b")));
    EXPECT_EQ(ServerOptions(news).CustomField[3], QStringLiteral("Theirs")) << "nothing sent";
    EXPECT_TRUE(w->Modified());
    Answers.QueueAnswers({MsgYes, MsgNo});
    Save(w);
    EXPECT_EQ(Answers.Last().Text,
              MessageText(QStringLiteral("000441a")) + MessageText(QStringLiteral("000441b")));
    EXPECT_EQ(ServerOptions(news).CustomField[3], QStringLiteral("Theirs"))
        << "the second question stops it all";
    Answers.QueueAnswers({MsgYes, MsgYes});
    Save(w);
    EXPECT_EQ(ServerOptions(news).CustomField[3], QStringLiteral("Mine"));
    EXPECT_FALSE(w->Modified());
    // The window's own last save does not count as another user's, so the next save asks nothing.
    Answers.Clear();
    Box(w, "edtCustomField4")->setText(QStringLiteral("Mine Again"));
    Save(w);
    EXPECT_EQ(Answers.Count(), 0) << "its own save is no other user's";
}

// Cancelling with changes asks once. Its default button is the one that keeps the changes, and
// answering No leaves the typed text in place.
TEST_F(ArticlesSetup, AbandoningTheChangesFocusesTheAnswerThatKeepsThem)
{
    Start();
    TfrmArticlesSetup* site = SiteSetup();
    ASSERT_TRUE(site);
    Box(site, "edtCustomField1")->setText(QStringLiteral("Strapline"));
    Answers.Answer(MsgNo);
    FindNamed<QPushButton>(site, QStringLiteral("btnCancel"))->click();
    ASSERT_EQ(Answers.Count(), 1);
    EXPECT_EQ(Answers.Last().Text, MessageText(QStringLiteral("000448a")));
    EXPECT_EQ(Answers.Last().Buttons.value(Answers.Last().DefaultButton),
              QStringLiteral("Do Not Abandon Changes"));
    EXPECT_EQ(Box(site, "edtCustomField1")->text(), QStringLiteral("Strapline"));
}

// For both template tabs, the list tabs' size hint must be wider than the sum of the caption
// texts. The tab widget's maximum and minimum widths must both reach that hint, so no caption is
// cut.
TEST_F(ArticlesSetup, TheTemplateTabsShowTheirCaptionsWhole)
{
    Start();
    TfrmArticlesSetup* site = SiteSetup();
    ASSERT_TRUE(site);
    for (TArticlesTemplateTab* tab : {site->ListView(), site->DetailView()}) {
        auto* lists = FindNamed<QTabWidget>(tab, QStringLiteral("pgcLists"));
        ASSERT_TRUE(lists);
        // The tab bar's size hint holds every caption whole in the current
        // font; the lists may never be narrower than that.
        int captions = 0;
        for (int i = 0; i < lists->count(); ++i)
            captions += lists->tabBar()->fontMetrics().horizontalAdvance(lists->tabText(i));
        EXPECT_GT(lists->tabBar()->sizeHint().width(), captions);
        EXPECT_GE(lists->maximumWidth(), lists->tabBar()->sizeHint().width());
        EXPECT_GE(lists->minimumSizeHint().width(), lists->tabBar()->sizeHint().width());
    }
}

// Both articles windows are open before the site and page saves and show the new labels on their
// next activation. News shows the site's custom field 1 and no fourth label. Events shows the
// site's field 1 and the page's fields 2 and 4, though only field 4 was switched to use its own
// value.
TEST_F(ArticlesSetup, ArticlesWindowsFollowTheSavedOptionsOnceWhenNextActivated)
{
    Start();
    TfrmArts* news = ManageArticles(QStringLiteral("news"));
    TfrmArts* events = ManageArticles(QStringLiteral("news/events"));
    ASSERT_TRUE(news && events);
    TfrmArticlesSetup* site = SiteSetup();
    ASSERT_TRUE(site);
    Box(site, "edtCustomField1")->setText(QStringLiteral("Strapline"));
    Save(site);
    TfrmArticlesSetup* page = PageSetup(QStringLiteral("news/events"));
    ASSERT_TRUE(page);
    Box(page, "edtCustomField2")->setText(QStringLiteral("Where"));
    Box(page, "edtCustomField4")->setText(QStringLiteral("Cost"));
    UseThisValue(page, O::CustomField4);
    Save(page);
    EXPECT_EQ(Answers.Count(), 0);

    Activate(news);
    EXPECT_EQ(FindNamed<QLabel>(news, QStringLiteral("lblCustom1"))->text(), QStringLiteral("Strapline"));
    EXPECT_TRUE(FindNamed<QLabel>(news, QStringLiteral("lblCustom4"))->isHidden());
    Activate(events);
    EXPECT_EQ(FindNamed<QLabel>(events, QStringLiteral("lblCustom1"))->text(), QStringLiteral("Strapline"));
    EXPECT_EQ(FindNamed<QLabel>(events, QStringLiteral("lblCustom2"))->text(), QStringLiteral("Where"));
    EXPECT_EQ(FindNamed<QLabel>(events, QStringLiteral("lblCustom4"))->text(), QStringLiteral("Cost"));

    // Once: a change nobody announced is not read on the next activation.
    TArticlesConfig c = ServerOptions(0);
    c.CustomField[0] = QStringLiteral("Unannounced");
    c.Save();
    Activate(Window.get());
    Activate(news);
    EXPECT_EQ(FindNamed<QLabel>(news, QStringLiteral("lblCustom1"))->text(), QStringLiteral("Strapline"));
}

} // namespace
