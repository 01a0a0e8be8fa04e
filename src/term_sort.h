// Sorting terms by exponent, ascending. Equal exponents come in no particular order.
#ifndef WIELOMIANY_TERM_SORT_H
#define WIELOMIANY_TERM_SORT_H

#include <cstddef>
#include <vector>

#include "term.h"

// From this many terms on, radix sort beats comparisons (bench/polynomial_bench.cpp, BM_Sort*).
inline constexpr std::size_t kSortowanieCyframiOd = 512;

// Picks one of the two below by the number of terms.
void sortuj_wyrazy(std::vector<wyraz>& wyrazy);

void sortuj_porownaniami(std::vector<wyraz>& wyrazy);
void sortuj_cyframi(std::vector<wyraz>& wyrazy);

#endif  // WIELOMIANY_TERM_SORT_H
