// Every way of multiplying against the fold, and the fold against the plain algorithm, on seeded
// random operands of the shapes the ways are for and the shapes between them; and the rule's
// choices.
#include "product/product.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "plain_polynomial.h"
#include "product/fold_product.h"
#include "product/ntt.h"
#include "product/product_choice.h"
#include "terms.h"

namespace {

using testy::roznica;
using testy::z_przedzialu;

// Typed terms, to be entered: any order, repeats allowed.
using wyrazy = std::vector<wyraz>;

void klaster(std::mt19937& los, wyrazy& w, std::int64_t od, std::int64_t rozpietosc,
             std::int64_t ile, std::int64_t krok = 1) {
  for (std::int64_t i = 0; i < ile; ++i) {
    const std::int64_t x = od + krok * z_przedzialu(los, 0, rozpietosc - 1);
    w.push_back(
        {static_cast<std::int32_t>(static_cast<std::uint32_t>(x)), testy::wspolczynnik(los)});
  }
}

void kolejne(std::mt19937& los, wyrazy& w, std::int64_t od, std::int64_t ile,
             std::int64_t krok = 1) {
  for (std::int64_t i = 0; i < ile; ++i) {
    w.push_back({static_cast<std::int32_t>(static_cast<std::uint32_t>(od + krok * i)),
                 testy::wspolczynnik(los)});
  }
}

std::int64_t gdziekolwiek(std::mt19937& los) { return z_przedzialu(los, INT32_MIN, INT32_MAX); }

struct ksztalt {
  const char* nazwa;
  std::function<void(std::mt19937&, wyrazy&)> tworz;  // one operand; a and b are drawn alike
};
inline void PrintTo(const ksztalt& k, std::ostream* os) { *os << k.nazwa; }

const ksztalt kKsztalty[] = {
    {"DenseCoreAndAFarTerm",
     [](std::mt19937& los, wyrazy& w) {
       kolejne(los, w, 0, 300);
       w.push_back({1000000000, 7});
     }},
    {"TwoClustersFarApart",
     [](std::mt19937& los, wyrazy& w) {
       kolejne(los, w, 0, 120);
       kolejne(los, w, 1 << 30, 150);
     }},
    {"FourClustersAnywhere",
     [](std::mt19937& los, wyrazy& w) {
       for (int i = 0; i < 4; ++i) klaster(los, w, gdziekolwiek(los), 200, 80);
     }},
    {"CoreAndScatteredFarTerms",
     [](std::mt19937& los, wyrazy& w) {
       kolejne(los, w, -150, 300);
       for (int i = 0; i < 12; ++i) w.push_back({static_cast<std::int32_t>(gdziekolwiek(los)), 1});
     }},
    {"CoreFromTheBottomAndTheTopTerm",
     [](std::mt19937& los, wyrazy& w) {
       kolejne(los, w, INT32_MIN, 200);
       w.push_back({INT32_MAX, 3});
     }},
    {"SumsPastTheTop",
     [](std::mt19937& los, wyrazy& w) { klaster(los, w, INT32_MAX - 300, 301, 200); }},
    {"Stride64", [](std::mt19937& los, wyrazy& w) { kolejne(los, w, 3 * (los() % 2), 250, 64); }},
    {"OddStride", [](std::mt19937& los, wyrazy& w) { klaster(los, w, 5, 400, 150, 3); }},
    {"StrideOfAHighPowerOfTwo",  // the sums cover the whole circle of exponents
     [](std::mt19937& los, wyrazy& w) { kolejne(los, w, 0, 100, std::int64_t{1} << 25); }},
    {"HalfTheRange",
     [](std::mt19937& los, wyrazy& w) {
       w.push_back({INT32_MIN, testy::wspolczynnik(los)});
       w.push_back({0, testy::wspolczynnik(los)});
     }},
    {"SparseEverywhere",
     [](std::mt19937& los, wyrazy& w) { klaster(los, w, INT32_MIN, std::int64_t{1} << 32, 150); }},
    {"ManySmallClusters",
     [](std::mt19937& los, wyrazy& w) {
       for (int i = 0; i < 30; ++i) klaster(los, w, gdziekolwiek(los), 40, 20);
     }},
    {"DenseBlocksBetweenSparseTerms",
     [](std::mt19937& los, wyrazy& w) {
       for (int i = 0; i < 5; ++i) {
         klaster(los, w, 100000 * i, 60000, 6);
         kolejne(los, w, 100000 * i + 70000, 40 + 10 * i);
       }
     }},
    {"RandomDense", [](std::mt19937& los, wyrazy& w) { klaster(los, w, -500, 3000, 600); }},
    {"OneTerm", [](std::mt19937& los, wyrazy& w) { klaster(los, w, -5, 10, 1); }},
};

wyrazy operand(const ksztalt& k, std::mt19937& los) {
  wyrazy typowane;
  k.tworz(los, typowane);
  return wyrazy_wielomianu(testy::wprowadzony(typowane).get());
}

// Plans that the rule could make for these operands, at every kind of cut: no dense block at
// all, small blocks, one block each; the dense pairs all by transforms or all term by term; the
// sparse pairs in one table or in several. Those whose places would take much memory are left
// out: the rule never picks them.
std::vector<plan_iloczynu> wymuszone(const wyrazy& a, const wyrazy& b, const ntt::jadro& j) {
  std::vector<plan_iloczynu> plany;
  for (const std::uint64_t prog : {0ull, 1ull, 40ull, 1000ull, 1ull << 33}) {
    for (const gestych_par g : {gestych_par::transformatami, gestych_par::wyrazami}) {
      for (const int bity : {0, 3}) {
        plan_iloczynu p = plan_blokami(a, b, prog, j, g, bity);
        if (p.koszt < kNigdy && p.pamiec < (1u << 28)) {
          plany.push_back(std::move(p));
        }
      }
    }
  }
  return plany;
}

class Shapes : public testing::TestWithParam<ksztalt> {};

TEST_P(Shapes, EveryWayGivesTheFoldsList) {
  std::mt19937 los(20261224);
  const haszowanie h(7);
  for (int proba = 0; proba < 3; ++proba) {
    const wyrazy a = operand(GetParam(), los), b = operand(GetParam(), los);
    const std::vector<wyraz> oczekiwany = iloczyn_skladany(a, b, h);
    if (a.size() * b.size() <= 4000) {
      ASSERT_EQ(roznica(oczekiwany, plain::iloczyn_wyrazow(a, b)), "") << "the fold";
    }
    for (const ntt::jadro* j : ntt::dostepne_jadra()) {
      ASSERT_EQ(roznica(iloczyn_wyrazow(a, b, *j, h), oczekiwany), "") << "the rule, " << j->nazwa;
      for (const plan_iloczynu& p : wymuszone(a, b, *j)) {
        ASSERT_EQ(roznica(iloczyn_wedlug(a, b, p, *j, h), oczekiwany), "")
            << j->nazwa << ", cut at gaps over " << p.bloki.prog << ", " << p.bloki.a.geste.size()
            << " and " << p.bloki.b.geste.size() << " dense blocks, 2^" << p.bloki.bity_tablic
            << " tables";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Shapes, testing::ValuesIn(kKsztalty), testy::nazwa_przypadku());

// Exponents that the fold's hash cannot be aimed at, whatever its seed: the output is the same.
TEST(Product, TheHashSeedChangesNothing) {
  std::mt19937 los(3);
  const wyrazy a = operand(kKsztalty[10], los), b = operand(kKsztalty[10], los);
  const std::vector<wyraz> oczekiwany = iloczyn_skladany(a, b, haszowanie(1));
  for (const std::uint64_t ziarno : {2ull, 99ull, ~0ull}) {
    const haszowanie h(ziarno);
    EXPECT_EQ(roznica(iloczyn_skladany(a, b, h), oczekiwany), "") << ziarno;
    EXPECT_EQ(roznica(iloczyn_wedlug(a, b,
                                     plan_blokami(a, b, 0, ntt::najlepsze_jadro(),
                                                  gestych_par::wedlug_kosztu, 4),
                                     ntt::najlepsze_jadro(), h),
                      oczekiwany),
              "")
        << ziarno;
  }
}

// What the rule must do, whatever its constants: the fold for what only it can take, and no
// transforms longer than the longest there is.
TEST(Rule, TakesOnlyWaysThatCanMultiplyTheOperands) {
  const wyrazy rosnacy{{0, 1}, {5, 1}}, malejacy{{5, 1}, {0, 1}}, jeden{{3, 1}};
  EXPECT_EQ(wybierz_mnozenie(malejacy, rosnacy).sposob, sposob_mnozenia::skladanie);
  EXPECT_EQ(wybierz_mnozenie(rosnacy, {}).sposob, sposob_mnozenia::skladanie);
  EXPECT_EQ(wybierz_mnozenie(jeden, rosnacy).sposob, sposob_mnozenia::kopia);
  EXPECT_EQ(wybierz_mnozenie(rosnacy, jeden).sposob, sposob_mnozenia::kopia);

  // A dense block spanning more than a transform holds goes term by term if it goes at all.
  std::mt19937 los(1);
  wyrazy szeroki;
  klaster(los, szeroki, 0, std::int64_t{1} << 27, 3000);
  szeroki = wyrazy_wielomianu(testy::wprowadzony(szeroki).get());
  const plan_iloczynu p = plan_blokami(szeroki, szeroki, std::uint64_t{1} << 33,
                                       ntt::najlepsze_jadro(), gestych_par::transformatami);
  ASSERT_EQ(p.bloki.transformata.size(), 1u);
  EXPECT_EQ(p.bloki.transformata[0], 0);
}

// What the rule knows of each dense block's coefficients, from which the product takes its primes,
// is what the block's own terms say, however the block lies among the operand's terms and
// whichever cut makes it. The blocks are positive between negative sparse terms of greater
// magnitude, so that a term taken from beside a block, or one of its own left out, shows; one
// block turns negative halfway, which none of its parts does.
TEST(Rule, DescribesEachBlockByItsOwnTerms) {
  std::mt19937 los(5);
  wyrazy w;
  std::int32_t wykladnik = 0;
  for (const int dlugosc : {16, 127, 128, 129, 200, 1000, 64, 300, 191, -400}) {
    // One to three sparse terms before each block, so that blocks start anywhere.
    for (int i = static_cast<int>(z_przedzialu(los, 1, 3)); i > 0; --i) {
      w.push_back({wykladnik, -1000000});
      wykladnik += 100;
    }
    const int ile = std::abs(dlugosc);
    for (int i = 0; i < ile; ++i) {
      const auto wsp = static_cast<std::int32_t>(z_przedzialu(los, 1, 999999));
      w.push_back({wykladnik++, dlugosc < 0 && i < ile / 2 ? -wsp : wsp});
    }
    wykladnik += 99;
  }
  w.push_back({wykladnik, -1000000});
  // A gap of 100 lies before and after every sparse term: cut at 1 or 99, the blocks are the runs
  // of consecutive terms; at 100, the whole operand is one block.
  for (const std::uint64_t prog : {1, 99, 100}) {
    const plan_iloczynu p = plan_blokami(w, w, prog);
    const plan_blokow& plan = p.bloki;
    const czynniki_iloczynu& c = p.czynniki;
    ASSERT_EQ(plan.wspolczynniki_a.size(), plan.a.geste.size()) << prog;
    for (std::size_t k = 0; k < plan.a.geste.size(); ++k) {
      const bloki::blok& b = plan.a.geste[k];
      const transformaty::wspolczynniki oczekiwane = transformaty::opisz(&c.a[b.od], b.wyrazy());
      const transformaty::wspolczynniki& opis = plan.wspolczynniki_a[k];
      EXPECT_EQ(opis.najwiekszy, oczekiwane.najwiekszy) << prog << " " << k;
      EXPECT_EQ(opis.suma, oczekiwane.suma) << prog << " " << k;
      EXPECT_EQ(opis.jednego_znaku, oczekiwane.jednego_znaku) << prog << " " << k;
      EXPECT_EQ(opis.dodatnie, oczekiwane.dodatnie) << prog << " " << k;
      EXPECT_NEAR(opis.kwadraty, oczekiwane.kwadraty, oczekiwane.kwadraty * 1e-12)
          << prog << " " << k;
    }
  }
}

// The rule's preferences with the constants as fitted: these may change when the constants are
// fitted again, and then this table with them.
struct wybor {
  const char* nazwa;
  std::function<void(std::mt19937&, wyrazy&)> tworz;
  sposob_mnozenia sposob;
  std::size_t geste_a;  // dense blocks of the cut, for blocks
  bool transformaty;    // some pair of dense blocks by transforms
};
inline void PrintTo(const wybor& w, std::ostream* os) { *os << w.nazwa; }

const wybor kWybory[] = {
    {"Tiny", [](std::mt19937& los, wyrazy& w) { kolejne(los, w, 0, 4); },
     sposob_mnozenia::skladanie, 0, false},
    {"Dense3000", [](std::mt19937& los, wyrazy& w) { klaster(los, w, 0, 20000, 3000); },
     sposob_mnozenia::bloki, 1, true},
    {"CoreAndAFarTerm",
     [](std::mt19937& los, wyrazy& w) {
       kolejne(los, w, 0, 20000);
       w.push_back({1000000000, 1});
     },
     sposob_mnozenia::bloki, 1, true},
    {"TwoClusters",
     [](std::mt19937& los, wyrazy& w) {
       kolejne(los, w, 0, 5000);
       kolejne(los, w, 1 << 30, 5000);
     },
     sposob_mnozenia::bloki, 2, true},
    {"Stride64", [](std::mt19937& los, wyrazy& w) { kolejne(los, w, 0, 20000, 64); },
     sposob_mnozenia::bloki, 1, true},
    {"Sparse1500",
     [](std::mt19937& los, wyrazy& w) { klaster(los, w, -(1 << 30), std::int64_t{1} << 31, 1500); },
     sposob_mnozenia::bloki, 0, false},
};

class Choice : public testing::TestWithParam<wybor> {};

TEST_P(Choice, PicksTheCheaperWay) {
  const wybor& w = GetParam();
  std::mt19937 los(11);
  wyrazy a, b;
  w.tworz(los, a);
  w.tworz(los, b);
  a = wyrazy_wielomianu(testy::wprowadzony(a).get());
  b = wyrazy_wielomianu(testy::wprowadzony(b).get());
  // With the fastest kernel; the portable one may leave a block to be multiplied term by term
  // where the two cost about the same.
  const ntt::jadro& j = ntt::najlepsze_jadro();
  const plan_iloczynu p = wybierz_mnozenie(a, b, j);
  ASSERT_EQ(p.sposob, w.sposob);
  if (p.sposob != sposob_mnozenia::bloki) return;
  EXPECT_EQ(p.bloki.a.geste.size(), w.geste_a);
  if (&j == &ntt::kJadroPrzenosne) return;
  bool transformaty = false;
  for (const std::uint8_t t : p.bloki.transformata) transformaty |= t != 0;
  EXPECT_EQ(transformaty, w.transformaty);
}

INSTANTIATE_TEST_SUITE_P(Table, Choice, testing::ValuesIn(kWybory), testy::nazwa_przypadku());

// The rule weighs transforms in the primes that the blocks' own coefficients need: the same
// blocks cost less with coefficients from 1 to 9 (one prime) than with coefficients near 2^31
// (three), and either less than term by term. (It reads the coefficients only for cuts whose
// pairs may go by transforms.)
TEST(Rule, PricesTransformsByTheCoefficientsOfTheBlocks) {
  const auto operand = [](std::int32_t krok, std::int32_t najwiekszy) {
    wyrazy w;
    for (std::int32_t i = 0; i < 3000; ++i) w.push_back({krok * i, najwiekszy - i % 9});
    return w;
  };
  const ntt::jadro& j = ntt::najlepsze_jadro();
  const plan_iloczynu male = wybierz_mnozenie(operand(7, 9), operand(5, 9), j);
  const plan_iloczynu duze = wybierz_mnozenie(operand(7, INT32_MAX), operand(5, INT32_MAX), j);
  for (const plan_iloczynu* p : {&male, &duze}) {
    ASSERT_EQ(p->sposob, sposob_mnozenia::bloki);
    ASSERT_EQ(p->bloki.transformata, std::vector<std::uint8_t>{1});
  }
  EXPECT_LT(male.koszt, duze.koszt);
  const plan_iloczynu wyrazami = plan_blokami(operand(7, INT32_MAX), operand(5, INT32_MAX),
                                              duze.bloki.prog, j, gestych_par::wyrazami);
  EXPECT_LT(duze.koszt, wyrazami.koszt);
}

}  // namespace

namespace {

// Seeded rounds of random operands and random plans for them: thresholds of every size, table
// bits over their whole range, bases at both edges of the wrap and anywhere, strides 2^v for
// every v, sometimes times an odd factor. A failure names the seed and the round.
constexpr std::uint32_t kZiarnoPlanow = 20261225;
constexpr int kRundyPlanow = 256;

wyrazy losowy_operand(std::mt19937& los, std::int64_t podstawa, std::int64_t krok) {
  wyrazy w;
  const auto dodaj = [&](std::int64_t k) {
    // Modulo 2^64, of which the exponent takes the low 32 bits.
    const std::uint64_t x = static_cast<std::uint64_t>(podstawa) +
                            static_cast<std::uint64_t>(krok) * static_cast<std::uint64_t>(k);
    w.push_back(
        {static_cast<std::int32_t>(static_cast<std::uint32_t>(x)), testy::wspolczynnik(los)});
  };
  const int skupiska = 1 + static_cast<int>(los() % 4);
  for (int i = 0; i < skupiska; ++i) {
    const std::int64_t od = los() % 2 == 0 ? 0 : z_przedzialu(los, 0, std::int64_t{1} << 31);
    const std::int64_t ile = z_przedzialu(los, 1, 60);
    const std::int64_t rozrzut = los() % 2 == 0 ? 1 : z_przedzialu(los, 1, 9);
    for (std::int64_t k = 0; k < ile; ++k) dodaj(od + k * rozrzut + z_przedzialu(los, 0, 1));
  }
  for (int i = static_cast<int>(los() % 4); i > 0; --i) dodaj(z_przedzialu(los, 0, INT32_MAX));
  return wyrazy_wielomianu(testy::wprowadzony(w).get());
}

TEST(RandomPlans, EveryPlanGivesTheFoldsList) {
  std::mt19937 los(kZiarnoPlanow);
  const haszowanie h(kZiarnoPlanow);
  for (int runda = 0; runda < kRundyPlanow; ++runda) {
    std::int64_t krok = std::int64_t{1} << (runda % 32);
    if (los() % 3 == 0) krok *= 2 * z_przedzialu(los, 0, 4) + 1;
    const std::int64_t podstawy[] = {INT32_MIN, INT32_MAX - z_przedzialu(los, 0, 3000),
                                     gdziekolwiek(los), 0};
    const wyrazy a = losowy_operand(los, podstawy[los() % 4], krok);
    const wyrazy b = losowy_operand(los, podstawy[los() % 4], krok);
    const std::vector<wyraz> oczekiwany = iloczyn_skladany(a, b, h);
    for (const ntt::jadro* j : ntt::dostepne_jadra()) {
      for (int proba = 0; proba < 3; ++proba) {
        const std::uint64_t prog =
            los() % 4 == 0 ? 0 : std::uint64_t{los()} >> z_przedzialu(los, 0, 31);
        const gestych_par g = std::array{gestych_par::wedlug_kosztu, gestych_par::transformatami,
                                         gestych_par::wyrazami}[los() % 3];
        const int bity = static_cast<int>(z_przedzialu(los, 0, 12));
        const plan_iloczynu p = plan_blokami(a, b, prog, *j, g, bity);
        if (p.koszt == kNigdy || p.pamiec > (1u << 26)) continue;
        ASSERT_EQ(roznica(iloczyn_wedlug(a, b, p, *j, h), oczekiwany), "")
            << "seed " << kZiarnoPlanow << ", round " << runda << ": " << j->nazwa
            << ", cut at gaps over " << prog << ", 2^" << bity << " tables, stride " << krok;
      }
    }
  }
}

}  // namespace

namespace {

// A receiver whose memory runs out after it has taken some terms: the product stops there, and no
// way hands the terms over again from the start.
class ze_zbyt_mala_pamiecia final : public odbiorca_wyrazow {
 public:
  explicit ze_zbyt_mala_pamiecia(std::size_t najwiecej) : najwiecej_(najwiecej) {}
  void przyjmij(const wyraz* wyrazy, std::size_t ile) override {
    if (przyjete.size() + ile > najwiecej_) throw std::bad_alloc();
    przyjete.insert(przyjete.end(), wyrazy, wyrazy + ile);
  }
  std::vector<wyraz> przyjete;

 private:
  std::size_t najwiecej_;
};

TEST(Receiver, RunningOutOfMemoryAfterTheFirstTermsEndsTheProduct) {
  std::mt19937 los(8);
  wyrazy a, b;
  kolejne(los, a, 0, 3000);
  kolejne(los, b, 0, 3000);
  a = wyrazy_wielomianu(testy::wprowadzony(a).get());
  b = wyrazy_wielomianu(testy::wprowadzony(b).get());
  const std::vector<wyraz> caly = iloczyn_wyrazow(a, b);
  ASSERT_GT(caly.size(), 5000u);
  ze_zbyt_mala_pamiecia o(5000);
  EXPECT_THROW(iloczyn_do(a, b, o), std::bad_alloc);
  ASSERT_LE(o.przyjete.size(), 5000u);
  EXPECT_EQ(roznica(o.przyjete, std::vector<wyraz>(
                                    caly.begin(),
                                    caly.begin() + static_cast<std::ptrdiff_t>(o.przyjete.size()))),
            "");
}

}  // namespace
