// Micro-benchmarks of the arithmetic at growing sizes, beside the plain algorithms; the reported
// complexity shows how the cost grows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "polynomial.h"
#include "product/fold_product.h"
#include "product/ntt.h"
#include "product/product.h"
#include "product/product_choice.h"
#include "product/sparse_product.h"
#include "shapes.h"
#include "term_sort.h"
#include "tests/plain_polynomial.h"

// Every allocation of the benchmarks counted, for the peak memory of a product.
namespace pamiec {
std::size_t zajeta = 0, najwiecej = 0;
}  // namespace pamiec

void* operator new(std::size_t rozmiar) {
  // A header before the region keeps its size for the release.
  void* p = std::malloc(rozmiar + 16);
  if (p == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = rozmiar;
  pamiec::zajeta += rozmiar;
  if (pamiec::zajeta > pamiec::najwiecej) pamiec::najwiecej = pamiec::zajeta;
  return static_cast<char*>(p) + 16;
}
// Where a release is inlined into code that allocated by operator new, GCC takes the free() below
// for a mismatch; operator new above is malloc(), so it is none.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  void* obszar = static_cast<char*>(p) - 16;
  pamiec::zajeta -= *static_cast<std::size_t*>(obszar);
  std::free(obszar);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// Seeded, so that every run measures the same inputs: exponents from [od, do_], coefficients of
// both signs.
std::vector<wyraz> losowe(std::size_t ile, std::int64_t od, std::int64_t do_, unsigned ziarno) {
  return ksztalty::losowe(ile, od, do_ + 1, true, ziarno);
}

std::vector<wyraz> rozrzucone(std::size_t ile, unsigned ziarno) {
  return losowe(ile, INT32_MIN, INT32_MAX, ziarno);
}

wlasny_wielomian wprowadzony(const std::vector<wyraz>& wyrazy) {
  wlasny_wielomian w = nowy_wielomian();
  dodaj_wyrazy(wyrazy, w.get());
  return w;
}

template <void (*Dodaj)(std::vector<wyraz>, wielomian*)>
void BM_Entry(benchmark::State& state) {
  const auto wyrazy = rozrzucone(static_cast<std::size_t>(state.range(0)), 1);
  for (auto _ : state) {
    const wlasny_wielomian w = nowy_wielomian();
    Dodaj(wyrazy, w.get());
    benchmark::DoNotOptimize(w->nastepny);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK_TEMPLATE(BM_Entry, dodaj_wyrazy)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Complexity();
BENCHMARK_TEMPLATE(BM_Entry, plain::dodaj_wyrazy)
    ->RangeMultiplier(2)
    ->Range(1 << 8, 1 << 13)
    ->Complexity();

template <void (*Dodaj)(wielomian*, wielomian*, wielomian*)>
void BM_Sum(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const wlasny_wielomian a = wprowadzony(rozrzucone(n, 2)), b = wprowadzony(rozrzucone(n, 3));
  for (auto _ : state) {
    const wlasny_wielomian s = nowy_wielomian();
    Dodaj(a.get(), b.get(), s.get());
    benchmark::DoNotOptimize(s->nastepny);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK_TEMPLATE(BM_Sum, dodaj_wielomiany)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Complexity();
BENCHMARK_TEMPLATE(BM_Sum, plain::dodaj_wielomiany)
    ->RangeMultiplier(2)
    ->Range(1 << 8, 1 << 12)
    ->Complexity();

// n by n terms; dense: exponents from [0, 7n), so most pair products meet (as 3000 terms drawn
// from [0, 20000) do); spread: over +-2^30, so nearly all are distinct.
template <void (*Mnoz)(wielomian*, wielomian*, wielomian*), bool kGeste>
void BM_Product(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::int64_t od = kGeste ? 0 : -(std::int64_t{1} << 30);
  const std::int64_t do_ = kGeste ? static_cast<std::int64_t>(7 * n) : std::int64_t{1} << 30;
  const wlasny_wielomian a = wprowadzony(losowe(n, od, do_, 4));
  const wlasny_wielomian b = wprowadzony(losowe(n, od, do_, 5));
  for (auto _ : state) {
    const wlasny_wielomian p = nowy_wielomian();
    Mnoz(a.get(), b.get(), p.get());
    benchmark::DoNotOptimize(p->nastepny);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK_TEMPLATE(BM_Product, mnoz_wielomiany, true)
    ->RangeMultiplier(2)
    ->Range(64, 4096)
    ->Complexity(benchmark::oNSquared);
BENCHMARK_TEMPLATE(BM_Product, mnoz_wielomiany, false)
    ->RangeMultiplier(2)
    ->Range(64, 2048)
    ->Complexity(benchmark::oNSquared);
BENCHMARK_TEMPLATE(BM_Product, plain::mnoz_wielomiany, true)
    ->RangeMultiplier(2)
    ->Range(16, 256)
    ->Complexity();
BENCHMARK_TEMPLATE(BM_Product, plain::mnoz_wielomiany, false)
    ->RangeMultiplier(2)
    ->Range(16, 64)
    ->Complexity();

// Every way of multiplying forced on the same operands, beside the rule's estimate of its cost:
// the rule's constants (src/product/product_choice.h) are fitted so that the two agree. n terms
// each, with distinct exponents from [0, n * spread).
std::vector<wyraz> uporzadkowane(std::size_t ile, std::int64_t rozpietosc, unsigned ziarno) {
  return wyrazy_wielomianu(wprowadzony(losowe(ile, 0, rozpietosc - 1, ziarno)).get());
}

enum class sposob { skladanie, transformaty_avx2, transformaty_przenosne, wyrazami, tablice };

template <sposob kSposob>
void BM_Ways(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::int64_t rozpietosc = state.range(0) * state.range(1);
  const std::vector<wyraz> a = uporzadkowane(n, rozpietosc, 8), b = uporzadkowane(n, rozpietosc, 9);
  const ntt::jadro& j =
      kSposob == sposob::transformaty_przenosne ? ntt::kJadroPrzenosne : ntt::najlepsze_jadro();
  if (kSposob == sposob::transformaty_avx2 && &j == &ntt::kJadroPrzenosne) {
    state.SkipWithError("no AVX2 kernel here");
    return;
  }
  plan_iloczynu plan;
  if (kSposob == sposob::skladanie) {
    const std::uint64_t pary = std::uint64_t{n} * n;
    plan.koszt = koszt_skladania(pary, std::min<std::uint64_t>(pary, 2 * rozpietosc));
  } else if (kSposob == sposob::tablice) {
    plan = plan_blokami(a, b, 0, j);
  } else {
    plan = plan_blokami(
        a, b, std::uint64_t{1} << 33, j,
        kSposob == sposob::wyrazami ? gestych_par::wyrazami : gestych_par::transformatami);
  }
  const auto mnoz = [&] { return iloczyn_wedlug(a, b, plan, j); };
  for (auto _ : state) {
    const std::vector<wyraz> w = mnoz();
    benchmark::DoNotOptimize(w.data());
  }
  state.counters["estimate_ns"] = plan.koszt;
  state.counters["estimate_bytes"] = static_cast<double>(plan.pamiec);
  // The most memory one product holds at once, its result included.
  const std::size_t przed = pamiec::zajeta;
  pamiec::najwiecej = przed;
  { const std::vector<wyraz> w = mnoz(); }
  state.counters["peak_bytes"] = static_cast<double>(pamiec::najwiecej - przed);
}
void SposobyIloczynu(benchmark::internal::Benchmark* b) {
  for (const int n : {16, 64, 256, 1024, 4096}) {
    for (const int rozrzut : {1, 4, 16, 64, 256, 1024, 16384}) {
      if (static_cast<std::int64_t>(n) * rozrzut <= (std::int64_t{1} << 24)) b->Args({n, rozrzut});
    }
  }
}
BENCHMARK_TEMPLATE(BM_Ways, sposob::skladanie)
    ->Apply(SposobyIloczynu)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Ways, sposob::transformaty_avx2)
    ->Apply(SposobyIloczynu)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Ways, sposob::transformaty_przenosne)
    ->Apply(SposobyIloczynu)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Ways, sposob::wyrazami)
    ->Apply(SposobyIloczynu)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Ways, sposob::tablice)->Apply(SposobyIloczynu)->Unit(benchmark::kMicrosecond);

// Many pieces of few pairs: `range(0)` blocks of 16 consecutive terms a side, far apart at random,
// cut at every gap over 1, each pair of blocks term by term. Beside it, the same blocks spread
// `range(1)` times wider (16 terms over 16 * range(1) positions): as many pairs and pieces, more
// places. The first row fits the per-piece constant (kNsNaKawalek), the growth along range(1)
// the per-place one (kNsNaMiejsce); the per-pair one comes from BM_Ways.
void BM_Pieces(benchmark::State& state) {
  const auto bloki = static_cast<std::size_t>(state.range(0));
  const auto rozrzut = static_cast<std::uint32_t>(state.range(1));
  const auto operand = [&](unsigned ziarno) {
    std::mt19937 los(ziarno);
    std::vector<wyraz> w;
    for (std::size_t k = 0; k < bloki; ++k) {
      const auto od = static_cast<std::int32_t>(los() & 0x3FFFFFFF);
      for (std::uint32_t i = 0; i < 16; ++i) {
        w.push_back({static_cast<std::int32_t>(od + static_cast<std::int32_t>(i * rozrzut)), 1});
      }
    }
    return wyrazy_wielomianu(wprowadzony(w).get());
  };
  const std::vector<wyraz> a = operand(3), b = operand(4);
  const plan_iloczynu plan =
      plan_blokami(a, b, rozrzut, ntt::najlepsze_jadro(), gestych_par::wyrazami);
  for (auto _ : state) {
    const std::vector<wyraz> w = iloczyn_wedlug(a, b, plan);
    benchmark::DoNotOptimize(w.data());
  }
  state.counters["estimate_ns"] = plan.koszt;
  state.counters["pieces"] =
      static_cast<double>(plan.bloki.a.geste.size() * plan.bloki.b.geste.size());
}
BENCHMARK(BM_Pieces)->ArgsProduct({{16, 64, 256}, {1, 4, 16}})->Unit(benchmark::kMillisecond);

// The transforms of one prime alone, by each kernel that this processor runs, 2^12 to 2^22
// positions: a round is a forward and an inverse transform, and the counter is its time over
// 2 n log2 n, the cost of one transform per position and stage. The rule's constants per position
// (src/product/product_choice.h) price the same with the work around the transforms.
void BM_Transform(benchmark::State& state, const ntt::jadro* j) {
  const auto n = std::size_t{1} << state.range(0);
  const ntt::modul& m = ntt::kModuly[0];
  // The roots in each form, a table for each, so that the rounds time the transforms alone.
  ntt::pierwiastki w(n, m), w_odwrotne(n, m);
  const std::uint32_t* do_przodu = w.w_przod();
  const std::uint32_t* do_tylu = w_odwrotne.w_tyl();
  std::vector<std::uint32_t> a(n);
  std::mt19937 los(10);
  for (std::uint32_t& x : a) x = static_cast<std::uint32_t>(los() % m.p);
  for (auto _ : state) {
    j->w_przod(a.data(), n, do_przodu, m);
    j->w_tyl(a.data(), n, do_tylu, m);
    benchmark::DoNotOptimize(a.data());
  }
  // Seconds per position and stage: shown with an SI prefix, "1.5n" is 1.5 ns.
  state.counters["per_n_log2_n"] = benchmark::Counter(
      2.0 * static_cast<double>(n) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
const int kTransformaty = [] {
  // And the portable kernel's plain form, which builds without vector types run.
  std::vector<const ntt::jadro*> jadra = ntt::dostepne_jadra();
  jadra.push_back(&ntt::kJadroZwykle);
  for (const ntt::jadro* j : jadra) {
    benchmark::RegisterBenchmark((std::string("BM_Transform/") + j->nazwa).c_str(), BM_Transform, j)
        ->DenseRange(12, 22)
        ->Unit(benchmark::kMicrosecond);
  }
  return 0;
}();

// The shapes of bench/shapes.h, by the rule's way, beside its estimate.
void BM_Shapes(benchmark::State& state, const ksztalty::ksztalt* k) {
  const std::vector<wyraz> a = wyrazy_wielomianu(wprowadzony(k->a).get());
  const std::vector<wyraz> b = wyrazy_wielomianu(wprowadzony(k->b).get());
  const plan_iloczynu plan = wybierz_mnozenie(a, b);
  for (auto _ : state) {
    const std::vector<wyraz> w = iloczyn_wedlug(a, b, plan);
    benchmark::DoNotOptimize(w.data());
  }
  state.counters["estimate_ns"] = plan.koszt;
  state.counters["way"] = static_cast<double>(plan.sposob);
  state.counters["dense_blocks"] = static_cast<double>(plan.bloki.a.geste.size());
}
const int kKsztalty = [] {
  static const std::vector<ksztalty::ksztalt> ksztalty = ksztalty::iloczyny();
  for (const ksztalty::ksztalt& k : ksztalty) {
    benchmark::RegisterBenchmark((std::string("BM_Shapes/") + k.nazwa).c_str(), BM_Shapes, &k)
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

// Where radix sort starts to pay: the crossing sets kSortowanieCyframiOd.
template <void (*Sortuj)(std::vector<wyraz>&)>
void BM_Sort(benchmark::State& state) {
  const auto wyrazy = rozrzucone(static_cast<std::size_t>(state.range(0)), 6);
  for (auto _ : state) {
    std::vector<wyraz> kopia = wyrazy;
    Sortuj(kopia);
    benchmark::DoNotOptimize(kopia.data());
  }
}
BENCHMARK_TEMPLATE(BM_Sort, sortuj_porownaniami)->RangeMultiplier(2)->Range(16, 4096);
BENCHMARK_TEMPLATE(BM_Sort, sortuj_cyframi)->RangeMultiplier(2)->Range(16, 4096);

}  // namespace

BENCHMARK_MAIN();
