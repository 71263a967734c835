/*
 * Parses, prints and orders four-part client versions. Compare walks the parts from major to build
 * and stops at the first that differs. Status checks the lowest accepted version before the
 * current one, so a client below both gets UpgradeRequired.
 */
#include "TClientVersion.h"

std::optional<TClientVersion> TClientVersion::Parse(std::string_view text)
{
    TClientVersion v;
    std::size_t part = 0;
    std::size_t digits = 0;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c == '.') {
            // A dot needs digits before it, and a fourth dot is refused: "1..2.3" and "1.2.3.4.5"
            // both fail.
            if (digits == 0 || part == 3)
                return std::nullopt;
            v.Parts[part++] = value;
            digits = 0;
            value = 0;
        } else if (c >= '0' && c <= '9') {
            // At most nine digits keep a group below 1000000000, so value never overflows uint32.
            if (++digits > 9)
                return std::nullopt;
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        } else {
            return std::nullopt;
        }
    }
    // The last group also needs digits, and there must have been exactly three dots: "1.2.3." and
    // "1.2.3" fail.
    if (digits == 0 || part != 3)
        return std::nullopt;
    v.Parts[3] = value;
    return v;
}

std::string TClientVersion::ToString() const
{
    return std::to_string(Parts[0]) + '.' + std::to_string(Parts[1]) + '.' + std::to_string(Parts[2]) + '.' +
           std::to_string(Parts[3]);
}

int TClientVersion::Compare(const TClientVersion& other) const
{
    for (std::size_t i = 0; i < Parts.size(); ++i)
        if (Parts[i] != other.Parts[i])
            return Parts[i] < other.Parts[i] ? -1 : 1;
    return 0;
}

TClientVersion::TStatus TClientVersion::Status(const TClientVersion& mine, const TClientVersion& current,
                                               const TClientVersion& lowest)
{
    if (mine.Compare(lowest) < 0)
        return UpgradeRequired;
    if (mine.Compare(current) < 0)
        return UpgradeAvailable;
    return UpToDate;
}
