#include "TSiteOptionChecks.h"

namespace {
// The navigation list of the website has no blank item to leave unchosen.
const TOptionCheckCodes SiteCodes{"000301a", "000302a", "000303a", "000304a", "000305a",
                                  "000306a", "000307a", "000308a", "000309a", nullptr};
} // namespace

std::optional<TOptionCheckFailure> CheckSiteOptions(const TOptionValues& v, bool bannerChecks)
{
    TOptionValues own = v;
    own.OwnValue.fill(true);
    return CheckLayoutOptions(own, bannerChecks, SiteCodes);
}
