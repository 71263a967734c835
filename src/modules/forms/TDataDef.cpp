/*
 * Implements the field definition of a form's data and the table of control types. SetControlType
 * clears every control setting and then applies the defaults of the new type. Param and SetParam
 * map the editor's two generic parameters onto the field that the current type uses, through Slot.
 * ControlTypes is a static table of captions and flags, and ControlTypeInfo looks an entry up by
 * id.
 */
#include "TDataDef.h"

bool TDataDef::operator==(const TDataDef& o) const
{
    // Only the fields named here take part, so a field left out is ignored when two definitions
    // are compared.
    return FormDataDefId == o.FormDataDefId && VarName == o.VarName && VarLabel == o.VarLabel &&
           VarIsRequired == o.VarIsRequired && VarIsRequiredPrompt == o.VarIsRequiredPrompt &&
           PleaseSelectPrompt == o.PleaseSelectPrompt && DefaultValue == o.DefaultValue &&
           ControlTypeId == o.ControlTypeId && ControlClass == o.ControlClass &&
           ControlRows == o.ControlRows && ControlCols == o.ControlCols && ControlMaxLen == o.ControlMaxLen &&
           ControlSize == o.ControlSize && ControlOptions == o.ControlOptions;
}

TDataDef TDataDef::New()
{
    TDataDef d;
    // Gives the same control values as SetControlType(TControlType::TextBox), without clearing the
    // other fields first.
    d.ControlTypeId = TControlType::TextBox;
    d.ControlClass = QStringLiteral("textbox");
    d.ControlSize = 40;
    d.ControlMaxLen = 255;
    return d;
}

void TDataDef::SetControlType(int typeId)
{
    // Clears everything first so nothing carries over from the previous type; switching from Text
    // Area to Check Box leaves rows and columns at 0. FormDataDefId, VarName and VarLabel are left
    // as they were.
    ControlClass.clear();
    VarIsRequired = false;
    VarIsRequiredPrompt.clear();
    DefaultValue.clear();
    PleaseSelectPrompt.clear();
    ControlOptions.clear();
    ControlRows = ControlCols = ControlSize = ControlMaxLen = 0;
    ControlTypeId = typeId;
    const QString pleaseSelect = QStringLiteral("Please select");
    switch (typeId) {
    case TControlType::CaptchaBox:
        ControlClass = QStringLiteral("textbox");
        VarIsRequired = true;
        break;
    case TControlType::CheckBox:
        ControlClass = QStringLiteral("checkbox");
        break;
    case TControlType::DateEntry:
        ControlClass = QStringLiteral("date-entry");
        break;
    case TControlType::EmailAddressBox:
        ControlClass = QStringLiteral("textbox");
        ControlSize = 40;
        ControlMaxLen = 255;
        VarIsRequired = true;
        break;
    case TControlType::PasswordBox:
        ControlClass = QStringLiteral("textbox");
        ControlSize = 20;
        ControlMaxLen = 20;
        break;
    case TControlType::Select:
        ControlClass = QStringLiteral("select");
        ControlSize = 1;
        PleaseSelectPrompt = pleaseSelect;
        break;
    case TControlType::SelectCountry:
        ControlClass = QStringLiteral("select");
        DefaultValue = QStringLiteral("New Zealand");
        PleaseSelectPrompt = pleaseSelect;
        break;
    case TControlType::SelectCountryCode:
        ControlClass = QStringLiteral("select");
        DefaultValue = QStringLiteral("NZ");
        PleaseSelectPrompt = pleaseSelect;
        break;
    case TControlType::TextArea:
        ControlClass = QStringLiteral("textarea");
        ControlRows = 5;
        ControlCols = 55;
        break;
    case TControlType::TextBox:
        ControlClass = QStringLiteral("textbox");
        ControlSize = 40;
        ControlMaxLen = 255;
        break;
    default: // None: a hidden or computed variable
        break;
    }
}

namespace {

enum class TParamSlot { Nothing, Size, MaxLen, Rows, Cols };

// which 1 is the first parameter, and any other value counts as the second. For Text Area, 2 gives
// Cols; for Select, only parameter 1 has a slot.
TParamSlot Slot(int typeId, int which)
{
    switch (typeId) {
    case TControlType::TextBox:
    case TControlType::EmailAddressBox:
    case TControlType::PasswordBox:
        return which == 1 ? TParamSlot::Size : TParamSlot::MaxLen;
    case TControlType::TextArea:
        return which == 1 ? TParamSlot::Rows : TParamSlot::Cols;
    case TControlType::Select:
        return which == 1 ? TParamSlot::Size : TParamSlot::Nothing;
    default:
        return TParamSlot::Nothing;
    }
}

} // namespace

// A type or parameter without a slot reads as 0; Check Box, for example, returns 0 for both.
int TDataDef::Param(int which) const
{
    switch (Slot(ControlTypeId, which)) {
    case TParamSlot::Size:
        return ControlSize;
    case TParamSlot::MaxLen:
        return ControlMaxLen;
    case TParamSlot::Rows:
        return ControlRows;
    case TParamSlot::Cols:
        return ControlCols;
    default:
        return 0;
    }
}

// Writes to a parameter without a slot are dropped, leaving every field unchanged.
void TDataDef::SetParam(int which, int value)
{
    switch (Slot(ControlTypeId, which)) {
    case TParamSlot::Size:
        ControlSize = value;
        break;
    case TParamSlot::MaxLen:
        ControlMaxLen = value;
        break;
    case TParamSlot::Rows:
        ControlRows = value;
        break;
    case TParamSlot::Cols:
        ControlCols = value;
        break;
    default:
        break;
    }
}

const QList<TControlTypeInfo>& ControlTypes()
{
    // Built once on the first call as a function-local static, and shared by every later call.
    static const QList<TControlTypeInfo> types = [] {
        const QString size = QStringLiteral("Size"), maxLen = QStringLiteral("Maximum Length");
        auto entry = [](int id, const char* caption, bool cls, bool reqEd, bool req, bool prompt, bool defEd,
                        bool dlg, QString p1, QString p2, bool options, bool selPrompt) {
            return TControlTypeInfo{
                id, QLatin1String(caption), cls, reqEd, req, prompt, defEd, dlg, p1, p2, options, selPrompt};
        };
        // Entries are ordered by caption, not by id, so lookups go through ControlTypeInfo's
        // search rather than by index.
        return QList<TControlTypeInfo>{
            entry(7, "Captcha Box", true, false, true, true, false, false, {}, {}, false, false),
            entry(3, "Check Box", true, true, true, true, true, false, {}, {}, false, false),
            entry(11, "Date Entry", true, true, true, true, true, false, {}, {}, false, false),
            entry(6, "Email Address Box", true, true, true, true, true, false, size, maxLen, false, false),
            entry(8, "None", false, false, false, false, true, false, {}, {}, false, false),
            entry(9, "Password Box", true, true, true, true, true, false, size, maxLen, false, false),
            entry(4, "Select", true, true, true, true, true, false, size, {}, true, true),
            entry(5, "Select Country", true, true, true, true, true, false, {}, {}, false, true),
            entry(10, "Select Country Code", true, true, true, true, true, false, {}, {}, false, true),
            entry(2, "Text Area", true, true, true, true, false, true, QStringLiteral("Rows"),
                  QStringLiteral("Columns"), false, false),
            entry(1, "Text Box", true, true, true, true, true, false, size, maxLen, false, false),
        };
    }();
    return types;
}

const TControlTypeInfo& ControlTypeInfo(int typeId)
{
    const auto& types = ControlTypes();
    for (const TControlTypeInfo& t : types)
        if (t.Id == typeId)
            return t;
    // An unknown id falls back to the last entry, "Text Box"; the table is never empty, so back()
    // always has an element.
    return types.back();
}
