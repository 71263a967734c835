#pragma once
// A desktop client's version as it reports it: four decimal numbers joined by
// dots (major.minor.release.build), compared number by number so that 1.10
// is newer than 1.9.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TClientVersion
{
public:
    // What "checkVersion" answers.
    enum TStatus { UpgradeRequired = 1, UpgradeAvailable = 2, UpToDate = 3 };

    // Exactly four groups of 1 to 9 digits; no signs, blanks or other text.
    static std::optional<TClientVersion> Parse(std::string_view text);

    std::string ToString() const;
    int Compare(const TClientVersion& other) const; // <0, 0, >0

    // Below the lowest accepted version the client must upgrade; below the
    // current one it may; otherwise (also when it is newer) it is up to date.
    static TStatus Status(const TClientVersion& mine, const TClientVersion& current,
                          const TClientVersion& lowest);

private:
    std::array<std::uint32_t, 4> Parts{};
};
