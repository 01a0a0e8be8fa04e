/*
 * Checks how terms in ascending position are cut, at gaps wider than a threshold, into dense
 * blocks and runs of sparse terms. The table tests turn the cut that `podziel` makes into a short
 * string, checking its indices on the way, and compare that with a literal. The random test then
 * takes `podziel` as the reference for `zarysuj`, which outlines the cuts for several thresholds
 * in one call.
 */
#include "product/blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "terms.h"

namespace {

// A cut written as its groups in order: "D[0,4]" a dense block of the terms at positions 0 to 4,
// "S(10 50 51)" a run of sparse terms.
std::string opis(const std::vector<wyraz_wzgledny>& w, const bloki::podzial& p) {
  // Both counters run across the groups: `wyrazy` is where the next group must start, `rzadkie`
  // the next unread entry of `p.rzadkie`. A group's `od` and `do_` are half-open term indices,
  // while the printed block ends are inclusive positions.
  std::string wynik;
  std::size_t rzadkie = 0, wyrazy = 0;
  for (const bloki::grupa& g : p.grupy) {
    if (!wynik.empty()) wynik += " ";
    EXPECT_EQ(g.od, wyrazy) << "the groups cover the terms in order";
    wyrazy = g.do_;
    if (g.gesta) {
      const bloki::blok& b = p.geste[g.indeks];
      EXPECT_EQ(b.od, g.od);
      EXPECT_EQ(b.do_, g.do_);
      wynik += "D[" + std::to_string(b.pierwsza) + "," + std::to_string(b.ostatnia) + "]";
    } else {
      EXPECT_EQ(g.indeks, rzadkie);
      wynik += "S(";
      for (std::uint32_t i = g.od; i < g.do_; ++i, ++rzadkie) {
        EXPECT_EQ(p.rzadkie[rzadkie], i);
        wynik += (i > g.od ? " " : "") + std::to_string(w[i].poz);
      }
      wynik += ")";
    }
  }
  // Without these totals, terms dropped after the last group would go unnoticed.
  EXPECT_EQ(wyrazy, w.size());
  EXPECT_EQ(rzadkie, p.rzadkie.size());
  return wynik;
}

std::vector<wyraz_wzgledny> pozycje(std::uint32_t od, std::uint32_t ile, std::uint32_t krok) {
  std::vector<wyraz_wzgledny> w;
  for (std::uint32_t i = 0; i < ile; ++i) w.push_back({od + i * krok, 1});
  return w;
}

struct ciecie {
  const char* nazwa;
  std::vector<std::vector<wyraz_wzgledny>> czesci;  // joined in order
  std::uint64_t prog;
  const char* oczekiwany;
};
inline void PrintTo(const ciecie& c, std::ostream* os) { *os << c.nazwa; }

// A gap is the difference of neighbouring positions, and only one above `prog` cuts: 31 - 15 = 16
// stays whole at 16. A piece of 16 terms is a block, one of 15 is sparse. Sparse pieces side by
// side share one group, as 100 and 200 do at threshold 10.
const ciecie kCiecia[] = {
    {"OneBlock", {pozycje(0, 20, 1)}, 1, "D[0,19]"},
    {"EveryGapCuts",
     {pozycje(0, 20, 1)},
     0,
     "S(0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19)"},
    {"TooFewTermsForABlock", {pozycje(0, 15, 1)}, 1, "S(0 1 2 3 4 5 6 7 8 9 10 11 12 13 14)"},
    {"AFarTermAfter", {pozycje(0, 16, 2), {{1000, 1}}}, 2, "D[0,30] S(1000)"},
    {"TheGapEqualToTheThresholdStays", {pozycje(0, 16, 1), pozycje(31, 16, 1)}, 16, "D[0,46]"},
    {"SparseBetweenBlocks",
     {pozycje(0, 16, 1), {{100, 1}, {200, 1}}, pozycje(300, 16, 1), {{400, 1}}},
     10,
     "D[0,15] S(100 200) D[300,315] S(400)"},
    {"SparseFirst", {{{0, 1}}, pozycje(50, 16, 1)}, 5, "S(0) D[50,65]"},
};

class Cut : public testing::TestWithParam<ciecie> {};

TEST_P(Cut, GroupsTheTermsInOrder) {
  const ciecie& c = GetParam();
  std::vector<wyraz_wzgledny> w;
  for (const auto& czesc : c.czesci) w.insert(w.end(), czesc.begin(), czesc.end());
  const bloki::podzial p = bloki::podziel(w, c.prog);
  EXPECT_EQ(opis(w, p), c.oczekiwany);
}

INSTANTIATE_TEST_SUITE_P(Table, Cut, testing::ValuesIn(kCiecia), testy::nazwa_przypadku());

}  // namespace

namespace {

// The outlines of many cuts from one walk are each cut's own, and agree with the cut made whole:
// its dense blocks, and of its sparse terms how many, where the first and last stand, and how many
// groups.
TEST(Outline, OfManyCutsAtOnceIsThatOfEachCut) {
  std::mt19937 los(3);
  for (int proba = 0; proba < 20; ++proba) {
    std::vector<wyraz_wzgledny> w;
    std::uint32_t p = 0;
    for (int i = 0; i < 2000; ++i) {
      // Steps run from 1 to 300, mostly 1 to 3, so the threshold 1 << 20 never cuts and leaves one
      // block with nothing sparse.
      p += 1 + (los() % 4 == 0 ? los() % 300 : los() % 3);
      w.push_back({p, 1});
    }
    const std::vector<std::uint64_t> progi{1, 2, 4, 16, 64, 256, 1u << 20};
    const std::vector<bloki::zarys> zarysy = bloki::zarysuj(w, progi);
    ASSERT_EQ(zarysy.size(), progi.size());
    for (std::size_t k = 0; k < progi.size(); ++k) {
      const bloki::podzial cale = bloki::podziel(w, progi[k]);
      const bloki::zarys& z = zarysy[k];
      // Fatal on a mismatch, since the loop below indexes both lists by the same `b`.
      ASSERT_EQ(z.geste.size(), cale.geste.size()) << "cut at gaps over " << progi[k];
      for (std::size_t b = 0; b < z.geste.size(); ++b) {
        EXPECT_EQ(z.geste[b].od, cale.geste[b].od);
        EXPECT_EQ(z.geste[b].do_, cale.geste[b].do_);
      }
      EXPECT_EQ(z.w_gestych, cale.w_gestych);
      EXPECT_EQ(z.rzadkie, cale.rzadkie.size());
      EXPECT_EQ(z.grupy, cale.grupy.size());
      // `front` and `back` need a non-empty list; `p.rzadkie` holds term indices, hence the lookup
      // in `w`.
      if (!cale.rzadkie.empty()) {
        EXPECT_EQ(z.pierwsza_rzadka, w[cale.rzadkie.front()].poz);
        EXPECT_EQ(z.ostatnia_rzadka, w[cale.rzadkie.back()].poz);
      }
    }
  }
}

}  // namespace
