// The blocks' way on products whose sums land in crafted places: segments that meet across the
// wrap, sums that cover the whole circle of exponents, sparse sums inside and outside the dense
// pieces' segments; and the strides that the operands are divided by.
#include "product/block_product.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "product/fold_product.h"
#include "product/ntt.h"
#include "product/product_choice.h"
#include "terms.h"

namespace {

std::vector<wyraz> kolejne(std::int64_t od, int ile, std::int64_t krok = 1) {
  std::vector<wyraz> w;
  for (int i = 0; i < ile; ++i) {
    w.push_back({static_cast<std::int32_t>(static_cast<std::uint32_t>(od + krok * i)), i % 7 - 3});
  }
  return w;
}

std::vector<wyraz> razem(std::vector<std::vector<wyraz>> czesci) {
  std::vector<wyraz> w;
  for (const auto& c : czesci) w.insert(w.end(), c.begin(), c.end());
  return wyrazy_wielomianu(testy::wprowadzony(w).get());
}

struct przypadek {
  const char* nazwa;
  std::vector<wyraz> a, b;
  std::uint32_t krok;   // the stride the operands share
  std::uint64_t okrag;  // exponents that the positions' sums can make
};
inline void PrintTo(const przypadek& p, std::ostream* os) { *os << p.nazwa; }

const przypadek kPrzypadki[] = {
    {"SegmentsMeetAcrossTheWrap", razem({kolejne(INT32_MAX - 40, 41), kolejne(INT32_MIN, 40)}),
     razem({kolejne(0, 30), kolejne(1 << 20, 20)}), 1, std::uint64_t{1} << 32},
    {"SparseSumsInsideAndOutsideTheSegments",
     razem({kolejne(0, 64), kolejne(100000, 3, 1000), kolejne(5, 2, 20)}),
     razem({kolejne(0, 64), kolejne(-100000, 3, 1000)}), 1, std::uint64_t{1} << 32},
    {"EvenPolynomials", kolejne(-400, 200, 2), kolejne(10, 100, 2), 2, std::uint64_t{1} << 31},
    {"OddStride", kolejne(7, 200, 3), kolejne(1, 100, 6), 3, std::uint64_t{1} << 32},
    {"AStrideOf2To24CoversTheCircle", kolejne(0, 200, 1 << 24), kolejne(0, 100, 1 << 24), 1 << 24,
     256},
    // Sums that wrap round cover the circle's start, past which the first free point lies: a
    // cut at gaps over 1 to 4 makes dense blocks whose sums reach round to the sparse ones'.
    {"AWrappedCoverBeforeTheFirstFreePoint",
     razem({kolejne(INT32_MIN, 1), kolejne(INT32_MAX - 20, 21)}),
     razem({kolejne(0, 1), kolejne(5, 21, 5)}), 1, std::uint64_t{1} << 32},
    // Consecutive terms times consecutive terms: each row one place past the row before, the
    // product its places in order; also where a run goes on across the wrap.
    {"ConsecutiveTimesConsecutive", kolejne(-150, 300), kolejne(1000, 200), 1,
     std::uint64_t{1} << 32},
    {"ConsecutiveAcrossTheWrap", razem({kolejne(INT32_MAX - 99, 100), kolejne(INT32_MIN, 100)}),
     kolejne(-20, 50), 1, std::uint64_t{1} << 32},
    {"HalfTheRange", kolejne(INT32_MIN, 2, std::int64_t{1} << 31),
     kolejne(INT32_MIN, 2, std::int64_t{1} << 31), 1u << 31, 2},
};

class Blocks : public testing::TestWithParam<przypadek> {};

TEST_P(Blocks, GiveTheFoldsListAtEveryCut) {
  const przypadek& p = GetParam();
  const czynniki_iloczynu c = sprowadz(p.a, p.b);
  EXPECT_EQ(c.krok, p.krok);
  EXPECT_EQ(c.maska + 1, p.okrag);
  const std::vector<wyraz> oczekiwany = iloczyn_skladany(p.a, p.b);
  const haszowanie h(1);
  for (const ntt::jadro* j : ntt::dostepne_jadra()) {
    for (const std::uint64_t prog : {0ull, 1ull, 2ull, 3ull, 4ull, 8ull, 1000ull, 1ull << 33}) {
      for (const gestych_par g : {gestych_par::transformatami, gestych_par::wyrazami}) {
        for (const int bity : {0, 2}) {
          const plan_iloczynu plan = plan_blokami(p.a, p.b, prog, *j, g, bity);
          if (plan.koszt == kNigdy || plan.pamiec > (1u << 26)) continue;
          std::vector<wyraz> wynik;
          do_wektora o(wynik);
          iloczyn_blokami(c, plan.bloki, *j, h, o);
          EXPECT_EQ(testy::roznica(wynik, oczekiwany), "")
              << j->nazwa << ", cut at gaps over " << prog << ", 2^" << bity << " tables";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Blocks, testing::ValuesIn(kPrzypadki), testy::nazwa_przypadku());

}  // namespace
