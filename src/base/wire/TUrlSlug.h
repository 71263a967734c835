#pragma once
// The one rule for the last part of a page's or an article's address: ASCII
// letters in lower case, blanks as hyphens, nothing but letters, digits and
// single hyphens. The client makes names with it and the service checks
// them with it, so that what one makes the other accepts.

#include <string>
#include <string_view>

std::string UrlSlug(std::string_view text);
