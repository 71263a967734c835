// Another user saving the same settings meanwhile: in each of the six areas
// the save asks "Overwrite" / "Do Not Overwrite"; the second answer sends
// nothing and keeps every edit on screen, the first saves over theirs.

#include "TSettingsMainFixture.h"

#include "TMemberCalls.h"
#include "TPageProps.h"
#include "TSettingsCalls.h"
#include "TSiteCssCalls.h"
#include "TSourceEdit.h"
#include "TWidgetFinder.h"
#include "TframeOptions.h"
#include "TfrmCustPhp.h"
#include "TfrmGoogle.h"
#include "TfrmPasswordGroupProps.h"
#include "TfrmPasswordUserProps.h"
#include "TfrmSiteCss.h"
#include "TfrmSiteOptions.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// One area: how the user edits and saves, what another user saves, and what
// the service holds.
struct TArea
{
    // Passed to SCOPED_TRACE, so a failed expectation names the area it happened in.
    const char* Name;
    // Looked up with MessageText; the alert shown on save must start with that message's text.
    const char* Question; // the first code of the question
    // Each callback captures the test's locals by reference. Open must run before Edit, OnScreen,
    // Save and StillOpen, because the dialogs' unique_ptrs stay empty until Show fills them.
    std::function<void()> Open;
    std::function<void(const QString&)> Edit;
    std::function<QString()> OnScreen;
    // Writes straight through the service calls after Open has loaded the area, so the service
    // then holds a newer value than the one on screen.
    std::function<void(const QString&)> TheirSave;
    std::function<void()> Save;
    // For the two website windows this is Modified(), so unsaved edits count as open; for the
    // dialogs it is isVisible().
    std::function<bool()> StillOpen;
    std::function<QString()> Stored;
};

class Overwrite : public TSettingsMainFixture
{
protected:
    // The website id that every service call in this test is made with.
    int Host() const { return Window->HostId(); }
    // Finds the line edit with that object name inside the website options frame; the options
    // window must already be open.
    QLineEdit* OptionEdit(const char* name)
    {
        return FindNamed<QLineEdit>(OptionsWindow().Frame(), QLatin1String(name));
    }
    // Scans a fresh group list from the service on each call and returns 0 when no group has that
    // name.
    int GroupId(const QString& name)
    {
        for (const auto& g : TMemberCalls::Groups(Host()))
            if (g.Name == name)
                return g.Id;
        return 0;
    }
    // Same scan over the members of one group, again 0 when the name is absent.
    int MemberId(int group, const QString& name)
    {
        for (const auto& m : TMemberCalls::Members(Host(), group))
            if (m.Name == name)
                return m.Id;
        return 0;
    }
    // A dialog shown as the commands show it, driven by the test.
    template <class D> D& Show(std::unique_ptr<D>& dialog, D* made)
    {
        // Takes ownership of the new dialog, destroying one left from an earlier call with the
        // same pointer.
        dialog.reset(made);
        // Loads the record from the service before showing, so the dialog starts from the stored
        // values.
        dialog->Load();
        TModalScript::Show(*dialog);
        return *dialog;
    }
    // Presses the dialog's button named btnOK.
    static void Ok(QDialog& d) { TModalScript::ClickButton(d, QStringLiteral("btnOK")); }
};

TEST_F(Overwrite, EveryAreaAsksAndEitherAnswerDoesWhatItSays)
{
    Start();
    const int club = GroupId(QStringLiteral("Garden Club Members"));
    const int alice = MemberId(club, QStringLiteral("Alice Green"));
    SelectPage(QStringLiteral("quote"));
    // Read after SelectPage, because the custom PHP hook is kept per page thread.
    const int quoteThread = Window->Host().SelectedPage()->PageThreadId;
    std::unique_ptr<TfrmPasswordGroupProps> group;
    std::unique_ptr<TfrmPasswordUserProps> member;
    std::unique_ptr<TfrmGoogle> google;
    std::unique_ptr<TfrmCustPhp> custPhp;

    const TArea areas[] = {
        {"website options", "000298a", [&] { Key(Window.get(), Qt::Key_F9); },
         [&](const QString& t) { OptionEdit("edtSiteTitle")->setText(t); },
         [&] { return OptionEdit("edtSiteTitle")->text(); },
         [&](const QString& t) {
             // Read, change one value, write back: only the site title differs from what the
             // window loaded.
             TOptionValues v = TSettingsCalls::LoadSiteOptions(Host());
             v.Values.at(Opt::SiteTitle) = t;
             TSettingsCalls::SaveSiteOptions(Host(), v);
         },
         [&] { Key(&OptionsWindow(), Qt::Key_S, Qt::ControlModifier); },
         [&] { return OptionsWindow().Modified(); },
         [&] { return TSettingsCalls::LoadSiteOptions(Host()).Value(Opt::SiteTitle); }},
        {"website CSS", "000284a", [&] { Key(Window.get(), Qt::Key_F10); },
         [&](const QString& t) { CssWindow().Editor(1)->ReplaceWholeText(t); },
         [&] { return CssWindow().Editor(1)->Text(); },
         [&](const QString& t) { TSiteCssCalls::WriteSheet(Host(), QStringLiteral("css/ie6.css"), t); },
         [&] { Key(&CssWindow(), Qt::Key_S, Qt::ControlModifier); }, [&] { return CssWindow().Modified(); },
         [&] { return TSiteCssCalls::ReadSheet(Host(), QStringLiteral("css/ie6.css")).trimmed(); }},
        {"member group", "000077a",
         [&] {
             // The club id makes the dialog edit the existing Garden Club Members group.
             Show(group, new TfrmPasswordGroupProps(Window.get(), Host(), Window->Host().StatusReporter(), club));
         },
         [&](const QString& t) { group->edtGroup->setText(t); }, [&] { return group->edtGroup->text(); },
         [&](const QString& t) { TMemberCalls::SaveGroup(Host(), club, t); }, [&] { Ok(*group); },
         [&] { return group->isVisible(); }, [&] { return TMemberCalls::GroupName(Host(), club); }},
        {"member", "000091a",
         [&] {
             Show(member, new TfrmPasswordUserProps(Window.get(), Host(), Window->Host().StatusReporter(),
                                                    TMemberCalls::Groups(Host()), alice, club));
         },
         [&](const QString& t) { member->edtPhoneMob->setText(t); },
         [&] { return member->edtPhoneMob->text(); },
         [&](const QString& t) {
             // Read-modify-write, so the other user's save changes only the mobile phone field.
             TMemberData m = TMemberCalls::Member(Host(), alice);
             m.PhoneMob = t;
             TMemberCalls::SaveMember(Host(), m);
         },
         [&] { Ok(*member); }, [&] { return member->isVisible(); },
         [&] { return TMemberCalls::Member(Host(), alice).PhoneMob; }},
        {"analytics code", "000039a",
         [&] { Show(google, new TfrmGoogle(Window.get(), Host(), Window->Host().StatusReporter())); },
         [&](const QString& t) { google->Field()->setText(t); }, [&] { return google->Field()->text(); },
         [&](const QString& t) { TSettingsCalls::SetAnalyticsCode(Host(), t); }, [&] { Ok(*google); },
         [&] { return google->isVisible(); }, [&] { return TSettingsCalls::AnalyticsCode(Host()); }},
        {"custom PHP hook", "000457a",
         [&] { Show(custPhp, new TfrmCustPhp(Window.get(), Host(), Window->Host().StatusReporter(), quoteThread)); },
         [&](const QString& t) {
             // Clearing first removes the loaded hook name, so the field holds only the new text.
             custPhp->Field()->clear();
             custPhp->Field()->insert(t); // as typed: OK follows
         },
         [&] { return custPhp->Field()->text(); },
         [&](const QString& t) {
             // Sends the stored config's Id with the new hook file.
             TSettingsCalls::SaveCustPhpConfig(Host(), quoteThread,
                                               {TSettingsCalls::CustPhpConfig(Host(), quoteThread).Id, t});
         },
         [&] { Ok(*custPhp); }, [&] { return custPhp->isVisible(); },
         [&] { return TSettingsCalls::CustPhpConfig(Host(), quoteThread).HookFile; }},
    };
    for (const TArea& area : areas) {
        SCOPED_TRACE(area.Name);
        // Clears earlier answers, so Count() counts only this area's questions.
        Answers.Clear();
        area.Open();
        area.Edit(QStringLiteral("mine.php"));
        area.TheirSave(QStringLiteral("theirs.php"));

        // Queued before Save, because the question is asked during the save itself.
        Answers.Answer(MsgNo); // Do Not Overwrite
        area.Save();
        // ASSERT stops this area here when no question was asked, so Last() below is never read
        // from an empty list; the message lists the texts that were shown.
        ASSERT_EQ(Answers.Count(), 1) << Answers.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Answers.Last().Kind, TMsgKind::Alert);
        EXPECT_TRUE(Answers.Last().Text.startsWith(MessageText(QLatin1String(area.Question))))
            << Answers.Last().Text.toStdString();
        EXPECT_EQ(Answers.Last().Buttons,
                  (QStringList{QStringLiteral("Overwrite"), QStringLiteral("Do Not Overwrite")}));
        EXPECT_EQ(area.OnScreen(), QStringLiteral("mine.php"));
        EXPECT_TRUE(area.StillOpen());
        // theirs.php still stored proves the No answer sent no save.
        EXPECT_EQ(area.Stored(), QStringLiteral("theirs.php")) << "Do Not Overwrite sent the save";

        Answers.Answer(MsgYes); // Overwrite
        // The service still holds theirs.php, so this save asks again; the Count of 2 below checks
        // that exactly one more question came.
        area.Save();
        EXPECT_EQ(Answers.Count(), 2);
        EXPECT_EQ(area.Stored(), QStringLiteral("mine.php"));
        // After Overwrite the dialog has closed, or the website window is marked saved.
        EXPECT_FALSE(area.StillOpen());
    }
}

} // namespace
