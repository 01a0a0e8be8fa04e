// Ordered operands as the ways of multiplying see them: positions rather than exponents. Each
// term's position is its exponent less its operand's first, divided by a stride that every
// exponent difference of both operands shares (even polynomials, polynomials in x^64): the
// product is then one in x^stride, and sums of positions stand for its exponents.
//
// x^3 + x^7 times x^1 + x^5 + x^9: the stride is 4, the positions 0 1 and 0 1 2, and the sum of
// positions s stands for the exponent 4 + 4 s.
#ifndef WIELOMIANY_PRODUCT_POSITIONS_H
#define WIELOMIANY_PRODUCT_POSITIONS_H

#include <cstdint>
#include <vector>

#include "term.h"

struct czynniki_iloczynu {
  std::vector<wyraz_wzgledny> a, b;
  std::uint32_t podstawa = 0;                    // the exponent of the sum of the first positions
  std::uint32_t krok = 1;                        // the stride
  std::uint32_t pierwszy_a = 0, pierwszy_b = 0;  // each operand's first exponent
  // Sums of positions that differ by a multiple of maska + 1 are the same exponent: 2^32 over the
  // largest power of two that divides the stride (an odd factor keeps distinct sums distinct).
  // The sums live on a circle of maska + 1 points.
  std::uint64_t maska = 0xFFFFFFFFu;

  std::int32_t wykladnik(std::uint64_t suma) const {
    return static_cast<std::int32_t>(podstawa + krok * static_cast<std::uint32_t>(suma & maska));
  }
};

// For operands whose exponents strictly ascend, neither empty.
czynniki_iloczynu sprowadz(const std::vector<wyraz>& a, const std::vector<wyraz>& b);

// An operand's terms again, from its positions and its first exponent.
std::vector<wyraz> wyrazy_z_pozycji(const std::vector<wyraz_wzgledny>& w, std::uint32_t pierwszy,
                                    std::uint32_t krok);

#endif  // WIELOMIANY_PRODUCT_POSITIONS_H
