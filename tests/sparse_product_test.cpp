#include "product/sparse_product.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "terms.h"

namespace {

using testy::z_przedzialu;

// Each position's first pair, its coefficient sum and how many pairs make it, the plainest way,
// written as the first pairs' numbers and the sums of the positions that several pairs make.
std::string wprost(const std::vector<wyraz_wzgledny>& x, const std::vector<wyraz_wzgledny>& y,
                   std::uint64_t maska) {
  struct pozycja {
    std::size_t pierwsza, ile = 0;
    std::uint32_t wsp = 0;
  };
  std::map<std::uint32_t, pozycja> pozycje;
  for (std::size_t i = 0; i < x.size(); ++i) {
    for (std::size_t j = 0; j < y.size(); ++j) {
      const auto p = static_cast<std::uint32_t>((std::uint64_t{x[i].poz} + y[j].poz) & maska);
      pozycja& q = pozycje.emplace(p, pozycja{i * y.size() + j}).first->second;
      q.wsp += static_cast<std::uint32_t>(x[i].wsp) * static_cast<std::uint32_t>(y[j].wsp);
      ++q.ile;
    }
  }
  std::map<std::size_t, const pozycja*> po_pierwszej;
  for (const auto& [p, q] : pozycje) po_pierwszej[q.pierwsza] = &q;
  std::string wynik;
  for (const auto& [k, q] : po_pierwszej) {
    wynik += std::to_string(k) + (q->ile > 1 ? "=" + std::to_string(q->wsp) : "") + " ";
  }
  return wynik;
}

std::string tekst(const rzadkie::pierwsze_pary& p, std::size_t pary) {
  std::string wynik;
  std::size_t wspolny = 0;
  for (std::size_t k = 0; k < pary; ++k) {
    if ((p.pierwsze[k / 64] >> (k % 64) & 1) == 0) continue;
    wynik += std::to_string(k);
    if (wspolny < p.wspolne.size() && p.wspolne[wspolny].klucz == k) {
      wynik += "=" + std::to_string(p.wspolne[wspolny++].wsp);
    }
    wynik += " ";
  }
  if (wspolny != p.wspolne.size()) wynik += "and exponents of several pairs out of order";
  return wynik;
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

// In one range or many, with the shorter operand first or second, few or thousands of exponents
// that several pairs make, positions that meet often or seldom, sums that wrap round a short
// circle (the positions below its length, as an operand's are): the same exponents, coefficients
// and first pairs.
TEST(SparsePairs, EveryNumberOfTablesGivesTheFirstPairsInOrder) {
  std::mt19937 los(5);
  struct rozmiar {
    std::size_t n, m;
    std::int64_t rozpietosc;
    std::uint64_t maska;
  };
  for (const rozmiar r :
       {rozmiar{1, 1, 10, 0xFFFFFFFF}, rozmiar{50, 40, 60, 0xFFFFFFFF},
        rozmiar{300, 200, 1 << 30, 0xFFFFFFFF}, rozmiar{120, 90, 120, 255},
        rozmiar{3, 70000, 1 << 20, 0xFFFFFFFF}, rozmiar{70000, 3, 1 << 20, 0xFFFFFFFF},
        rozmiar{30, 25, 30, 63}, rozmiar{300, 300, 20000, 0xFFFFFFFF}}) {
    const auto x = operand(los, r.n, r.rozpietosc), y = operand(los, r.m, r.rozpietosc);
    const std::string oczekiwany = wprost(x, y, r.maska);
    for (const int bity : {0, 1, 4, 8, rzadkie::kNajwiecejBitowZakresow}) {
      EXPECT_EQ(tekst(rzadkie::znajdz_pierwsze(x, y, r.maska, bity, haszowanie(9)), r.n * r.m),
                oczekiwany)
          << r.n << " by " << r.m << ", 2^" << bity << " ranges";
    }
  }
}

TEST(SparsePairs, OneTableWhileTheExponentsFitInTheCaches) {
  EXPECT_EQ(rzadkie::bity_tablic(1000), 0);
  EXPECT_EQ(rzadkie::bity_tablic(rzadkie::kNajwiecejWJednejTablicy), 0);
  EXPECT_GT(rzadkie::bity_tablic(rzadkie::kNajwiecejWJednejTablicy + 1), 0);
  EXPECT_EQ(rzadkie::bity_tablic(std::uint64_t{1} << 40), rzadkie::kNajwiecejBitowZakresow);
}

}  // namespace
