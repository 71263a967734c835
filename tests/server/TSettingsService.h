#pragma once
// A fresh reference service for the tests of the site settings, with the
// calls they share: typed data sets, change tokens and a look into the
// service's own database.

#include "TServiceClient.h"
#include "TTestServer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// One data-set column with its type word ("str", "int").
struct TTypedField
{
    std::string Name;
    std::string Type;
    std::string Value;
};
TWireParam TypedDataSetParam(const std::string& name, const std::vector<std::vector<TTypedField>>& rows);

class TSettingsService : public ::testing::Test
{
protected:
    TTestServer Server;
    TServiceClient Client{Server.Port()};

    std::string LockUid(int area, int record, const std::string& host = "1");
    // The first value of a query on the service's database, as text.
    std::string Sql(const std::string& query);
    // The live and pending page ids of the page at that path ("plants/shrubs/roses").
    std::map<std::string, std::string> Page(const std::string& path, const std::string& host = "1");
    // The one row of a call; a test failure (and no row) otherwise.
    std::map<std::string, std::string> Row(const std::string& proc, const std::vector<TWireParam>& params,
                                           const std::string& host = "1");
};
