/*
 * Validates a form and reports the first problem as a TCheckFailure naming the control to focus
 * and, for a variable, its index. Run checks each variable in order, then the submit settings and
 * the widget name, and the e-mail settings only when Send Email is on. Each check returns at its
 * first failure, so the order of the tests is the order in which the user meets the problems. The
 * question about having no submit action goes through the caller's ask callback, and a No answer
 * fails with an empty message.
 */
#include "TFormChecks.h"

#include "TFormDocument.h"
#include "TTextUtils.h"

namespace {

using TResult = std::optional<TCheckFailure>;

// Two overloads, so both literal and built messages make a failure; an index of -1 means no
// variable.
TResult Fail(const char* message, TCheckTarget target, int index = -1)
{
    return TCheckFailure{QLatin1String(message), target, index};
}

TResult Fail(const QString& message, TCheckTarget target, int index = -1)
{
    return TCheckFailure{message, target, index};
}

// Zero, then above 255, for one parameter.
TResult Range(int value, const char* zero, const char* tooLarge, TCheckTarget target, int index)
{
    // Zero is tested first. For example, 0 gives the zero message, 300 the too-large one, and 255
    // passes.
    if (value == 0)
        return Fail(zero, target, index);
    if (value > 255)
        return Fail(tooLarge, target, index);
    return std::nullopt;
}

TResult CheckVariable(const TFormDocument& form, int i)
{
    const TDataDef& d = form.Defs[i];
    if (d.VarName.isEmpty())
        return Fail("A Variable Name is required", TCheckTarget::VarName, i);
    // Only earlier variables are compared, ignoring case. Of "Email" and "email", the later one is
    // reported.
    for (int j = 0; j < i; ++j)
        if (form.Defs[j].VarName.compare(d.VarName, Qt::CaseInsensitive) == 0)
            return Fail(QStringLiteral("A Variable Named ") + d.VarName + QStringLiteral(" already exists"),
                        TCheckTarget::VarName, i);
    if (d.VarIsRequired && d.VarIsRequiredPrompt.isEmpty())
        return Fail("Please enter a Required Prompt Value", TCheckTarget::RequiredPrompt, i);
    const int type = d.ControlTypeId;
    // The three list types also need a select prompt when they are required.
    const bool list = type == TControlType::Select || type == TControlType::SelectCountry ||
                      type == TControlType::SelectCountryCode;
    if (list && d.VarIsRequired && d.PleaseSelectPrompt.isEmpty())
        return Fail("Please enter a Select Prompt Value", TCheckTarget::SelectPrompt, i);
    // r holds the first parameter's result, so a failure there returns before the second parameter
    // is checked.
    TResult r;
    switch (type) {
    case TControlType::TextBox:
    case TControlType::PasswordBox:
        if ((r = Range(d.ControlSize, "Size cannot be zero", "Size cannot be zero greater than 255",
                       TCheckTarget::Param1, i)))
            return r;
        return Range(d.ControlMaxLen, "Maximum Length cannot be zero",
                     "Maximum Length cannot be greater than 255", TCheckTarget::Param2, i);
    case TControlType::TextArea:
        if ((r = Range(d.ControlRows, "Rows cannot be zero", "Rows cannot be zero greater than 255",
                       TCheckTarget::Param1, i)))
            return r;
        return Range(d.ControlCols, "Columns cannot be zero", "Columns cannot be greater than 255",
                     TCheckTarget::Param2, i);
    case TControlType::Select:
        return Range(d.ControlSize, "Size cannot be zero", "Size cannot be zero greater than 255",
                     TCheckTarget::Param1, i);
    // Types not listed above have no parameters to check.
    default:
        return std::nullopt;
    }
}

QString NotValid(const QString& address)
{
    return address + QStringLiteral(" is not a valid email address");
}

TResult CheckEmailSettings(const TFormDocument& form)
{
    const TFormRecord& r = form.Record;
    if (r.VendEmailFromAddrField.isEmpty())
        return Fail("Please select a From Address Field", TCheckTarget::FromAddrField);
    // The From field must name a variable that exists and is required.
    const int from = form.IndexOf(r.VendEmailFromAddrField);
    if (from < 0 || !form.Defs[from].VarIsRequired)
        return Fail(QStringLiteral("Field \"") + r.VendEmailFromAddrField +
                        QStringLiteral(
                            "\" is the Primary Email Address Field. It needs to be made a Required field."),
                    TCheckTarget::Required, from);
    if (r.VendEmailHeader.isEmpty())
        return Fail("Please enter a Vendor Email Subject", TCheckTarget::VendEmailHeader);
    if (r.VendEmailToAddr.isEmpty())
        return Fail("Please enter a Send To email address", TCheckTarget::VendEmailToAddr);
    // The To address is mandatory and must be valid. The copy, report and bounce addresses are
    // optional and are checked only when filled in.
    if (!IsEmailAddress(r.VendEmailToAddr))
        return Fail(NotValid(r.VendEmailToAddr), TCheckTarget::VendEmailToAddr);
    if (!r.VendEmailCopyToAddr.isEmpty() && !IsEmailAddress(r.VendEmailCopyToAddr))
        return Fail(NotValid(r.VendEmailCopyToAddr), TCheckTarget::VendEmailCopyToAddr);
    // The response subject and design are needed only when a response e-mail is sent.
    if (r.SendRspEmail && r.RspEmailHeader.isEmpty())
        return Fail("Please enter a Response Email Subject", TCheckTarget::RspEmailHeader);
    if (r.SendRspEmail && r.RspEmailTemplate.isEmpty())
        return Fail("Please enter a Response Email Design", TCheckTarget::RspEmailDesign);
    if (!r.RptEmailToAddr.isEmpty() && !IsEmailAddress(r.RptEmailToAddr))
        return Fail(NotValid(r.RptEmailToAddr), TCheckTarget::RptEmailToAddr);
    if (!r.BounceEmailToAddr.isEmpty() && !IsEmailAddress(r.BounceEmailToAddr))
        return Fail(NotValid(r.BounceEmailToAddr), TCheckTarget::BounceEmailToAddr);
    if (r.SendRspEmail && r.VendEmailFromNameField.isEmpty())
        return Fail("If a Response Email is being sent, then a From Name is required",
                    TCheckTarget::FromNameField);
    return std::nullopt;
}

} // namespace

TBrMsgYn TFormChecks::NoSubmitActionQuestion()
{
    return {QStringLiteral(
                "Send Email is unchecked and you do not have a On Submit Action Include File. this will "
                "cause the form to have no submit action.\r\n\r\nAre you sure you want do this?"),
            QStringLiteral("Yes - Proceed"), QStringLiteral("No - Fix This")};
}

std::optional<TCheckFailure> TFormChecks::Run(const TFormDocument& form, bool widget, const TAsk& ask)
{
    for (int i = 0; i < form.Defs.size(); ++i)
        if (TResult r = CheckVariable(form, i))
            return r;
    const TFormRecord& r = form.Record;
    // ask is called only when there is neither e-mail nor an include file; a true answer lets the
    // checks go on.
    if (!r.SendEmail && r.OnSaveIncFile.isEmpty() && !ask(NoSubmitActionQuestion()))
        return TCheckFailure{QString(), TCheckTarget::OnSaveIncFile, -1};
    if (!r.SendEmail && r.SendRspEmail)
        return Fail("If not sending an email then a response email can not be sent",
                    TCheckTarget::SendRspEmail);
    // Only a widget form needs a name, and a name made only of spaces counts as empty.
    if (widget && r.FormName.trimmed().isEmpty())
        return Fail("Widget Forms require a unique Form Name", TCheckTarget::FormName);
    // When e-mail is on, its checks give Run's final result.
    if (r.SendEmail)
        return CheckEmailSettings(form);
    return std::nullopt;
}
