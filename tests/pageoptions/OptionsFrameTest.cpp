// The options frame on screen: its controls and tabs, both modes, value
// texts through the controls, filling from a page row and saving it back,
// change and focus notifications, the colour button.

#include "TframeOptions.h"

#include "TModalScript.h"
#include "TRemoteDataSet.h"
#include "TSourceEdit.h"
#include "TTempSettings.h"
#include "TWidgetFinder.h"
#include "TframeHtmlEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

QStringList L(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << S(t);
    return list;
}

class OptionsFrameTest : public ::testing::Test
{
protected:
    // The frame is a child of Window, so destroying Window in the unique_ptr also deletes the
    // frame; Frame itself owns nothing.
    void SetUp() override
    {
        Window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(Window.get());
        Frame = new TframeOptions(Window.get());
        layout->addWidget(Frame);
        Window->resize(900, 600);
        // The later tests show that the first argument selects page mode (blank navigation item
        // and switches shown) and the last one shows the Banner tab.
        Frame->Setup(true, 7, nullptr, true);
    }

    // Needed by tests that type keys or check focus, which only reach an active window.
    void ShowActive()
    {
        Window->show();
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }

    // Finds a descendant of the frame by objectName, giving null when there is none or it has
    // another type.
    template <class T> T* Get(const char* name) { return FindNamed<T>(Frame, S(name)); }
    QComboBox* Nav() { return Get<QComboBox>("cboNavOpt"); }

    // A "getPageOptions" row: text-like options "v<i>", check boxes ticked
    // for odd i, navigation "Split", numbers "480"; even options use their
    // own value.
    static TRemoteDataSet PageRow()
    {
        TRemoteDataSet reply;
        reply.AddRow();
        for (int i = 0; i < OptionCount; ++i) {
            const QString name = S(OptionDef(i).Name);
            QString value = QStringLiteral("v%1").arg(i);
            switch (OptionDef(i).Kind) {
            case OptCheck:
                value = i % 2 ? QStringLiteral("1") : QStringLiteral("0");
                break;
            case OptChoice:
                // "3" is the navigation item Split.
                value = QStringLiteral("3");
                break;
            case OptNumber:
                value = QStringLiteral("480");
                break;
            case OptText:
            case OptHtml:
                break;
            }
            // Here the value comes before its switch, while AddPageOptionsRow writes the switch
            // first, so filling must find fields by name.
            reply.AddField(name, value, 0);
            reply.AddField(name + QStringLiteral("_sw"),
                           i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"), 0);
        }
        reply.First();
        return reply;
    }

    TTempSettings Settings;
    std::unique_ptr<QWidget> Window;
    TframeOptions* Frame = nullptr;
};
} // namespace

TEST_F(OptionsFrameTest, EveryOptionHasItsNamedControlCaptionAndSwitch)
{
    EXPECT_EQ(Frame->objectName(), QStringLiteral("frameOptions"));
    for (int i = 0; i < OptionCount; ++i) {
        const TOptionDef& d = OptionDef(i);
        SCOPED_TRACE(d.Name);
        QWidget* control = nullptr;
        QString caption;
        switch (d.Kind) {
        case OptCheck:
            if (auto* c = Get<QCheckBox>(d.Control)) {
                control = c;
                caption = c->text();
            }
            break;
        case OptHtml:
            control = Get<TframeHtmlEdit>(d.Control);
            break;
        case OptChoice:
            control = Get<QComboBox>(d.Control);
            break;
        case OptText:
        case OptNumber:
            control = Get<QLineEdit>(d.Control);
            break;
        }
        // A missing control stops the test, and SCOPED_TRACE names the option it belongs to.
        ASSERT_TRUE(control);
        EXPECT_EQ(Frame->Control(i), control);
        // For any kind but a check box, the caption is the text of a label whose buddy is the
        // control; if there is no such label, it stays empty and the comparison fails.
        if (d.Kind != OptCheck)
            for (QLabel* label : Frame->findChildren<QLabel*>())
                if (label->buddy() == control)
                    caption = label->text();
        EXPECT_EQ(caption, S(d.Caption));
        // A length limit is checked only for line edits with a MaxLength above 0.
        if (auto* edit = qobject_cast<QLineEdit*>(control); edit && d.MaxLength > 0) {
            EXPECT_EQ(edit->maxLength(), d.MaxLength);
        }
        QCheckBox* sw = Get<QCheckBox>(d.SwitchName);
        ASSERT_TRUE(sw);
        EXPECT_EQ(sw->text(), QStringLiteral("Use Default"));
    }
    EXPECT_EQ(Frame->Editors().size(), std::size_t(7));
}

TEST_F(OptionsFrameTest, TabsInOrderWithTheFooterTabsInside)
{
    QTabWidget* pc = Get<QTabWidget>("pcOpts");
    ASSERT_TRUE(pc);
    QStringList tabs;
    for (int i = 0; i < pc->count(); ++i)
        tabs << pc->tabText(i);
    EXPECT_EQ(tabs, L({"Nav", "Navbar", "Sidebar Top", "Sidebar Bottom", "Snippet Left", "Snippet Right",
                       "Banner", "Footers", "Company"}));
    QTabWidget* footers = Get<QTabWidget>("pcFooters");
    ASSERT_TRUE(footers);
    // The footer tabs sit directly on the Footers page of the outer tabs.
    EXPECT_EQ(footers->parentWidget(), pc->widget(TabFooters));
    EXPECT_EQ(QStringList({footers->tabText(0), footers->tabText(1), footers->tabText(2)}),
              L({"Top", "Main", "Bottom"}));
    // Each option's control and its switch are on the tab the table names.
    for (int i = 0; i < OptionCount; ++i) {
        const TOptionDef& d = OptionDef(i);
        // NoSubTab means the option sits on an outer tab; otherwise it sits on one of the footer
        // sub-tabs.
        QWidget* sheet = d.SubTab == NoSubTab ? pc->widget(d.Tab) : footers->widget(d.SubTab);
        EXPECT_TRUE(sheet->isAncestorOf(Frame->Control(i))) << d.Name;
        EXPECT_TRUE(sheet->isAncestorOf(Frame->Switch(i))) << d.Name;
    }
}

TEST_F(OptionsFrameTest, BannerTabFollowsTheRight)
{
    QTabWidget* pc = Get<QTabWidget>("pcOpts");
    EXPECT_TRUE(pc->isTabVisible(TabBanner));
    Frame->Setup(true, 7, nullptr, false);
    EXPECT_FALSE(pc->isTabVisible(TabBanner));
    // The Banner tab is hidden, not removed, so constants such as TabFooters and TabCompany still
    // index the right pages.
    EXPECT_EQ(pc->count(), OptionTabCount); // tab indexes stay as they are
    Frame->Setup(false, 7, nullptr, true);
    EXPECT_TRUE(pc->isTabVisible(TabBanner));
}

TEST_F(OptionsFrameTest, PageModeHasTheBlankNavItemAndTheSwitches)
{
    // Each item is shown as "text=data", so the blank page-mode item reads " =0".
    auto items = [this] {
        QStringList list;
        for (int i = 0; i < Nav()->count(); ++i)
            list << Nav()->itemText(i) + QLatin1Char('=') + Nav()->itemData(i).toString();
        return list;
    };
    EXPECT_EQ(items(), L({" =0", "Standard=4", "Top=1", "Left=2", "Split=3", "None=5"}));
    for (int i = 0; i < OptionCount; ++i)
        EXPECT_FALSE(Frame->Switch(i)->isHidden()) << OptionDef(i).SwitchName;

    // Site mode drops the blank item and hides every switch.
    Frame->Setup(false, 7, nullptr, true);
    EXPECT_EQ(items(), L({"Standard=4", "Top=1", "Left=2", "Split=3", "None=5"}));
    for (int i = 0; i < OptionCount; ++i)
        EXPECT_TRUE(Frame->Switch(i)->isHidden()) << OptionDef(i).SwitchName;
}

TEST_F(OptionsFrameTest, BeforeTheFirstLoadTheFlashBoxesShowPlaceholders)
{
    // A frame that has not had Setup or any load shows these placeholders in the banner fields.
    TframeOptions fresh;
    EXPECT_EQ(fresh.GetValue(Opt::FlashBannerWidth), QStringLiteral("9999"));
    EXPECT_EQ(fresh.GetValue(Opt::FlashBannerHeight), QStringLiteral("9999"));
    EXPECT_EQ(fresh.GetValue(Opt::FlashBannerBgColor), QStringLiteral("#FFFFFF"));
}

TEST_F(OptionsFrameTest, ValueTextsPerKind)
{
    // Check box: ticked exactly for "1".
    for (const char* text : {"1", "0", "", "true", "2"}) {
        Frame->SetValue(1, S(text));
        // GetValue gives "1" only for "1" and "0" for every other text.
        EXPECT_EQ(Frame->GetValue(1), text == std::string("1") ? QStringLiteral("1") : QStringLiteral("0"))
            << text;
        EXPECT_EQ(Frame->IsOn(1), text == std::string("1")) << text;
    }
    // Choice list: the item of that value; the empty text is the blank item.
    Frame->SetValue(Opt::NavOption, QStringLiteral("2"));
    EXPECT_EQ(Nav()->currentText(), QStringLiteral("Left"));
    EXPECT_EQ(Frame->GetValue(Opt::NavOption), QStringLiteral("2"));
    // An empty value picks the blank item at index 0, which reads as the number 0.
    Frame->SetValue(Opt::NavOption, QString());
    EXPECT_EQ(Nav()->currentIndex(), 0);
    EXPECT_EQ(Frame->AsNumber(Opt::NavOption), 0);
    // Site mode has no blank item: a value it does not have chooses nothing
    // and still reads as a number.
    Frame->Setup(false, 7, nullptr, true);
    Frame->SetValue(Opt::NavOption, QString());
    // Site mode has no blank item, so an empty value leaves nothing chosen, and GetValue still
    // gives "0".
    EXPECT_EQ(Nav()->currentIndex(), -1);
    EXPECT_EQ(Frame->GetValue(Opt::NavOption), QStringLiteral("0"));
    Frame->SetValue(Opt::NavOption, QStringLiteral("5"));
    EXPECT_EQ(Nav()->currentText(), QStringLiteral("None"));

    // Text and number boxes: the text itself.
    Frame->SetValue(Opt::Company, QStringLiteral("Acme & Co"));
    EXPECT_EQ(Frame->GetValue(Opt::Company), QStringLiteral("Acme & Co"));
    Frame->SetValue(Opt::FlashBannerWidth, QString());
    // An empty number box reads back as empty text but as the number 0.
    EXPECT_EQ(Frame->GetValue(Opt::FlashBannerWidth), QString());
    EXPECT_EQ(Frame->AsNumber(Opt::FlashBannerWidth), 0);

    // HTML editor: the whole text, loaded without an undo step.
    auto* editor = static_cast<TframeHtmlEdit*>(Frame->Control(10));
    Frame->SetValue(10, QStringLiteral("<p>one</p>\r\n<p>two</p>"));
    EXPECT_EQ(Frame->GetValue(10), QStringLiteral("<p>one</p>\r\n<p>two</p>"));
    // No undo being available shows that loading added no undo step.
    EXPECT_FALSE(editor->Editor()->isUndoAvailable());
}

TEST_F(OptionsFrameTest, LoadedTextsAreKeptWholeButTypingIsLimited)
{
    ShowActive();
    auto* width = Get<QLineEdit>("edtFlashWidth");
    auto* name = Get<QLineEdit>("edtCoName");
    const QString longName(300, QLatin1Char('n'));
    // Loaded texts bypass the typing limits, so 300 characters and a 5-digit width are kept.
    Frame->SetValue(Opt::Company, longName);
    EXPECT_EQ(Frame->GetValue(Opt::Company), longName);
    Frame->SetValue(Opt::FlashBannerWidth, QStringLiteral("12345"));
    EXPECT_EQ(Frame->GetValue(Opt::FlashBannerWidth), QStringLiteral("12345"));

    Frame->SetValue(Opt::FlashBannerWidth, QString());
    width->setFocus();
    // The width box accepts only digits and at most four of them, so "1a2-3 45" types as "1234".
    QTest::keyClicks(width, QStringLiteral("1a2-3 45"));
    EXPECT_EQ(width->text(), QStringLiteral("1234"));
    Frame->SetValue(Opt::Company, QString());
    QTest::keyClicks(name, QString(260, QLatin1Char('x')));
    // 260 typed characters are cut to the name's limit of 255.
    EXPECT_EQ(name->text().size(), 255);
}

TEST_F(OptionsFrameTest, SwitchesAndOwnValues)
{
    for (const char* text : {"1", "0", "", "yes"}) {
        Frame->SetOwnValueFlag(Opt::Company, S(text));
        EXPECT_EQ(Frame->UsesOwnValue(Opt::Company), text == std::string("1")) << text;
        // The switch is the "Use Default" box, so it is ticked whenever the flag is anything but
        // "1".
        EXPECT_EQ(Get<QCheckBox>("chkCoNameSw")->isChecked(), text != std::string("1")) << text;
    }
}

TEST_F(OptionsFrameTest, PageRowFillsAndSavesBackUnchanged)
{
    QSignalSpy changes(Frame, &TframeOptions::OnChange);
    Frame->FillFromPageRow(PageRow());
    // Filling sends no OnChange.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(Nav()->currentText(), QStringLiteral("Split"));
    // Choice "3" shows Split, a text option keeps "v14", and even options use their own value.
    EXPECT_EQ(Frame->GetValue(14), QStringLiteral("v14"));
    EXPECT_TRUE(Frame->UsesOwnValue(0));
    EXPECT_FALSE(Frame->UsesOwnValue(1));

    TRemoteDataSet ds;
    Frame->AddPageOptionsRow(ds);
    const TRemoteDataSet reply = PageRow();
    const std::vector<TRemoteFieldSet> sent = ds.Row(0);
    ASSERT_EQ(sent.size(), std::size_t(2 * OptionCount));
    for (int i = 0; i < OptionCount; ++i) {
        const QString name = S(OptionDef(i).Name);
        EXPECT_EQ(sent[std::size_t(2 * i)].Value, reply.AsString(name + QStringLiteral("_sw")))
            << OptionDef(i).Name;
        // Saving straight after filling sends the same texts the row held, field for field.
        EXPECT_EQ(sent[std::size_t(2 * i + 1)].Value, reply.AsString(name)) << OptionDef(i).Name;
    }
}

TEST_F(OptionsFrameTest, NoPageRowEmptiesEveryValueOnItsDefault)
{
    // The frame is filled first, so the empty fill has values to clear.
    Frame->FillFromPageRow(PageRow());
    TRemoteDataSet none;
    none.First();
    Frame->FillFromPageRow(none);
    for (int i = 0; i < OptionCount; ++i) {
        SCOPED_TRACE(OptionDef(i).Name);
        // With no row, every switch is ticked, check boxes and choices read "0", other kinds read
        // empty, and navigation falls on the blank item.
        EXPECT_TRUE(Frame->Switch(i)->isChecked());
        const TOptionKind kind = OptionDef(i).Kind;
        EXPECT_EQ(Frame->GetValue(i),
                  kind == OptCheck || kind == OptChoice ? QStringLiteral("0") : QString());
    }
    EXPECT_EQ(Nav()->currentIndex(), 0);
    EXPECT_EQ(Nav()->currentText(), QStringLiteral(" "));
}

TEST_F(OptionsFrameTest, RowMissingAFieldLeavesTheFrameAsItWas)
{
    Frame->FillFromPageRow(PageRow());
    TRemoteDataSet reply;
    reply.AddRow();
    reply.AddField(QStringLiteral("navOption"), QStringLiteral("1"), 0);
    reply.AddField(QStringLiteral("navOption_sw"), QStringLiteral("0"), 0);
    reply.First();
    // The row lacks most fields, so filling throws before anything is applied, and navOption stays
    // Split instead of taking the row's "1".
    EXPECT_THROW(Frame->FillFromPageRow(reply), EDataSetError);
    EXPECT_EQ(Nav()->currentText(), QStringLiteral("Split"));
    EXPECT_TRUE(Frame->UsesOwnValue(0));
}

TEST_F(OptionsFrameTest, EditsSendOnChangeButFillingDoesNot)
{
    ShowActive();
    QSignalSpy changes(Frame, &TframeOptions::OnChange);
    auto edits = [&](const char* what, const std::function<void()>& edit) {
        // Only growth is required, because one edit may send OnChange more than once.
        const int before = changes.count();
        edit();
        EXPECT_GT(changes.count(), before) << what;
    };
    edits("typing in a box", [&] { QTest::keyClicks(Get<QLineEdit>("edtSiteTitle"), QStringLiteral("T")); });
    edits("ticking an option", [&] {
        Frame->ShowTab(TabNavbar);
        QCheckBox* box = Get<QCheckBox>("chkUseNavbar");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); // on the tick mark
        EXPECT_TRUE(box->isChecked());
    });
    edits("ticking a switch", [&] {
        Frame->ShowTab(TabCompany);
        QTest::mouseClick(Get<QCheckBox>("chkCoNameSw"), Qt::LeftButton);
    });
    // Choosing from code also counts as an edit, because no filling is under way.
    edits("choosing", [&] { Nav()->setCurrentIndex(3); });
    edits("typing in an editor", [&] {
        TSourceEdit* memo = static_cast<TframeHtmlEdit*>(Frame->Control(14))->Editor();
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("x"));
    });

    changes.clear();
    {
        // While filling is alive, changes send nothing; it ends at the closing brace.
        TframeOptions::TFilling filling(*Frame);
        for (int i = 0; i < OptionCount; ++i) {
            Frame->SetValue(i, QStringLiteral("1"));
            Frame->SetOwnValueFlag(i, QStringLiteral("1"));
        }
    }
    Frame->Setup(true, 8, nullptr, false);
    // A change to Setup is not an edit either.
    EXPECT_EQ(changes.count(), 0);
    // Filling is over: a program change counts again.
    Frame->SetValue(Opt::Company, QStringLiteral("Other"));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(OptionsFrameTest, EditorFocusIsPassedOn)
{
    ShowActive();
    QSignalSpy focus(Frame, &TframeOptions::OnEditorFocus);
    auto* editor = static_cast<TframeHtmlEdit*>(Frame->Control(14));
    // Focusing an HTML option reports its editor, while focusing any other option reports null.
    Frame->FocusOption(14);
    ASSERT_GE(focus.count(), 1);
    EXPECT_EQ(focus.last().at(0).value<TframeHtmlEdit*>(), editor);
    Frame->FocusOption(Opt::Company);
    EXPECT_EQ(focus.last().at(0).value<TframeHtmlEdit*>(), nullptr);
}

TEST_F(OptionsFrameTest, FocusOptionShowsItsTabAndFocusesIt)
{
    ShowActive();
    QTabWidget* pc = Get<QTabWidget>("pcOpts");
    QTabWidget* footers = Get<QTabWidget>("pcFooters");
    Frame->FocusOption(27); // footerText2
    // Option 27 is on the Main sub-tab of Footers, so both tab widgets switch before focus lands
    // on its box.
    EXPECT_EQ(pc->currentIndex(), TabFooters);
    EXPECT_EQ(footers->currentIndex(), FooterMain);
    EXPECT_EQ(QApplication::focusWidget(), Get<QLineEdit>("edtFooterText2"));
    Frame->FocusOption(Opt::FlashBannerWidth);
    EXPECT_EQ(pc->currentIndex(), TabBanner);
    EXPECT_EQ(QApplication::focusWidget(), Get<QLineEdit>("edtFlashWidth"));
    Frame->FocusOption(29); // footerBottom
    EXPECT_EQ(footers->currentIndex(), FooterBottom);
    // For an HTML option, focus goes to the editor inside the frame rather than to the frame.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<TframeHtmlEdit*>(Frame->Control(29))->Editor());
    Frame->ShowTab(TabCompany);
    EXPECT_EQ(pc->currentIndex(), TabCompany);
}

TEST_F(OptionsFrameTest, FrameChecksSkipBannerOptionsWithoutTheBannerTab)
{
    Frame->FillFromPageRow(PageRow());
    // Using its own value with an empty source makes BannerSource the first failure while the
    // Banner tab shows.
    Frame->SetOwnValueFlag(Opt::BannerSource, QStringLiteral("1"));
    Frame->SetValue(Opt::BannerSource, QString());
    // ASSERT keeps the test from dereferencing an empty result on the next line.
    ASSERT_TRUE(Frame->CheckPageOptions());
    EXPECT_EQ(Frame->CheckPageOptions()->Option, Opt::BannerSource);
    Frame->Setup(true, 7, nullptr, false);
    const auto failure = Frame->CheckPageOptions();
    // With the Banner tab hidden, BannerSource is no longer reported, whether or not another
    // option fails.
    EXPECT_TRUE(!failure || failure->Option != Opt::BannerSource);
}

TEST_F(OptionsFrameTest, ColourButtonWritesBackTheChosenColour)
{
    QSignalSpy changes(Frame, &TframeOptions::OnChange);
    Frame->SetValue(Opt::FlashBannerBgColor, QStringLiteral("#123456"));
    // The spy is cleared after the value is set from code, so only the button's change is counted.
    changes.clear();
    QString opened;
    {
        TModalScript script;
        script.Then(TModalScript::Do([&](QDialog& d) {
            opened = FindNamed<QLineEdit>(&d, QStringLiteral("edtHtmlColor"))->text();
            FindNamed<QLineEdit>(&d, QStringLiteral("edtHtmlColor"))->setText(QStringLiteral("#00FF00"));
            TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        }));
        // The second colour dialog is rejected, so the colour chosen the first time stays.
        script.Then(TModalScript::Reject());
        Get<QPushButton>("btnFlashBkgColor")->click();
        EXPECT_EQ(opened, QStringLiteral("#123456"));
        EXPECT_EQ(Frame->GetValue(Opt::FlashBannerBgColor), QStringLiteral("#00FF00"));
        EXPECT_GE(changes.count(), 1);
        Get<QPushButton>("btnFlashBkgColor")->click();
        EXPECT_EQ(Frame->GetValue(Opt::FlashBannerBgColor), QStringLiteral("#00FF00"));
        // Both presses opened the same colour dialog class, one per step.
        EXPECT_EQ(script.ClassNames(), L({"TfrmColorDlg", "TfrmColorDlg"}));
    }
    // Picking website files waits for the file manager.
    EXPECT_FALSE(Get<QPushButton>("btnFlashSource")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>("btnBannerSource")->isEnabled());
}
