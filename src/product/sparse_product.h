// The pairs of sparse terms, each making an exponent of its own or meeting a few others: which
// pair is the first to make each exponent, and what the exponents that several pairs make come to,
// through hash tables, as the fold does. Where the exponents would not fit in the caches, they are
// taken a range of exponents at a time: the range's pairs come straight from the operands (the
// sums of a row of pairs ascend, so each row's pairs in a range lie together), and one small table
// folds them while it is in the cache. Nothing is staged, and no table outlives its range.
//
// Every pair counts as the first of its exponent until a pair before it, in pair order, is found
// to make the same exponent: where nearly every pair makes an exponent of its own, little is
// written besides.
//
// The product's terms then come from the pairs in order: a pair that is the first of its exponent
// writes it, with its own coefficient product, or with the sum where several pairs meet.
#ifndef WIELOMIANY_PRODUCT_SPARSE_PRODUCT_H
#define WIELOMIANY_PRODUCT_SPARSE_PRODUCT_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "product/exponent_table.h"
#include "term.h"

namespace rzadkie {

// From this many exponents on, one table would not stay in the caches
// (bench/polynomial_bench.cpp, BM_Ways).
inline constexpr std::uint64_t kNajwiecejWJednejTablicy = std::uint64_t{1} << 16;
// A range of about this many exponents, where there are several.
inline constexpr std::uint64_t kWykladnikowNaZakres = std::uint64_t{1} << 13;
// At most 2^kNajwiecejBitowZakresow ranges: each costs a look at every row.
inline constexpr int kNajwiecejBitowZakresow = 13;

// How many bits make the number of ranges, for a product expected to hold this many exponents:
// 2^bity_tablic ranges, each folded in a table of its own in turn.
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

// In 2^bity ranges of exponents. x and y ascend strictly, their positions below maska + 1.
pierwsze_pary znajdz_pierwsze(const std::vector<wyraz_wzgledny>& x,
                              const std::vector<wyraz_wzgledny>& y, std::uint64_t maska, int bity,
                              const haszowanie& h);

}  // namespace rzadkie

#endif  // WIELOMIANY_PRODUCT_SPARSE_PRODUCT_H
