// The pairs of sparse terms, each making an exponent of its own or meeting a few others: which
// pair is the first to make each exponent, and what the exponents that several pairs make come to,
// through hash tables, as the fold does. Where the exponents would not fit in the caches, they go
// to many small tables, one for each part of a hash's range: the pairs are handed out to the
// tables first, and each table then folds its pairs while it is in the cache, a stream instead of
// a probe at random for every pair.
//
// The product's terms then come from the pairs in order: a pair that is the first of its exponent
// writes it, with its own coefficient product, or with the sum where several pairs meet.
#ifndef WIELOMIANY_SPARSE_PRODUCT_H
#define WIELOMIANY_SPARSE_PRODUCT_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "product/exponent_table.h"
#include "term.h"

namespace rzadkie {

// From this many exponents on, one table would not stay in the caches
// (bench/polynomial_bench.cpp, BM_Ways).
inline constexpr std::uint64_t kNajwiecejWJednejTablicy = std::uint64_t{1} << 16;
// A table for about this many exponents, where there are several.
inline constexpr std::uint64_t kWykladnikowNaTablice = std::uint64_t{1} << 13;

// How many bits of a hash pick a table, for a product expected to hold this many exponents.
int bity_tablic(std::uint64_t wykladniki);

// An exponent that several pairs make: its first pair and the sum of their coefficient products.
struct wspolny_wykladnik {
  std::uint32_t klucz;  // i * m + j for the pair of x[i] and y[j]
  std::uint32_t wsp;
};

// The pairs of x and y, numbered i * m + j for x[i] and y[j] (fewer than 2^32 of them).
struct pierwsze_pary {
  // Bit k % 64 of word k / 64: pair k is the first to make its exponent (the sum of its positions,
  // modulo maska + 1).
  std::vector<std::uint64_t> pierwsze;
  // The exponents that more than one pair makes, ascending by first pair.
  std::vector<wspolny_wykladnik> wspolne;
};

// The pairs handed out to the tables at once, at most, 12 bytes each. With more, the pairs go out
// a batch of rows at a time, and each table keeps its exponents from one batch to the next; each
// table's share of a batch is then still large enough that the table is in the cache for most of
// it.
inline constexpr std::size_t kParWPartii = std::size_t{1} << 24;

// `bity` bits of a hash pick among 2^bity tables.
pierwsze_pary znajdz_pierwsze(const std::vector<wyraz_wzgledny>& x,
                              const std::vector<wyraz_wzgledny>& y, std::uint64_t maska, int bity,
                              const haszowanie& h, std::size_t pary_w_partii = kParWPartii);

}  // namespace rzadkie

#endif  // WIELOMIANY_SPARSE_PRODUCT_H
