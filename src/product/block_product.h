// The product of ordered operands by blocks. Each operand is cut into blocks where its exponents
// lie close together (blocks.h); each pair of dense blocks is multiplied by its own way, the
// transforms or term by term, a sparse term times a dense block is a scaled copy of the block, and
// the pairs of sparse terms go through hash tables (sparse_product.h). The pieces land in the
// product's segments: intervals of exponent sums, merged where they meet, on the circle of
// exponents modulo 2^32 (a sum past 2^31 - 1 lands among the most negative exponents). Then one
// sweep over the pairs in order writes each exponent where it first appears.
//
// So a far term, a second cluster, the wrap or a stride costs what its own pieces cost, not the
// span between them.
#ifndef WIELOMIANY_BLOCK_PRODUCT_H
#define WIELOMIANY_BLOCK_PRODUCT_H

#include <cstdint>
#include <vector>

#include "product/blocks.h"
#include "product/exponent_table.h"
#include "product/ntt.h"
#include "term.h"

// Ordered operands as positions. If every exponent difference of both operands is a multiple of
// some g > 1 (even polynomials, polynomials in x^64), the positions are divided by it: the
// product is then one in x^g.
struct czynniki_iloczynu {
  std::vector<wyraz_wzgledny> a, b;
  std::uint32_t podstawa = 0;  // the exponent of the sum of the first positions
  std::uint32_t krok = 1;      // g
  // Sums of positions that differ by a multiple of maska + 1 are the same exponent: 2^32 over the
  // largest power of two that divides g (an odd factor keeps distinct sums distinct).
  std::uint64_t maska = 0xFFFFFFFFu;

  std::int32_t wykladnik(std::uint64_t suma) const {
    return static_cast<std::int32_t>(podstawa + krok * static_cast<std::uint32_t>(suma & maska));
  }
};
// For operands whose exponents strictly ascend, neither empty.
czynniki_iloczynu sprowadz(const std::vector<wyraz>& a, const std::vector<wyraz>& b);

// How the block way multiplies the operands.
struct plan_blokow {
  std::uint64_t prog = 0;  // a gap of more positions than this ends a block
  bloki::podzial a, b;
  // For each pair of dense blocks, k * (dense blocks of b) + l: by transforms (1) or term by
  // term (0).
  std::vector<std::uint8_t> transformata;
  int bity_tablic = 0;  // the pairs of sparse terms: in 2^bity_tablic hash tables
};

// The terms of the product, each exponent once, in the order in which the pairs (term of a, then
// term of b) first produce it: the fold's list. `j` does the transforms.
std::vector<wyraz> iloczyn_blokami(const czynniki_iloczynu& c, const plan_blokow& plan,
                                   const ntt::jadro& j, const haszowanie& h);

#endif  // WIELOMIANY_BLOCK_PRODUCT_H
