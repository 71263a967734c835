#pragma once
// Checks on the site tree rows the service answers, shared by the tests of
// the procedures that read and change the tree.

#include <map>
#include <string>
#include <vector>

using TRow = std::map<std::string, std::string>;

int Int(const TRow& row, const char* field);
// Segments joined by "/", empty ones left out.
std::string Path(const TRow& row);
// What the client relies on to build its tree from the rows as they come
// (fails the running test otherwise).
void ExpectConsistentTree(const std::vector<TRow>& rows);
// The row of the page at that path, or null.
const TRow* FindPath(const std::vector<TRow>& rows, const std::string& path);
