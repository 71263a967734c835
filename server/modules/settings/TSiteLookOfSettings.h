#pragma once
// The preview's view of the site settings: layout options, style sheets and
// the site-search index, handed to the preview service at registration.

#include "TSiteLook.h"

const TSiteLook& SiteLookOfSettings();
