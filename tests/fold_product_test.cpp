#include "product/fold_product.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "plain_polynomial.h"
#include "product/exponent_table.h"
#include "terms.h"

namespace {

// Multiples of two consecutive Fibonacci numbers: exponents that a multiplicative hash of the
// exponent would put into one run of slots. Every pair makes an exponent of its own here, and
// wrapped sums meet sums that did not wrap.
TEST(Fold, MultiplesOfFibonacciNumbers) {
  std::vector<wyraz> a, b;
  for (std::int32_t x = 0; x < 60; ++x) a.push_back({x * 2178309, x % 7 + 1});
  for (std::int32_t y = 0; y < 60; ++y) {
    b.push_back({static_cast<std::int32_t>(static_cast<std::uint32_t>(y) * 3524578u * 3u), 1});
  }
  const std::vector<wyraz> wynik = iloczyn_skladany(a, b);
  EXPECT_EQ(testy::roznica(wynik, plain::iloczyn_wyrazow(a, b)), "");
  EXPECT_EQ(wynik.size(), 3600u);
}

TEST(Fold, OperandsInAnyOrderWithRepeatedExponents) {
  const std::vector<wyraz> a{{3, 1}, {-1, 2}, {3, 5}, {0, -1}}, b{{2, 7}, {2, -7}, {-5, 1}};
  EXPECT_EQ(testy::roznica(iloczyn_skladany(a, b), plain::iloczyn_wyrazow(a, b)), "");
}

// The table grows as it fills, from its few first slots to as many as twice its exponents, and
// finds every exponent it holds after each growth, whatever the seed.
TEST(ExponentTable, GrowsAsItFillsAndFindsWhatItHolds) {
  for (const std::uint64_t ziarno : {1ull, 12345ull}) {
    const haszowanie h(ziarno);
    tablica_wykladnikow t(h);
    const std::size_t na_poczatku = t.komorki();
    std::mt19937 los(static_cast<std::uint32_t>(ziarno));
    std::vector<std::uint32_t> wykladniki;
    for (std::uint32_t i = 0; i < 100000; ++i) {
      const std::uint32_t w = i % 3 == 0 ? i : static_cast<std::uint32_t>(los());
      if (t.znajdz_lub_dodaj(w, static_cast<std::uint32_t>(wykladniki.size())) ==
          wykladniki.size()) {
        wykladniki.push_back(w);
      }
    }
    EXPECT_LT(na_poczatku, 100u);
    EXPECT_EQ(t.zajete(), wykladniki.size());
    EXPECT_GE(t.komorki(), 2 * t.zajete());
    EXPECT_LE(t.komorki(), 4 * t.zajete());
    for (std::uint32_t i = 0; i < wykladniki.size(); ++i) {
      ASSERT_EQ(t.znajdz_lub_dodaj(wykladniki[i], 0xFFFFFFF0u), i);
    }
  }
}

TEST(Hash, TheSameSeedGivesTheSameHash) {
  const haszowanie a(42), b(42), c(43);
  int rozne = 0;
  for (std::uint32_t x = 0; x < 1000; ++x) {
    ASSERT_EQ(a(x * 2654435761u), b(x * 2654435761u));
    rozne += a(x) != c(x);
  }
  EXPECT_GT(rozne, 990);
}

}  // namespace
