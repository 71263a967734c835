/*
 * Adds the demo site and sets the DemoData mark in one transaction, so a database already marked
 * is never seeded again.
 */
#include "TSeed.h"

#include "TDatabase.h"
#include "TSettings.h"

bool TSeed::SeedIfNew(TDatabase& db, const TSiteFiles& files, int largePages)
{
    TTransaction tx(db);
    if (TSettings::Get(db, TSettings::DemoData))
        return false;
    TDemoSite::Add(db, files, largePages);
    TSettings::Set(db, TSettings::DemoData, "1");
    tx.Commit();
    return true;
}
