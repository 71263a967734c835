// The rules of the member and group dialogs apart from their controls.

#include "TMemberRules.h"
#include "TMessages.h"
#include "TTextUtils.h"

#include <gtest/gtest.h>

namespace {

// A member input that passes every check; each case below changes one copy of it.
TMemberInput Valid()
{
    return {4,
            QStringLiteral("Ann Example"),
            QStringLiteral("ann@example.org"),
            QStringLiteral("ann"),
            QStringLiteral("pw"),
            QStringLiteral("pw")};
}

TEST(MemberChecks, EachCheckInItsOrderWithItsField)
{
    const struct
    {
        const char* What;
        std::function<void(TMemberInput&)> Change;
        // An empty Message means CheckMember must find no fault; Field is then not compared.
        QString Message; // empty: passes
        TMemberField Field;
    } cases[] = {
        {"valid", [](TMemberInput&) {}, {}, {}},
        {"no group", [](TMemberInput& m) { m.GroupId = 0; }, Msg("000094a"), TMemberField::Group},
        {"no name", [](TMemberInput& m) { m.Name = QStringLiteral("  "); }, Msg("000095a"),
         TMemberField::Name},
        {"no address", [](TMemberInput& m) { m.Email.clear(); }, Msg("000096a"), TMemberField::Email},
        {"two at-signs", [](TMemberInput& m) { m.Email = QStringLiteral("a@b@c.org"); },
         QStringLiteral("a@b@c.org is not a valid Email Address"), TMemberField::Email},
        {"no full stop", [](TMemberInput& m) { m.Email = QStringLiteral("ann@example"); },
         QStringLiteral("ann@example is not a valid Email Address"), TMemberField::Email},
        {"confirmation differs", [](TMemberInput& m) { m.PasswordConfirm = QStringLiteral("px"); },
         Msg("000098a"), TMemberField::Password},
        {"no password: kept", [](TMemberInput& m) { m.Password.clear(); }, {}, {}},
        {"no login name", [](TMemberInput& m) { m.LoginName.clear(); }, {}, {}},
        {"name before address", [](TMemberInput& m) { m.Name.clear(), m.Email.clear(); }, Msg("000095a"),
         TMemberField::Name},
    };
    // Each case starts from a fresh Valid(), so changes never carry over from one case to the
    // next.
    for (const auto& c : cases) {
        TMemberInput m = Valid();
        c.Change(m);
        // The result is tested as a bool (a fault or none) and dereferenced only when present.
        const auto failure = CheckMember(m);
        if (c.Message.isEmpty()) {
            EXPECT_FALSE(failure) << c.What;
            continue;
        }
        // An ASSERT returns from the whole test, so the first case that wrongly passes skips every
        // case after it.
        ASSERT_TRUE(failure) << c.What;
        EXPECT_EQ(failure->Message, c.Message) << c.What;
        EXPECT_EQ(failure->Field, c.Field) << c.What;
    }
    // An empty group name gets the message for message code 000080a, with no list of other names
    // given.
    EXPECT_EQ(CheckGroupName(QString()), Msg("000080a"));
    EXPECT_FALSE(CheckGroupName(QStringLiteral("Friends")));
    // Another group's name in other capitals is taken; a longer or shorter one is not.
    const QStringList others{QStringLiteral("Volunteers"), QStringLiteral("Trade")};
    // Matching ignores case but needs the whole name: "Volunteers 2" and "Trad" below are not
    // taken.
    EXPECT_EQ(CheckGroupName(QStringLiteral("volunteers"), others),
              QStringLiteral("A Group named \"volunteers\" already exists"));
    EXPECT_EQ(CheckGroupName(QStringLiteral("TRADE"), others),
              QStringLiteral("A Group named \"TRADE\" already exists"));
    EXPECT_FALSE(CheckGroupName(QStringLiteral("Volunteers 2"), others));
    EXPECT_FALSE(CheckGroupName(QStringLiteral("Trad"), others));
}

TEST(MemberSaveOutcome, ResultCodesAndTheirMessages)
{
    // Name, Email and LoginName from Valid() fill the duplicate messages in the table.
    const TMemberInput m = Valid();
    const struct
    {
        const char* Result;
        bool Saved;
        QString Message;
    } members[] = {
        {"OK", true, {}},
        {"DUPNAME", false, QStringLiteral("A user with the Name Ann Example already exists")},
        {"DUPADDRESS", false, QStringLiteral("A user with the Email Address ann@example.org already exists")},
        {"DUPLOGIN", false, QStringLiteral("A user with the Login Name ann already exists")},
        // Anything else is no save: shown, with the dialog kept.
        {"", false, QStringLiteral("The web service did not save the user: it answered \"\"")},
        {"LOCKED", false, QStringLiteral("The web service did not save the user: it answered \"LOCKED\"")},
    };
    for (const auto& c : members) {
        // An empty Result string gives an empty code, which is handled like any unknown code.
        const TSaveOutcome outcome = MemberSaveOutcome(QLatin1String(c.Result), m);
        EXPECT_EQ(outcome.Saved, c.Saved) << c.Result;
        EXPECT_EQ(outcome.Message, c.Message) << c.Result;
    }
    EXPECT_TRUE(GroupSaveOutcome(QStringLiteral("OK"), QStringLiteral("Friends")).Saved);
    EXPECT_EQ(GroupSaveOutcome(QStringLiteral("DUPGRP"), QStringLiteral("Friends")).Message,
              QStringLiteral("A Group named \"Friends\" already exists"));
    // DUPNAME is a member code; for a group it is not a known duplicate and falls into the generic
    // refusal.
    const TSaveOutcome odd = GroupSaveOutcome(QStringLiteral("DUPNAME"), QStringLiteral("Friends"));
    EXPECT_FALSE(odd.Saved);
    EXPECT_EQ(odd.Message, QStringLiteral("The web service did not save the group: it answered \"DUPNAME\""));
}

TEST(MemberListLine, ALockedOutMemberIsMarked)
{
    // The mark is 13 characters, counting its leading space.
    const QString mark = QStringLiteral(" (locked out)");
    // Twenty characters over the limit, so the name has to be shortened.
    const QString longName(MaxLineText + 20, QLatin1Char('n'));
    const struct
    {
        const char* What;
        QString Name;
        int LoginCount;
        QString Line;
    } cases[] = {
        {"no failed logins (or an older service that does not list them)", QStringLiteral("Ann"), 0,
         QStringLiteral("Ann")},
        {"some failed logins", QStringLiteral("Ann"), 5, QStringLiteral("Ann")},
        {"at the most failed logins", QStringLiteral("Ann"), 12, QStringLiteral("Ann")},
        {"one more locks out", QStringLiteral("Ann"), 13, QStringLiteral("Ann (locked out)")},
        {"far more", QStringLiteral("Ann"), 1000, QStringLiteral("Ann (locked out)")},
        {"an overlong name is bounded", longName, 0, LineText(longName)},
        {"an overlong name keeps its mark", longName, 13,
         LineText(longName, MaxLineText - static_cast<int>(mark.size())) + mark},
    };
    // 12 failed logins are still unmarked and 13 are marked. An overlong marked name is cut to
    // MaxLineText minus the mark's length, so the whole line never exceeds MaxLineText.
    for (const auto& c : cases) {
        const QString line = MemberListLine(c.Name, c.LoginCount);
        EXPECT_EQ(line, c.Line) << c.What;
        EXPECT_LE(line.size(), MaxLineText) << c.What;
    }
}

} // namespace
