// The demo forms of the garden website: a designed form on "Contact Us" and
// two widget forms, with the plugin hooks their include-file choosers list.

#include "FormsModule.h"
#include "TDatabase.h"
#include "TDemoSite.h"
#include "modules/shared/TFormTables.h"

#include <map>
#include <string>
#include <vector>

namespace {

using TValues = std::map<std::string, std::string>;

// One row of form_data_defs as the demo writes it. Type goes into controlTypeId unchanged. Rows,
// Cols, Size and MaxLen are 0 where a control does not use them. Options holds the choices of a
// select, one per CRLF-separated line.
struct TDemoVar
{
    const char* Name;
    const char* Label;
    int Type;
    bool Required;
    const char* Prompt;
    const char* Class;
    int Rows, Cols, Size, MaxLen;
    const char* Options;
    const char* SelectPrompt;
};

// Inserts one form and its variables, then returns the new form id. The form INSERT is built from
// FormColumns, so it always writes every column that list holds. ?1 and ?2 are host and page
// thread, and column i takes ?(i+3). With the 25 columns listed, the marks run from ?3 to ?27. A
// column missing from values is written as empty text or 0, not as the table's default. So a form
// that should send email must give sendEmail as "1". Keys that are not column names are ignored.
std::int64_t AddForm(TDatabase& db, std::int32_t hostId, std::int64_t pageThreadId, const TValues& values,
                     const std::vector<TDemoVar>& vars)
{
    std::string names, marks;
    const auto& columns = FormColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += std::string(", ") + columns[i].Name;
        marks += ", ?" + std::to_string(i + 3);
    }
    TStatement form =
        db.Prepare("INSERT INTO forms (host_id, page_thread_id" + names + ") VALUES (?1, ?2" + marks + ")");
    form.Bind(1, hostId);
    // A page thread of 0 leaves ?2 unbound, so it stores NULL, which marks a widget form in the
    // schema.
    if (pageThreadId > 0)
        form.Bind(2, pageThreadId);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto it = values.find(columns[i].Name);
        // Bool columns take this branch too, since only Text is told apart. std::stoll throws if a
        // value here is not a number.
        if (columns[i].Kind == TColumnKind::Text)
            form.BindBytes(static_cast<int>(i + 3), it == values.end() ? "" : it->second);
        else
            form.Bind(static_cast<int>(i + 3), it == values.end() ? 0 : std::stoll(it->second));
    }
    form.Run();
    // Read right after the form insert, before the variable inserts would move the last insert id.
    const std::int64_t formId = db.LastInsertId();

    TStatement def = db.Prepare(R"sql(
INSERT INTO form_data_defs (form_id, position, varName, varLabel, varIsRequired, varIsRequiredPrompt,
    pleaseSelectPrompt, controlTypeId, controlRows, controlCols, controlSize, controlMaxLen, controlOptions,
    controlClass)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)
)sql");
    // Positions start at 1 and follow the vector's order. In the contact form that makes captcha
    // 1, email 2, enquiry 3, name 4 and phone 5.
    int position = 0;
    // One prepared statement serves every variable; Reset clears the previous run before the new
    // binds.
    for (const TDemoVar& v : vars)
        def.Reset()
            .Bind(1, formId)
            .Bind(2, ++position)
            .BindBytes(3, v.Name)
            .BindBytes(4, v.Label)
            .Bind(5, v.Required ? 1 : 0)
            .BindBytes(6, v.Prompt)
            .BindBytes(7, v.SelectPrompt)
            .Bind(8, v.Type)
            .Bind(9, v.Rows)
            .Bind(10, v.Cols)
            .Bind(11, v.Size)
            .Bind(12, v.MaxLen)
            .BindBytes(13, v.Options)
            .BindBytes(14, v.Class)
            .Run();
    return formId;
}

// The same text serves as the captcha's label and as the prompt shown when it is left empty.
const char* const kCaptchaLabel = "Please enter this anti-spam code. (Not case-sensitive)";

void AddContactForm(TDatabase& db, std::int32_t hostId)
{
    const std::int64_t threadId = TDemoSite::PageThread(db, hostId, "contact");
    // Without a "contact" page on the website, no designed form is seeded.
    if (!threadId)
        return;
    // formName is left empty here, because this form is reached through its page, not by name.
    const TValues values = {
        {"formTemplate",
         "<table class=\"form\">\r\n"
         "<tr><td>{$name.label}</td><td>{$name.control}</td></tr>\r\n"
         "<tr><td>{$email.label}</td><td>{$email.control}</td></tr>\r\n"
         "<tr><td>{$phone.label}</td><td>{$phone.control}</td></tr>\r\n"
         "<tr><td>{$enquiry.label}</td><td>{$enquiry.control}</td></tr>\r\n"
         "<tr><td>{$captcha.label}</td><td>{$captcha_image; name=captcha_img; css_class=captcha_img}<br>"
         "{$captcha.control}</td></tr>\r\n"
         "<tr><td></td><td>{$submit; name=submit; css_class=submit; caption=Send}</td></tr>\r\n"
         "</table>"},
        {"vendEmailTemplate", "Enquiry from {$name.value} ({$email.value})\r\nPhone: {$phone.value}\r\n\r\n"
                              "{$enquiry.value}\r\n\r\nSent {datetime()}"},
        {"rspEmailTemplate", "Dear {$name.value},\r\n\r\nThank you for your enquiry. We answer within two "
                             "working days.\r\n\r\nDemo Garden Centre"},
        {"rspPageTemplate",
         "<h2>Thank you, {$name.value}</h2>\r\n<p>We have your enquiry and will be in touch "
         "soon.</p>"},
        {"vendEmailHeader", "Website enquiry"},
        {"vendEmailToName", "Demo Garden Centre"},
        {"vendEmailToAddr", "enquiries@demo-garden.example"},
        {"vendEmailFromNameField", "name"},
        {"vendEmailFromAddrField", "email"},
        {"rspEmailHeader", "Thank you for contacting Demo Garden Centre"},
        {"bounceEmailToAddr", "postmaster@demo-garden.example"},
        {"sendEmail", "1"},
        {"sendRspEmail", "1"},
        {"useRspPage", "1"},
        {"onValidateIncFile", "check_enquiry.php"},
    };
    AddForm(db, hostId, threadId, values,
            {{"captcha", kCaptchaLabel, 7, true, kCaptchaLabel, "textbox", 0, 0, 0, 0, "", ""},
             {"email", "Email", 6, true, "Please enter your Email Address", "textbox", 0, 0, 40, 255, "", ""},
             {"enquiry", "Your Enquiry", 2, true, "Please tell us what you would like to know", "textarea", 5,
              55, 0, 0, "", ""},
             {"name", "Name", 1, true, "Please enter your Name", "textbox", 0, 0, 40, 255, "", ""},
             {"phone", "Phone", 1, false, "", "textbox", 0, 0, 20, 30, "", ""}});
}

void AddWidgetForms(TDatabase& db, std::int32_t hostId)
{
    // Widget forms pass page thread 0, so page_thread_id is NULL. In SQLite, NULLs do not clash
    // under UNIQUE (host_id, page_thread_id), so one website can hold several widget forms.
    AddForm(
        db, hostId, 0,
        {{"formName", "Newsletter Signup"},
         {"formTemplate", "<p>{$name.label} {$name.control}</p>\r\n<p>{$email.label} {$email.control}</p>\r\n"
                          "<p>{$submit; name=submit; css_class=submit; caption=Sign Up}</p>"},
         {"vendEmailTemplate", "Please add {$name.value} <{$email.value}> to the newsletter."},
         {"vendEmailHeader", "Newsletter sign-up"},
         {"vendEmailToName", "Newsletter"},
         {"vendEmailToAddr", "newsletter@demo-garden.example"},
         {"vendEmailFromNameField", "name"},
         {"vendEmailFromAddrField", "email"},
         {"onLoadIncFile", "newsletter_signup.php"},
         {"sendEmail", "1"}},
        {{"email", "Email", 6, true, "Please enter your Email Address", "textbox", 0, 0, 40, 255, "", ""},
         {"name", "Name", 1, false, "", "textbox", 0, 0, 40, 255, "", ""}});
    // sendEmail is given as "0" on purpose, since any omission would also store 0. This form
    // submits to actionUrl and runs plant_finder.php on save rather than emailing anyone.
    AddForm(db, hostId, 0,
            {{"formName", "Plant Finder"},
             {"formTemplate",
              "<p>{$colour.label} {$colour.control}</p>\r\n<p>{$height.label} {$height.control}</p>"
              "\r\n<p>{$organic.control} {$organic.label}</p>\r\n"
              "<p>{$submit; name=submit; css_class=submit; caption=Find Plants}</p>"},
             {"onSaveIncFile", "plant_finder.php"},
             {"actionUrl", "/plants/"},
             {"sendEmail", "0"}},
            {{"colour", "Flower Colour", 4, false, "", "select", 0, 0, 1, 0,
              "White\r\nPink\r\nRed\r\nPurple\r\nBlue\r\nYellow", "Any colour"},
             {"height", "Height", 4, false, "", "select", 0, 0, 1, 0,
              "Under 30 cm\r\n30 to 90 cm\r\nOver 90 cm", "Any height"},
             {"organic", "Organically grown only", 3, false, "", "checkbox", 0, 0, 0, 0, "", ""}});
}

void AddHooks(TDatabase& db, std::int32_t hostId)
{
    // Each pair is a file name, stored in dat1, and a one-letter code, stored in dat2.
    const char* const hooks[][2] = {{"check_enquiry.php", "V"},
                                    {"send_enquiry.php", "A"},
                                    {"plant_finder.php", "A"},
                                    {"close_enquiry.php", "C"}};
    TStatement st =
        db.Prepare("INSERT INTO site_config (host_id, dat_desc, dat1, dat2) VALUES (?1, ?2, ?3, ?4)");
    // Every hook becomes its own site_config row tagged "pluginhooks". Running this twice would
    // add the rows again.
    for (const auto& h : hooks)
        st.Reset().Bind(1, hostId).BindBytes(2, "pluginhooks").BindBytes(3, h[0]).BindBytes(4, h[1]).Run();
}

} // namespace

// Seeds the garden website's forms only if that website exists. The steps run in a fixed order:
// the contact form, then the widget forms, then the hooks.
void SeedFormsDemo(TDatabase& db, const TSiteFiles&, const TServerOptions&)
{
    const std::int32_t garden = TDemoSite::GardenWebsiteId;
    TStatement exists = db.Prepare("SELECT 1 FROM websites WHERE id = ?1");
    exists.Bind(1, garden);
    // No row means the garden website was not seeded, so there is nothing to attach forms to.
    if (!exists.Step())
        return;
    AddContactForm(db, garden);
    AddWidgetForms(db, garden);
    AddHooks(db, garden);
}
