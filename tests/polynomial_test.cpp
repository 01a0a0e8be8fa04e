/*
 * Checks entry, sum, product and release of the program's polynomials. Small cases come from
 * tables in which lists are written as text: lista builds the operands, the operation runs, and
 * the printed result is compared, so that the order of terms counts as much as their values.
 * Larger cases are random lists given both to the program and to the plain arithmetic, whose
 * results must print alike. The remaining tests look at what text can't show, such as which nodes
 * are reused, or at very long input.
 */
#include "polynomial.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "plain_polynomial.h"
#include "product/fold_product.h"
#include "product/ntt.h"
#include "product/product.h"
#include "term_sort.h"
#include "terms.h"

namespace {

// Polynomials are written as the program prints them, "(1x^0) + (3x^2)"; a list is built in the
// order written, so that unordered lists, such as products, can be written too.
wlasny_wielomian lista(const std::string& tekst) {
  wlasny_wielomian w = nowy_wielomian();
  wielomian* ostatni = w.get();
  std::istringstream in(tekst);
  char nawias, x, daszek, plus;
  std::int32_t wspolczynnik, wykladnik;
  // After the last term the read of the plus sign fails, and the failed stream ends the loop here.
  // An empty text fails at the first bracket and leaves the head alone, which is the empty
  // polynomial.
  while (in >> nawias >> wspolczynnik >> x >> daszek >> wykladnik >> nawias) {
    // Appended without sorting or merging, so repeated exponents and zero coefficients stay as
    // written.
    ostatni->nastepny = new wielomian(wspolczynnik, wykladnik);
    ostatni = ostatni->nastepny;
    in >> plus;
  }
  return w;
}

using testy::tekst;

struct przypadek_sumy {
  const char* nazwa;
  // What the result list holds before the sum, which adds to it and does not replace it.
  const char* wynik_przed;
  const char* a;
  const char* b;
  const char* oczekiwany;
};
// Test names say which case failed; the case is not to be printed byte by byte.
inline void PrintTo(const przypadek_sumy& c, std::ostream* os) { *os << c.nazwa; }

// The terms of a go in before those of b, and each one stops at the first exponent not below its
// own. With 5, 1 in the result, the 3 from a goes to the front, then the 1 from b goes before that
// 3 and never reaches the old 1 at the end: 1, 3, 5, 1. For the same reason a repeated exponent
// already in the result takes the new coefficient at its first node only.
const przypadek_sumy kSumy[] = {
    {"BothEmptyLeaveResult", "(5x^1)", "", "", "(5x^1)"},
    {"CancelledTermStays", "", "(1x^0) + (3x^2)", "(-1x^0) + (1x^1)", "(0x^0) + (1x^1) + (3x^2)"},
    {"EqualExponentsMerge", "(2x^2)", "(3x^2)", "", "(5x^2)"},
    {"MergeToZeroStays", "(3x^2)", "", "(-3x^2)", "(0x^2)"},
    {"AscendingWhateverTheOrder", "", "(1x^3) + (1x^-2)", "(1x^0)", "(1x^-2) + (1x^0) + (1x^3)"},
    {"CoefficientWraps", "", "(2147483647x^7)", "(1x^7)", "(-2147483648x^7)"},
    {"NegativeWrapsToPositive", "(-2147483648x^0)", "(-1x^0)", "", "(2147483647x^0)"},
    {"GreatestGoesLastSmallestFirst", "(1x^0) + (1x^5)", "(1x^9) + (1x^-9)", "",
     "(1x^-9) + (1x^0) + (1x^5) + (1x^9)"},
    {"ExtremeExponents", "", "(1x^2147483647) + (1x^-2147483648)", "(1x^0)",
     "(1x^-2147483648) + (1x^0) + (1x^2147483647)"},
    {"UnorderedOperandLikeAProduct", "", "(1x^5) + (1x^1) + (2x^5)", "(1x^3)",
     "(1x^1) + (1x^3) + (3x^5)"},
    {"IntoUnorderedResultEachTermSearchesFromHead", "(1x^5) + (1x^1)", "(1x^3)", "(1x^1)",
     "(1x^1) + (1x^3) + (1x^5) + (1x^1)"},
    {"IntoResultWithRepeatedExponent", "(1x^2) + (1x^2)", "(4x^2)", "", "(5x^2) + (1x^2)"},
    {"RepeatedExponentInAnOperand", "", "(1x^2) + (1x^2) + (1x^3)", "(1x^2)", "(3x^2) + (1x^3)"},
};

class Sum : public testing::TestWithParam<przypadek_sumy> {};

TEST_P(Sum, GivesTermsInOrder) {
  const przypadek_sumy& c = GetParam();
  const wlasny_wielomian a = lista(c.a), b = lista(c.b), wynik = lista(c.wynik_przed);
  dodaj_wielomiany(a.get(), b.get(), wynik.get());
  EXPECT_EQ(tekst(wynik.get()), c.oczekiwany);
  // Compared with a list built afresh from the same text, since the operands must come out with
  // their terms and order intact.
  EXPECT_EQ(tekst(a.get()), tekst(lista(c.a).get())) << "an operand changed";
  EXPECT_EQ(tekst(b.get()), tekst(lista(c.b).get())) << "an operand changed";
}

INSTANTIATE_TEST_SUITE_P(Table, Sum, testing::ValuesIn(kSumy), testy::nazwa_przypadku());

TEST(Sum, KeepsTheResultsNodesAndLinksNoOperandNode) {
  const wlasny_wielomian a = lista("(1x^0) + (2x^4)"), b = lista("(1x^2)");
  const wlasny_wielomian wynik = lista("(1x^2) + (1x^4)");
  // Pointers to the result's own nodes, taken before the sum: exponents 2 and 4 must be merged
  // into these very nodes, while exponent 0 needs a new node in front.
  const wielomian* przy2 = wynik->nastepny;
  const wielomian* przy4 = przy2->nastepny;
  dodaj_wielomiany(a.get(), b.get(), wynik.get());
  // Must hold before the next checks, which follow two links from the head and rely on there being
  // three terms.
  ASSERT_EQ(tekst(wynik.get()), "(1x^0) + (2x^2) + (3x^4)");
  EXPECT_EQ(wynik->nastepny->nastepny, przy2);
  EXPECT_EQ(przy2->nastepny, przy4);
  for (const wielomian* t = wynik->nastepny; t != nullptr; t = t->nastepny) {
    // An operand's node linked into the result would belong to two lists, and both would release
    // it.
    for (const wielomian* o : {a->nastepny, a->nastepny->nastepny, b->nastepny}) EXPECT_NE(t, o);
  }
}

struct przypadek_iloczynu {
  const char* nazwa;
  const char* a;
  const char* b;
  const char* oczekiwany;
};
inline void PrintTo(const przypadek_iloczynu& c, std::ostream* os) { *os << c.nazwa; }

// Expected terms stand in the order in which their exponents first appear when each term of a in
// turn meets all of b. For exponents 0, 1, 2 by 2, 1, 0 the sums run 2, 1, 0, 3, 2, 1, 4, 3, 2, so
// the list is 2, 1, 0, 3, 4 with coefficients 3, 2, 1, 2, 1. Sums and products are taken modulo 2
// to the 32nd: 65536 times 65536 gives 0, and that term is still listed.
const przypadek_iloczynu kIloczyny[] = {
    {"FirstEmpty", "", "(1x^0)", ""},
    {"SecondEmpty", "(1x^0)", "", ""},
    {"Square", "(1x^0) + (1x^1)", "(1x^0) + (1x^1)", "(1x^0) + (2x^1) + (1x^2)"},
    {"FirstAppearanceOrderNotSorted", "(1x^0) + (1x^1)", "(1x^0) + (1x^10)",
     "(1x^0) + (1x^10) + (1x^1) + (1x^11)"},
    {"ByOne", "(1x^1) + (1x^2)", "(1x^0)", "(1x^1) + (1x^2)"},
    {"CancelledTermStays", "(1x^0) + (1x^1)", "(-1x^0) + (1x^1)", "(-1x^0) + (0x^1) + (1x^2)"},
    {"WorkedExample", "(1x^0) + (3x^2)", "(-1x^0) + (1x^1)", "(-1x^0) + (1x^1) + (-3x^2) + (3x^3)"},
    {"NegativeExponents", "(2x^-1)", "(3x^1)", "(6x^0)"},
    {"CoefficientProductWraps", "(65536x^0)", "(65536x^0)", "(0x^0)"},
    {"ZeroCoefficientStays", "(0x^1)", "(5x^2)", "(0x^3)"},
    {"ExponentSumWraps", "(1x^2147483647)", "(1x^1)", "(1x^-2147483648)"},
    {"WrappedSumsFold", "(1x^-2147483648) + (1x^0)", "(1x^-2147483648) + (1x^0)",
     "(2x^0) + (2x^-2147483648)"},
    {"ManyPairsOneExponent", "(1x^0) + (1x^1) + (1x^2)", "(1x^2) + (1x^1) + (1x^0)",
     "(3x^2) + (2x^1) + (1x^0) + (2x^3) + (1x^4)"},
    {"OppositesCancel", "(1x^0) + (1x^1)", "(1x^0) + (-1x^1)", "(1x^0) + (0x^1) + (-1x^2)"},
    {"CoefficientsCancelModulo2To32", "(65536x^0) + (1x^1)", "(65536x^0) + (-65536x^1)",
     "(0x^0) + (65536x^1) + (-65536x^2)"},
    {"SumsWrapPastTheTop", "(1x^2147483646) + (2x^2147483647)", "(1x^0) + (1x^1) + (1x^2)",
     "(1x^2147483646) + (3x^2147483647) + (3x^-2147483648) + (2x^-2147483647)"},
    {"SumsWrapPastTheBottom", "(1x^-2147483648)", "(1x^-1) + (1x^0)",
     "(1x^2147483647) + (1x^-2147483648)"},
};

class Product : public testing::TestWithParam<przypadek_iloczynu> {};

TEST_P(Product, GivesTermsInFirstAppearanceOrder) {
  const przypadek_iloczynu& c = GetParam();
  const wlasny_wielomian a = lista(c.a), b = lista(c.b), wynik = nowy_wielomian();
  mnoz_wielomiany(a.get(), b.get(), wynik.get());
  EXPECT_EQ(tekst(wynik.get()), c.oczekiwany);
  EXPECT_EQ(tekst(a.get()), tekst(lista(c.a).get())) << "an operand changed";
  EXPECT_EQ(tekst(b.get()), tekst(lista(c.b).get())) << "an operand changed";
}

// The fold, and blocks cut anywhere with every kernel this processor can run, wherever they can
// multiply the operands at all, give the same lists.
TEST_P(Product, EveryWayGivesTheSameList) {
  const przypadek_iloczynu& c = GetParam();
  const std::vector<wyraz> a = wyrazy_wielomianu(lista(c.a).get()),
                           b = wyrazy_wielomianu(lista(c.b).get());
  if (a.empty() || b.empty()) return;
  EXPECT_EQ(tekst(iloczyn_skladany(a, b)), c.oczekiwany) << "the fold";
  // Only strictly ascending operands go on to the blocks. ManyPairsOneExponent, whose second
  // operand runs downwards, is checked through the fold alone.
  if (!scisle_rosnace(a) || !scisle_rosnace(b)) return;
  for (const ntt::jadro* j : ntt::dostepne_jadra()) {
    // Two 32-bit exponents are always less than 2 to the 32nd apart, so no gap exceeds the last
    // threshold, while the first two let even small gaps count.
    for (const std::uint64_t prog : {0ull, 1ull, 1ull << 33}) {
      for (const gestych_par g : {gestych_par::transformatami, gestych_par::wyrazami}) {
        const plan_iloczynu p = plan_blokami(a, b, prog, *j, g);
        // A plan with no usable cost, or with a memory figure above 2 to the 26th, is passed over
        // before anything is multiplied, so the combinations that run can differ from case to
        // case.
        if (p.koszt == kNigdy || p.pamiec > (1u << 26))
          continue;  // the rule would never go that way
        EXPECT_EQ(tekst(iloczyn_wedlug(a, b, p, *j)), c.oczekiwany)
            << j->nazwa << ", cut at gaps over " << prog;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Product, testing::ValuesIn(kIloczyny), testy::nazwa_przypadku());

TEST(Product, ReplacesWhatTheResultHeldUnlessAnOperandIsEmpty) {
  const wlasny_wielomian a = lista("(2x^1)"), pusty = nowy_wielomian();
  const wlasny_wielomian wynik = lista("(7x^7)");
  // An empty operand returns early and leaves the old term in place.
  mnoz_wielomiany(a.get(), pusty.get(), wynik.get());
  EXPECT_EQ(tekst(wynik.get()), "(7x^7)");
  // The same list serves as both operands here: 2x by 2x gives 4x^2, and the old 7x^7 must be
  // gone.
  mnoz_wielomiany(a.get(), a.get(), wynik.get());
  EXPECT_EQ(tekst(wynik.get()), "(4x^2)");
}

// The fast algorithms against the plain ones, on seeded random polynomials. Narrow exponent
// ranges make many terms meet; the edges of the 32-bit range make sums wrap.
struct zakres {
  const char* nazwa;
  std::int64_t od;  // both ends inclusive
  // The trailing underscore is needed because do is a keyword.
  std::int64_t do_;
};
inline void PrintTo(const zakres& c, std::ostream* os) { *os << c.nazwa; }

// Narrow has just seven exponents, so 3000 terms fold into seven nodes at most. Near the top, two
// exponents of 2147483647 add up to -2 after wrapping.
const zakres kZakresy[] = {
    {"Narrow", -3, 3},
    {"Medium", -300, 300},
    {"Full", INT32_MIN, INT32_MAX},
    {"NearTop", INT32_MAX - 5, INT32_MAX},
    {"NearBottom", INT32_MIN, INT32_MIN + 5},
};

// The generator is taken by reference, so each call goes on from where the last one stopped and
// gives other terms. A change in the order or number of draws changes all the later lists of that
// test.
std::vector<wyraz> losowe_wyrazy(std::mt19937& los, std::size_t ile, const zakres& z) {
  std::uniform_int_distribution<std::int64_t> wykladnik(z.od, z.do_);
  // Coefficients near the edges too, so that sums and products wrap.
  std::uniform_int_distribution<std::int32_t> wspolczynnik(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<int> maly(-2, 2);
  std::vector<wyraz> wyrazy(ile);
  for (wyraz& w : wyrazy) {
    w.wykladnik = static_cast<std::int32_t>(wykladnik(los));
    // About half of the coefficients come from -2 to 2, so that terms with equal exponents often
    // cancel to zero, which has to stay in the list.
    w.wspolczynnik = los() % 2 ? wspolczynnik(los) : maly(los);
  }
  return wyrazy;
}

// Entered the plain way, term by term: the reference for the entry.
wlasny_wielomian wprowadzony(const std::vector<wyraz>& wyrazy) {
  wlasny_wielomian w = nowy_wielomian();
  plain::dodaj_wyrazy(wyrazy, w.get());
  return w;
}

using testy::polaczone;

class AgainstPlain : public testing::TestWithParam<zakres> {};

TEST_P(AgainstPlain, EntryAndSum) {
  std::mt19937 los(20261222);
  // Both sides of the switch from comparison sort to radix sort.
  const std::size_t kProg = kSortowanieCyframiOd;
  // The smallest sizes also give empty lists below: with one term, ile / 3 and ile / 2 are both 0,
  // so the result and a start empty and b alone has a term.
  for (const std::size_t ile : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{40},
                                kProg - 1, kProg, std::size_t{3000}}) {
    const std::vector<wyraz> wyrazy = losowe_wyrazy(los, ile, GetParam());
    const wlasny_wielomian oczekiwany = wprowadzony(wyrazy);
    const wlasny_wielomian szybki = nowy_wielomian();
    dodaj_wyrazy(wyrazy, szybki.get());
    ASSERT_EQ(tekst(szybki.get()), tekst(oczekiwany.get())) << ile << " terms";

    // Sums into an ordered result, as the program makes them, and among unordered lists too.
    for (const bool uporzadkowane : {true, false}) {
      const auto uloz = [&](const std::vector<wyraz>& w) {
        // Entered lists are ascending with each exponent once; linked ones keep the random order
        // and the repeats.
        return uporzadkowane ? wprowadzony(w) : polaczone(w);
      };
      const std::vector<wyraz> ws = losowe_wyrazy(los, ile / 3, GetParam());
      const wlasny_wielomian a = uloz(losowe_wyrazy(los, ile / 2, GetParam()));
      const wlasny_wielomian b = uloz(losowe_wyrazy(los, ile, GetParam()));
      // Both results are laid out from the same ws, since each sum changes its own and they must
      // start equal.
      const wlasny_wielomian s = uloz(ws), s_plain = uloz(ws);
      dodaj_wielomiany(a.get(), b.get(), s.get());
      plain::dodaj_wielomiany(a.get(), b.get(), s_plain.get());
      ASSERT_EQ(tekst(s.get()), tekst(s_plain.get())) << ile << " terms";
      // And into an empty result, as the program's sum is made.
      const wlasny_wielomian p = nowy_wielomian(), p_plain = nowy_wielomian();
      dodaj_wielomiany(a.get(), b.get(), p.get());
      plain::dodaj_wielomiany(a.get(), b.get(), p_plain.get());
      ASSERT_EQ(tekst(p.get()), tekst(p_plain.get())) << ile << " terms, into an empty result";
    }
  }
}

TEST_P(AgainstPlain, Product) {
  std::mt19937 los(1234567);
  // The first pair gives the whole list its type, so the others can be bare braces. The sizes stay
  // small because the plain fold walks the rest of the list for each term: 150 by 120 makes 18000
  // pairs, up to about 162 million steps if no exponents meet.
  for (const auto& [n, m] : {std::pair{1, 1}, {1, 9}, {9, 1}, {7, 7}, {40, 60}, {150, 120}}) {
    for (const bool wprowadzone : {true, false}) {
      // Entered operands are ordered; unordered ones, with repeated exponents, must work too.
      const std::vector<wyraz> wa = losowe_wyrazy(los, n, GetParam());
      const std::vector<wyraz> wb = losowe_wyrazy(los, m, GetParam());
      const wlasny_wielomian a = wprowadzone ? wprowadzony(wa) : polaczone(wa);
      const wlasny_wielomian b = wprowadzone ? wprowadzony(wb) : polaczone(wb);
      const wlasny_wielomian oczekiwany = nowy_wielomian(), szybki = nowy_wielomian();
      plain::mnoz_wielomiany(a.get(), b.get(), oczekiwany.get());
      mnoz_wielomiany(a.get(), b.get(), szybki.get());
      // The random lists are not printed on failure, but the fixed seed makes the same ones again
      // on the next run.
      ASSERT_EQ(tekst(szybki.get()), tekst(oczekiwany.get())) << n << " by " << m;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, AgainstPlain, testing::ValuesIn(kZakresy),
                         testy::nazwa_przypadku());

TEST(Sum, HandlesAMillionTermsAtOneExponent) {
  // The coefficients add up to 3000000, far inside 32 bits, so the expected value involves no
  // wrapping.
  const std::vector<wyraz> wyrazy(1000000, wyraz{42, 3});
  const wlasny_wielomian w = nowy_wielomian();
  dodaj_wyrazy(wyrazy, w.get());
  EXPECT_EQ(tekst(w.get()), "(3000000x^42)");
}

TEST(Release, LongListWithoutDeepRecursion) {
  std::vector<wyraz> wyrazy(2000000);
  // Distinct ascending exponents, so nothing merges and the list really has two million nodes.
  for (std::size_t i = 0; i < wyrazy.size(); ++i) wyrazy[i] = {static_cast<std::int32_t>(i), 1};
  wlasny_wielomian w = nowy_wielomian();
  dodaj_wyrazy(wyrazy, w.get());
  w.reset();  // a recursive release would overflow the stack here
  // Reaching this line is the whole check.
  SUCCEED();
}

}  // namespace
