#pragma once
// The members of a website's password-protected pages and their groups.
// Every id a client sends is looked up within the website it names, so an id
// of another website is refused rather than reached.

#include <cstdint>
#include <string>
#include <vector>

class TDatabase;
class TStatement;

struct TMemberRecord
{
    std::int64_t Id = 0; // 0: a new member
    std::int64_t GroupId = 0;
    std::string Name;
    std::string Email;
    std::string LoginName; // empty: the e-mail address is the login
    std::string Password;  // only ever received; empty keeps the stored one
    std::string PhoneHome;
    std::string PhoneBus;
    std::string PhoneMob;
    std::int64_t LoginCount = 0; // failed logins; above 12 locks the member out

    // Throws EServiceError for the first field that is empty where it may
    // not be, too long, not an address or holding control characters.
    void Check() const;
};

struct TMemberListEntry
{
    std::int64_t Id;
    std::string Name;
    std::int64_t LoginCount; // failed logins, as TMemberRecord::LoginCount
};

class TMemberStore
{
public:
    TMemberStore(TDatabase& db, std::int32_t hostId) : Db(db), HostId(hostId) {}

    // Throw EServiceError when the website has no group or member of that id.
    void RequireGroup(std::int64_t groupId);
    void RequireMember(std::int64_t memberId);

    std::string GroupName(std::int64_t groupId);
    // "OK", or "DUPGRP" when another group of the website has that name in
    // any letter case (Windows-1252 letters included), as the client checks.
    // A new group (id 0) gets its id in groupId.
    std::string SaveGroup(std::int64_t& groupId, const std::string& name);
    // False when the group still has members: it is kept.
    bool DeleteGroup(std::int64_t groupId);

    std::vector<TMemberListEntry> Members(std::int64_t groupId);
    // The member without its password.
    TMemberRecord Member(std::int64_t memberId);
    // "OK", or "DUPNAME", "DUPADDRESS", "DUPLOGIN" when another member of the
    // website has that name, e-mail address (any letter case) or login (the
    // login name, else the e-mail address; any letter case). A new member
    // gets its id in member.Id.
    std::string SaveMember(TMemberRecord& member);
    void DeleteMember(std::int64_t memberId);

    // Stores a member as given, password hash included (demo data).
    std::int64_t Insert(const TMemberRecord& member, const std::string& passwordHash);

private:
    void Require(const char* table, const char* what, std::int64_t id);
    static TStatement& BindFields(TStatement& st, const TMemberRecord& m);

    TDatabase& Db;
    std::int32_t HostId;
};
