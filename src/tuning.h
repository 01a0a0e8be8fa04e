// Switches between algorithms, each chosen from the benchmarks in bench/.
#ifndef WIELOMIANY_TUNING_H
#define WIELOMIANY_TUNING_H

#include <cstddef>

// From this many terms on, a batch of terms is sorted by radix sort rather than by comparisons
// (bench/polynomial_bench.cpp, BM_Sortowanie).
inline constexpr std::size_t kSortowaniePozycyjneOd = 256;

#endif  // WIELOMIANY_TUNING_H
