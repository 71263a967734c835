/*
 * Reads and writes a website's members and member groups, with every lookup bound to the store's
 * HostId. The save and delete methods first confirm through Require that the ids they were given
 * belong to this website. After that, their UPDATE and DELETE statements key on id alone.
 * Duplicates come back as status strings such as "DUPGRP" or "DUPNAME", while invalid fields and
 * unknown ids throw EServiceError. The lower-case email_key and login_key columns are recomputed
 * from the record on every write. Insert skips validation and duplicate checks and is used to seed
 * demo data.
 */
#include "TMemberStore.h"

#include "EServiceError.h"
#include "TDatabase.h"
#include "TFieldRules.h"
#include "TPassword.h"
#include "modules/shared/TFormTables.h"

namespace {

// Describes one limited text field: its label for error messages, a pointer-to-member that selects
// the field, the longest length allowed, and whether an empty value is refused.
struct TLimit
{
    const char* Field;
    std::string TMemberRecord::*Text;
    std::size_t Most;
    bool Required;
};

// Check walks this table in order, so an over-long member name is reported before a bad e-mail
// address. The password limit applies to the plain text, before hashing.
const TLimit kLimits[] = {
    {"member name", &TMemberRecord::Name, 100, true},
    {"e-mail address", &TMemberRecord::Email, 255, true},
    {"login name", &TMemberRecord::LoginName, 25, false},
    {"password", &TMemberRecord::Password, 16, false},
    {"home phone", &TMemberRecord::PhoneHome, 20, false},
    {"business phone", &TMemberRecord::PhoneBus, 20, false},
    {"mobile phone", &TMemberRecord::PhoneMob, 20, false},
};

// The login a member signs in with, compared in any letter case.
std::string LoginKey(const TMemberRecord& m)
{
    return TFieldRules::LowerAscii(m.LoginName.empty() ? m.Email : m.LoginName);
}

} // namespace

void TMemberRecord::Check() const
{
    for (const TLimit& limit : kLimits) {
        const std::string& value = this->*limit.Text;
        if (limit.Required)
            TFieldRules::RefuseEmpty(limit.Field, value);
        // CheckLine runs on every field, so optional fields may be empty but are still held to
        // their length limit.
        TFieldRules::CheckLine(limit.Field, value, limit.Most);
    }
    // The address format is checked only after every length check has passed.
    if (!TFieldRules::IsEmailAddress(Email))
        throw EServiceError(QuoteForError(Email) + " is not a valid e-mail address");
    if (LoginCount < 0)
        throw EServiceError("The count of failed logins cannot be " + std::to_string(LoginCount));
}

void TMemberStore::RequireGroup(std::int64_t groupId)
{
    Require("member_groups", "member group", groupId);
}

void TMemberStore::RequireMember(std::int64_t memberId)
{
    Require("members", "member", memberId);
}

void TMemberStore::Require(const char* table, const char* what, std::int64_t id)
{
    // The table name comes only from RequireGroup and RequireMember. The id and the host are bound
    // as parameters.
    TStatement st = Db.Prepare(std::string("SELECT 1 FROM ") + table + " WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, id).Bind(2, HostId);
    if (!st.Step())
        throw EServiceError("There is no " + std::string(what) + " with the id " + std::to_string(id) +
                            " on this website");
}

std::string TMemberStore::GroupName(std::int64_t groupId)
{
    TStatement st = Db.Prepare("SELECT group_name FROM member_groups WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, groupId).Bind(2, HostId);
    if (!st.Step())
        throw EServiceError("There is no member group with the id " + std::to_string(groupId) +
                            " on this website");
    return st.Bytes(0);
}

std::string TMemberStore::SaveGroup(std::int64_t& groupId, const std::string& name)
{
    TFieldRules::RefuseEmpty("group name", name);
    TFieldRules::CheckLine("group name", name, 100);
    // Renaming needs the group to be this website's. A new group (id 0) has nothing to look up.
    if (groupId != 0)
        RequireGroup(groupId);
    // A website has few groups: each other name is folded and compared.
    TStatement others = Db.Prepare("SELECT group_name FROM member_groups WHERE host_id = ?1 AND id <> ?2");
    // Excluding the group's own id lets a group be saved again under its own name, or under a name
    // that differs only in letter case.
    others.Bind(1, HostId).Bind(2, groupId);
    const std::string folded = FoldCase(name);
    while (others.Step())
        if (FoldCase(others.Bytes(0)) == folded)
            return "DUPGRP";
    if (groupId == 0) {
        Db.Prepare("INSERT INTO member_groups (host_id, group_name) VALUES (?1, ?2)")
            .Bind(1, HostId)
            .BindBytes(2, name)
            .Run();
        // The new id is written back through the reference for the caller.
        groupId = Db.LastInsertId();
    } else {
        // Keys on id alone, since RequireGroup has already confirmed that the group is on this
        // website.
        Db.Prepare("UPDATE member_groups SET group_name = ?1 WHERE id = ?2")
            .BindBytes(1, name)
            .Bind(2, groupId)
            .Run();
    }
    return "OK";
}

bool TMemberStore::DeleteGroup(std::int64_t groupId)
{
    RequireGroup(groupId);
    // One row is enough to refuse. The group was confirmed to be this website's just above.
    TStatement used = Db.Prepare("SELECT 1 FROM members WHERE group_id = ?1 LIMIT 1");
    used.Bind(1, groupId);
    if (used.Step())
        return false;
    Db.Prepare("DELETE FROM member_groups WHERE id = ?1").Bind(1, groupId).Run();
    return true;
}

std::vector<TMemberListEntry> TMemberStore::Members(std::int64_t groupId)
{
    RequireGroup(groupId);
    TStatement st = Db.Prepare(
        "SELECT id, member_name, login_count FROM members WHERE group_id = ?1 ORDER BY member_name, id");
    st.Bind(1, groupId);
    std::vector<TMemberListEntry> members;
    while (st.Step())
        members.push_back({st.Int(0), st.Bytes(1), st.Int(2)});
    return members;
}

TMemberRecord TMemberStore::Member(std::int64_t memberId)
{
    TStatement st =
        Db.Prepare("SELECT group_id, member_name, email, login_name, phone_home, phone_bus, phone_mob, "
                   "login_count FROM members WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, memberId).Bind(2, HostId);
    if (!st.Step())
        throw EServiceError("There is no member with the id " + std::to_string(memberId) +
                            " on this website");
    TMemberRecord m;
    m.Id = memberId;
    m.GroupId = st.Int(0);
    m.Name = st.Bytes(1);
    m.Email = st.Bytes(2);
    m.LoginName = st.Bytes(3);
    m.PhoneHome = st.Bytes(4);
    m.PhoneBus = st.Bytes(5);
    m.PhoneMob = st.Bytes(6);
    m.LoginCount = st.Int(7);
    return m;
}

std::string TMemberStore::SaveMember(TMemberRecord& m)
{
    m.Check();
    // The group must belong to this website even when a member is only being updated.
    RequireGroup(m.GroupId);
    if (m.Id != 0)
        RequireMember(m.Id);
    // Appends the given condition, which uses ?3 for the value. The "id <> ?2" part skips the
    // member itself when it is updated, and for a new member (id 0) it compares against every
    // member.
    const auto taken = [&](const char* where, const std::string& value) {
        TStatement st =
            Db.Prepare(std::string("SELECT 1 FROM members WHERE host_id = ?1 AND id <> ?2 AND ") + where);
        st.Bind(1, HostId).Bind(2, m.Id).BindBytes(3, value);
        return st.Step();
    };
    // The name is compared exactly as stored, while the address and the login are compared through
    // their lower-case keys. The checks run in this order, so the first clash decides the status
    // that is returned.
    if (taken("member_name = ?3", m.Name))
        return "DUPNAME";
    if (taken("email_key = ?3", TFieldRules::LowerAscii(m.Email)))
        return "DUPADDRESS";
    if (taken("login_key = ?3", LoginKey(m)))
        return "DUPLOGIN";

    if (m.Id == 0) {
        // A new member without a password is stored with an empty hash.
        m.Id = Insert(m, m.Password.empty() ? std::string() : TPassword::Hash(m.Password));
        return "OK";
    }
    TStatement update = Db.Prepare(
        "UPDATE members SET group_id = ?1, member_name = ?2, email = ?3, email_key = ?4, login_name = ?5, "
        "login_key = ?6, phone_home = ?7, phone_bus = ?8, phone_mob = ?9, login_count = ?10 WHERE id = ?11");
    // BindFields fills ?1 to ?10, and ?11 selects the row.
    BindFields(update, m).Bind(11, m.Id).Run();
    // An empty password leaves the member's password as it was.
    if (!m.Password.empty())
        Db.Prepare("UPDATE members SET password_hash = ?1 WHERE id = ?2")
            .BindText(1, TPassword::Hash(m.Password))
            .Bind(2, m.Id)
            .Run();
    return "OK";
}

void TMemberStore::DeleteMember(std::int64_t memberId)
{
    RequireMember(memberId);
    Db.Prepare("DELETE FROM members WHERE id = ?1").Bind(1, memberId).Run();
}

// ?1 to ?10: the member's fields in the order of the UPDATE above.
TStatement& TMemberStore::BindFields(TStatement& st, const TMemberRecord& m)
{
    // Insert uses this too, since its ?1 to ?10 name the same columns in the same order.
    return st.Bind(1, m.GroupId)
        .BindBytes(2, m.Name)
        .BindBytes(3, m.Email)
        .BindBytes(4, TFieldRules::LowerAscii(m.Email))
        .BindBytes(5, m.LoginName)
        .BindBytes(6, LoginKey(m))
        .BindBytes(7, m.PhoneHome)
        .BindBytes(8, m.PhoneBus)
        .BindBytes(9, m.PhoneMob)
        .Bind(10, m.LoginCount);
}

std::int64_t TMemberStore::Insert(const TMemberRecord& m, const std::string& passwordHash)
{
    TStatement insert = Db.Prepare(
        "INSERT INTO members (group_id, member_name, email, email_key, login_name, login_key, phone_home, "
        "phone_bus, phone_mob, login_count, host_id, password_hash) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    // The hash is stored exactly as passed. No Check, no group lookup and no duplicate search runs
    // here.
    BindFields(insert, m).Bind(11, HostId).BindText(12, passwordHash).Run();
    return Db.LastInsertId();
}
