// The sweep on rows laid by hand over one segment or round a whole short circle, against the
// first-appearance order found pair by pair; and the summary of the words still to be written.
#include "product/sweep.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "product/blocks.h"
#include "product/circle.h"
#include "product/positions.h"

namespace {

// Words with random bits, some emptied as the sweep empties them: the runs gathered from any
// range are those of the words that still hold bits, in order, each as long as it goes, up to the
// limit.
TEST(RemainingWords, GathersTheWordsThatStillHoldPlaces) {
  std::mt19937 los(5);
  for (const std::size_t ile : {1u, 63u, 64u, 65u, 4096u, 4097u, 300000u}) {
    std::vector<std::uint64_t> slowa(ile);
    // Runs of every length: some stretches nearly full, some nearly empty.
    const unsigned gestosc = 1 + los() % 5;
    for (std::size_t w = 0; w < ile; ++w) {
      slowa[w] = (w / 100) % 2 == 0 ? (los() % 5 < gestosc ? std::uint64_t{los()} << 7 : 0)
                                    : (los() % 5 == 0 ? std::uint64_t{los()} << 7 : 0);
    }
    przeglad::pozostale_slowa p(slowa);
    for (std::size_t w = 0; w < ile; ++w) {
      if (slowa[w] != 0 && los() % 3 == 0) {
        slowa[w] = 0;
        p.oproznione(w);
      }
    }
    std::vector<przeglad::seria_slow> serie(ile + 1);
    for (int proba = 0; proba < 50; ++proba) {
      const std::size_t od = los() % ile, do_ = od + los() % (ile - od);
      const std::size_t limit = los() % 2 == 0 ? ile : los() % 8;
      std::vector<std::pair<std::uint32_t, std::uint32_t>> oczekiwane;
      std::size_t slow = 0;
      for (std::size_t w = od; w <= do_; ++w) {
        if (slowa[w] == 0) continue;
        ++slow;
        const auto s = static_cast<std::uint32_t>(w);
        if (!oczekiwane.empty() && oczekiwane.back().second + 1 == s) {
          oczekiwane.back().second = s;
        } else {
          oczekiwane.emplace_back(s, s);
        }
      }
      std::size_t serii = 0;
      const std::size_t n = p.zbierz(od, do_, serie.data(), serii, 0, limit);
      if (slow > limit) {
        EXPECT_EQ(n, limit + 1) << ile << " words, [" << od << ", " << do_ << "]";
        continue;
      }
      ASSERT_EQ(n, slow) << ile << " words, [" << od << ", " << do_ << "]";
      std::vector<std::pair<std::uint32_t, std::uint32_t>> zebrane;
      for (std::size_t i = 0; i < serii; ++i) zebrane.emplace_back(serie[i].od, serie[i].do_);
      EXPECT_EQ(zebrane, oczekiwane) << ile << " words, [" << od << ", " << do_ << "]";
    }
  }
}

// Positions lie on the circle, below its length, as those of real operands do.
struct wiersze {
  const char* nazwa;
  std::uint64_t okrag;           // points of the circle
  std::vector<std::uint32_t> x;  // a's terms' positions, ascending: the rows
  std::vector<std::uint32_t> y;  // b's block, ascending
  std::uint64_t poczatek;        // the point of the first pair's sum
};
inline void PrintTo(const wiersze& w, std::ostream* os) { *os << w.nazwa; }

std::vector<std::uint32_t> kolejne(std::uint32_t od, std::uint32_t ile, std::uint32_t krok = 1) {
  std::vector<std::uint32_t> w;
  for (std::uint32_t i = 0; i < ile; ++i) w.push_back(od + i * krok);
  return w;
}

const wiersze kWiersze[] = {
    {"AFullBlock", std::uint64_t{1} << 32, kolejne(0, 300), kolejne(0, 200), 0},
    {"AFullBlockRowsFarApart", std::uint64_t{1} << 32, kolejne(0, 40, 97), kolejne(0, 100), 0},
    {"SumsThatSkipResidues", std::uint64_t{1} << 32, kolejne(0, 200, 3), kolejne(0, 150, 3), 0},
    {"BlocksAtAPeriodLongerThanTwiceTheirLength",
     std::uint64_t{1} << 32,
     {0, 1, 2, 3, 40, 41, 42, 43, 80, 81, 82, 83},
     {0, 1, 2, 3, 40, 41, 42, 43},
     7},
    {"SparseRowsOverADenseBlock",
     std::uint64_t{1} << 32,
     {0, 5, 1000, 1001, 5000},
     kolejne(0, 2000, 2),
     100},
    {"RoundAShortCircle", 128, kolejne(0, 25, 5), kolejne(0, 40, 3), 100},
    {"RoundACircleShorterThanAWord", 16, {0, 3, 4, 9}, {0, 1, 5, 6, 7}, 13},
    {"AFullBlockRoundTheCircle", 256, kolejne(0, 100), kolejne(0, 200), 250},
};

// The rows of x against y in order, each writing the sums that no earlier pair wrote, pair by
// pair: the exponents in their order, with the places (as exponents here: the circle's points).
std::vector<wyraz> po_parze(const wiersze& w) {
  std::vector<wyraz> wynik;
  std::set<std::uint64_t> zapisane;
  for (const std::uint32_t s : w.x) {
    for (const std::uint32_t t : w.y) {
      const std::uint64_t punkt = (w.poczatek + s + t) % w.okrag;
      if (zapisane.insert(punkt).second) {
        wynik.push_back({static_cast<std::int32_t>(punkt), static_cast<std::int32_t>(punkt)});
      }
    }
  }
  return wynik;
}

class Sweep : public testing::TestWithParam<wiersze> {};

TEST_P(Sweep, WritesEachSumWhereItsFirstPairStands) {
  const wiersze& w = GetParam();
  czynniki_iloczynu c;
  c.maska = w.okrag - 1;
  for (const std::uint32_t p : w.y) c.b.push_back({p, 1});
  const bloki::blok y{0, static_cast<std::uint32_t>(w.y.size()), w.y.front(), w.y.back()};
  const std::uint64_t dlugosc = std::uint64_t{w.x.back()} + w.y.back() + 1;
  std::vector<std::uint64_t> miejsca(1);
  const okrag::segmenty s({{w.poczatek % w.okrag, std::min(dlugosc, w.okrag), 0}}, c.maska,
                          miejsca);
  // The places some pair reaches, and no others.
  std::vector<std::uint64_t> osiagniete(s.miejsc() / 64);
  for (const std::uint32_t p : w.x) {
    for (const std::uint32_t t : w.y) {
      const std::uint64_t m = s.miejsce((w.poczatek + p + t) % w.okrag);
      osiagniete[m / 64] |= std::uint64_t{1} << (m % 64);
    }
  }
  // Each place's coefficient is its number, so that each term shows where it was written.
  std::vector<std::uint32_t> wsp(s.miejsc());
  for (std::uint32_t m = 0; m < wsp.size(); ++m) wsp[m] = m;
  std::vector<wyraz> wynik;
  do_wektora o(wynik);
  const przeglad::blok_wiersza b = przeglad::uloz_blok(c.b, y);
  przeglad::zapis z(c, s, osiagniete, wsp.data(), o,
                    std::min<std::uint64_t>(y.wyrazy(), y.rozpietosc() / 64 + 2));
  for (std::size_t i = 0; i < w.x.size(); ++i) {
    // Against a full block, the row before wrote all but this row's last `krok` places.
    const std::uint64_t krok = i == 0 ? 0 : w.x[i] - w.x[i - 1];
    const std::uint64_t pominiete =
        b.pelny() && krok != 0 && krok < b.dlugosc ? b.dlugosc - krok : 0;
    z.wiersz(miejsca[0] + w.x[i], w.x[i], b, pominiete);
  }
  z.zakoncz();
  const std::vector<wyraz> oczekiwany = po_parze(w);
  ASSERT_EQ(wynik.size(), oczekiwany.size());
  // Each term's exponent is its sum of positions, the point less the first pair's.
  for (std::size_t i = 0; i < wynik.size(); ++i) {
    const auto punkt =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(wynik[i].wykladnik) + w.poczatek) %
        w.okrag;
    const auto miejsce = static_cast<std::uint32_t>(wynik[i].wspolczynnik);
    ASSERT_EQ(punkt, static_cast<std::uint64_t>(oczekiwany[i].wykladnik)) << "term " << i;
    ASSERT_EQ(s.miejsce(punkt), miejsce) << "term " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Sweep, testing::ValuesIn(kWiersze), testy::nazwa_przypadku());

}  // namespace
