#include "dense_product.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fold_product.h"
#include "ntt.h"
#include "plain_polynomial.h"
#include "polynomial.h"
#include "processor.h"
#include "product_choice.h"

namespace {

// Ascending distinct exponents drawn from [od, od + rozpietosc), the first and last always among
// them; coefficients of every size, zeros and opposite pairs included.
std::vector<wyraz> operand(std::mt19937& los, std::size_t ile, std::int64_t od,
                           std::int64_t rozpietosc) {
  std::set<std::int64_t> wykladniki{od, od + rozpietosc - 1};
  std::uniform_int_distribution<std::int64_t> wykladnik(od, od + rozpietosc - 1);
  while (wykladniki.size() < ile) wykladniki.insert(wykladnik(los));
  while (wykladniki.size() > ile) wykladniki.erase(std::prev(wykladniki.end(), 2));
  std::uniform_int_distribution<std::int32_t> dowolny(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<int> maly(-3, 3);
  std::vector<wyraz> wyrazy;
  for (const std::int64_t w : wykladniki) {
    const int rodzaj = static_cast<int>(los() % 4);
    const std::int32_t c = rodzaj == 0 ? dowolny(los) : rodzaj == 1 ? 65536 : maly(los);
    wyrazy.push_back({static_cast<std::int32_t>(w), c});
  }
  return wyrazy;
}

std::string tekst(const std::vector<wyraz>& wyrazy) {
  std::string wynik;
  for (const wyraz& t : wyrazy) {
    wynik += "(" + std::to_string(t.wspolczynnik) + "x^" + std::to_string(t.wykladnik) + ") ";
  }
  return wynik;
}

// Empty if the lists are equal; otherwise where they first differ.
std::string roznica(const std::vector<wyraz>& x, const std::vector<wyraz>& y) {
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    if (x[i].wykladnik != y[i].wykladnik || x[i].wspolczynnik != y[i].wspolczynnik) {
      return "term " + std::to_string(i) + ": " + tekst({x[i]}) + "against " + tekst({y[i]});
    }
  }
  if (x.size() != y.size()) {
    return std::to_string(x.size()) + " terms against " + std::to_string(y.size());
  }
  return "";
}

std::vector<wyraz> plain_iloczyn(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  const auto lista = [](const std::vector<wyraz>& w) {
    wlasny_wielomian l = nowy_wielomian();
    wielomian* ostatni = l.get();
    for (const wyraz& t : w)
      ostatni = ostatni->nastepny = new wielomian(t.wspolczynnik, t.wykladnik);
    return l;
  };
  const wlasny_wielomian la = lista(a), lb = lista(b), wynik = nowy_wielomian();
  plain::mnoz_wielomiany(la.get(), lb.get(), wynik.get());
  return wyrazy_wielomianu(wynik.get());
}

struct Ksztalt {
  const char* nazwa;
  std::size_t n, m;
  std::int64_t od_a, rozpietosc_a, od_b, rozpietosc_b;
};
inline void PrintTo(const Ksztalt& k, std::ostream* os) { *os << k.nazwa; }

const Ksztalt kKsztalty[] = {
    {"OneByOne", 1, 1, 5, 1, -7, 1},
    {"OneTermFirst", 1, 500, 3, 1, -200, 1000},
    {"OneTermSecond", 500, 1, -200, 1000, 3, 1},
    {"TwoFarApart", 2, 2, 0, 70000, 0, 130},
    {"Consecutive", 300, 300, 0, 300, 0, 300},
    {"Tight", 700, 900, -1000, 1000, 50, 1000},
    {"Medium", 400, 300, 0, 5000, -3000, 5000},
    {"Sparse", 60, 80, 0, 200000, 0, 300000},
    {"Unbalanced", 3000, 7, 0, 4000, 0, 10},
    {"UnbalancedOtherWay", 7, 3000, 0, 10, 0, 4000},
    {"FewThousand", 3000, 2500, 0, 6000, 0, 8000},
    // One operand a piece at a time against the other: pieces of many sizes, overlapping.
    {"LongByShortInPieces", 5000, 50, 0, 5000, -7, 200},
    {"ShortByLongInPieces", 40, 4000, 100, 130, 0, 9000},
    {"LongByOneInPieces", 2000, 1, 0, 3000, 5, 1},
    {"SumsPastTheTop", 200, 200, INT32_MAX - 400, 401, 0, 300},
    {"SumsPastTheBottom", 200, 200, INT32_MIN, 300, -300, 300},
    {"NearBothEnds", 100, 100, INT32_MAX - 200, 201, INT32_MIN, 200},
};

class Shapes : public testing::TestWithParam<Ksztalt> {};

TEST_P(Shapes, TransformsGiveTheFoldsListWithEveryKernel) {
  const Ksztalt& k = GetParam();
  std::mt19937 los(20261222);
  for (int proba = 0; proba < 3; ++proba) {
    const std::vector<wyraz> a = operand(los, k.n, k.od_a, k.rozpietosc_a);
    const std::vector<wyraz> b = operand(los, k.m, k.od_b, k.rozpietosc_b);
    ASSERT_TRUE(transformata_mozliwa(ksztalt(a, b)));
    const std::vector<wyraz> oczekiwany = iloczyn_skladany(a, b);
    if (k.n * k.m <= 3000) {
      ASSERT_EQ(roznica(oczekiwany, plain_iloczyn(a, b)), "") << "the fold";
    }
    for (const ntt::jadro* j : ntt::dostepne_jadra()) {
      ASSERT_EQ(roznica(iloczyn_transformata(a, b, *j), oczekiwany), "") << j->nazwa;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Shapes, testing::ValuesIn(kKsztalty),
                         [](const auto& info) { return std::string(info.param.nazwa); });

// On both sides of the span where the rule changes its mind, the product is the same list
// whichever way it is made.
TEST(Rule, BothSidesOfTheSwitchGiveTheSameList) {
  std::mt19937 los(7);
  for (const std::size_t n : {20, 150, 600}) {
    std::int64_t rozpietosc = static_cast<std::int64_t>(n);
    while (
        wybierz_mnozenie(ksztalt(operand(los, n, 0, rozpietosc), operand(los, n, 0, rozpietosc))) ==
        sposob_mnozenia::transformata) {
      rozpietosc *= 2;
    }
    for (const std::int64_t r : {rozpietosc / 4, rozpietosc / 2, rozpietosc, 2 * rozpietosc}) {
      if (r < static_cast<std::int64_t>(n)) continue;
      const std::vector<wyraz> a = operand(los, n, 0, r), b = operand(los, n, -r / 3, r);
      const std::vector<wyraz> oczekiwany = iloczyn_skladany(a, b);
      EXPECT_EQ(roznica(iloczyn_transformata(a, b), oczekiwany), "") << n << " terms, span " << r;
      wlasny_wielomian la = nowy_wielomian(), lb = nowy_wielomian(), wynik = nowy_wielomian();
      dodaj_wyrazy(a, la.get());
      dodaj_wyrazy(b, lb.get());
      mnoz_wielomiany(la.get(), lb.get(), wynik.get());
      EXPECT_EQ(roznica(wyrazy_wielomianu(wynik.get()), oczekiwany), "")
          << n << " terms, span " << r;
    }
  }
}

// What the transforms cannot take goes to the fold.
TEST(Rule, TheTransformsTakeOnlyWhatTheyCan) {
  const std::vector<wyraz> rosnacy{{0, 1}, {5, 1}}, malejacy{{5, 1}, {0, 1}}, jeden{{0, 1}};
  EXPECT_TRUE(transformata_mozliwa(ksztalt(rosnacy, jeden)));
  EXPECT_FALSE(transformata_mozliwa(ksztalt(malejacy, jeden)));
  EXPECT_FALSE(transformata_mozliwa(ksztalt(jeden, malejacy)));
  EXPECT_FALSE(transformata_mozliwa(ksztalt({}, jeden)));
  const std::vector<wyraz> skrajne{{INT32_MIN, 1}, {INT32_MAX, 1}};
  EXPECT_FALSE(transformata_mozliwa(ksztalt(skrajne, jeden))) << "a span of 2^32";
  EXPECT_EQ(wybierz_mnozenie(ksztalt(skrajne, skrajne)), sposob_mnozenia::skladanie);
}

// The shapes that the transforms are for, and those they are not, as the rule sees them.
struct Wybor {
  const char* nazwa;
  std::size_t n, m;
  std::uint64_t rozpietosc_b, rozpietosc;
  sposob_mnozenia oczekiwany;
};
inline void PrintTo(const Wybor& w, std::ostream* os) { *os << w.nazwa; }

const Wybor kWybory[] = {
    {"Dense3000", 3000, 3000, 20000, 40000, sposob_mnozenia::transformata},
    {"Consecutive100k", 100000, 100000, 100000, 199999, sposob_mnozenia::transformata},
    {"Random20kOverAMillion", 20000, 20000, 1000000, 2000000, sposob_mnozenia::transformata},
    {"Consecutive100kBy1000", 100000, 1000, 1000, 100999, sposob_mnozenia::transformata},
    {"Random30k", 30000, 30000, 200000, 400000, sposob_mnozenia::transformata},
    {"SixMillionPositions", 3000, 3000, 3000, 3000 * 1999 + 2999, sposob_mnozenia::transformata},
    {"EveryPairItsOwnExponentInPieces", 3000, 3000, 3000, 3000 * 3000 + 2999,
     sposob_mnozenia::transformata},
    {"EveryPairItsOwnExponentSpread", 3000, 3000, 3000, 2999 * 700001ull + 3000,
     sposob_mnozenia::skladanie},
    {"Tiny", 3, 3, 10, 20, sposob_mnozenia::skladanie},
    {"ShortSpanManyPairs", 12, 12, 12, 23, sposob_mnozenia::skladanie},
    {"Spread1500", 1500, 1500, std::uint64_t{1} << 31, std::uint64_t{1} << 32,
     sposob_mnozenia::skladanie},
    {"CraftedMultiples", 300, 300, 299 * 3524578ull, 299 * (3524578ull + 2178309ull) + 1,
     sposob_mnozenia::skladanie},
};

class Choice : public testing::TestWithParam<Wybor> {};

TEST_P(Choice, PicksTheCheaperWay) {
  const Wybor& w = GetParam();
  ksztalt_iloczynu k;
  k.n = w.n;
  k.m = w.m;
  k.rozpietosc_b = w.rozpietosc_b;
  k.rozpietosc = w.rozpietosc;
  k.uporzadkowane = true;
  EXPECT_EQ(wybierz_mnozenie(k), w.oczekiwany);
}

INSTANTIATE_TEST_SUITE_P(Table, Choice, testing::ValuesIn(kWybory),
                         [](const auto& info) { return std::string(info.param.nazwa); });

// Where the processor has AVX2, the tests run its kernel too: no path goes untested.
TEST(Kernels, EveryKernelThisProcessorCanRunIsTested) {
  const auto& jadra = ntt::dostepne_jadra();
  ASSERT_FALSE(jadra.empty());
  EXPECT_EQ(jadra.front(), &ntt::kJadroPrzenosne);
  EXPECT_EQ(&ntt::najlepsze_jadro(), jadra.back());
  EXPECT_EQ(jadra.size(), procesor_ma_avx2() ? 2u : 1u);
}

}  // namespace
