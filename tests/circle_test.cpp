// The places of sums on the circle of exponents, on tables of intervals: covers with nothing
// free, covers that wrap past the end, intervals that touch at the cut, circles shorter than a
// word, and the far-apart intervals of a sparse product.
#include "product/circle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "case_names.h"

namespace {

using okrag::kPoza;
using okrag::przedzial;

struct uklad {
  const char* nazwa;
  std::uint64_t okrag;  // points
  std::vector<przedzial> przedzialy;
  bool cale_kolo;
};
inline void PrintTo(const uklad& u, std::ostream* os) { *os << u.nazwa; }

constexpr std::uint64_t k32 = std::uint64_t{1} << 32;

const uklad kUklady[] = {
    {"NothingFree", 64, {{0, 40, 0}, {30, 40, 1}}, true},
    {"OneIntervalRoundTheWholeCircle", 256, {{100, 256, 0}}, true},
    // What wraps past the end covers 0 to 5: the free point is 6, not 0.
    {"AWrappedCoverWithNothingAtZero", 64, {{60, 10, 0}, {10, 10, 1}}, false},
    {"AWrappedCoverPastSeveralStarts",
     128,
     {{120, 30, 0}, {3, 5, 1}, {12, 4, 2}, {40, 8, 3}},
     false},
    {"TouchingAtTheCut", 64, {{11, 53, 0}, {0, 10, 1}}, false},
    {"ACircleOfFourPoints", 4, {{2, 3, 0}}, false},
    {"ACircleOfTwoPointsCovered", 2, {{0, 1, 0}, {1, 1, 1}}, true},
    {"CloseIntervalsMergeFarOnesDoNot",
     1024,
     {{0, 10, 0}, {50, 10, 1}, {200, 10, 2}, {5, 3, 3}},
     false},
    {"FarApartOnTheWholeRange",
     k32,
     {{10, 10, 0}, {15, 15, 1}, {k32 - 5, 8, 2}, {1u << 31, 100, 3}},
     false},
    {"TheWholeRangeCovered", k32, {{0, k32 / 2 + 1, 0}, {k32 / 2, k32 / 2, 1}}, true},
};

bool pokryty(const uklad& u, std::uint64_t x) {
  for (const przedzial& p : u.przedzialy) {
    if ((x + u.okrag - p.poczatek) % u.okrag < p.dlugosc) return true;
  }
  return false;
}

// Whether covered points lie within the distance at which intervals merge, on both sides of x.
bool blisko(const uklad& u, std::uint64_t x) {
  bool przed = false, po = false;
  for (std::uint64_t d = 1; d <= okrag::kSklejanie; ++d) {
    przed |= pokryty(u, (x + u.okrag - d) % u.okrag);
    po |= pokryty(u, (x + d) % u.okrag);
  }
  return przed && po;
}

class Circle : public testing::TestWithParam<uklad> {};

TEST_P(Circle, GivesEveryCoveredPointOnePlaceAndKeepsEachIntervalWhole) {
  const uklad& u = GetParam();
  std::vector<std::uint64_t> miejsca(u.przedzialy.size(), kPoza);
  const okrag::segmenty s(u.przedzialy, u.okrag - 1, miejsca);
  EXPECT_EQ(s.cale_kolo(), u.cale_kolo);
  EXPECT_EQ(s.miejsc() % 64, 0u);

  // The points to look at: every one on a short circle; on a long one, those of the intervals and
  // their neighbours.
  std::set<std::uint64_t> punkty;
  for (const przedzial& p : u.przedzialy) {
    for (std::uint64_t k = 0; k < p.dlugosc && k < 4096; ++k) {
      punkty.insert((p.poczatek + k) % u.okrag);
    }
    for (std::uint64_t k = 0; k < 4; ++k) {
      punkty.insert((p.poczatek + u.okrag - 1 - k) % u.okrag);
      punkty.insert((p.poczatek + p.dlugosc + k) % u.okrag);
    }
  }
  if (u.okrag <= 4096) {
    for (std::uint64_t x = 0; x < u.okrag; ++x) punkty.insert(x);
  }

  std::map<std::uint64_t, std::uint64_t> czyje;  // place: point
  for (const std::uint64_t x : punkty) {
    const std::uint64_t m = s.miejsce(x);
    if (!pokryty(u, x)) {
      // A point that no interval covers has no place, unless it lies in the short gap between
      // two intervals of one segment; there its place is its own.
      if (m == kPoza) continue;
      EXPECT_TRUE(blisko(u, x)) << "point " << x << " is covered by no interval";
      EXPECT_LT(m, s.miejsc());
      EXPECT_TRUE(czyje.emplace(m, x).second) << "point " << x << " shares place " << m;
      continue;
    }
    ASSERT_NE(m, kPoza) << "point " << x << " is covered";
    EXPECT_LT(m, s.miejsc());
    const auto [z, nowe] = czyje.emplace(m, x);
    EXPECT_TRUE(nowe) << "points " << z->second << " and " << x << " share place " << m;
  }
  // An interval's sums lie one after another in the places; only on the whole circle may they
  // wrap round it.
  for (const przedzial& p : u.przedzialy) {
    EXPECT_EQ(miejsca[p.ktory], s.miejsce(p.poczatek)) << "interval " << p.ktory;
    for (std::uint64_t k = 0; k < p.dlugosc && k < 4096; ++k) {
      EXPECT_EQ(s.miejsce((p.poczatek + k) % u.okrag), (miejsca[p.ktory] + k) & s.maska_miejsc())
          << "interval " << p.ktory << ", sum " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Circle, testing::ValuesIn(kUklady), testy::nazwa_przypadku());

}  // namespace
