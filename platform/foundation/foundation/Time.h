#pragma once
#include <cmath>
#include <cstdint>

namespace foundation {

// All time is integer nanoseconds so that repeating timers never drift.
using Nanos = std::int64_t;

constexpr Nanos kNanosPerSecond = 1'000'000'000;

inline Nanos seconds(double s) { return static_cast<Nanos>(std::llround(s * 1e9)); }
inline double toSeconds(Nanos n) { return static_cast<double>(n) / 1e9; }

}  // namespace foundation
