// The pairs of sparse terms, each making an exponent of its own or meeting a few others: their
// exponents through hash tables, as the fold does, but where the exponents would not fit in the
// caches, in many small tables, one for each part of the hash's range. The pairs are handed out
// to the tables in batches, so that each table is worked on while it is in the cache: a stream
// instead of a probe at random for every pair.
#ifndef WIELOMIANY_SPARSE_PRODUCT_H
#define WIELOMIANY_SPARSE_PRODUCT_H

#include <cstdint>
#include <vector>

#include "exponent_table.h"
#include "term.h"

namespace rzadkie {

// One exponent of the product: the first pair that makes it, as i * m + j for the pair of x[i]
// and y[j], the exponent's position (the sum of the pair's positions, modulo maska + 1) and the
// sum of the coefficients of all the pairs that make it.
struct pierwsza_para {
  std::uint32_t klucz;
  std::uint32_t poz;
  std::uint32_t wsp;
};

// From this many exponents on, one table would not stay in the caches
// (bench/polynomial_bench.cpp, BM_SparsePairs).
inline constexpr std::uint64_t kNajwiecejWJednejTablicy = std::uint64_t{1} << 16;
// A table for about this many exponents, where there are several.
inline constexpr std::uint64_t kWykladnikowNaTablice = std::uint64_t{1} << 13;

// How many bits of the hash pick a table, for a product expected to hold this many exponents.
int bity_tablic(std::uint64_t wykladniki);

// Every exponent of x * y with its first pair, ordered by first pair. There are fewer than 2^32
// pairs; `bity` bits of the hash pick among 2^bity tables.
std::vector<pierwsza_para> pierwsze_pary(const std::vector<wyraz_wzgledny>& x,
                                         const std::vector<wyraz_wzgledny>& y, std::uint64_t maska,
                                         int bity, const haszowanie& h);

}  // namespace rzadkie

#endif  // WIELOMIANY_SPARSE_PRODUCT_H
