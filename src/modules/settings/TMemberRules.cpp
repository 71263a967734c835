/*
 * Checks a member or group dialog's input and returns its first failing check, and turns a save's
 * result text into either success or the message to show. The checks run in a fixed order, so the
 * user hears about one field at a time. The member list line takes the lock-out rule from
 * TMemberData rather than repeating the limit.
 */
#include "TMemberRules.h"

#include "TMemberCalls.h"
#include "TMessageText.h"
#include "TTextUtils.h"

namespace {
// Builds a refusal whose message is the value placed between two message texts, as each duplicate
// answer needs.
TSaveOutcome Refused(const char* first, const QString& value, const char* second)
{
    return {false, Msg(first) + value + Msg(second)};
}

// Used for a result that no branch knows: for a group, "ERR" gives "...did not save the group: it
// answered "ERR"". Saved stays false, so the dialog stays open.
TSaveOutcome Unknown(const QString& what, const QString& result)
{
    return {false, QStringLiteral("The web service did not save the ") + what +
                       QStringLiteral(": it answered \"") + result + QStringLiteral("\"")};
}
} // namespace

std::optional<TMemberFailure> CheckMember(const TMemberInput& m)
{
    if (m.GroupId <= 0)
        return TMemberFailure{Msg("000094a"), TMemberField::Group};
    if (m.Name.trimmed().isEmpty())
        return TMemberFailure{Msg("000095a"), TMemberField::Name};
    const QString email = m.Email.trimmed();
    if (email.isEmpty())
        return TMemberFailure{Msg("000096a"), TMemberField::Email};
    if (!IsEmailAddress(email))
        return TMemberFailure{email + Msg("000097a"), TMemberField::Email};
    // The confirmation is compared only when a password was typed, and neither text is trimmed, so
    // a trailing blank in one of the two fails the check.
    if (!m.Password.isEmpty() && m.Password != m.PasswordConfirm)
        return TMemberFailure{Msg("000098a"), TMemberField::Password};
    return std::nullopt;
}

std::optional<QString> CheckGroupName(const QString& name, const QStringList& otherGroups)
{
    if (name.isEmpty())
        return Msg("000080a");
    if (otherGroups.contains(name, Qt::CaseInsensitive))
        return Msg("000081a") + name + Msg("000081b");
    return std::nullopt;
}

QString MemberListLine(const QString& name, int loginCount)
{
    TMemberData member;
    member.LoginCount = loginCount;
    if (!member.LockedOut())
        return LineText(name);
    const QString mark = QStringLiteral(" (locked out)");
    return LineText(name, MaxLineText - static_cast<int>(mark.size())) + mark;
}

TSaveOutcome GroupSaveOutcome(const QString& result, const QString& groupName)
{
    if (result == QLatin1String("OK"))
        return {true, {}};
    if (result == QLatin1String("DUPGRP"))
        return Refused("000081a", groupName, "000081b");
    return Unknown(QStringLiteral("group"), result);
}

TSaveOutcome MemberSaveOutcome(const QString& result, const TMemberInput& m)
{
    if (result == QLatin1String("OK"))
        return {true, {}};
    if (result == QLatin1String("DUPNAME"))
        return Refused("000099a", m.Name.trimmed(), "000099b");
    if (result == QLatin1String("DUPADDRESS"))
        return Refused("000100a", m.Email.trimmed(), "000100b");
    if (result == QLatin1String("DUPLOGIN"))
        return Refused("000101a", m.LoginName.trimmed(), "000101b");
    return Unknown(QStringLiteral("user"), result);
}
