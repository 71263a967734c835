/*
 * Compares two records field by field through tuples of references made by std::tie. A field added
 * to TFormRecord but not listed in Tie is ignored by ==.
 */
#include "TFormRecord.h"

#include <tuple>

namespace {

auto Tie(const TFormRecord& r)
{
    return std::tie(r.FormId, r.FormName, r.FormTemplate, r.VendEmailTemplate, r.RspEmailTemplate,
                    r.RspPageTemplate, r.VendEmailHeader, r.VendEmailToName, r.VendEmailToAddr,
                    r.VendEmailCopyToName, r.VendEmailCopyToAddr, r.VendEmailFromNameField,
                    r.VendEmailFromAddrField, r.RspEmailHeader, r.RptEmailToName, r.RptEmailToAddr,
                    r.BounceEmailToAddr, r.SendEmail, r.SendRspEmail, r.UseRspPage, r.ReturnPageUrl,
                    r.OnLoadIncFile, r.OnValidateIncFile, r.OnSaveIncFile, r.OnCloseIncFile, r.ActionUrl);
}

} // namespace

bool TFormRecord::operator==(const TFormRecord& o) const
{
    return Tie(*this) == Tie(o);
}
