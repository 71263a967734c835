#pragma once
// One variable of a form: the name of the submitted field and of its tokens,
// its label, its validation and the parameters of its control. What applies
// depends on the control type, and choosing a type sets that type's
// defaults.

#include <QList>
#include <QString>

namespace TControlType {
enum : int {
    TextBox = 1,
    TextArea = 2,
    CheckBox = 3,
    Select = 4,
    SelectCountry = 5,
    EmailAddressBox = 6,
    CaptchaBox = 7,
    None = 8,
    PasswordBox = 9,
    SelectCountryCode = 10,
    DateEntry = 11,
};
}

struct TDataDef
{
    int FormDataDefId = 0; // 0 for one made in the client
    QString VarName;
    QString VarLabel;
    bool VarIsRequired = false;
    QString VarIsRequiredPrompt;
    QString PleaseSelectPrompt;
    QString DefaultValue;
    int ControlTypeId = TControlType::TextBox;
    QString ControlClass;
    int ControlRows = 0;
    int ControlCols = 0;
    int ControlMaxLen = 0;
    int ControlSize = 0;
    QString ControlOptions; // one choice per line

    bool operator==(const TDataDef& o) const;

    // A variable as "Add" makes it: no name, a Text Box of size 40 and
    // length 255 with the class "textbox", not required.
    static TDataDef New();
    // Empties what depends on the type, then sets the type and its defaults.
    void SetControlType(int typeId);

    // The two parameter boxes: size and maximum length of a text, e-mail or
    // password box, rows and columns of a text area, the size of a select.
    // A type without that parameter reads 0 and ignores a write.
    int Param(int which) const;
    void SetParam(int which, int value);
};

// What the editor shows for a control type.
struct TControlTypeInfo
{
    int Id = 0;
    QString Caption;
    bool HasClass = false;
    bool RequiredEditable = false; // a captcha is always required: shown, not editable
    bool HasRequired = false;
    bool HasRequiredPrompt = false;
    bool DefaultEditable = false;
    bool DefaultInDialog = false; // a text area's multi-line default
    QString Param1Label;          // empty: no first parameter
    QString Param2Label;
    bool HasOptions = false;
    bool HasSelectPrompt = false;
};

// The eleven types in the order of the type chooser.
const QList<TControlTypeInfo>& ControlTypes();
// The type's entry; the Text Box's for an unknown id.
const TControlTypeInfo& ControlTypeInfo(int typeId);
