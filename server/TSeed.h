#pragma once
// What a new, empty database starts with, so that a fresh service can be
// logged into and a website opened at once. Kept in one place on purpose:
// later areas add their demo records here.

class TDatabase;

class TSeed
{
public:
    static constexpr const char* DemoLogin = "demo";
    static constexpr const char* DemoPassword = "demo";
    static constexpr int DemoWebsiteId = 1;

    // Fills the database when it holds no login yet; leaves it alone otherwise.
    static void SeedIfEmpty(TDatabase& db);
};
