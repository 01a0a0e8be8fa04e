#include "typed_terms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "case_names.h"
#include "polynomial.h"

namespace {

using dialog::wpisane_wyrazy;

std::vector<wyraz> losowe(std::size_t ile, std::int32_t od, std::int32_t do_, unsigned ziarno) {
  std::mt19937 los(ziarno);
  std::vector<wyraz> wyrazy;
  for (std::size_t i = 0; i < ile; ++i) {
    const auto wykladnik = static_cast<std::int32_t>(
        od + static_cast<std::int64_t>(los() % (static_cast<std::uint64_t>(do_) - od + 1)));
    wyrazy.push_back({wykladnik, static_cast<std::int32_t>(los())});
  }
  return wyrazy;
}

std::vector<wyraz> po_kolei(std::int32_t od, std::int32_t krok, std::size_t ile) {
  std::vector<wyraz> wyrazy;
  for (std::size_t i = 0; i < ile; ++i) {
    wyrazy.push_back({static_cast<std::int32_t>(od + krok * static_cast<std::int64_t>(i)), 7});
  }
  return wyrazy;
}

// Each term twice in a row.
std::vector<wyraz> z_powtorzeniami(const std::vector<wyraz>& w) {
  std::vector<wyraz> wynik;
  for (const wyraz& t : w) {
    wynik.push_back(t);
    wynik.push_back({t.wykladnik, -3});
  }
  return wynik;
}

std::vector<wyraz> po_kolejach(const std::vector<std::vector<wyraz>>& kolejne) {
  std::vector<wyraz> wynik;
  for (const std::vector<wyraz>& w : kolejne) wynik.insert(wynik.end(), w.begin(), w.end());
  return wynik;
}

struct przypadek_wpisania {
  const char* nazwa;
  std::vector<wyraz> przed;  // what the polynomial holds already
  std::vector<wyraz> wpisane;
};
inline void PrintTo(const przypadek_wpisania& c, std::ostream* os) { *os << c.nazwa; }

// Batches are at least wpisane_wyrazy::kNajmniejszaPaczka long: the large cases go through
// several merges.
const przypadek_wpisania kPrzypadki[] = {
    {"Nothing", {}, {}},
    {"OneTerm", {}, {{3, 4}}},
    {"RepeatsAcrossBatches", {}, losowe(300000, -1000, 1000, 1)},
    {"FewRepeatsAcrossBatches", {}, losowe(300000, INT32_MIN, INT32_MAX, 2)},
    {"Ascending", {}, po_kolei(-150000, 1, 300000)},
    {"Descending", {}, po_kolei(150000, -1, 300000)},
    {"OneExponentOverAndOver", {}, std::vector<wyraz>(200000, wyraz{5, INT32_MAX})},
    {"Extremes", {}, {{INT32_MAX, 1}, {INT32_MIN, 2}, {0, 3}, {INT32_MAX, -1}, {INT32_MIN, 5}}},
    {"IntoWhatThePolynomialHolds", losowe(1000, -500, 500, 3), losowe(200000, -800, 800, 4)},
    {"AscendingIntoWhatThePolynomialHolds", po_kolei(-1000, 7, 1000), po_kolei(-5000, 3, 200000)},
    {"AscendingWithRepeats", {}, z_powtorzeniami(po_kolei(-100000, 1, 150000))},
    {"AscendingThenBackAndOnAgain",
     {},
     po_kolejach({po_kolei(0, 2, 100000), po_kolei(1, 2, 100000), po_kolei(150000, 1, 100000)})},
    {"AscendingPastTheLastExponent", {}, {{INT32_MIN, 1}, {0, 2}, {INT32_MAX, 3}, {INT32_MAX, 4}}},
};

class TypedTerms : public testing::TestWithParam<przypadek_wpisania> {};

// Whatever the batches, the list comes out as adding the terms one at a time would make it, as
// `dodaj_wyrazy` does with all of them at once (tested against the plain insertion on its own).
TEST_P(TypedTerms, GoInAsIfAddedOneAtATime) {
  const przypadek_wpisania& c = GetParam();
  const wlasny_wielomian oczekiwany = nowy_wielomian(), otrzymany = nowy_wielomian();
  dodaj_wyrazy(c.przed, oczekiwany.get());
  dodaj_wyrazy(c.przed, otrzymany.get());
  dodaj_wyrazy(c.wpisane, oczekiwany.get());
  wpisane_wyrazy wyrazy(otrzymany.get());
  for (const wyraz& w : c.wpisane) wyrazy.dodaj(w);
  wyrazy.oddaj();
  EXPECT_EQ(wyrazy.trzymane(), 0u);
  const std::vector<wyraz> a = wyrazy_wielomianu(oczekiwany.get());
  const std::vector<wyraz> b = wyrazy_wielomianu(otrzymany.get());
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].wykladnik, b[i].wykladnik) << "term " << i;
    ASSERT_EQ(a[i].wspolczynnik, b[i].wspolczynnik) << "term " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TypedTerms, testing::ValuesIn(kPrzypadki),
                         testy::nazwa_przypadku());

// Millions of terms on a few exponents hold no more than a batch and those exponents.
TEST(TypedTermsMemory, FollowsTheDistinctExponents) {
  constexpr std::int32_t kWykladniki = 100;
  const wlasny_wielomian w = nowy_wielomian();
  wpisane_wyrazy wyrazy(w.get());
  std::size_t najwiecej = 0;
  for (std::int32_t i = 0; i < 3000000; ++i) {
    wyrazy.dodaj({i % kWykladniki, 1});
    najwiecej = std::max(najwiecej, wyrazy.trzymane());
  }
  EXPECT_LE(najwiecej, wpisane_wyrazy::kNajmniejszaPaczka + kWykladniki + 1);
  wyrazy.oddaj();
  EXPECT_EQ(wyrazy_wielomianu(w.get()).size(), static_cast<std::size_t>(kWykladniki));
}

// Terms typed in ascending order go into the list as they come: nothing is gathered on the way.
TEST(TypedTermsMemory, AnAscendingEntryGathersNothing) {
  const wlasny_wielomian w = nowy_wielomian();
  wpisane_wyrazy wyrazy(w.get());
  for (std::int32_t i = 0; i < 300000; ++i) {
    wyrazy.dodaj({i / 2, 1});
    ASSERT_EQ(wyrazy.trzymane(), 0u) << "term " << i;
  }
  wyrazy.oddaj();
  EXPECT_EQ(wyrazy_wielomianu(w.get()).size(), 150000u);
}

}  // namespace
