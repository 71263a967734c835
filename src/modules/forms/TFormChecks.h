#pragma once
// The rules a form must meet before it is saved, tested in a fixed order;
// the first that fails names its message and the control the user must
// mend.

#include "TMessageText.h"

#include <QString>

#include <functional>
#include <optional>

class TFormDocument;

// The control a failed rule points at.
enum class TCheckTarget {
    VarName,
    Required,
    RequiredPrompt,
    SelectPrompt,
    Param1,
    Param2,
    OnSaveIncFile,
    FormName,
    SendRspEmail,
    FromAddrField,
    FromNameField,
    VendEmailHeader,
    VendEmailToAddr,
    VendEmailCopyToAddr,
    RspEmailHeader,
    RspEmailDesign,
    RptEmailToAddr,
    BounceEmailToAddr,
};

struct TCheckFailure
{
    QString Message; // empty when the user chose to fix a question's subject
    TCheckTarget Target = TCheckTarget::VarName;
    int VarIndex = -1; // the variable to select, -1 for a form setting
};

class TFormChecks
{
public:
    // Asks the question of a form without a submit action; true to proceed.
    using TAsk = std::function<bool(const TBrMsgYn&)>;

    // The first failed rule, or none. widget: a widget form, which needs a
    // name.
    static std::optional<TCheckFailure> Run(const TFormDocument& form, bool widget, const TAsk& ask);

    // The question asked when the form would have no submit action.
    static TBrMsgYn NoSubmitActionQuestion();
};
