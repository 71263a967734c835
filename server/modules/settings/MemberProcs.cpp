// Members and member groups of the website's password-protected pages. The
// group list itself ("getMembersGroupList") belongs to the core: the main
// window reads it for every page's access list.

#include "EServiceError.h"
#include "SettingsProcs.h"
#include "TFieldRules.h"
#include "TSettingsLocks.h"
#include "TMemberStore.h"
#include "TProcRegistry.h"
#include "procs/Locks.h"

namespace {

// The store checks that the group belongs to this website before listing it, so an unknown or
// foreign groupId throws and no rows are returned. The members come back ordered by name, then id.
TReplyRows GetMembersList(TProcContext& ctx)
{
    TMemberStore store(ctx.Db, ctx.HostId);
    TReplyRows rows;
    for (const TMemberListEntry& m : store.Members(ctx.Int("groupId")))
        rows.push_back({{"members_membersId", std::to_string(m.Id)},
                        {"memberName", m.Name},
                        {"loginCount", std::to_string(m.LoginCount)}});
    return rows;
}

TReplyRows GetMemberGroup(TProcContext& ctx)
{
    // GroupName throws EServiceError when the id is not a group of this website.
    return {{{"groupName", TMemberStore(ctx.Db, ctx.HostId).GroupName(ctx.Int("id"))}}};
}

TReplyRows UpdateMemberGroup(TProcContext& ctx)
{
    std::int64_t id = ctx.Int("id");
    // When id is 0, SaveGroup writes the new group's id back into id, so the reply carries the id
    // the client must use from then on.
    const std::string result = TMemberStore(ctx.Db, ctx.HostId).SaveGroup(id, ctx.Str("groupName"));
    // A DUPGRP result writes nothing, so the lock is renewed only after a save that actually took
    // place.
    if (result == "OK")
        RenewLock(ctx.Db, ctx.HostId, SettingsLock::MemberGroup, static_cast<std::int32_t>(id));
    return {{{"result", result}, {"id", std::to_string(id)}}};
}

TReplyRows DeleteMemberGroup(TProcContext& ctx)
{
    const std::int32_t id = ctx.Int("id");
    TMemberStore store(ctx.Db, ctx.HostId);
    // The name is read before the delete is tried, so the refusal message can name the group. For
    // an unknown id, GroupName throws before DeleteGroup runs.
    const std::string name = store.GroupName(id);
    if (!store.DeleteGroup(id))
        return {{{"result", "The group " + name + " still has members"}}};
    RenewLock(ctx.Db, ctx.HostId, SettingsLock::MemberGroup, id);
    return {{{"result", "OK"}}};
}

// Never the password: it is kept only as a salted hash.
TReplyRows GetMember(TProcContext& ctx)
{
    const TMemberRecord m = TMemberStore(ctx.Db, ctx.HostId).Member(ctx.Int("id"));
    return {{{"members_groupsId", std::to_string(m.GroupId)},
             {"memberName", m.Name},
             {"email", m.Email},
             {"loginName", m.LoginName},
             {"phoneHome", m.PhoneHome},
             {"phoneBus", m.PhoneBus},
             {"phoneMob", m.PhoneMob},
             {"loginCount", std::to_string(m.LoginCount)}}};
}

TReplyRows UpdateMember(TProcContext& ctx)
{
    TMemberRecord m;
    m.Id = ctx.Int("id");
    m.GroupId = ctx.Int("members_groupsId");
    m.Name = ctx.Str("memberName");
    m.Email = ctx.Str("email");
    m.LoginName = ctx.Str("loginName");
    // An empty password keeps the stored hash. A non-empty one is hashed inside SaveMember and
    // never sent back.
    m.Password = ctx.Str("password");
    m.PhoneHome = ctx.Str("phoneHome");
    m.PhoneBus = ctx.Str("phoneBus");
    m.PhoneMob = ctx.Str("phoneMob");
    // Check refuses a negative count, so an invalid value fails before any write.
    m.LoginCount = ctx.Int("loginCount");
    const std::string result = TMemberStore(ctx.Db, ctx.HostId).SaveMember(m);
    if (result == "OK")
        RenewLock(ctx.Db, ctx.HostId, SettingsLock::Member, static_cast<std::int32_t>(m.Id));
    return {{{"result", result}, {"id", std::to_string(m.Id)}}};
}

TReplyRows DeleteMember(TProcContext& ctx)
{
    const std::int32_t id = ctx.Int("id");
    // DeleteMember throws for an id that is not on this website, so RenewLock runs only after a
    // row is really gone.
    TMemberStore(ctx.Db, ctx.HostId).DeleteMember(id);
    RenewLock(ctx.Db, ctx.HostId, SettingsLock::Member, id);
    return {{{"result", "OK"}}};
}

} // namespace

void RegisterMemberRecordProcs(TProcRegistry& procs)
{
    // Shared by the five procedures that take an "id" parameter.
    const TParamDecl id{"id", TParamType::Int};
    procs.Add({"getMembersList", {{"groupId", TParamType::Int}}, /*NeedsWebsite=*/true, GetMembersList});
    procs.Add({"getMemberGroup", {id}, true, GetMemberGroup});
    procs.Add({"updateMemberGroup", {id, {"groupName", TParamType::Str}}, true, UpdateMemberGroup});
    procs.Add({"deleteMemberGroup", {id}, true, DeleteMemberGroup});
    procs.Add({"getMember", {id}, true, GetMember});
    // The parameters are declared in this order: id, members_groupsId, the seven text fields and
    // then loginCount. These are the same names UpdateMember reads.
    std::vector<TParamDecl> member{id, {"members_groupsId", TParamType::Int}};
    for (const char* text :
         {"memberName", "email", "loginName", "password", "phoneHome", "phoneBus", "phoneMob"})
        member.push_back({text, TParamType::Str});
    member.push_back({"loginCount", TParamType::Int});
    procs.Add({"updateMember", member, true, UpdateMember});
    // All seven procedures here pass true for NeedsWebsite.
    procs.Add({"deleteMember", {id}, true, DeleteMember});
}
