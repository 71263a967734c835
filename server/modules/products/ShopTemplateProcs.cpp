// The list and detail view templates of a website and its default templates.
// Template names are unique per website (trimmed, any letter case); a
// template a page or the defaults use is not deleted, and the refusal names
// the page. Saves and deletions renew the template's token, a change of the
// defaults the product set-up's.

#include "EServiceError.h"
#include "ProductsModule.h"
#include "TDatabase.h"
#include "TProcRegistry.h"
#include "TShopSettings.h"
#include "TShopTemplates.h"
#include "modules/shared/TFormTables.h"
#include "procs/Locks.h"

#include <algorithm>

namespace {

TReplyRows GetTemplateList(TProcContext& ctx)
{
    // Key is the case-folded name, which is used only for sorting.
    struct TEntry
    {
        std::string Key, Name, ViewType;
        std::int64_t Id;
    };
    std::vector<TEntry> list;
    TStatement st = ctx.Db.Prepare("SELECT id, name, view_type FROM shop_templates WHERE host_id = ?1");
    st.Bind(1, ctx.HostId);
    while (st.Step())
        list.push_back({FoldCase(st.Bytes(1)), st.Bytes(1), st.Bytes(2), st.Int(0)});
    // Names sort without regard to case, with ties broken by id. "apple" with id 7 and "Apple"
    // with id 3 come out as id 3 first.
    std::sort(list.begin(), list.end(),
              [](const TEntry& a, const TEntry& b) { return a.Key != b.Key ? a.Key < b.Key : a.Id < b.Id; });
    TReplyRows rows;
    for (const TEntry& t : list)
        rows.push_back({{"name", t.Name}, {"viewType", t.ViewType}, {"templateId", std::to_string(t.Id)}});
    return rows;
}

TReplyRows GetTemplate(TProcContext& ctx)
{
    // Find returns Id 0 for an id that does not exist or belongs to another website.
    const TShopTemplate t = TShopTemplates::Find(ctx.Db, ctx.HostId, ctx.Int("templateId"));
    if (!t.Id)
        throw EServiceError("The website has no product template " + std::to_string(ctx.Int("templateId")));
    // The query selects by id alone because Find has already matched the website, and for the same
    // reason the result of Step is not checked.
    TStatement st = ctx.Db.Prepare("SELECT name, template FROM shop_templates WHERE id = ?1");
    st.Bind(1, t.Id);
    st.Step();
    return {{{"name", st.Bytes(0)}, {"template", st.Bytes(1)}, {"viewType", t.ViewType}}};
}

TReplyRows SaveTemplate(TProcContext& ctx)
{
    const std::int32_t sentId = ctx.Int("templateId");
    // Id 0 asks for a new template.
    if (sentId < 0)
        throw EServiceError("The template id " + std::to_string(sentId) + " is negative");
    const std::string viewType = ctx.Str("viewType");
    if (viewType != "L" && viewType != "D")
        throw EServiceError("A product template is a list view (\"L\") or a detail view (\"D\") template, "
                            "not " +
                            QuoteForError(viewType));
    // The name is trimmed before it is compared or stored.
    const std::string name = TrimBlanks(ctx.Str("name"));
    if (name.empty())
        throw EServiceError("A product template needs a name");
    // stored is 0 for a new template and for a sent id Find no longer matches. For example, a sent
    // id of 12 whose template was deleted is saved under a new id.
    const std::int64_t stored = sentId > 0 ? TShopTemplates::Find(ctx.Db, ctx.HostId, sentId).Id : 0;
    {
        TStatement same =
            ctx.Db.Prepare("SELECT id, name FROM shop_templates WHERE host_id = ?1 AND id <> ?2");
        same.Bind(1, ctx.HostId).Bind(2, stored);
        while (same.Step())
            if (FoldCase(TrimBlanks(same.Bytes(1))) == FoldCase(name))
                return {{{"result", "DUPNAME"}, {"id", std::to_string(sentId)}}};
    }
    std::int64_t id = stored;
    if (stored) {
        ctx.Db.Prepare("UPDATE shop_templates SET view_type = ?2, name = ?3, template = ?4 WHERE id = ?1")
            .Bind(1, id)
            .BindText(2, viewType)
            .BindBytes(3, name)
            .BindBytes(4, ctx.Str("template"))
            .Run();
    } else { // new, or deleted by someone else meanwhile
        ctx.Db
            .Prepare(
                "INSERT INTO shop_templates (host_id, view_type, name, template) VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, ctx.HostId)
            .BindText(2, viewType)
            .BindBytes(3, name)
            .BindBytes(4, ctx.Str("template"))
            .Run();
        id = ctx.Db.LastInsertId();
    }
    // The 64-bit id is narrowed to int32 for the token.
    RenewLock(ctx.Db, ctx.HostId, ShopLockArea::Template, static_cast<std::int32_t>(id));
    return {{{"result", "OK"}, {"id", std::to_string(id)}}};
}

TReplyRows DeleteTemplate(TProcContext& ctx)
{
    const TShopTemplate t = TShopTemplates::Find(ctx.Db, ctx.HostId, ctx.Int("templateId"));
    // Refusals to delete come back as the result text rather than as thrown errors.
    if (!t.Id)
        return {{{"result", "The website has no product template " + std::to_string(ctx.Int("templateId"))}}};
    // Use returns where the template is used, or an empty string when nothing uses it.
    const std::string use = TShopTemplates::Use(ctx.Db, ctx.HostId, t);
    if (!use.empty())
        return {{{"result", "Template " + t.Name + " is in use " + use + " and can not be deleted"}}};
    ctx.Db.Prepare("DELETE FROM shop_templates WHERE id = ?1").Bind(1, t.Id).Run();
    RenewLock(ctx.Db, ctx.HostId, ShopLockArea::Template, static_cast<std::int32_t>(t.Id));
    return {{{"result", "OK"}}};
}

TReplyRows GetDefaultTemplateIds(TProcContext& ctx)
{
    const TShopSettings s(ctx.Db, ctx.HostId);
    // These settings are read as integers.
    return {{{"dfltListViewTemplateId", std::to_string(s.Int("dfltListViewTemplateId"))},
             {"dfltDetailViewTemplateId", std::to_string(s.Int("dfltDetailViewTemplateId"))}}};
}

TReplyRows SetDefaultTemplateIds(TProcContext& ctx)
{
    const auto [list, detail] = TShopTemplates::CheckChoice(ctx.Db, ctx.HostId, ctx.Int("listTemplateId"),
                                                            ctx.Int("detailTemplateId"));
    TShopSettings s(ctx.Db, ctx.HostId);
    s.Set("dfltListViewTemplateId", std::to_string(list));
    s.Set("dfltDetailViewTemplateId", std::to_string(detail));
    // The defaults live in the product set-up, so it is the set-up's token that is renewed.
    RenewLock(ctx.Db, ctx.HostId, ShopLockArea::Config, 0);
    return {{{"result", "OK"}}};
}

} // namespace

void RegisterShopTemplateProcs(TProcRegistry& procs)
{
    using P = TParamType;
    procs.Add({"piShopGetTemplateList", {}, true, GetTemplateList});
    procs.Add({"piShopGetTemplate", {{"templateId", P::Int}}, true, GetTemplate});
    procs.Add({"piShopSaveTemplate",
               {{"templateId", P::Int}, {"viewType", P::Str}, {"name", P::Str}, {"template", P::Str}},
               true,
               SaveTemplate});
    procs.Add({"piShopDeleteTemplate", {{"templateId", P::Int}}, true, DeleteTemplate});
    procs.Add({"piShopGetDefaultTemplateId", {}, true, GetDefaultTemplateIds});
    procs.Add({"piShopSetDefaultTemplateId",
               {{"listTemplateId", P::Int}, {"detailTemplateId", P::Int}},
               true,
               SetDefaultTemplateIds});
}
