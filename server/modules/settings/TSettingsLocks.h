#pragma once

#include <cstdint>

// Change-token areas of the site settings, as the client sends "areaId".
namespace SettingsLock {
constexpr std::int32_t SiteOptions = 2;
constexpr std::int32_t StyleSheets = 4;
constexpr std::int32_t MemberGroup = 5;
constexpr std::int32_t Member = 6;
constexpr std::int32_t CustomPhp = 13;
} // namespace SettingsLock
