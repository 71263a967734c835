// The form builder's procedures: loading and saving forms and their
// variables, widget-form names, deletion, change tokens and the demo forms.

#include "TServiceClient.h"
#include "TTestServer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using TRow = std::map<std::string, std::string>;

// Each test gets a fresh fixture, so each test gets its own TTestServer and no test sees changes
// made by another. Client is declared after Server, so it is built with that server's port.
class FormProcs : public ::testing::Test
{
protected:
    TTestServer Server;
    TServiceClient Client{Server.Port()};

    // Scans getSiteTree for the row whose pageUrl1 matches and whose pageUrl2 is empty. If nothing
    // matches, it records a non-fatal failure and returns 0, which the caller then uses as a
    // thread id.
    int ThreadOf(const std::string& url1)
    {
        for (const TRow& r : Client.Call("getSiteTree", {}).Rows)
            if (r.at("pageUrl1") == url1 && r.at("pageUrl2").empty())
                return std::stoi(r.at("pageThreadId"));
        ADD_FAILURE() << "no page " << url1;
        return 0;
    }
    // Reads the change token for area 12 and one record. Widget forms use record 0 and page forms
    // use their page's thread id. Tests compare the token before and after a call to tell whether
    // that call renewed it.
    std::string LockUid(int record)
    {
        return Client.Value("readLock", {IntParam("areaId", 12), IntParam("recordId", record)}, "lockUid");
    }
    // Builds a full dsForm row. formId 0 asks for a new form, and pageThreadId 0 makes a widget
    // form named by name. changes overrides only columns the row already has, because the loop
    // visits the row's own keys; a key missing from the row is ignored.
    static TWireRow FormRow(int formId, int pageThreadId, const std::string& name,
                            const std::map<std::string, std::string>& changes = {})
    {
        TWireRow row = {{"formId", std::to_string(formId)},
                        {"pageThreadId", std::to_string(pageThreadId)},
                        {"formTemplate", "<p>{$a.control}</p>"},
                        {"vendEmailTemplate", "v"},
                        {"rspEmailTemplate", "r"},
                        {"rspPageTemplate", "p"},
                        {"vendEmailHeader", "Subject"},
                        {"vendEmailToName", "To"},
                        {"vendEmailToAddr", "to@x.example"},
                        {"vendEmailCopyToName", ""},
                        {"vendEmailCopyToAddr", ""},
                        {"vendEmailFromNameField", "a"},
                        {"vendEmailFromAddrField", "b"},
                        {"rspEmailHeader", ""},
                        {"rptEmailToName", ""},
                        {"rptEmailToAddr", ""},
                        {"bounceEmailToAddr", ""},
                        {"formName", name},
                        {"sendRspEmail", "0"},
                        {"useRspPage", "1"},
                        {"returnPageUrl", ""},
                        {"onLoadIncFile", ""},
                        {"onValidateIncFile", ""},
                        {"onSaveIncFile", ""},
                        {"onCloseIncFile", ""},
                        {"sendEmail", "1"},
                        {"actionUrl", ""}};
        // value is a reference, so overriding in place keeps every other default as written above.
        for (auto& [key, value] : row)
            if (changes.count(key))
                value = changes.at(key);
        return row;
    }
    TReply SaveForm(const TWireRow& row)
    {
        return Client.Call("formBuilderSaveForm", {DataSetParam("dsForm", {row})});
    }
    // Builds one variable row. defId 0 asks the server for a new id, while a stored id keeps that
    // variable. defaultValue carries CR LF and a non-ASCII byte, so the round trip checks raw
    // bytes. controlTypeId defaults to 1.
    static TWireRow DefRow(int formId, const std::string& name, int type = 1, int defId = 0)
    {
        return {{"formDataDefId", std::to_string(defId)},
                {"formId", std::to_string(formId)},
                {"varName", name},
                {"varLabel", "Label of " + name},
                {"varIsRequired", "1"},
                {"varIsRequiredPrompt", "Please"},
                {"pleaseSelectPrompt", ""},
                {"varCustValidateCode", ""},
                {"controlTypeId", std::to_string(type)},
                {"controlRows", "0"},
                {"controlCols", "0"},
                {"controlSize", "40"},
                {"controlMaxLen", "255"},
                {"controlOptions", "a\r\nb"},
                {"controlClass", "textbox"},
                {"defaultValue", "line 1\r\nline 2 = \xe9"}};
    }
    // Sends a form's whole variable list in one call; the tests below show it replaces the stored
    // list.
    TReply SaveDefs(int formId, int pageThreadId, const std::vector<TWireRow>& rows)
    {
        return Client.Call("formBuilderSaveDataDefs",
                           {IntParam("formId", formId), IntParam("pageThreadId", pageThreadId),
                            DataSetParam("dsDataDefs", rows)});
    }
    std::vector<TRow> Defs(int formId)
    {
        return Client.Call("formBuilderGetDataDefs", {IntParam("formId", formId)}).Rows;
    }
    // A nonzero pageThreadId selects that page's form. With 0, filterFormName picks a widget form,
    // matched after trimming and regardless of case, as " plant finder " shows further down.
    std::vector<TRow> Load(int pageThreadId, const std::string& name)
    {
        return Client
            .Call("formBuilderGetForm2",
                  {IntParam("pageThreadId", pageThreadId), StrParam("filterFormName", name)})
            .Rows;
    }
    // Maps each widget form's name, as stored, to its id, so lookups must use the exact stored
    // case.
    std::map<std::string, int> WidgetForms()
    {
        std::map<std::string, int> forms;
        for (const TRow& r : Client.Call("formBuilderGetFilterForms", {}).Rows)
            forms[r.at("formName")] = std::stoi(r.at("formId"));
        return forms;
    }
};

TEST_F(FormProcs, TheDemoHasAContactFormTwoWidgetFormsAndTheirHooks)
{
    const std::vector<TRow> contact = Load(ThreadOf("contact"), "");
    ASSERT_EQ(contact.size(), 1u);
    EXPECT_NE(contact[0].at("formTemplate").find("{$submit; name=submit"), std::string::npos);
    EXPECT_EQ(contact[0].at("vendEmailFromAddrField"), "email");
    std::string names;
    for (const TRow& d : Defs(std::stoi(contact[0].at("formId"))))
        names += d.at("varName") + " ";
    EXPECT_EQ(names, "captcha email enquiry name phone ");

    const auto widgets = WidgetForms();
    ASSERT_EQ(widgets.size(), 2u);
    ASSERT_TRUE(widgets.count("Newsletter Signup") && widgets.count("Plant Finder"));
    names.clear();
    for (const TRow& d : Defs(widgets.at("Plant Finder")))
        names += d.at("varName") + " ";
    EXPECT_EQ(names, "colour height organic ");
    // A padded, lower-case name with page 0 still finds the widget form.
    EXPECT_EQ(Load(0, " plant finder ").at(0).at("formId"), std::to_string(widgets.at("Plant Finder")));

    std::string kinds;
    // Joins dat2 of every pluginhooks row and then only checks that each of the four kinds occurs
    // somewhere; neither count nor order is checked.
    for (const TRow& r : Client.Call("getSiteConfig", {}).Rows)
        if (r.at("dat_desc") == "pluginhooks")
            kinds += r.at("dat2");
    for (const char* kind : {"L", "V", "A", "C"})
        EXPECT_NE(kinds.find(kind), std::string::npos) << kind;
}

TEST_F(FormProcs, SearchesChooseFromWidgetFormsByNameThenPageFormsByMenuTitle)
{
    std::vector<std::string> listed;
    for (const TRow& r : Client.Call("piShopSearchGetForms", {}).Rows)
        listed.push_back(r.at("formDesc") + "=" + r.at("formId"));
    const auto widgets = WidgetForms();
    const std::string contactId = Load(ThreadOf("contact"), "").at(0).at("formId");
    // Widget forms come first, ordered by name, and the page form comes last under its menu title,
    // "Contact Us".
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "Newsletter Signup=" + std::to_string(widgets.at("Newsletter Signup")),
                          "Plant Finder=" + std::to_string(widgets.at("Plant Finder")), "Contact Us=" + contactId}));
}

TEST_F(FormProcs, EveryFieldOfAFormAndItsVariablesComesBackAsSaved)
{
    // The name is padded and holds a non-ASCII byte. rspPageTemplate carries CR LF, a control byte
    // and 0xff, to check that every byte comes back unchanged.
    const TWireRow row =
        FormRow(0, 0, "  Enquiry \xe9  ", {{"rspPageTemplate", std::string("all\r\nbytes \x01\xff")}});
    const TReply saved = SaveForm(row);
    ASSERT_EQ(saved.Rows.size(), 1u) << saved.Body;
    EXPECT_EQ(saved.Rows[0].at("result"), "OK");
    const int id = std::stoi(saved.Rows[0].at("id"));
    EXPECT_GT(id, 0);
    // A name in different case and without the padding still finds the saved form.
    const std::vector<TRow> loaded = Load(0, "enquiry \xc9");
    ASSERT_EQ(loaded.size(), 1u);
    for (const auto& [key, value] : row) {
        // formId comes back as the assigned id and formName comes back trimmed; every other column
        // must match what was sent.
        const std::string expected = key == "formId"     ? std::to_string(id)
                                     : key == "formName" ? "Enquiry \xe9"
                                                         : value;
        EXPECT_EQ(loaded[0].at(key), expected) << key;
    }

    // "b" is sent before "a" with different control types, so the result shows the list order is
    // kept rather than sorted by name.
    const std::vector<TWireRow> defs = {DefRow(id, "b", 6), DefRow(id, "a", 4)};
    ASSERT_TRUE(SaveDefs(id, 0, defs).IsXml());
    const std::vector<TRow> back = Defs(id);
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < defs.size(); ++i)
        for (const auto& [key, value] : defs[i])
            if (key != "formDataDefId" && key != "varCustValidateCode")
                EXPECT_EQ(back[i].at(key), value) << key; // list order kept
    // The whole list replaces the stored one; a variable keeps its id.
    const int idOfA = std::stoi(back[1].at("formDataDefId"));
    ASSERT_TRUE(SaveDefs(id, 0, {DefRow(id, "a", 4, idOfA)}).IsXml());
    ASSERT_EQ(Defs(id).size(), 1u);
    EXPECT_EQ(Defs(id)[0].at("formDataDefId"), std::to_string(idOfA));
    // A new variable after one that keeps its id gets an id of its own.
    const TReply mixed = SaveDefs(id, 0, {DefRow(id, "a", 4, idOfA), DefRow(id, "c"), DefRow(id, "d")});
    ASSERT_TRUE(mixed.IsXml()) << mixed.Body;
    const std::vector<TRow> three = Defs(id);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].at("formDataDefId"), std::to_string(idOfA));
    // The two new variables must not share one freshly made id.
    EXPECT_NE(three[1].at("formDataDefId"), three[2].at("formDataDefId"));
}

TEST_F(FormProcs, WidgetNamesAreUniqueTrimmedAndRegardlessOfCase)
{
    // Token for widget forms (record 0), used to prove that refused saves leave it alone.
    const std::string before = LockUid(0);
    // Equals "Newsletter Signup" only after trimming and case folding. It is refused with id 0 and
    // nothing is stored.
    const TReply dup = SaveForm(FormRow(0, 0, "  NEWSLETTER signup "));
    ASSERT_EQ(dup.Rows.size(), 1u) << dup.Body;
    EXPECT_NE(dup.Rows[0].at("result"), "OK");
    EXPECT_EQ(dup.Rows[0].at("id"), "0");
    EXPECT_EQ(WidgetForms().size(), 2u) << "a refused form was stored";

    // Renaming a form onto another's name is refused too, its id unchanged.
    const int plantFinder = WidgetForms().at("Plant Finder");
    const TReply rename = SaveForm(FormRow(plantFinder, 0, "Newsletter Signup"));
    EXPECT_NE(rename.Rows.at(0).at("result"), "OK");
    EXPECT_EQ(rename.Rows.at(0).at("id"), std::to_string(plantFinder));
    EXPECT_EQ(Load(0, "Plant Finder").at(0).at("vendEmailToAddr"), "");
    EXPECT_EQ(LockUid(0), before) << "a refused save renewed the token";

    // Its own name in another case is no duplicate.
    const TReply own = SaveForm(FormRow(plantFinder, 0, "PLANT FINDER"));
    EXPECT_EQ(own.Rows.at(0).at("result"), "OK");
    // Only the accepted save renews the widget token.
    EXPECT_NE(LockUid(0), before);
}

TEST_F(FormProcs, APageHasOneFormAndADeletedFormIsStoredAnew)
{
    const int contact = ThreadOf("contact");
    const std::string existing = Load(contact, "").at(0).at("formId");
    const std::string before = LockUid(contact);
    // formId 0 for a page that already has a form updates that form instead of adding one. The
    // existing id comes back and the new columns are applied.
    const TReply saved = SaveForm(FormRow(0, contact, ""));
    EXPECT_EQ(saved.Rows.at(0).at("id"), existing) << "a second form for the page";
    EXPECT_EQ(Load(contact, "").at(0).at("vendEmailToAddr"), "to@x.example");
    EXPECT_NE(LockUid(contact), before);

    // A page without a form gets a new one.
    const int about = ThreadOf("about");
    const TReply fresh = SaveForm(FormRow(0, about, ""));
    // The about page had no form, so it gets a new id of its own.
    EXPECT_NE(fresh.Rows.at(0).at("id"), existing);
    EXPECT_EQ(Load(about, "").size(), 1u);

    const int newsletter = WidgetForms().at("Newsletter Signup");
    const std::string token = LockUid(0);
    // Deletion matches the name regardless of case. It removes the form and its variables and
    // renews the widget token.
    ASSERT_TRUE(Client.Call("formBuilderDeleteFilterForm", {StrParam("filterFormName", "newsletter signup")})
                    .IsXml());
    EXPECT_NE(LockUid(0), token);
    EXPECT_TRUE(Load(0, "Newsletter Signup").empty());
    EXPECT_TRUE(Defs(newsletter).empty());
    // Saving with the deleted form's id still creates a new form, with a larger id.
    const TReply again = SaveForm(FormRow(newsletter, 0, "Newsletter Signup"));
    EXPECT_EQ(again.Rows.at(0).at("result"), "OK");
    EXPECT_GT(std::stoi(again.Rows.at(0).at("id")), newsletter) << "the deleted form's id came back";
}

TEST_F(FormProcs, ARefusedVariableListLeavesTheStoredOne)
{
    const int plantFinder = WidgetForms().at("Plant Finder");
    const std::string token = LockUid(0);
    // Each list is refused as a whole, so even its valid rows are not stored.
    const std::vector<std::vector<TWireRow>> refused = {
        {DefRow(plantFinder, "a"), DefRow(plantFinder, "A")}, // same name in another case
        {DefRow(plantFinder, "a", 12)},                       // no such control type
        {DefRow(plantFinder, "")},                            // no name
        {DefRow(plantFinder + 1000, "a")},                    // another form's row
    };
    for (const auto& rows : refused) {
        const TReply reply = SaveDefs(plantFinder, 0, rows);
        EXPECT_FALSE(reply.IsXml());
        // A refusal is a plain, single-line body rather than XML.
        EXPECT_EQ(reply.Body.find('\n'), std::string::npos) << reply.Body;
    }
    // Plant Finder still holds its three variables and the token is unchanged, so no refused list
    // touched stored data.
    EXPECT_EQ(Defs(plantFinder).size(), 3u);
    EXPECT_EQ(LockUid(0), token);
}

TEST_F(FormProcs, BadCallsAreRefusedWithOneLine)
{
    const int contact = ThreadOf("contact");
    struct TCase
    {
        const char* What;
        TReply Reply;
    };
    // All calls run while the array is built, in the order listed, before any check. Later cases
    // therefore run after earlier refusals.
    const TCase cases[] = {
        {"negative page",
         Client.Call("formBuilderGetForm2", {IntParam("pageThreadId", -1), StrParam("filterFormName", "")})},
        {"two rows", Client.Call("formBuilderSaveForm",
                                 {DataSetParam("dsForm", {FormRow(0, 0, "x"), FormRow(0, 0, "y")})})},
        {"boolean", SaveForm(FormRow(0, 0, "x", {{"sendEmail", "yes"}}))},
        {"number", SaveForm(FormRow(0, 0, "x", {{"formId", "1.5"}}))},
        {"unknown page", SaveForm(FormRow(0, 99999, ""))},
        {"widget without name", SaveForm(FormRow(0, 0, "   "))},
        {"page form saved as widget",
         SaveForm(FormRow(std::stoi(Load(contact, "").at(0).at("formId")), 0, "Sneaky"))},
        {"unknown form", SaveDefs(99999, 0, {})},
        {"another page", SaveDefs(std::stoi(Load(contact, "").at(0).at("formId")), 0, {})},
        {"unknown widget",
         Client.Call("formBuilderDeleteFilterForm", {StrParam("filterFormName", "Nothing")})},
    };
    for (const TCase& c : cases) {
        EXPECT_FALSE(c.Reply.IsXml()) << c.What << ": " << c.Reply.Body;
        EXPECT_FALSE(c.Reply.Body.empty()) << c.What;
        EXPECT_EQ(c.Reply.Body.find('\n'), std::string::npos) << c.What;
    }
    // None of the refused calls added a widget form.
    EXPECT_EQ(WidgetForms().size(), 2u);
}

} // namespace
