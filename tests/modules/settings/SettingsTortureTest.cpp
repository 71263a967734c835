// Every web-service call of the settings windows' commands fails in turn:
// after each failure no exception has left a slot, no dialog is left open,
// the window shows what it will save with the user's edits kept and marked
// unsaved, and the service changed nothing but the record on screen.

#include "TSettingsMainFixture.h"

#include "TCallTorture.h"
#include "TFieldDialog.h"
#include "TLocking.h"
#include "TMainMenus.h"
#include "TMemberCalls.h"
#include "TMemberRules.h"
#include "TOptionValues.h"
#include "TPageProps.h"
#include "TSettingsCalls.h"
#include "TSiteCssCalls.h"
#include "TSiteCssSheets.h"
#include "TSourceEdit.h"
#include "TUserOptions.h"
#include "TWidgetFinder.h"
#include "TframeOptions.h"
#include "TfrmPasswordGroupProps.h"
#include "TfrmPasswordUserProps.h"
#include "TfrmPasswording.h"
#include "TfrmSiteCss.h"
#include "TfrmSiteOptions.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <algorithm>

#include <sqlite3.h>

#include <iostream>

namespace {

// The entries of a list as (id, text), in order.
QList<TMemberListItem> Entries(const QListWidget& list)
{
    QList<TMemberListItem> items;
    for (int i = 0; i < list.count(); ++i)
        items.append({list.item(i)->data(Qt::UserRole).toInt(), list.item(i)->text()});
    return items;
}

// Each item as its list line reads (a locked-out member's marked); an
// entry read off a list is already its line.
QString Describe(const QList<TMemberListItem>& items)
{
    QStringList parts;
    for (const TMemberListItem& item : items)
        parts << QString::number(item.Id) + QLatin1Char('=') + MemberListLine(item.Name, item.LoginCount);
    return parts.join(QStringLiteral(", "));
}

// Style sheets compared without their line ends.
QString Sheet(QString text)
{
    text.remove(QLatin1Char('\r'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

class SettingsTorture : public TSettingsMainFixture
{
protected:
    int Serial = 0; // makes every run's typed text its own

    TCallTorture Torture() const
    {
        return TCallTorture(QDir(Server->DataDir()).filePath(QStringLiteral("brisko.sqlite3")));
    }
    int Host() const { return Window->HostId(); }
    QString Next(const char* what) { return QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(++Serial); }

    // Runs the table; every command must make calls, and the counts go to
    // the log for whoever reads it.
    void RunTable(const std::vector<TTortureCommand>& table)
    {
        TCallTorture torture = Torture();
        for (const TTortureCommand& command : table) {
            const int calls = torture.Run(command);
            std::cout << "[ torture  ] " << command.Name.toStdString() << ": K=" << calls << std::endl;
        }
    }

    // A settings window off screen, as after the user closed it unchanged.
    static void Hide(TChildWindow& window)
    {
        window.SetModified(false);
        window.close();
    }

    // Opening a settings window from its menu item: a failed opening keeps
    // the window off screen; an opened one shows the website's settings
    // unchanged (showsTheService states that).
    TTortureCommand OpenCommand(const QString& name, TChildWindow& window, const char* item,
                                const std::function<void()>& showsTheService)
    {
        return {name,
                [&window](TTortureRun&) {
                    if (window.isVisible())
                        Hide(window);
                },
                [this, item](TTortureRun&) { Choose(item); },
                [&window, showsTheService](TTortureRun&) {
                    if (!window.isVisible())
                        return;
                    EXPECT_FALSE(window.Modified());
                    showsTheService();
                },
                {},
                {QStringLiteral("locks")}};
    }

    static std::function<bool(const TDbChange&)> RowsOf(const QString& table, const QString& column,
                                                        const std::function<QString()>& value)
    {
        return [=](const TDbChange& c) { return c.Table == table && c.Value(column) == value(); };
    }

    // ---- the members window ----

    struct TMembersSeen
    {
        bool Opened = false;
        QList<TMemberListItem> Groups;
        QList<TMemberListItem> Users;
        int Group = 0; // the group chosen in the list
    };
    TMembersSeen Seen;

    // Opens the members window from the menu, runs the actions in it, notes
    // what its lists show and closes it.
    void InMembersWindow(TTortureRun& run, const std::function<void(TfrmPasswording&)>& actions)
    {
        Seen = {};
        run.Dialogs.Then(TModalScript::Do([this, actions](QDialog& d) {
            auto& w = static_cast<TfrmPasswording&>(d);
            actions(w);
            Seen.Opened = true;
            Seen.Groups = Entries(*w.lstGroups);
            Seen.Users = Entries(*w.lstUsers);
            Seen.Group =
                w.lstGroups->currentItem() ? w.lstGroups->currentItem()->data(Qt::UserRole).toInt() : 0;
            w.btnClose->click();
        }));
        Choose("mnuSettingsPasswording");
    }
    // The lists showed what the service has: its groups, and the members of
    // the chosen group.
    void MembersListsAgree()
    {
        if (!Seen.Opened)
            return; // the window never opened: nothing on screen
        const QList<TMemberListItem> groups = TMemberCalls::Groups(Host());
        EXPECT_EQ(Describe(Seen.Groups), Describe(groups));
        const bool chosenExists = std::any_of(groups.begin(), groups.end(),
                                              [&](const TMemberListItem& g) { return g.Id == Seen.Group; });
        if (Seen.Group > 0 && !chosenExists) {
            ADD_FAILURE() << "the chosen group " << Seen.Group << " is gone";
            return;
        }
        const QList<TMemberListItem> users =
            Seen.Group > 0 ? TMemberCalls::Members(Host(), Seen.Group) : QList<TMemberListItem>();
        EXPECT_EQ(Describe(Seen.Users), Describe(users)) << "group " << Seen.Group;
    }
    // Chooses the entry as a user clicks it; false when the choice did not
    // take (its members could not be read), and the user stops there.
    static bool Choose(QListWidget& list, int id)
    {
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->data(Qt::UserRole).toInt() == id)
                list.setCurrentRow(i);
        return list.currentItem() && list.currentItem()->data(Qt::UserRole).toInt() == id;
    }
    using TSettingsSteps::Choose;

    // A record dialog's OK: when the save failed it is still open with the
    // user's edits.
    struct TDialogSeen
    {
        bool StayedOpen = false;
        bool EditsKept = true;
    };
    TDialogSeen Props;
    void OkKeeps(QDialog& d, const std::function<bool()>& editsOnScreen)
    {
        TModalScript::ClickButton(d, QStringLiteral("btnOK"));
        Props.StayedOpen = d.isVisible();
        Props.EditsKept = !Props.StayedOpen || editsOnScreen();
    }
    void PropsKeptEdits() const { EXPECT_TRUE(Props.EditsKept) << "the dialog lost the user's edits"; }

    // Rows of a query of (key, text) by key. The driver's snapshot keys rows
    // by "rowid", which SQLite names after the id column where the id is the
    // row id, so rows of such tables fall together there: their changes are
    // compared here instead.
    QMap<int, QString> RowsByKey(const QByteArray& sql) const
    {
        QMap<int, QString> rows;
        sqlite3* db = nullptr;
        const QByteArray path = QDir(Server->DataDir()).filePath(QStringLiteral("brisko.sqlite3")).toUtf8();
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 10000);
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    rows.insert(sqlite3_column_int(st, 0),
                                QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(st, 1)),
                                                  sqlite3_column_bytes(st, 1)));
            else
                ADD_FAILURE() << sqlite3_errmsg(db);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return rows;
    }
    // Every key whose row differs between before and now must be allowed.
    void OnlyRowsChanged(const QMap<int, QString>& before, const QByteArray& sql,
                         const std::function<bool(int key, const QString& now)>& allowed) const
    {
        const QMap<int, QString> now = RowsByKey(sql);
        QSet<int> keys;
        for (auto it = before.begin(); it != before.end(); ++it)
            keys.insert(it.key());
        for (auto it = now.begin(); it != now.end(); ++it)
            keys.insert(it.key());
        for (int key : keys)
            if (before.value(key) != now.value(key) && !allowed(key, now.value(key)))
                ADD_FAILURE() << "the service changed what the window does not show: row " << key << " was \""
                              << before.value(key).toStdString() << "\", is \""
                              << now.value(key).toStdString() << "\"";
    }

    int GroupNamed(const QString& name) const
    {
        for (const TMemberListItem& g : TMemberCalls::Groups(Host()))
            if (g.Name == name)
                return g.Id;
        return 0;
    }
};

TEST_F(SettingsTorture, WebsiteOptionsWindow)
{
    Start();
    TfrmSiteOptions& w = OptionsWindow();
    const auto title = [&] { return FindNamed<QLineEdit>(w.Frame(), QStringLiteral("edtSiteTitle")); };
    QString typed;
    RunTable({
        OpenCommand(
            QStringLiteral("open the website options"), w, "mnuSettingsWebsiteOptions",
            [&] { EXPECT_EQ(w.Frame()->Values().Values, TSettingsCalls::LoadSiteOptions(Host()).Values); }),
        {QStringLiteral("save the website options"),
         [&](TTortureRun&) {
             if (!w.isVisible())
                 Choose("mnuSettingsWebsiteOptions");
             w.LoadOptions();
             typed = Next("Torture title");
             title()->setText(typed);
         },
         [&](TTortureRun&) { Key(&w, Qt::Key_S, Qt::ControlModifier); },
         [&](TTortureRun&) {
             EXPECT_EQ(title()->text(), typed);
             EXPECT_EQ(w.SaveAction()->isEnabled(), w.Modified());
             // Marked saved only when the service has it.
             if (!w.Modified())
                 EXPECT_EQ(TSettingsCalls::LoadSiteOptions(Host()).Value(Opt::SiteTitle), typed);
         },
         RowsOf(QStringLiteral("site_options"), QStringLiteral("name"),
                [] { return QStringLiteral("siteTitle"); }),
         {QStringLiteral("locks")}},
    });
}

TEST_F(SettingsTorture, WebsiteCssWindow)
{
    Start();
    TfrmSiteCss& w = CssWindow();
    const auto fileName = [](int i) { return QLatin1String(TSiteCssSheets::Sheet(i).FileName); };
    std::array<QString, 3> typed;
    RunTable({
        OpenCommand(QStringLiteral("open the style sheets"), w, "mnuSettingsWebsiteCss",
                    [&] {
                        for (int i = 0; i < TSiteCssSheets::Count; ++i)
                            EXPECT_EQ(Sheet(w.Editor(i)->Text()),
                                      Sheet(TSiteCssCalls::ReadSheet(Host(), fileName(i))))
                                << i;
                    }),
        {QStringLiteral("save two of the style sheets"),
         [&](TTortureRun&) {
             if (!w.isVisible())
                 Choose("mnuSettingsWebsiteCss");
             w.LoadCss();
             for (int i : {0, 2}) {
                 typed[static_cast<std::size_t>(i)] =
                     QStringLiteral("/* ") + Next("torture") + QStringLiteral(" */");
                 TSourceEdit* memo = w.Editor(i);
                 memo->SetCaretChar(static_cast<int>(memo->Text().size()));
                 memo->TypeText(typed[static_cast<std::size_t>(i)]);
             }
         },
         [&](TTortureRun&) { Key(&w, Qt::Key_S, Qt::ControlModifier); },
         [&](TTortureRun&) {
             for (int i : {0, 2}) {
                 const QString& text = typed[static_cast<std::size_t>(i)];
                 EXPECT_TRUE(w.Editor(i)->Text().contains(text)) << i;
                 // A sheet marked written is the service's; one still marked
                 // goes with the next save.
                 if (!w.Sheets().IsChanged(i))
                     EXPECT_TRUE(TSiteCssCalls::ReadSheet(Host(), fileName(i)).contains(text)) << i;
                 if (!w.Modified())
                     EXPECT_FALSE(w.Sheets().IsChanged(i)) << i;
             }
             EXPECT_EQ(w.SaveAction()->isEnabled(), w.Modified());
         },
         {},
         {QStringLiteral("locks")}},
    });
}

// The members window: groups and members, each command in the window as a
// user works in it.
class MembersTorture : public SettingsTorture
{
protected:
    const QByteArray GroupsSql = "SELECT id, group_name FROM member_groups";
    const QByteArray MembersSql =
        "SELECT id, member_name || '|' || email || '|' || phone_mob || '|' || group_id FROM members";
    QMap<int, QString> GroupsBefore, MembersBefore;
    QString Typed;
    int GroupId = 0;
    int MemberId = 0;
    int TradeCustomers = 0;
    int GardenClub = 0;
    int Renamed = 0; // the group the rename works on
    using TRowRule = std::function<bool(int key, const QString& now)>;

    void SetUp() override
    {
        SettingsTorture::SetUp();
        Start();
        TradeCustomers = GroupNamed(QStringLiteral("Trade Customers"));
        GardenClub = GroupNamed(QStringLiteral("Garden Club Members"));
    }
    void Remember()
    {
        GroupsBefore = RowsByKey(GroupsSql);
        MembersBefore = RowsByKey(MembersSql);
    }
    // The lists agree with the service, a dialog whose save failed kept its
    // edits, and only the command's own record changed.
    std::function<void(TTortureRun&)> Check(TRowRule group, TRowRule member)
    {
        return [this, group, member](TTortureRun&) {
            MembersListsAgree();
            PropsKeptEdits();
            OnlyRowsChanged(GroupsBefore, GroupsSql, group);
            OnlyRowsChanged(MembersBefore, MembersSql, member);
        };
    }
    static bool None(int, const QString&) { return false; }
    TRowRule TheGroup() const
    {
        return [this](int id, const QString&) { return id == GroupId; };
    }
    TRowRule TheMember() const
    {
        return [this](int id, const QString&) { return id == MemberId; };
    }
    TRowRule Named() const
    {
        return [this](int, const QString& now) { return now.startsWith(Typed); };
    }
    // The driver's snapshot cannot tell these tables' rows apart; Check
    // compares them instead.
    static QStringList AnyRow()
    {
        return {QStringLiteral("locks"), QStringLiteral("member_groups"), QStringLiteral("members")};
    }
    void TypeGroup(TTortureRun& run)
    {
        run.Dialogs.Then(TModalScript::Do([this](QDialog& d) {
            auto& g = static_cast<TfrmPasswordGroupProps&>(d);
            g.edtGroup->setText(Typed);
            OkKeeps(d, [&] { return g.edtGroup->text() == Typed; });
        }));
    }
    // In the members window: chooses the group (and the member), then the
    // action; stops where a choice did not take.
    void Act(TTortureRun& run, int group, int member, const std::function<void(TfrmPasswording&)>& action)
    {
        Props = {};
        InMembersWindow(run, [=](TfrmPasswording& w) {
            if (group && !Choose(*w.lstGroups, group))
                return;
            if (member && !Choose(*w.lstUsers, member))
                return;
            action(w);
        });
    }

    // ---- the commands ----

    TTortureCommand AddGroup()
    {
        return {QStringLiteral("add a member group"),
                [this](TTortureRun&) {
                    Typed = Next("Torture group");
                    Remember();
                },
                [this](TTortureRun& run) {
                    Act(run, 0, 0, [this, &run](TfrmPasswording& w) {
                        TypeGroup(run);
                        w.btnAddGroup->click();
                    });
                },
                Check(Named(), None),
                {},
                AnyRow()};
    }
    TTortureCommand RenameGroup()
    {
        return {QStringLiteral("rename a member group"),
                [this](TTortureRun&) {
                    Typed = Next("Renamed group");
                    if (!Renamed)
                        Renamed = TMemberCalls::SaveGroup(Host(), 0, QStringLiteral("To be renamed")).Id;
                    GroupId = Renamed;
                    Remember();
                },
                [this](TTortureRun& run) {
                    Act(run, GroupId, 0, [this, &run](TfrmPasswording& w) {
                        TypeGroup(run);
                        w.btnEditGroup->click();
                    });
                },
                Check(TheGroup(), None),
                {},
                AnyRow()};
    }
    TTortureCommand DeleteGroup()
    {
        return {QStringLiteral("delete a member group"),
                [this](TTortureRun&) {
                    GroupId = TMemberCalls::SaveGroup(Host(), 0, Next("Doomed group")).Id;
                    Remember();
                },
                [this](TTortureRun& run) {
                    Act(run, GroupId, 0, [&run](TfrmPasswording& w) {
                        run.Answers.Answer(MsgYes);
                        w.btnDeleteGroup->click();
                    });
                },
                Check(TheGroup(), None),
                {},
                AnyRow()};
    }
    TTortureCommand AddMember()
    {
        return {QStringLiteral("add a member"),
                [this](TTortureRun&) {
                    Typed = Next("Torture member");
                    Remember();
                },
                [this](TTortureRun& run) {
                    Act(run, TradeCustomers, 0, [this, &run](TfrmPasswording& w) {
                        run.Dialogs.Then(TModalScript::Do([this](QDialog& d) {
                            auto& m = static_cast<TfrmPasswordUserProps&>(d);
                            m.edtName->setText(Typed);
                            m.edtEmail->setText(QStringLiteral("member%1@example.org").arg(Serial));
                            OkKeeps(d, [&] { return m.edtName->text() == Typed; });
                        }));
                        w.btnAddUser->click();
                    });
                },
                Check(None, Named()),
                {},
                AnyRow()};
    }
    TTortureCommand EditMember()
    {
        return {QStringLiteral("edit a member"),
                [this](TTortureRun&) {
                    Typed = QStringLiteral("0%1").arg(++Serial);
                    MemberId = TMemberCalls::Members(Host(), GardenClub).front().Id;
                    Remember();
                },
                [this](TTortureRun& run) {
                    Act(run, GardenClub, MemberId, [this, &run](TfrmPasswording& w) {
                        run.Dialogs.Then(TModalScript::Do([this](QDialog& d) {
                            auto& m = static_cast<TfrmPasswordUserProps&>(d);
                            m.edtPhoneMob->setText(Typed);
                            OkKeeps(d, [&] { return m.edtPhoneMob->text() == Typed; });
                        }));
                        w.btnEditUser->click();
                    });
                },
                Check(None, TheMember()),
                {},
                AnyRow()};
    }
    TTortureCommand DeleteMember()
    {
        return {QStringLiteral("delete a member"),
                [this](TTortureRun&) {
                    TMemberData m;
                    m.GroupId = TradeCustomers;
                    m.Name = Next("Doomed member");
                    m.Email = QStringLiteral("doomed%1@example.org").arg(Serial);
                    MemberId = TMemberCalls::SaveMember(Host(), m).Id;
                    Remember();
                },
                [this](TTortureRun& run) {
                    Act(run, TradeCustomers, MemberId, [&run](TfrmPasswording& w) {
                        run.Answers.Answer(MsgYes);
                        w.btnDeleteUser->click();
                    });
                },
                Check(None, TheMember()),
                {},
                AnyRow()};
    }
};

TEST_F(MembersTorture, Groups)
{
    RunTable({AddGroup(), RenameGroup(), DeleteGroup()});
}

TEST_F(MembersTorture, Members)
{
    RunTable({AddMember(), EditMember(), DeleteMember()});
}

// The calls whose failure tests the lists most, each with the kind of
// failure that does: a change the service made although its answer was
// lost, and a reload that fails after a change that was made. (The table
// above gives each call one kind of failure only.)
TEST_F(MembersTorture, TheListsFollowTheServiceWhateverTheFailure)
{
    using K = TCallFaults::TKind;
    const struct
    {
        TTortureCommand Command;
        int Call;
        K Kind;
    } cases[] = {
        // the window's first two calls read its lists; the doomed group
        // comes first by its name, so choosing it reads nothing
        {AddGroup(), 3, K::CutReply},    {AddGroup(), 4, K::Refused},      {AddGroup(), 5, K::Cancelled},
        {RenameGroup(), 7, K::CutReply}, {RenameGroup(), 8, K::Refused},   {RenameGroup(), 9, K::ServerError},
        {DeleteGroup(), 3, K::CutReply}, {DeleteGroup(), 4, K::Refused},   {DeleteGroup(), 5, K::Refused},
        {AddMember(), 4, K::CutReply},   {AddMember(), 5, K::Refused},     {EditMember(), 6, K::CutReply},
        {EditMember(), 7, K::Cancelled}, {DeleteMember(), 4, K::CutReply}, {DeleteMember(), 5, K::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command.Name.toStdString() + ", call " + std::to_string(c.Call) + " failing (" +
                     TCallFaults::Name(c.Kind) + ")");
        TScriptedResponder answers;
        TModalScript dialogs;
        TTortureRun run{answers, dialogs, c.Call, c.Kind};
        c.Command.Prepare(run);
        TCallFaults::ResetCount();
        TCallFaults::FailCall(c.Call, c.Kind);
        c.Command.Run(run);
        TCallFaults::Clear();
        EXPECT_GE(TCallFaults::Count(), c.Call) << "the command made fewer calls";
        c.Command.Check(run);
        answers.Forget();
        dialogs.Forget();
    }
}

TEST_F(SettingsTorture, ModuleSettings)
{
    Start();
    QString typed;
    int quoteThread = 0;
    int rosesThread = 0;
    const QByteArray indexSql = "SELECT thread_id, body || '|' || page_id FROM search_index";
    QMap<int, QString> indexBefore;
    const auto field = [](QDialog& d) { return static_cast<TFieldDialog&>(d).Field(); };
    const auto typeAndOk = [&](TTortureRun& run) {
        Props = {};
        run.Dialogs.Then(TModalScript::Do([&, field](QDialog& d) {
            field(d)->selectAll();
            field(d)->insert(typed);
            OkKeeps(d, [&] { return field(d)->text() == typed; });
        }));
    };
    RunTable({
        {QStringLiteral("analytics code"),
         [&](TTortureRun&) { typed = Next("UA-torture"); },
         [&](TTortureRun& run) {
             typeAndOk(run);
             Choose("mnuSettingsAnalytics");
         },
         [&](TTortureRun&) { PropsKeptEdits(); },
         [](const TDbChange& c) { return c.Table == QLatin1String("module_params"); },
         {QStringLiteral("locks")}},
        {QStringLiteral("custom PHP hook"),
         [&](TTortureRun&) {
             typed = QStringLiteral("hook_%1.php").arg(++Serial);
             if (!quoteThread)
                 quoteThread = ThreadOf(QStringLiteral("quote"));
             if (!Window->Host().SelectedPage() || Window->Host().SelectedPage()->PageThreadId != quoteThread)
                 SelectPage(QStringLiteral("quote"));
         },
         [&](TTortureRun& run) {
             typeAndOk(run);
             Choose("mnuPageCustomPhp");
         },
         [&](TTortureRun&) { PropsKeptEdits(); },
         [&](const TDbChange& c) {
             return c.Table == QLatin1String("custphp_configs") &&
                    c.Value(QStringLiteral("thread_id")).toInt() == quoteThread;
         },
         {QStringLiteral("locks")}},
        {QStringLiteral("backup"),
         [&](TTortureRun&) {
             TUserOptions o;
             o.Load();
             o.BackupEmail.clear();
             o.Save();
         },
         [&](TTortureRun& run) {
             run.Dialogs.Then(TModalScript::Click(QStringLiteral("btnOK")));
             Choose("mnuBackup");
         },
         {},
         {},
         {}},
        {QStringLiteral("site search after publishing"),
         [&](TTortureRun& run) {
             if (!rosesThread)
                 rosesThread = ThreadOf(QStringLiteral("plants/shrubs/roses"));
             // A change saved and waiting to be published.
             if (!Window->Host().SelectedPage() || Window->Host().SelectedPage()->PageThreadId != rosesThread)
                 SelectPage(QStringLiteral("plants/shrubs/roses"));
             FindNamed<QLineEdit>(Window.get(), QStringLiteral("edtPageTitle"))->setText(Next("Roses"));
             // A publish that failed after the service published keeps the
             // page's old change token: the save then asks about our own
             // publish (the main window's, see the report).
             run.Answers.Answer(MsgYes);
             Key(Window.get(), Qt::Key_S, Qt::ControlModifier);
             ASSERT_TRUE(Window->Menus().Publish->isEnabled());
             indexBefore = RowsByKey(indexSql);
         },
         [&](TTortureRun&) { TriggerAction(Window->Menus().Publish); },
         [&](TTortureRun&) {
             // Only the published page's line of the index may change.
             OnlyRowsChanged(indexBefore, indexSql,
                             [&](int thread, const QString&) { return thread == rosesThread; });
         },
         {},
         {QStringLiteral("locks"), QStringLiteral("page_threads"), QStringLiteral("page_versions"),
          QStringLiteral("page_options"), QStringLiteral("search_index")}},
    });
}

} // namespace
