/*
 * Looks up layout options by name; a missing option reads as empty, held in a shared static string
 * so that Value can return a reference.
 */
#include "TSiteLook.h"

const std::string& TPageLayout::Value(const char* name) const
{
    static const std::string none;
    const auto it = Values.find(name);
    return it == Values.end() ? none : it->second;
}

std::string TPageLayout::SiteValue(const char* name) const
{
    const auto it = Site.find(name);
    return it == Site.end() ? std::string() : it->second;
}
