#pragma once
// The layout options of a page version: 32 named options, each with a value
// and whether the page uses that value ("own") or the website's default.

#include <array>
#include <cstdint>
#include <map>
#include <string>

class TDatabase;

struct TPageOption
{
    std::string Value;
    bool Own = false;
};

class TPageOptions
{
public:
    // In the order the client numbers them.
    static const std::array<const char*, 32>& Names();

    // The options stored for the version; empty when none were saved.
    static std::map<std::string, TPageOption> Read(TDatabase& db, std::int64_t pageId);
    // Replaces every option of the version.
    static void Write(TDatabase& db, std::int64_t pageId, const std::map<std::string, TPageOption>& options);
};
