/*
 * Checks a page's option values in a fixed order and returns only the first failure found, with
 * its message and the option to point at; returns std::nullopt when every check passes.
 */
#include "TPageOptionChecks.h"

#include "TMessages.h"
#include "TTextUtils.h"

namespace {
// The message is looked up by its code; the prefix goes in front, and it is used to show the
// rejected address.
std::optional<TOptionCheckFailure> Fail(const char* code, int option, const QString& prefix = QString())
{
    return TOptionCheckFailure{prefix + MessageText(QLatin1String(code)), option};
}
} // namespace

std::optional<TOptionCheckFailure> CheckPageOptions(const TOptionValues& v, bool bannerChecks)
{
    // Options that do not use their own value are skipped by every check below.
    const auto ownEmpty = [&v](int i) { return v.UsesOwnValue(i) && v.Value(i).isEmpty(); };
    const auto ownOutside = [&v](int i, int low, int high) {
        // For example, an own width of 300 fails the 480 to 2048 check.
        return v.UsesOwnValue(i) && !InRange(v.AsNumber(i), low, high);
    };

    if (bannerChecks) {
        // The flash banner fields count only when the flash banner is on; the banner source is
        // checked whenever bannerChecks is set.
        if (v.IsOn(Opt::FlashBannerUse)) {
            if (ownEmpty(Opt::FlashBannerSource))
                return Fail("000193a", Opt::FlashBannerSource);
            if (ownOutside(Opt::FlashBannerWidth, 480, 2048))
                return Fail("000194a", Opt::FlashBannerWidth);
            if (ownOutside(Opt::FlashBannerHeight, 1, 1000))
                return Fail("000195a", Opt::FlashBannerHeight);
            if (ownEmpty(Opt::FlashBannerBgColor))
                return Fail("000196a", Opt::FlashBannerBgColor);
        }
        if (ownEmpty(Opt::BannerSource))
            return Fail("000197a", Opt::BannerSource);
    }
    if (ownEmpty(Opt::Company))
        return Fail("000198a", Opt::Company);
    if (ownEmpty(Opt::ContactAddress))
        return Fail("000199a", Opt::ContactAddress);
    // Comes after the empty check, so an empty address gets the empty message and not the invalid
    // one.
    if (v.UsesOwnValue(Opt::ContactAddress) && !IsEmailAddress(v.Value(Opt::ContactAddress)))
        return Fail("000200a", Opt::ContactAddress, v.Value(Opt::ContactAddress));
    if (ownEmpty(Opt::SiteTitle))
        return Fail("000201a", Opt::SiteTitle);
    // Zero as the navigation option's own value is refused.
    if (v.UsesOwnValue(Opt::NavOption) && v.AsNumber(Opt::NavOption) == 0)
        return Fail("000202a", Opt::NavOption);
    return std::nullopt;
}
