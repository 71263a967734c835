#pragma once
// The checks the website's own layout options must pass before they are
// saved: every option is the website's own, there is no "Use Default".

#include "TPageOptionChecks.h"

// The first failing check, or none. bannerChecks as for a page: false while
// the user cannot see the Banner tab.
std::optional<TOptionCheckFailure> CheckSiteOptions(const TOptionValues& v, bool bannerChecks);
