#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace foundation {

// All time is integer nanoseconds so that repeating timers never drift.
using Nanos = std::int64_t;

constexpr Nanos kNanosPerSecond = 1'000'000'000;

// The clock's edge, some 292 years on: times and durations stop there rather than wrap, and nothing is
// ever due at it (a timer whose next fire lies at or beyond it never fires again).
constexpr Nanos kNever = std::numeric_limits<Nanos>::max();

// Seconds to nanoseconds, saturating at the clock's edges; NaN is no time at all.
inline Nanos seconds(double s) {
    const double n = s * 1e9;
    if (std::isnan(n)) return 0;
    if (n >= 9.2233720368547758e18) return kNever;
    if (n <= -9.2233720368547758e18) return -kNever;
    return static_cast<Nanos>(std::llround(n));
}
inline double toSeconds(Nanos n) { return static_cast<double>(n) / 1e9; }

// `t + d` and `n * d`, saturating at the clock's edges.
inline Nanos later(Nanos t, Nanos d) {
    Nanos sum;
    if (__builtin_add_overflow(t, d, &sum)) return d > 0 ? kNever : -kNever;
    return sum;
}
inline Nanos times(std::int64_t n, Nanos d) {
    Nanos product;
    if (__builtin_mul_overflow(n, d, &product)) return (n > 0) == (d > 0) ? kNever : -kNever;
    return product;
}

}  // namespace foundation
