/*
 * Holds the form being edited, keeps its variables sorted by name, and maps template numbers 0 to
 * 3 onto the record's four template fields. AddNew and AddBasicEmailSetUp add variables and clear
 * Empty, while Reset restores a new, empty form.
 */
#include "TFormDocument.h"

#include <algorithm>
#include <numeric>

void TFormDocument::Reset()
{
    Record = TFormRecord();
    Defs.clear();
    Empty = true;
}

// Sorts a list of indices rather than the variables, so the new position of the variable at index
// can be found. Names are compared without letter case first, and ties are broken by plain QString
// order; for example "name", "email", "Name" sort to "email", "Name", "name". An index of -1 or
// out of range matches no entry, so -1 is returned.
int TFormDocument::Sort(int index)
{
    std::vector<int> order(static_cast<std::size_t>(Defs.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const int c = Defs[a].VarName.compare(Defs[b].VarName, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : Defs[a].VarName < Defs[b].VarName;
    });
    QList<TDataDef> sorted;
    sorted.reserve(Defs.size());
    int moved = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted.append(Defs[order[i]]);
        if (order[i] == index)
            moved = static_cast<int>(i);
    }
    Defs.swap(sorted);
    return moved;
}

// A linear search that returns the first match, so of two names that differ only in letter case,
// the one earlier in sorted order is found.
int TFormDocument::IndexOf(const QString& name) const
{
    for (int i = 0; i < Defs.size(); ++i)
        if (Defs[i].VarName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TFormDocument::AddNew()
{
    Defs.append(TDataDef::New());
    Empty = false;
    // The new variable is last before sorting, so its index is passed to Sort to learn where it
    // ends up.
    return Sort(static_cast<int>(Defs.size()) - 1);
}

// Any which other than 0, 1 or 2, including negative values, gives the response-page template;
// SetTemplate maps it the same way.
QString TFormDocument::Template(int which) const
{
    switch (which) {
    case 0:
        return Record.FormTemplate;
    case 1:
        return Record.VendEmailTemplate;
    case 2:
        return Record.RspEmailTemplate;
    default:
        return Record.RspPageTemplate;
    }
}

void TFormDocument::SetTemplate(int which, const QString& text)
{
    switch (which) {
    case 0:
        Record.FormTemplate = text;
        break;
    case 1:
        Record.VendEmailTemplate = text;
        break;
    case 2:
        Record.RspEmailTemplate = text;
        break;
    default:
        Record.RspPageTemplate = text;
        break;
    }
}

// Appends the three variables after any that already exist, then sorts them. The anti-spam text
// serves as both the label and the required prompt. The two from-fields are set to "name" and
// "email", the names given to the first two variables.
void TFormDocument::AddBasicEmailSetUp()
{
    const QString captcha = QStringLiteral("Please enter this anti-spam code. (Not case-sensitive)");
    const struct
    {
        QString Label, Name;
        int Type;
        QString Prompt;
    } vars[] = {
        {QStringLiteral("Name"), QStringLiteral("name"), TControlType::TextBox,
         QStringLiteral("Please enter your Name")},
        {QStringLiteral("Email"), QStringLiteral("email"), TControlType::EmailAddressBox,
         QStringLiteral("Please enter your Email Address")},
        {captcha, QStringLiteral("captcha"), TControlType::CaptchaBox, captcha},
    };
    for (const auto& v : vars) {
        TDataDef d = TDataDef::New();
        d.SetControlType(v.Type);
        d.VarLabel = v.Label;
        d.VarName = v.Name;
        d.VarIsRequired = true;
        d.VarIsRequiredPrompt = v.Prompt;
        Defs.append(d);
    }
    Sort();
    Empty = false;
    Record.VendEmailFromNameField = QStringLiteral("name");
    Record.VendEmailFromAddrField = QStringLiteral("email");
    Record.FormTemplate = QStringLiteral("Form Design is yet to be configured.");
    Record.VendEmailTemplate = QStringLiteral("Vendor E-Mail Design is yet to be configured.");
}
