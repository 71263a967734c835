/*
 * Runs the layout option checks in a fixed order and returns the first failure, with its message
 * looked up by code and the option it concerns. CheckPageOptions is CheckLayoutOptions with the
 * page's own codes.
 */
#include "TPageOptionChecks.h"

#include "TMessageText.h"
#include "TTextUtils.h"

namespace {
// The prefix goes before the looked-up message; the address check passes the address itself as the
// prefix.
std::optional<TOptionCheckFailure> Fail(const char* code, int option, const QString& prefix = QString())
{
    return TOptionCheckFailure{prefix + MessageText(QLatin1String(code)), option};
}

const TOptionCheckCodes PageCodes{"000193a", "000194a", "000195a", "000196a", "000197a",
                                  "000198a", "000199a", "000200a", "000201a", "000202a"};
} // namespace

std::optional<TOptionCheckFailure> CheckPageOptions(const TOptionValues& v, bool bannerChecks)
{
    return CheckLayoutOptions(v, bannerChecks, PageCodes);
}

std::optional<TOptionCheckFailure> CheckLayoutOptions(const TOptionValues& v, bool bannerChecks,
                                                      const TOptionCheckCodes& codes)
{
    const auto ownEmpty = [&v](int i) { return v.UsesOwnValue(i) && v.Value(i).isEmpty(); };
    // An empty or non-numeric own text reads as 0, so it fails any range that leaves out 0.
    const auto ownOutside = [&v](int i, int low, int high) {
        return v.UsesOwnValue(i) && !InRange(v.AsNumber(i), low, high);
    };

    if (bannerChecks) {
        // IsOn reads the stored value even when this option keeps its default.
        if (v.IsOn(Opt::FlashBannerUse)) {
            if (ownEmpty(Opt::FlashBannerSource))
                return Fail(codes.FlashSourceEmpty, Opt::FlashBannerSource);
            // Example: an own width of 300 fails here, before the height is looked at.
            if (ownOutside(Opt::FlashBannerWidth, 480, 2048))
                return Fail(codes.FlashWidthOutside, Opt::FlashBannerWidth);
            if (ownOutside(Opt::FlashBannerHeight, 1, 1000))
                return Fail(codes.FlashHeightOutside, Opt::FlashBannerHeight);
            if (ownEmpty(Opt::FlashBannerBgColor))
                return Fail(codes.FlashColorEmpty, Opt::FlashBannerBgColor);
        }
        if (ownEmpty(Opt::BannerSource))
            return Fail(codes.BannerSourceEmpty, Opt::BannerSource);
    }
    if (ownEmpty(Opt::Company))
        return Fail(codes.CompanyEmpty, Opt::Company);
    if (ownEmpty(Opt::ContactAddress))
        return Fail(codes.EmailEmpty, Opt::ContactAddress);
    if (v.UsesOwnValue(Opt::ContactAddress) && !IsEmailAddress(v.Value(Opt::ContactAddress)))
        return Fail(codes.EmailInvalid, Opt::ContactAddress, v.Value(Opt::ContactAddress));
    if (ownEmpty(Opt::SiteTitle))
        return Fail(codes.TitleEmpty, Opt::SiteTitle);
    // A null code skips this check; PageCodes sets one, so pages get it.
    if (codes.NavNotChosen && v.UsesOwnValue(Opt::NavOption) && v.AsNumber(Opt::NavOption) == 0)
        return Fail(codes.NavNotChosen, Opt::NavOption);
    return std::nullopt;
}
