#pragma once
// Creates the database schema and brings an older one up to date. Each
// change is a numbered migration recorded in PRAGMA user_version, so a data
// folder from an earlier build keeps its contents.

class TDatabase;

class TSchema
{
public:
    static int LatestVersion();
    // Runs every migration above the database's version, each in its own
    // transaction. Refuses a database written by a newer build.
    static void Upgrade(TDatabase& db);
};
