#include "fold_product.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

// The product the plainest way, with an ordered map from exponent to the index of its term.
std::vector<wyraz> iloczyn_z_mapa(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  std::vector<wyraz> wynik;
  std::map<std::int32_t, std::size_t> indeks;
  for (const wyraz& s : a) {
    for (const wyraz& t : b) {
      const std::int32_t w = suma32(s.wykladnik, t.wykladnik);
      const std::int32_t c = iloczyn32(s.wspolczynnik, t.wspolczynnik);
      const auto [it, nowy] = indeks.emplace(w, wynik.size());
      if (nowy) {
        wynik.push_back({w, c});
      } else {
        wynik[it->second].wspolczynnik = suma32(wynik[it->second].wspolczynnik, c);
      }
    }
  }
  return wynik;
}

bool rowne(const std::vector<wyraz>& x, const std::vector<wyraz>& y) {
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i].wykladnik != y[i].wykladnik || x[i].wspolczynnik != y[i].wspolczynnik) return false;
  }
  return true;
}

// Multiples of two consecutive Fibonacci numbers: exponents that a multiplicative hash of the
// exponent would put into one run of slots. Every pair makes an exponent of its own here, and
// wrapped sums meet sums that did not wrap.
TEST(Fold, MultiplesOfFibonacciNumbers) {
  std::vector<wyraz> a, b;
  for (std::int32_t x = 0; x < 300; ++x) a.push_back({x * 2178309, x % 7 + 1});
  for (std::int32_t y = 0; y < 300; ++y) {
    b.push_back({static_cast<std::int32_t>(static_cast<std::uint32_t>(y) * 3524578u * 3u), 1});
  }
  const std::vector<wyraz> wynik = iloczyn_skladany(a, b);
  EXPECT_TRUE(rowne(wynik, iloczyn_z_mapa(a, b)));
  EXPECT_GT(wynik.size(), 80000u);
}

TEST(Fold, OperandsInAnyOrderWithRepeatedExponents) {
  const std::vector<wyraz> a{{3, 1}, {-1, 2}, {3, 5}, {0, -1}}, b{{2, 7}, {2, -7}, {-5, 1}};
  EXPECT_TRUE(rowne(iloczyn_skladany(a, b), iloczyn_z_mapa(a, b)));
}

}  // namespace
