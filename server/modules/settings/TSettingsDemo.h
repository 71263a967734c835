#pragma once
// The site settings of the demo websites: their options, the garden centre's
// style sheets, members and groups, analytics code, custom PHP hook,
// backups and site-search plugins and its search index.

#include <cstdint>

class TDatabase;
class TSiteFiles;

class TSettingsDemo
{
public:
    // Adds them to the demo websites, with extraMembers generated members in
    // the garden centre's first group. Runs in the caller's transaction.
    static void Add(TDatabase& db, const TSiteFiles& files, int extraMembers);

    // The garden centre's main style sheet.
    static const char* GardenStyleSheet();
};
