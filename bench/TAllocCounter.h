#pragma once
// Counts the bytes held through malloc by the whole process (Qt's string data
// included), so a benchmark can report the peak memory an operation adds.

#include <cstddef>

namespace TAllocCounter {
std::size_t Current();
std::size_t Peak();
// Starts a new peak from the current amount.
void ResetPeak();
} // namespace TAllocCounter
