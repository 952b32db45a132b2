#pragma once
#include <cstddef>

// The benchmarks' own allocator counts the bytes the heap holds, so that a benchmark can report the
// most it held while one step ran.
namespace heap {

// Starts a new peak from what the heap holds now.
void resetPeak();
// The most the heap held since resetPeak(), above what it held then.
std::size_t peakGrowth();

}  // namespace heap
