// The transforms against the product term by term, with every kernel, whole and in pieces, with
// one, two and three primes, and laid on a circle of places shorter than the product.
#include "product/dense_product.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "product/ntt.h"
#include "product/processor.h"
#include "terms.h"

namespace {

using testy::z_przedzialu;

// Strictly ascending positions from 0 (the first and last always among them: the span is
// `rozpietosc`) with coefficients up to `najwiekszy` in magnitude, its extremes among them.
std::vector<wyraz_wzgledny> operand(std::mt19937& los, std::size_t ile, std::int64_t rozpietosc,
                                    std::int64_t najwiekszy) {
  std::set<std::int64_t> pozycje{0, rozpietosc - 1};
  while (pozycje.size() < ile) pozycje.insert(z_przedzialu(los, 0, rozpietosc - 1));
  std::vector<wyraz_wzgledny> w;
  for (const std::int64_t p : pozycje) {
    const std::int64_t c = los() % 5 == 0 ? (los() % 2 ? najwiekszy : -najwiekszy)
                                          : z_przedzialu(los, -najwiekszy, najwiekszy);
    w.push_back({static_cast<std::uint32_t>(p),
                 static_cast<std::int32_t>(std::max<std::int64_t>(c, INT32_MIN))});
  }
  return w;
}

// The coefficients of x * y modulo 2^32, added into a circle of maska + 1 places from `poczatek`.
std::vector<std::uint32_t> wyrazami(const std::vector<wyraz_wzgledny>& x,
                                    const std::vector<wyraz_wzgledny>& y, std::uint64_t poczatek,
                                    std::uint64_t maska, std::vector<std::uint32_t> cel) {
  for (const wyraz_wzgledny& s : x) {
    for (const wyraz_wzgledny& t : y) {
      cel[(poczatek + s.poz + t.poz) & maska] +=
          static_cast<std::uint32_t>(s.wsp) * static_cast<std::uint32_t>(t.wsp);
    }
  }
  return cel;
}

struct ksztalt {
  const char* nazwa;
  std::size_t n, m;
  std::int64_t rozpietosc_x, rozpietosc_y;
  std::int64_t najwiekszy;  // coefficient magnitude, which decides how many primes
  int moduly;
  std::uint64_t okrag;  // places; 0: as many as the product spans
};
inline void PrintTo(const ksztalt& k, std::ostream* os) { *os << k.nazwa; }

const ksztalt kKsztalty[] = {
    {"OneByOne", 1, 1, 1, 1, 5, 1, 0},
    {"SmallCoefficientsOnePrime", 300, 300, 400, 300, 99, 1, 0},
    {"MediumCoefficientsTwoPrimes", 300, 200, 500, 300, 1 << 24, 2, 0},
    {"AnyCoefficientsThreePrimes", 200, 300, 300, 500, INT32_MAX + std::int64_t{1}, 3, 0},
    {"TheEdgeOfOnePrime", 40, 40, 40, 40, 5014, 1, 0},
    {"JustPastOnePrime", 40, 40, 40, 40, 5015, 2, 0},
    {"LongByShortInPieces", 3000, 40, 5000, 200, 1000, 1, 0},
    {"ShortByLongInPieces", 40, 3000, 130, 9000, INT32_MAX + std::int64_t{1}, 3, 0},
    {"PiecesWithTwoPrimes", 2000, 20, 3000, 64, 1 << 20, 2, 0},
    {"PastTheEndOfTheCircle", 300, 300, 500, 500, 1 << 20, 2, 256},
    {"RoundTheCircleTwice", 100, 100, 600, 600, 7, 1, 64},
};

// The places a product is added into: on a line, `na_linii` of them from place 0, or round a
// short circle of `okrag` places from a third of the way round; holding random values before.
struct miejsca_iloczynu {
  std::uint64_t miejsca, maska, poczatek;
  std::vector<std::uint32_t> przedtem;
};
miejsca_iloczynu miejsca_dla(std::uint64_t okrag, std::uint64_t na_linii, std::mt19937& los) {
  miejsca_iloczynu m;
  m.miejsca = okrag != 0 ? okrag : na_linii;
  m.maska = okrag != 0 ? okrag - 1 : ~std::uint64_t{0};
  m.poczatek = okrag != 0 ? okrag / 3 : 0;
  m.przedtem.resize(m.miejsca);
  for (std::uint32_t& c : m.przedtem) c = static_cast<std::uint32_t>(los());
  return m;
}

class Transforms : public testing::TestWithParam<ksztalt> {};

TEST_P(Transforms, GiveTheProductTermByTermWithEveryKernel) {
  const ksztalt& k = GetParam();
  std::mt19937 los(20261224);
  for (int proba = 0; proba < 3; ++proba) {
    const auto x = operand(los, k.n, k.rozpietosc_x, k.najwiekszy);
    const auto y = operand(los, k.m, k.rozpietosc_y, k.najwiekszy);
    ASSERT_EQ(
        transformaty::ile_modulow(std::min(k.n, k.m), static_cast<std::uint64_t>(k.najwiekszy),
                                  static_cast<std::uint64_t>(k.najwiekszy)),
        k.moduly);
    const auto [miejsca, maska, poczatek, przedtem] =
        miejsca_dla(k.okrag, static_cast<std::uint64_t>(k.rozpietosc_x + k.rozpietosc_y), los);
    const std::vector<std::uint32_t> oczekiwany = wyrazami(x, y, poczatek, maska, przedtem);
    for (const ntt::jadro* j : ntt::dostepne_jadra()) {
      transformaty::warsztat w(*j);
      std::vector<std::uint32_t> cel = przedtem;
      w.dodaj_iloczyn(x.data(), x.size(), y.data(), y.size(), cel.data(), poczatek, maska);
      ASSERT_EQ(cel, oczekiwany) << j->nazwa;
      // Once more in the same workshop, as the next pair of blocks would be.
      cel = przedtem;
      w.dodaj_iloczyn(x.data(), x.size(), y.data(), y.size(), cel.data(), poczatek, maska);
      ASSERT_EQ(cel, oczekiwany) << j->nazwa << ", again";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Transforms, testing::ValuesIn(kKsztalty), testy::nazwa_przypadku());

struct liczba_modulow {
  const char* nazwa;
  std::uint64_t pary, najwiekszy_x, najwiekszy_y;
  int moduly;
};
inline void PrintTo(const liczba_modulow& m, std::ostream* os) { *os << m.nazwa; }

// One prime holds up to (p1 - 1) / 2, about 2^30; two about 2^60.7; three about 2^88.7.
const liczba_modulow kModuly[] = {
    {"CoefficientsBelow100", 100000, 99, 99, 1},
    {"OnePairOfLargeOnes", 1, std::uint64_t{1} << 31, std::uint64_t{1} << 31, 3},
    {"OnePairOfHalfSizeOnes", 1, std::uint64_t{1} << 30, std::uint64_t{1} << 30, 2},
    {"TheLongestTransformsOfLargeOnes", std::uint64_t{1} << 25, std::uint64_t{1} << 31,
     std::uint64_t{1} << 31, 3},
    {"MoreThanThreePrimesHold", std::uint64_t{1} << 28, std::uint64_t{1} << 31,
     std::uint64_t{1} << 31, 0},
};

class Primes : public testing::TestWithParam<liczba_modulow> {};

TEST_P(Primes, AsFewAsKeepEveryCoefficientExact) {
  const liczba_modulow& m = GetParam();
  EXPECT_EQ(transformaty::ile_modulow(m.pary, m.najwiekszy_x, m.najwiekszy_y), m.moduly);
}

INSTANTIATE_TEST_SUITE_P(Table, Primes, testing::ValuesIn(kModuly), testy::nazwa_przypadku());

// Where the processor has AVX2, the tests run its kernel too: no path goes untested.
TEST(Kernels, EveryKernelThisProcessorCanRunIsTested) {
  const auto& jadra = ntt::dostepne_jadra();
  ASSERT_FALSE(jadra.empty());
  EXPECT_EQ(jadra.front(), &ntt::kJadroPrzenosne);
  EXPECT_EQ(&ntt::najlepsze_jadro(), jadra.back());
  if (!ntt::avx2_wbudowane()) GTEST_SKIP() << "built without the AVX2 kernel";
  if (!procesor_ma_avx2()) GTEST_SKIP() << "this processor has no AVX2: only the portable kernel";
  EXPECT_EQ(jadra.size(), 2u);
}

}  // namespace

namespace {

// The places that some pair reaches, marked by the transforms, against the pairs themselves:
// where products of one sign leave holes, where products of both signs cancel to 0 at reached
// places, where holes lie among both signs, at zero coefficients, round a short circle, and at
// the residues and ends of residue classes of a period.
struct zasieg {
  const char* nazwa;
  std::vector<wyraz_wzgledny> x, y;
  std::uint64_t okrag;  // places; 0: as many as the product spans
};
inline void PrintTo(const zasieg& z, std::ostream* os) { *os << z.nazwa; }

std::vector<wyraz_wzgledny> co(std::uint32_t krok, std::uint32_t ile,
                               std::vector<std::int32_t> wspolczynniki) {
  std::vector<wyraz_wzgledny> w;
  for (std::uint32_t i = 0; i < ile; ++i) {
    w.push_back({i * krok, wspolczynniki[i % wspolczynniki.size()]});
  }
  return w;
}

std::vector<wyraz_wzgledny> ze_skokiem(std::vector<wyraz_wzgledny> w, std::uint32_t skok) {
  for (std::size_t i = 1; i < w.size(); ++i) w[i].poz += skok;
  return w;
}

// `ile` blocks of `dlugosc` consecutive positions, one every `okres`.
std::vector<wyraz_wzgledny> bloki_co(std::uint32_t okres, std::uint32_t dlugosc, std::uint32_t ile,
                                     std::vector<std::int32_t> wspolczynniki) {
  std::vector<wyraz_wzgledny> w;
  for (std::uint32_t k = 0; k < ile; ++k) {
    for (std::uint32_t i = 0; i < dlugosc; ++i) {
      w.push_back({k * okres + i, wspolczynniki[i % wspolczynniki.size()]});
    }
  }
  return w;
}

std::vector<wyraz_wzgledny> z_wyrazem(std::vector<wyraz_wzgledny> w, wyraz_wzgledny t) {
  w.insert(std::upper_bound(
               w.begin(), w.end(), t,
               [](const wyraz_wzgledny& a, const wyraz_wzgledny& b) { return a.poz < b.poz; }),
           t);
  return w;
}

const zasieg kZasiegi[] = {
    {"HolesWhereProductsHaveOneSign", ze_skokiem(co(3, 300, {5, 2}), 1), co(3, 200, {7}), 0},
    {"HolesWhereProductsAreNegative", co(3, 300, {-5, -2}), co(3, 200, {7, 1}), 0},
    {"CancellationsAtReachedPlaces", co(1, 400, {1}), co(1, 2, {1, -1}), 0},
    {"CancellationsAndHoles", co(1, 300, {1}), ze_skokiem(co(1, 2, {1, -1}), 3), 0},
    {"HolesAmongBothSigns", ze_skokiem(co(3, 300, {5, -2}), 1), co(3, 200, {-7, 3}), 0},
    {"ZeroCoefficientsReach", co(2, 300, {0, 3, 0}), co(2, 100, {0}), 0},
    {"HolesRoundAShortCircle", ze_skokiem(co(4, 100, {3, -1}), 2), co(4, 100, {1}), 256},
    // Blocks at a period: (1 + t + t^2 + t^3)(1 - t) = 1 - t^4 cancels at three residues of
    // every period, and six residues are no pair's.
    {"CancellationsAndHolesAtAPeriod", bloki_co(11, 4, 60, {1}), bloki_co(11, 2, 50, {1, -1}), 0},
    // A residue class of one term: its sums end where the other operand does, and the places
    // of that residue further on are no pair's.
    {"AClassOfOneTerm", z_wyrazem(co(3, 300, {5, -2}), {1, 4}), co(3, 200, {-7, 3}), 0},
    {"AClassOfOneTermRoundAShortCircle", z_wyrazem(co(3, 60, {5, -2}), {1, 4}), co(3, 40, {-7, 3}),
     256},
};

class Reach : public testing::TestWithParam<zasieg> {};

TEST_P(Reach, MarksThePlacesThatSomePairReachesAndNoOthers) {
  const zasieg& z = GetParam();
  const std::uint64_t rozpietosc = std::uint64_t{z.x.back().poz} + z.y.back().poz + 1;
  const std::uint64_t miejsca = z.okrag != 0 ? z.okrag : (rozpietosc + 63) / 64 * 64;
  const std::uint64_t maska = z.okrag != 0 ? z.okrag - 1 : ~std::uint64_t{0};
  const std::uint64_t poczatek = z.okrag != 0 ? z.okrag - 5 : 0;
  std::vector<std::uint64_t> oczekiwane(miejsca / 64);
  for (const wyraz_wzgledny& s : z.x) {
    for (const wyraz_wzgledny& t : z.y) {
      const std::uint64_t m = (poczatek + s.poz + t.poz) & maska;
      oczekiwane[m / 64] |= std::uint64_t{1} << (m % 64);
    }
  }
  for (const ntt::jadro* j : ntt::dostepne_jadra()) {
    transformaty::warsztat w(*j);
    std::vector<std::uint32_t> cel(miejsca);
    std::vector<std::uint64_t> osiagniete(miejsca / 64);
    w.dodaj_iloczyn(z.x.data(), z.x.size(), z.y.data(), z.y.size(), cel.data(), poczatek, maska,
                    osiagniete.data());
    EXPECT_EQ(osiagniete, oczekiwane) << j->nazwa;
    EXPECT_EQ(cel, wyrazami(z.x, z.y, poczatek, maska, std::vector<std::uint32_t>(miejsca)))
        << j->nazwa;
    // Marks already there, another piece's, stay.
    std::fill(osiagniete.begin(), osiagniete.end(), std::uint64_t{0x8000000000000001});
    w.dodaj_iloczyn(z.x.data(), z.x.size(), z.y.data(), z.y.size(), cel.data(), poczatek, maska,
                    osiagniete.data());
    for (std::size_t i = 0; i < osiagniete.size(); ++i) {
      EXPECT_EQ(osiagniete[i], oczekiwane[i] | 0x8000000000000001) << j->nazwa << ", word " << i;
    }
    if (z.okrag != 0) continue;
    // Given back in the transforms' memory, from place 0: the same coefficients and marks.
    std::fill(osiagniete.begin(), osiagniete.end(), 0);
    EXPECT_EQ(w.iloczyn(z.x.data(), z.x.size(), z.y.data(), z.y.size(),
                        static_cast<std::size_t>(miejsca), osiagniete.data()),
              wyrazami(z.x, z.y, 0, maska, std::vector<std::uint32_t>(miejsca)))
        << j->nazwa;
    EXPECT_EQ(osiagniete, oczekiwane) << j->nazwa;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Reach, testing::ValuesIn(kZasiegi), testy::nazwa_przypadku());

}  // namespace

namespace {

// Two runs of coefficients described apart and joined, against the two described as one run.
struct dwa_ciagi {
  const char* nazwa;
  std::vector<std::int32_t> x, y;
};
inline void PrintTo(const dwa_ciagi& d, std::ostream* os) { *os << d.nazwa; }

const dwa_ciagi kDwaCiagi[] = {
    {"BothPositive", {3, 1, 4}, {1, 5}},
    {"BothNegative", {-3, -1}, {-4, -1, -5}},
    {"NegativeThenPositive", {-3, -1}, {4, 1}},
    {"PositiveThenNegative", {3}, {-1}},
    {"OneSignThenBoth", {2, 7}, {-1, 8}},
    {"AZeroHasNoSign", {0}, {5, 6}},
    {"TheLeastOfAllOnTheRight", {2147483647}, {-2147483647 - 1, -1}},
};

class Description : public testing::TestWithParam<dwa_ciagi> {};

TEST_P(Description, OfTwoRunsJoinedIsThatOfBothAtOnce) {
  const auto wyrazy = [](const std::vector<std::int32_t>& wsp) {
    std::vector<wyraz_wzgledny> w;
    for (const std::int32_t c : wsp) w.push_back({static_cast<std::uint32_t>(w.size()), c});
    return w;
  };
  const std::vector<wyraz_wzgledny> x = wyrazy(GetParam().x), y = wyrazy(GetParam().y);
  std::vector<wyraz_wzgledny> oba = x;
  oba.insert(oba.end(), y.begin(), y.end());
  const transformaty::wspolczynniki polaczone = transformaty::polacz(
      transformaty::opisz(x.data(), x.size()), transformaty::opisz(y.data(), y.size()));
  const transformaty::wspolczynniki razem = transformaty::opisz(oba.data(), oba.size());
  EXPECT_EQ(polaczone.najwiekszy, razem.najwiekszy);
  EXPECT_EQ(polaczone.suma, razem.suma);
  EXPECT_EQ(polaczone.kwadraty, razem.kwadraty);  // sums of a few exact squares
  EXPECT_EQ(polaczone.jednego_znaku, razem.jednego_znaku);
  EXPECT_EQ(polaczone.dodatnie, razem.dodatnie);
}

INSTANTIATE_TEST_SUITE_P(Table, Description, testing::ValuesIn(kDwaCiagi),
                         testy::nazwa_przypadku());

}  // namespace

namespace {

// Coefficients of one sign each, whose sums come close to what the primes hold only as a magnitude:
// all positive, a negative times a positive, both negative; with one prime and with two.
struct jednego_znaku {
  const char* nazwa;
  std::size_t n;
  std::int32_t wsp_x, wsp_y;  // every coefficient of x, of y
  int moduly;
};
inline void PrintTo(const jednego_znaku& j, std::ostream* os) { *os << j.nazwa; }

// 40 pairs a position at most: 40 * 7090^2 = 2.01e9, within one prime's 2.013e9 as a magnitude,
// past its 1.006e9 as a signed number; 40 * 2^29 * 1.4e8 = 3.0e18, within two primes' 3.6e18,
// past their 1.8e18.
const jednego_znaku kJednegoZnaku[] = {
    {"PositiveAtOnePrimesEdge", 40, 7090, 7090, 1},
    {"NegativeTimesPositiveAtOnePrimesEdge", 40, -7090, 7090, 1},
    {"BothNegativeAtOnePrimesEdge", 40, -7090, -7090, 1},
    {"PositiveAtTwoPrimesEdge", 40, 1 << 29, 140000000, 2},
    {"NegativeAtTwoPrimesEdge", 40, -(1 << 29), 140000000, 2},
};

class OneSign : public testing::TestWithParam<jednego_znaku> {};

TEST_P(OneSign, IsExactAsAMagnitudeWithFewerPrimes) {
  const jednego_znaku& c = GetParam();
  std::vector<wyraz_wzgledny> x, y;
  for (std::uint32_t i = 0; i < c.n; ++i) {
    x.push_back({i, c.wsp_x});
    y.push_back({i, c.wsp_y});
  }
  const transformaty::wspolczynniki wx = transformaty::opisz(x.data(), x.size());
  const transformaty::wspolczynniki wy = transformaty::opisz(y.data(), y.size());
  ASSERT_EQ(transformaty::ile_modulow(c.n, wx, wy), c.moduly);
  // As signed numbers, they would take a prime more.
  ASSERT_EQ(transformaty::ile_modulow(c.n, wx.najwiekszy, wy.najwiekszy), c.moduly + 1);
  const std::uint64_t miejsca = 2 * c.n;
  const std::vector<std::uint32_t> oczekiwany =
      wyrazami(x, y, 0, ~std::uint64_t{0}, std::vector<std::uint32_t>(miejsca));
  for (const ntt::jadro* j : ntt::dostepne_jadra()) {
    transformaty::warsztat w(*j);
    std::vector<std::uint32_t> cel(miejsca);
    std::vector<std::uint64_t> osiagniete((miejsca + 63) / 64);
    w.dodaj_iloczyn(x.data(), x.size(), y.data(), y.size(), cel.data(), 0, ~std::uint64_t{0},
                    osiagniete.data());
    EXPECT_EQ(cel, oczekiwany) << j->nazwa;
    // Every position of the product is some pair's.
    for (std::uint64_t p = 0; p < miejsca; ++p) {
      EXPECT_EQ(osiagniete[p / 64] >> (p % 64) & 1, p < 2 * c.n - 1 ? 1u : 0u) << p;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OneSign, testing::ValuesIn(kJednegoZnaku),
                         testy::nazwa_przypadku());

// x * y from position 0, into `miejsca` places, added into zeros and given back, on every kernel,
// against the pairs term by term.
void jak_wyrazami(const std::vector<wyraz_wzgledny>& x, const std::vector<wyraz_wzgledny>& y,
                  std::uint64_t miejsca) {
  const std::vector<std::uint32_t> oczekiwany =
      wyrazami(x, y, 0, ~std::uint64_t{0}, std::vector<std::uint32_t>(miejsca));
  for (const ntt::jadro* j : ntt::dostepne_jadra()) {
    transformaty::warsztat w(*j);
    std::vector<std::uint32_t> cel(miejsca);
    w.dodaj_iloczyn(x.data(), x.size(), y.data(), y.size(), cel.data(), 0, ~std::uint64_t{0},
                    nullptr);
    EXPECT_EQ(cel, oczekiwany) << j->nazwa;
    EXPECT_EQ(w.iloczyn(x.data(), x.size(), y.data(), y.size(), miejsca), oczekiwany) << j->nazwa;
  }
}

// Coefficients of one sign where the bounds ask for two primes but every pair has a position of
// its own: 40 consecutive positions times 40 positions 40 apart. Each coefficient is one
// product, within the first prime or past it.
struct para_na_pozycje {
  const char* nazwa;
  std::int32_t wsp_x, wsp_y;
};
inline void PrintTo(const para_na_pozycje& p, std::ostream* os) { *os << p.nazwa; }

const para_na_pozycje kParaNaPozycje[] = {
    {"WithinTheFirstPrime", 40000, 40000},  // 1.6e9 below 2.013e9
    {"NegativeWithinTheFirstPrime", -40000, 40000},
    {"PastTheFirstPrime", 50000, 50000},  // 2.5e9
    {"NegativePastTheFirstPrime", -50000, -50000},
    {"NegativeTimesPositivePastTheFirstPrime", 50000, -50000},
};

class OnePairAPosition : public testing::TestWithParam<para_na_pozycje> {};

TEST_P(OnePairAPosition, IsExactWhicheverPrimesItTakes) {
  const para_na_pozycje& c = GetParam();
  std::vector<wyraz_wzgledny> x, y;
  for (std::uint32_t i = 0; i < 40; ++i) {
    x.push_back({i, c.wsp_x});
    y.push_back({40 * i, c.wsp_y});
  }
  ASSERT_EQ(transformaty::ile_modulow(40, transformaty::opisz(x.data(), x.size()),
                                      transformaty::opisz(y.data(), y.size())),
            2);
  const std::uint64_t miejsca = 40 * 40;
  jak_wyrazami(x, y, miejsca);
}

INSTANTIATE_TEST_SUITE_P(Table, OnePairAPosition, testing::ValuesIn(kParaNaPozycje),
                         testy::nazwa_przypadku());

// Coefficients of both signs whose bound lies past half the first prime but within it: x is 40
// consecutive terms, the first of its own sign, y 40 terms `krok_y` apart. One pair a position
// (a step of 40) keeps every coefficient far inside the bound; consecutive, the middle ones come
// near it, where a residue of the first prime could stand for a coefficient of either sign.
struct oba_znaki {
  const char* nazwa;
  std::int32_t wsp_x, pierwszy_x, wsp_y;
  std::uint32_t krok_y;
};
inline void PrintTo(const oba_znaki& p, std::ostream* os) { *os << p.nazwa; }

const oba_znaki kObaZnaki[] = {
    {"OnePairAPosition", 6000, -6000, 6000, 40},       // 3.6e7 each, the bound 1.44e9
    {"PairsNearTheBound", 6000, -6000, 6000, 1},       // up to 1.37e9
    {"NegativeNearTheBound", -6000, 6000, 6000, 1},    // down to -1.37e9
    {"BoundPastTheFirstPrime", 8000, -8000, 8000, 1},  // the bound 2.56e9
};

class BothSigns : public testing::TestWithParam<oba_znaki> {};

TEST_P(BothSigns, IsExactWhicheverPrimesItTakes) {
  const oba_znaki& c = GetParam();
  std::vector<wyraz_wzgledny> x, y;
  for (std::uint32_t i = 0; i < 40; ++i) {
    x.push_back({i, i == 0 ? c.pierwszy_x : c.wsp_x});
    y.push_back({c.krok_y * i, c.wsp_y});
  }
  ASSERT_EQ(transformaty::ile_modulow(40, transformaty::opisz(x.data(), x.size()),
                                      transformaty::opisz(y.data(), y.size())),
            2);
  const std::uint64_t miejsca = 40 * c.krok_y + 40;
  jak_wyrazami(x, y, miejsca);
}

INSTANTIATE_TEST_SUITE_P(Table, BothSigns, testing::ValuesIn(kObaZnaki), testy::nazwa_przypadku());

}  // namespace

namespace {

// Operands whose runs of consecutive positions start at multiples of a period, for the product by
// classes: `serii` runs of dlugosci[r % size] terms, each starting at the first multiple of
// `okres` past the run before and the gap after it, and every third a period further still; the
// second `dalej` periods further again.
struct serie_co {
  std::uint32_t okres, serii;
  std::vector<std::uint32_t> dlugosci;
  std::uint32_t dalej = 0;
};
std::vector<wyraz_wzgledny> z_serii(std::mt19937& los, const serie_co& s, std::int64_t najwiekszy,
                                    const std::vector<std::int32_t>& wzor) {
  std::vector<wyraz_wzgledny> w;
  std::uint32_t poczatek = 0;
  for (std::uint32_t r = 0; r < s.serii; ++r) {
    const std::uint32_t dlugosc = s.dlugosci[r % s.dlugosci.size()];
    for (std::uint32_t i = 0; i < dlugosc; ++i) {
      std::int64_t c = !wzor.empty()    ? wzor[(r + i) % wzor.size()]
                       : los() % 5 == 0 ? (los() % 2 ? najwiekszy : -najwiekszy)
                                        : z_przedzialu(los, -najwiekszy, najwiekszy);
      w.push_back({poczatek + i, static_cast<std::int32_t>(std::max<std::int64_t>(c, INT32_MIN))});
    }
    poczatek += (dlugosc / s.okres + 1 + (r % 3 == 2 ? 1 : 0) + (r == 0 ? s.dalej : 0)) * s.okres;
  }
  return w;
}

struct klasy_przypadek {
  const char* nazwa;
  serie_co x, y;
  std::int64_t najwiekszy;
  std::vector<std::int32_t> wzor;  // coefficients in turn, or random ones where empty
  std::uint64_t okres;             // the period found
  std::uint32_t klasy_x, klasy_y;
  std::uint64_t okrag;  // places; 0: as many as the product spans
};
inline void PrintTo(const klasy_przypadek& k, std::ostream* os) { *os << k.nazwa; }

const klasy_przypadek kKlasy[] = {
    {"BlocksOf8AtPeriod20", {20, 300, {8}}, {20, 200, {8}}, 99, {}, 20, 8, 8, 0},
    {"ClassesPastThePeriod", {20, 400, {12}}, {20, 300, {10}}, 99, {}, 20, 12, 10, 0},
    {"RunsOfManyLengths", {16, 300, {1, 5, 10, 3}}, {16, 250, {7, 2}}, 99, {}, 16, 10, 7, 0},
    {"PeriodsWithACommonFactor", {40, 300, {8}}, {60, 200, {4}}, 99, {}, 20, 8, 4, 0},
    // The first runs' starts 60 apart: the period shows only in the distances after.
    {"PeriodOnlyPastTheFirstRuns", {20, 300, {8}, 2}, {20, 200, {8}, 2}, 99, {}, 20, 8, 8, 0},
    {"RunsLongerThanThePeriod", {16, 200, {20, 3}}, {16, 300, {2}}, 99, {}, 16, 16, 2, 0},
    {"TwoPrimes", {20, 300, {8}}, {20, 200, {6}}, 1 << 20, {}, 20, 8, 6, 0},
    {"ThreePrimes", {32, 200, {4}}, {32, 200, {5}}, INT32_MAX + std::int64_t{1}, {}, 32, 4, 5, 0},
    {"CancellationsAndHoles", {20, 300, {8}}, {20, 200, {2}}, 1, {1, -1, 1}, 20, 8, 2, 0},
    {"RoundAShortCircle", {20, 300, {8}}, {20, 200, {8}}, 99, {}, 20, 8, 8, 4096},
};

class Classes : public testing::TestWithParam<klasy_przypadek> {};

// The product by classes is the product term by term, with every kernel, into what the places held
// before, on a line and round a short circle; its split is the one the operands' runs give.
TEST_P(Classes, GiveTheProductTermByTermWithEveryKernel) {
  const klasy_przypadek& k = GetParam();
  std::mt19937 los(1225);
  const auto x = z_serii(los, k.x, k.najwiekszy, k.wzor);
  const auto y = z_serii(los, k.y, k.najwiekszy, k.wzor);
  const transformaty::plan_klas plan =
      transformaty::zaplanuj_klasy(x.data(), x.size(), y.data(), y.size());
  EXPECT_EQ(plan.okres, k.okres);
  EXPECT_EQ(plan.klasy_x, k.klasy_x);
  EXPECT_EQ(plan.klasy_y, k.klasy_y);
  // The split is the way these take: less work than the transforms of the whole span by the margin
  // asked, in no more memory.
  const std::uint64_t rozpietosc_x = x.back().poz + 1, rozpietosc_y = y.back().poz + 1;
  const std::uint64_t pozycje = rozpietosc_x + rozpietosc_y - 1;
  const transformaty::plan_splotu calosc = transformaty::zaplanuj(rozpietosc_x, rozpietosc_y);
  const int moduly = transformaty::ile_modulow(std::min(x.size(), y.size()),
                                               transformaty::opisz(x.data(), x.size()),
                                               transformaty::opisz(y.data(), y.size()));
  EXPECT_LE(transformaty::praca(plan), transformaty::kZyskKlas * transformaty::praca(calosc));
  EXPECT_LE(transformaty::pamiec(plan, pozycje, moduly),
            transformaty::pamiec(calosc, pozycje, moduly));

  const auto [miejsca, maska, poczatek, przedtem] =
      miejsca_dla(k.okrag, rozpietosc_x + rozpietosc_y, los);
  const std::vector<std::uint32_t> oczekiwany = wyrazami(x, y, poczatek, maska, przedtem);
  for (const ntt::jadro* j : ntt::dostepne_jadra()) {
    transformaty::warsztat w(*j);
    std::vector<std::uint32_t> cel = przedtem;
    w.dodaj_iloczyn(x.data(), x.size(), y.data(), y.size(), cel.data(), poczatek, maska);
    ASSERT_EQ(cel, oczekiwany) << j->nazwa;
    if (k.okrag != 0) continue;
    // Given back, and with the places that some pair reaches marked.
    std::vector<std::uint64_t> osiagniete(miejsca / 64 + 1, 0);
    const std::vector<std::uint32_t> wynik =
        w.iloczyn(x.data(), x.size(), y.data(), y.size(), miejsca, osiagniete.data());
    const std::vector<std::uint32_t> sam =
        wyrazami(x, y, 0, maska, std::vector<std::uint32_t>(miejsca, 0));
    ASSERT_EQ(wynik, sam) << j->nazwa << ", given back";
    std::vector<std::uint64_t> oczekiwane(miejsca / 64 + 1, 0);
    for (const wyraz_wzgledny& s : x) {
      for (const wyraz_wzgledny& t : y) {
        const std::uint64_t q = std::uint64_t{s.poz} + t.poz;
        oczekiwane[q / 64] |= std::uint64_t{1} << (q % 64);
      }
    }
    ASSERT_EQ(osiagniete, oczekiwane) << j->nazwa << ", places reached";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Classes, testing::ValuesIn(kKlasy), testy::nazwa_przypadku());

}  // namespace
