// Loading and saving forms and their variables, listing and deleting widget
// forms. Every save and deletion renews the form's change token in the same
// transaction as its writes.

#include "EServiceError.h"
#include "FormsModule.h"
#include "TDatabase.h"
#include "modules/shared/TFormTables.h"
#include "TProcRegistry.h"
#include "procs/Locks.h"

#include <algorithm>
#include <set>

namespace {

// Reads Text columns as bytes and other columns as integers in decimal text.
std::string ReadColumn(const TStatement& st, int index, TColumnKind kind)
{
    return kind == TColumnKind::Text ? st.Bytes(index) : std::to_string(st.Int(index));
}

std::string ColumnList(const std::vector<TFormColumn>& columns)
{
    std::string list;
    for (const TFormColumn& c : columns)
        list += std::string(list.empty() ? "" : ", ") + c.Name;
    return list;
}

// Builds numbered placeholders starting at first: Placeholders(3, 2) gives "?3, ?4", and a count
// of 0 gives an empty string.
std::string Placeholders(std::size_t first, std::size_t count)
{
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
        list += (i ? ", ?" : "?") + std::to_string(first + i);
    return list;
}

struct TStoredForm
{
    std::int64_t Id = 0;
    std::int32_t PageThreadId = 0; // 0 for a widget form
};

// The form of this id on this website; Id 0 when there is none.
TStoredForm FindForm(TDatabase& db, std::int32_t hostId, std::int64_t formId)
{
    // COALESCE turns a NULL page into 0, the mark of a widget form.
    TStatement st =
        db.Prepare("SELECT id, COALESCE(page_thread_id, 0) FROM forms WHERE id = ?1 AND host_id = ?2");
    st.Bind(1, formId).Bind(2, hostId);
    if (!st.Step())
        return {};
    return {st.Int(0), static_cast<std::int32_t>(st.Int(1))};
}

// The lookup is scoped to the host and answers 0 when the page has no form.
std::int64_t FindPageForm(TDatabase& db, std::int32_t hostId, std::int32_t pageThreadId)
{
    TStatement st = db.Prepare("SELECT id FROM forms WHERE host_id = ?1 AND page_thread_id = ?2");
    st.Bind(1, hostId).Bind(2, pageThreadId);
    return st.Step() ? st.Int(0) : 0;
}

// The widget form of that name (trimmed, any letter case); 0 when none.
std::int64_t FindWidgetForm(TDatabase& db, std::int32_t hostId, std::string_view name)
{
    // Names are compared trimmed and folded in C++ over every widget form of the website, and the
    // first match in statement order is answered.
    const std::string wanted = FoldCase(TrimBlanks(name));
    TStatement st =
        db.Prepare("SELECT id, formName FROM forms WHERE host_id = ?1 AND page_thread_id IS NULL");
    st.Bind(1, hostId);
    while (st.Step())
        if (FoldCase(TrimBlanks(st.Bytes(1))) == wanted)
            return st.Int(0);
    return 0;
}

// Answers n unchanged when it is 0 or more. Otherwise it throws EServiceError naming the field.
std::int32_t NotNegative(std::int32_t n, const char* name)
{
    if (n < 0)
        throw EServiceError("The " + std::string(name) + " " + std::to_string(n) + " is negative");
    return n;
}

// A positive page id picks that page's form and the name is ignored. With page id 0, a non-blank
// name picks a widget form. Finding none answers no rows.
TReplyRows GetForm2(TProcContext& ctx)
{
    const std::int32_t pageThreadId = NotNegative(ctx.Int("pageThreadId"), "page thread id");
    const std::string name = ctx.Str("filterFormName");
    std::int64_t formId = 0;
    if (pageThreadId > 0)
        formId = FindPageForm(ctx.Db, ctx.HostId, pageThreadId);
    else if (!TrimBlanks(name).empty())
        formId = FindWidgetForm(ctx.Db, ctx.HostId, name);
    if (formId == 0)
        return {}; // a new form
    const auto& columns = FormColumns();
    // Result column 0 is the page id, so each FormColumns column is read at index i + 1.
    TStatement st = ctx.Db.Prepare("SELECT COALESCE(page_thread_id, 0), " + ColumnList(columns) +
                                   " FROM forms WHERE id = ?1");
    st.Bind(1, formId);
    // formId came from a lookup just made, so Step is not checked.
    st.Step();
    TReplyRow row{{"formId", std::to_string(formId)}, {"pageThreadId", std::to_string(st.Int(0))}};
    for (std::size_t i = 0; i < columns.size(); ++i)
        row.emplace_back(columns[i].Name, ReadColumn(st, static_cast<int>(i + 1), columns[i].Kind));
    return {row};
}

// Accepts exactly one row. formName is trimmed in place, so the trimmed name is both stored and
// used for the duplicate test.
TReplyRows SaveForm(TProcContext& ctx)
{
    const std::vector<TDataSetRow>& rows = ctx.DataSet("dsForm");
    if (rows.size() != 1)
        throw EServiceError("The data set \"dsForm\" must hold one row, not " + std::to_string(rows.size()));
    const TDataSetRow& row = rows[0];
    const std::int32_t formId = NotNegative(IntField(row, "dsForm", "formId"), "form id");
    const std::int32_t pageThreadId = NotNegative(IntField(row, "dsForm", "pageThreadId"), "page thread id");
    const auto& columns = FormColumns();
    std::vector<std::string> values;
    std::string name;
    for (const TFormColumn& c : columns) {
        values.push_back(ColumnValue(row, "dsForm", c));
        if (std::string_view(c.Name) == "formName")
            name = values.back() = TrimBlanks(values.back());
    }

    // A form id of another website, or one no longer stored, gives Id 0.
    const TStoredForm sent = formId > 0 ? FindForm(ctx.Db, ctx.HostId, formId) : TStoredForm{};
    std::int64_t target = 0;
    // For a page form, the page must be this website's, and its stored form, if any, is updated
    // whatever id was sent. When the page has no form, a sent id of an existing form is refused;
    // otherwise a new form is inserted.
    if (pageThreadId > 0) {
        TStatement page = ctx.Db.Prepare("SELECT 1 FROM page_threads WHERE id = ?1 AND host_id = ?2");
        page.Bind(1, pageThreadId).Bind(2, ctx.HostId);
        if (!page.Step())
            throw EServiceError("The website has no page " + std::to_string(pageThreadId));
        // A page has one form: whatever id came, its form is the one saved.
        target = FindPageForm(ctx.Db, ctx.HostId, pageThreadId);
        if (!target && sent.Id)
            throw EServiceError("Form " + std::to_string(formId) + " is not the form of page " +
                                std::to_string(pageThreadId));
    } else {
        // A widget form needs a name, and a sent id must not be a page's form.
        if (name.empty())
            throw EServiceError("A widget form needs a form name");
        if (sent.Id && sent.PageThreadId != 0)
            throw EServiceError("Form " + std::to_string(formId) +
                                " is the form of a page, not a widget form");
        target = sent.Id; // 0 also when it was deleted meanwhile: stored as new
        // Another widget form with the same trimmed, folded name is reported in the result field
        // rather than thrown, with the sent id echoed and nothing written. Example: a new form
        // "Contact" beside a stored "contact " gets that message and id 0.
        const std::int64_t same = FindWidgetForm(ctx.Db, ctx.HostId, name);
        if (same && same != target)
            return {{{"result", "A widget form named " + name + " already exists"},
                     {"id", std::to_string(formId)}}};
    }

    // The UPDATE binds target as ?1 and the columns from ?2, leaving page_thread_id as stored.
    if (target) {
        std::string sets;
        for (std::size_t i = 0; i < columns.size(); ++i)
            sets += std::string(i ? ", " : "") + columns[i].Name + " = ?" + std::to_string(i + 2);
        TStatement st = ctx.Db.Prepare("UPDATE forms SET " + sets + " WHERE id = ?1");
        st.Bind(1, target);
        for (std::size_t i = 0; i < values.size(); ++i)
            st.BindBytes(static_cast<int>(i + 2), values[i]);
        st.Run();
    } else {
        // ?2 is bound only for a page form. For a widget form it stays unbound, which SQLite reads
        // as NULL, the page_thread_id that FindWidgetForm looks for.
        TStatement st = ctx.Db.Prepare("INSERT INTO forms (host_id, page_thread_id, " + ColumnList(columns) +
                                       ") VALUES (?1, ?2, " + Placeholders(3, columns.size()) + ")");
        st.Bind(1, ctx.HostId);
        if (pageThreadId > 0)
            st.Bind(2, pageThreadId);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (columns[i].Kind == TColumnKind::Text)
                st.BindBytes(static_cast<int>(i + 3), values[i]);
            else
                st.Bind(static_cast<int>(i + 3), std::stoll(values[i]));
        }
        st.Run();
        target = ctx.Db.LastInsertId();
    }
    // The token record is the page thread id, so every widget form shares record 0.
    RenewLock(ctx.Db, ctx.HostId, kFormLockArea, pageThreadId);
    return {{{"result", "OK"}, {"id", std::to_string(target)}}};
}

// Checks every row before anything is written, so a refused list leaves the
// stored one as it was.
void CheckDataDefs(const std::vector<TDataSetRow>& rows, std::int32_t formId)
{
    std::set<std::string> names;
    for (const TDataSetRow& row : rows) {
        // Every row must name this form.
        const std::int32_t rowForm = IntField(row, "dsDataDefs", "formId");
        if (rowForm != formId)
            throw EServiceError("A variable of \"dsDataDefs\" belongs to form " + std::to_string(rowForm) +
                                ", not to form " + std::to_string(formId));
        // The result is dropped: the call only applies IntField's own checks to formDataDefId
        // before anything is written.
        IntField(row, "dsDataDefs", "formDataDefId");
        std::string name;
        for (const TFormColumn& c : DataDefColumns()) {
            const std::string value = ColumnValue(row, "dsDataDefs", c);
            if (std::string_view(c.Name) == "varName")
                name = value;
            if (std::string_view(c.Name) == "controlTypeId" &&
                (std::stoi(value) < 1 || std::stoi(value) > 11))
                throw EServiceError("Unknown control type " + value + " of variable " + QuoteForError(name));
            // Every Int column must be 0 or more.
            if (c.Kind == TColumnKind::Int && std::stoll(value) < 0)
                throw EServiceError("The field \"" + std::string(c.Name) + "\" of variable " +
                                    QuoteForError(name) + " is negative");
        }
        if (TrimBlanks(name).empty())
            throw EServiceError("A variable of \"dsDataDefs\" has no name");
        // Names are folded but not trimmed here, so "Qty" and "qty" clash while "Qty" and "Qty "
        // do not.
        if (!names.insert(FoldCase(name)).second)
            throw EServiceError("Two variables are named " + QuoteForError(name));
    }
}

// The form must be this website's and belong to the sent page, 0 for a widget form. Once every row
// passes CheckDataDefs, the old rows are deleted and the sent ones inserted in order with
// positions 1, 2, 3 and so on.
TReplyRows SaveDataDefs(TProcContext& ctx)
{
    const std::int32_t formId = ctx.Int("formId");
    const std::int32_t pageThreadId = ctx.Int("pageThreadId");
    const TStoredForm form = FindForm(ctx.Db, ctx.HostId, formId);
    if (!form.Id)
        throw EServiceError("The website has no form " + std::to_string(formId));
    if (form.PageThreadId != pageThreadId)
        throw EServiceError("Form " + std::to_string(formId) + " does not belong to page " +
                            std::to_string(pageThreadId));
    const std::vector<TDataSetRow>& rows = ctx.DataSet("dsDataDefs");
    CheckDataDefs(rows, formId);

    // Variables that were this form's keep their ids; the rest get new ones.
    std::set<std::int64_t> ownIds;
    {
        // The ids are read before the DELETE below removes them.
        TStatement st = ctx.Db.Prepare("SELECT id FROM form_data_defs WHERE form_id = ?1");
        st.Bind(1, formId);
        while (st.Step())
            ownIds.insert(st.Int(0));
    }
    ctx.Db.Prepare("DELETE FROM form_data_defs WHERE form_id = ?1").Bind(1, formId).Run();
    const auto& columns = DataDefColumns();
    // NULLIF turns id 0 into NULL, leaving the id to the database.
    TStatement insert =
        ctx.Db.Prepare("INSERT INTO form_data_defs (id, form_id, position, " + ColumnList(columns) +
                       ") VALUES (NULLIF(?1, 0), ?2, ?3, " + Placeholders(4, columns.size()) + ")");
    std::int64_t position = 0;
    for (const TDataSetRow& row : rows) {
        insert.Reset();
        // A sent id is kept only when it was this form's; ids of other forms and unknown ids
        // become 0. Example: with stored ids 5 and 7, sent rows 7, 0 and 12 store 7 and two new
        // ids at positions 1 to 3, and 5 is gone.
        const std::int64_t id = IntField(row, "dsDataDefs", "formDataDefId");
        // Every parameter is bound for each row: a reset statement keeps the
        // previous row's values.
        insert.Bind(1, ownIds.count(id) ? id : 0);
        insert.Bind(2, formId).Bind(3, ++position);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string value = ColumnValue(row, "dsDataDefs", columns[i]);
            if (columns[i].Kind == TColumnKind::Text)
                insert.BindBytes(static_cast<int>(i + 4), value);
            else
                insert.Bind(static_cast<int>(i + 4), std::stoll(value));
        }
        insert.Run();
    }
    // Renews the same token record that SaveForm uses for this page, 0 for widget forms.
    RenewLock(ctx.Db, ctx.HostId, kFormLockArea, pageThreadId);
    return {{{"result", "OK"}}};
}

// The join to forms keeps other websites' variables out, so an unknown or foreign form id answers
// no rows. Rows come in position order.
TReplyRows GetDataDefs(TProcContext& ctx)
{
    const std::int32_t formId = NotNegative(ctx.Int("formId"), "form id");
    const auto& columns = DataDefColumns();
    TStatement st = ctx.Db.Prepare("SELECT d.id, " + ColumnList(columns) +
                                   " FROM form_data_defs d JOIN forms f ON f.id = d.form_id"
                                   " WHERE d.form_id = ?1 AND f.host_id = ?2 ORDER BY d.position");
    st.Bind(1, formId).Bind(2, ctx.HostId);
    TReplyRows rows;
    while (st.Step()) {
        TReplyRow row{{"formDataDefId", std::to_string(st.Int(0))}, {"formId", std::to_string(formId)}};
        for (std::size_t i = 0; i < columns.size(); ++i)
            row.emplace_back(columns[i].Name, ReadColumn(st, static_cast<int>(i + 1), columns[i].Kind));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Sorts widget forms by folded name, then id. Each row carries formName first and formId second,
// the positions SearchGetForms reads.
TReplyRows GetFilterForms(TProcContext& ctx)
{
    struct TEntry
    {
        std::string Key, Name;
        std::int64_t Id;
    };
    std::vector<TEntry> forms;
    TStatement st =
        ctx.Db.Prepare("SELECT id, formName FROM forms WHERE host_id = ?1 AND page_thread_id IS NULL");
    st.Bind(1, ctx.HostId);
    while (st.Step())
        forms.push_back({FoldCase(st.Bytes(1)), st.Bytes(1), st.Int(0)});
    std::sort(forms.begin(), forms.end(),
              [](const TEntry& a, const TEntry& b) { return a.Key != b.Key ? a.Key < b.Key : a.Id < b.Id; });
    TReplyRows rows;
    for (const TEntry& f : forms)
        rows.push_back({{"formName", f.Name}, {"formId", std::to_string(f.Id)}});
    return rows;
}

// The forms a search may use: widget forms by their name, then page forms by
// their page's menu title (the live version's, else the draft's).
TReplyRows SearchGetForms(TProcContext& ctx)
{
    TReplyRows rows;
    // widget[1] is formId and widget[0] is formName, as GetFilterForms builds them.
    for (const TReplyRow& widget : GetFilterForms(ctx)) // name, then id
        rows.push_back({{"formId", widget[1].second}, {"formDesc", widget[0].second}});
    struct TEntry
    {
        std::string Key, Title;
        std::int64_t Id;
    };
    std::vector<TEntry> pages;
    // Page forms are titled by the page's shown version. Both form and thread must be this
    // website's, and threads with no version drop out of the join.
    TStatement st = ctx.Db.Prepare(R"sql(
SELECT f.id, v.menu_title FROM forms f
JOIN page_threads t ON t.id = f.page_thread_id
JOIN page_versions v ON v.id = COALESCE(t.published_id, t.pending_id)
WHERE f.host_id = ?1 AND t.host_id = ?1
)sql");
    st.Bind(1, ctx.HostId);
    while (st.Step())
        pages.push_back({FoldCase(st.Bytes(1)), st.Bytes(1), st.Int(0)});
    // Sorts like the widget forms, by folded title then id, and lists these after all of them.
    std::sort(pages.begin(), pages.end(),
              [](const TEntry& a, const TEntry& b) { return a.Key != b.Key ? a.Key < b.Key : a.Id < b.Id; });
    for (const TEntry& p : pages)
        rows.push_back({{"formId", std::to_string(p.Id)}, {"formDesc", p.Title}});
    return rows;
}

// Only widget forms are found by name. The deletion renews token record 0, as for every widget
// form.
TReplyRows DeleteFilterForm(TProcContext& ctx)
{
    const std::string name = ctx.Str("filterFormName");
    const std::int64_t formId = FindWidgetForm(ctx.Db, ctx.HostId, name);
    if (!formId)
        throw EServiceError("There is no widget form named " + QuoteForError(TrimBlanks(name)));
    ctx.Db.Prepare("DELETE FROM forms WHERE id = ?1").Bind(1, formId).Run();
    RenewLock(ctx.Db, ctx.HostId, kFormLockArea, 0);
    return {{{"result", "OK"}}};
}

} // namespace

// Registers the six form builder procedures and the search forms list.
void RegisterFormProcs(TProcRegistry& procs, const TSiteFiles&)
{
    using P = TParamType;
    procs.Add({"formBuilderGetForm2",
               {{"pageThreadId", P::Int}, {"filterFormName", P::Str}},
               /*NeedsWebsite=*/true,
               GetForm2});
    procs.Add({"formBuilderGetDataDefs", {{"formId", P::Int}}, true, GetDataDefs});
    procs.Add({"formBuilderSaveForm", {{"dsForm", P::DataSet}}, true, SaveForm});
    procs.Add({"formBuilderSaveDataDefs",
               {{"formId", P::Int}, {"pageThreadId", P::Int}, {"dsDataDefs", P::DataSet}},
               true,
               SaveDataDefs});
    procs.Add({"formBuilderGetFilterForms", {}, true, GetFilterForms});
    procs.Add({"formBuilderDeleteFilterForm", {{"filterFormName", P::Str}}, true, DeleteFilterForm});
    // Read by the search set-ups of the articles and products modules.
    procs.Add({"piShopSearchGetForms", {}, true, SearchGetForms});
}
