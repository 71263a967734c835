// The member groups of a website's password-protected pages.

#include "Procs.h"
#include "TDatabase.h"
#include "TProcRegistry.h"

namespace {

// Sorting by id after group_name keeps groups with the same name in a fixed order.
TReplyRows GetMembersGroupList(TProcContext& ctx)
{
    TStatement st =
        ctx.Db.Prepare("SELECT id, group_name FROM member_groups WHERE host_id = ?1 ORDER BY group_name, id");
    st.Bind(1, ctx.HostId);
    TReplyRows rows;
    while (st.Step())
        rows.push_back({{"members_groupsId", std::to_string(st.Int(0))}, {"groupName", st.Bytes(1)}});
    return rows;
}

} // namespace

// Takes no parameters but needs a website, whose id selects the groups.
void RegisterMemberProcs(TProcRegistry& procs)
{
    procs.Add({"getMembersGroupList", {}, /*NeedsWebsite=*/true, GetMembersGroupList});
}
