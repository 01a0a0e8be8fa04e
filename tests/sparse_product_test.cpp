#include "sparse_product.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "terms.h"

namespace {

using testy::z_przedzialu;

// Each position's first pair and coefficient sum, the plainest way, ordered by first pair.
std::vector<rzadkie::pierwsza_para> wprost(const std::vector<wyraz_wzgledny>& x,
                                           const std::vector<wyraz_wzgledny>& y,
                                           std::uint64_t maska) {
  std::vector<rzadkie::pierwsza_para> wynik;
  std::map<std::uint32_t, std::size_t> indeks;
  for (std::size_t i = 0; i < x.size(); ++i) {
    for (std::size_t j = 0; j < y.size(); ++j) {
      const auto p = static_cast<std::uint32_t>((std::uint64_t{x[i].poz} + y[j].poz) & maska);
      const std::uint32_t c =
          static_cast<std::uint32_t>(x[i].wsp) * static_cast<std::uint32_t>(y[j].wsp);
      const auto [it, nowy] = indeks.emplace(p, wynik.size());
      if (nowy) {
        wynik.push_back({static_cast<std::uint32_t>(i * y.size() + j), p, c});
      } else {
        wynik[it->second].wsp += c;
      }
    }
  }
  return wynik;
}

std::string tekst(const std::vector<rzadkie::pierwsza_para>& p) {
  std::string s;
  for (const auto& q : p) {
    s += std::to_string(q.klucz) + ":" + std::to_string(q.poz) + "=" + std::to_string(q.wsp) + " ";
  }
  return s;
}

std::vector<wyraz_wzgledny> operand(std::mt19937& los, std::size_t ile, std::int64_t rozpietosc) {
  std::vector<wyraz_wzgledny> w;
  std::int64_t p = 0;
  for (std::size_t i = 0; i < ile; ++i) {
    p += z_przedzialu(los, 1, 2 * rozpietosc / static_cast<std::int64_t>(ile));
    w.push_back({static_cast<std::uint32_t>(p), testy::wspolczynnik(los)});
  }
  return w;
}

// In one table or many, batches of one row or of many, positions that meet often or seldom,
// sums that wrap round a short circle: the same exponents, coefficients and first pairs.
TEST(SparsePairs, EveryNumberOfTablesGivesTheFirstPairsInOrder) {
  std::mt19937 los(5);
  struct Rozmiar {
    std::size_t n, m;
    std::int64_t rozpietosc;
    std::uint64_t maska;
  };
  for (const Rozmiar r : {Rozmiar{1, 1, 10, 0xFFFFFFFF}, Rozmiar{50, 40, 60, 0xFFFFFFFF},
                          Rozmiar{300, 200, 1 << 30, 0xFFFFFFFF}, Rozmiar{120, 90, 1000, 255},
                          Rozmiar{3, 70000, 1 << 20, 0xFFFFFFFF}, Rozmiar{400, 400, 400, 63}}) {
    const auto x = operand(los, r.n, r.rozpietosc), y = operand(los, r.m, r.rozpietosc);
    const std::string oczekiwany = tekst(wprost(x, y, r.maska));
    for (const int bity : {0, 1, 4, 8}) {
      EXPECT_EQ(tekst(rzadkie::pierwsze_pary(x, y, r.maska, bity, haszowanie(9))), oczekiwany)
          << r.n << " by " << r.m << ", 2^" << bity << " tables";
    }
  }
}

TEST(SparsePairs, OneTableWhileTheExponentsFitInTheCaches) {
  EXPECT_EQ(rzadkie::bity_tablic(1000), 0);
  EXPECT_EQ(rzadkie::bity_tablic(rzadkie::kNajwiecejWJednejTablicy), 0);
  EXPECT_GT(rzadkie::bity_tablic(rzadkie::kNajwiecejWJednejTablicy + 1), 0);
  EXPECT_EQ(rzadkie::bity_tablic(std::uint64_t{1} << 40), 12);
}

}  // namespace
