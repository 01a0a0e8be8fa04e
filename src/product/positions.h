// Ordered operands as the ways of multiplying see them: positions rather than exponents. Each
// term's position is its exponent less its operand's first, divided by a stride that every
// exponent difference of both operands shares (even polynomials, polynomials in x^64): the
// product is then one in x^stride, and sums of positions stand for its exponents.
//
// x^3 + x^7 times x^1 + x^5 + x^9: the stride is 4, the positions 0 1 and 0 1 2, and the sum of
// positions s stands for the exponent 4 + 4 s.
#ifndef WIELOMIANY_PRODUCT_POSITIONS_H
#define WIELOMIANY_PRODUCT_POSITIONS_H

#include <cstddef>
#include <cstdint>
#include <numeric>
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

// Distances between exponents divided by the stride, each a multiple of it: by a shift and a
// product with the inverse of the stride's odd part modulo 2^32, for less than a division a term.
class dzielenie_przez_krok {
 public:
  explicit dzielenie_przez_krok(std::uint32_t krok);
  std::uint32_t operator()(std::uint32_t odstep) const { return (odstep >> dwojki_) * odwrotnosc_; }

 private:
  int dwojki_;
  std::uint32_t odwrotnosc_;
};

// The stride's circle: 2^32 over the largest power of two that divides it, less one.
std::uint64_t maska_kroku(std::uint32_t krok);

// For operands whose exponents strictly ascend, neither empty: the n terms from `a` and the m
// from `b`, through any forward iterators whose terms are `wyraz` (the terms of a vector, or of
// a list), each walked once for the positions and, for the stride, only until it is 1.
template <typename It>
czynniki_iloczynu sprowadz(It a, std::size_t n, It b, std::size_t m) {
  czynniki_iloczynu c;
  c.pierwszy_a = static_cast<std::uint32_t>((*a).wykladnik);
  c.pierwszy_b = static_cast<std::uint32_t>((*b).wykladnik);
  c.podstawa = c.pierwszy_a + c.pierwszy_b;
  // Most operands share no stride: the search ends at the first difference that makes it 1.
  std::uint32_t krok = 0;
  const auto szukaj_kroku = [&krok](It w, std::size_t ile, std::uint32_t pierwszy) {
    for (std::size_t i = 0; i < ile && krok != 1; ++i, ++w) {
      const std::uint32_t d = static_cast<std::uint32_t>((*w).wykladnik) - pierwszy;
      if (d != 0 && (krok == 0 || d % krok != 0)) krok = std::gcd(krok, d);
    }
  };
  szukaj_kroku(a, n, c.pierwszy_a);
  szukaj_kroku(b, m, c.pierwszy_b);
  c.krok = krok == 0 ? 1 : krok;  // one term each
  c.maska = maska_kroku(c.krok);
  const dzielenie_przez_krok przez_krok(c.krok);
  const auto pozycje = [&przez_krok](It w, std::size_t ile, std::uint32_t pierwszy) {
    std::vector<wyraz_wzgledny> wynik(ile);
    for (std::size_t i = 0; i < ile; ++i, ++w) {
      const wyraz t = *w;
      wynik[i] = {przez_krok(static_cast<std::uint32_t>(t.wykladnik) - pierwszy), t.wspolczynnik};
    }
    return wynik;
  };
  c.a = pozycje(a, n, c.pierwszy_a);
  c.b = pozycje(b, m, c.pierwszy_b);
  return c;
}

inline czynniki_iloczynu sprowadz(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  return sprowadz(a.begin(), a.size(), b.begin(), b.size());
}

// An operand's terms again, from its positions and its first exponent.
std::vector<wyraz> wyrazy_z_pozycji(const std::vector<wyraz_wzgledny>& w, std::uint32_t pierwszy,
                                    std::uint32_t krok);

#endif  // WIELOMIANY_PRODUCT_POSITIONS_H
