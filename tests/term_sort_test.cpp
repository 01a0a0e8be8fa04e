#include "term_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "case_names.h"

namespace {

struct przypadek_sortu {
  const char* nazwa;
  std::vector<wyraz> wyrazy;
};
inline void PrintTo(const przypadek_sortu& c, std::ostream* os) { *os << c.nazwa; }

// `ile` terms whose exponents are drawn from `wykladnik` applied to a random 32-bit word.
template <typename F>
std::vector<wyraz> losowe(std::size_t ile, unsigned ziarno, F wykladnik) {
  std::mt19937 los(ziarno);
  std::vector<wyraz> wyrazy(ile);
  for (wyraz& w : wyrazy) {
    w.wykladnik = wykladnik(static_cast<std::uint32_t>(los()));
    w.wspolczynnik = static_cast<std::int32_t>(los());
  }
  return wyrazy;
}

std::vector<wyraz> kolejne(std::int32_t od, std::int32_t krok, std::size_t ile) {
  std::vector<wyraz> wyrazy;
  for (std::size_t i = 0; i < ile; ++i) {
    wyrazy.push_back({static_cast<std::int32_t>(od + krok * static_cast<std::int64_t>(i)), 1});
  }
  return wyrazy;
}

// The radix sort reads exponents a byte at a time as unsigned numbers, with the sign bit flipped,
// and skips a byte that every term shares: negative against positive exponents, the ends of the
// range, and exponents that differ only in their lowest or only in their highest byte.
const przypadek_sortu kPrzypadki[] = {
    {"Empty", {}},
    {"OneTerm", {{7, 1}}},
    {"AlreadyAscending", kolejne(-600, 1, 1200)},
    {"Descending", kolejne(600, -1, 1200)},
    {"Extremes",
     {{INT32_MAX, 1}, {0, 2}, {INT32_MIN, 3}, {-1, 4}, {1, 5}, {INT32_MIN + 1, 6}, {-256, 7}}},
    {"AllOneExponent", std::vector<wyraz>(1000, wyraz{-5, 3})},
    {"OnlyTheLowestByteDiffers",
     losowe(1000, 1, [](std::uint32_t x) { return static_cast<std::int32_t>(x % 256); })},
    {"OnlyTheHighestByteDiffers",
     losowe(1000, 2, [](std::uint32_t x) { return static_cast<std::int32_t>(x & 0xFF000000u); })},
    {"AcrossZero",
     losowe(1000, 3, [](std::uint32_t x) { return static_cast<std::int32_t>(x % 2001) - 1000; })},
    {"FullRange", losowe(3000, 4, [](std::uint32_t x) { return static_cast<std::int32_t>(x); })},
    {"FewTermsFullRange",
     losowe(100, 5, [](std::uint32_t x) { return static_cast<std::int32_t>(x); })},
};

class TermSort : public testing::TestWithParam<przypadek_sortu> {};

// Each sort, and the choice between them, gives the same terms by ascending exponent.
TEST_P(TermSort, AscendingWithEveryTermKept) {
  const std::vector<wyraz>& wejscie = GetParam().wyrazy;
  const auto po_wykladniku = [](const wyraz& x, const wyraz& y) {
    return x.wykladnik < y.wykladnik;
  };
  const auto calkowicie = [](const wyraz& x, const wyraz& y) {
    return std::pair(x.wykladnik, x.wspolczynnik) < std::pair(y.wykladnik, y.wspolczynnik);
  };
  std::vector<wyraz> oczekiwane = wejscie;
  std::sort(oczekiwane.begin(), oczekiwane.end(), calkowicie);
  const std::pair<const char*, void (*)(std::vector<wyraz>&)> kSorty[] = {
      {"sortuj_porownaniami", sortuj_porownaniami},
      {"sortuj_cyframi", sortuj_cyframi},
      {"sortuj_wyrazy", sortuj_wyrazy},
  };
  for (const auto& [nazwa, sortuj] : kSorty) {
    std::vector<wyraz> wyrazy = wejscie;
    sortuj(wyrazy);
    EXPECT_TRUE(std::is_sorted(wyrazy.begin(), wyrazy.end(), po_wykladniku)) << nazwa;
    // Equal exponents may come in any order: the terms are compared as a set.
    std::sort(wyrazy.begin(), wyrazy.end(), calkowicie);
    ASSERT_EQ(wyrazy.size(), oczekiwane.size()) << nazwa;
    for (std::size_t i = 0; i < wyrazy.size(); ++i) {
      ASSERT_EQ(wyrazy[i].wykladnik, oczekiwane[i].wykladnik) << nazwa << ", term " << i;
      ASSERT_EQ(wyrazy[i].wspolczynnik, oczekiwane[i].wspolczynnik) << nazwa << ", term " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TermSort, testing::ValuesIn(kPrzypadki), testy::nazwa_przypadku());

}  // namespace
