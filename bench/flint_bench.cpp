// The product alone, ours beside FLINT's, on the same operands: ours multiplies the polynomials
// as entered (built with `dodaj_wyrazy`), with their lists and without, FLINT multiplies them as
// dense fmpz_poly, shifted by their smallest exponents, and its result is reduced modulo 2^32
// into 32-bit coefficients.
//
// Then the transforms alone, at lengths 2^12 to 2^22, two operands of n/2 random values each,
// whose product fills a transform of length n; each figure also as per_nlogn, the time per
// n log2 n:
//   convolution/ours: one convolution modulo our first prime (ntt::splot, the fastest kernel);
//   convolution/fft_small: the same product modulo the same prime by FLINT 3's small-prime FFT
//     (where FLINT has it), and convolution/nmod_poly by whatever nmod_poly_mul takes;
//   dense_small and dense_full: a dense product as the engine makes it (transformaty::warsztat,
//     coefficients in and modulo 2^32 out), with coefficients 1..99 (one prime) and with any
//     32-bit ones (three primes and the Chinese remainder theorem), beside FLINT's fmpz_poly_mul
//     and its nmod_poly_mul modulo 2^32 on the same operands.
#include <benchmark/benchmark.h>
#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/nmod.h>
#include <flint/nmod_poly.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "polynomial.h"
#include "product/dense_product.h"
#include "product/ntt.h"
#include "product/product.h"
#include "shapes.h"
#include "tests/seeded_draw.h"

#if defined(FLINT_HAVE_FFT_SMALL)
// FLINT 3's entry point to its small-prime FFT, as flint/fft_small.h declares it: that header
// needs the compiler's AVX2 types, which this file is not built for.
extern "C" void _nmod_poly_mul_mid_default_mpn_ctx(mp_ptr res, slong zl, slong zh, mp_srcptr a,
                                                   slong an, mp_srcptr b, slong bn, nmod_t mod);
#endif

namespace {

// A dense product holds every position of the span: shapes wider than this are not FLINT's.
constexpr std::int64_t kNajwiekszaRozpietosc = std::int64_t{1} << 26;

std::int64_t rozpietosc(const std::vector<wyraz>& wyrazy) {
  const auto [od, do_] =
      std::minmax_element(wyrazy.begin(), wyrazy.end(),
                          [](const wyraz& x, const wyraz& y) { return x.wykladnik < y.wykladnik; });
  return std::int64_t{do_->wykladnik} - od->wykladnik + 1;
}

// The terms as fmpz_poly times x to the smallest exponent; equal exponents add up.
struct wielomian_flint {
  fmpz_poly_t wspolczynniki;

  explicit wielomian_flint(const std::vector<wyraz>& wyrazy) {
    fmpz_poly_init(wspolczynniki);
    const std::int32_t najmniejszy =
        std::min_element(wyrazy.begin(), wyrazy.end(), [](const wyraz& x, const wyraz& y) {
          return x.wykladnik < y.wykladnik;
        })->wykladnik;
    const auto dlugosc = static_cast<slong>(rozpietosc(wyrazy));
    fmpz_poly_fit_length(wspolczynniki, dlugosc);
    _fmpz_poly_set_length(wspolczynniki, dlugosc);
    for (const wyraz& w : wyrazy) {
      fmpz* c = wspolczynniki->coeffs + (std::int64_t{w.wykladnik} - najmniejszy);
      fmpz_add_si(c, c, w.wspolczynnik);
    }
    _fmpz_poly_normalise(wspolczynniki);
  }
  ~wielomian_flint() { fmpz_poly_clear(wspolczynniki); }
  wielomian_flint(const wielomian_flint&) = delete;
  wielomian_flint& operator=(const wielomian_flint&) = delete;
};

void BM_Flint(benchmark::State& state, const ksztalty::ksztalt* k) {
  const wielomian_flint a(k->a), b(k->b);
  std::vector<std::uint32_t> reszty(static_cast<std::size_t>(fmpz_poly_length(a.wspolczynniki) +
                                                             fmpz_poly_length(b.wspolczynniki)));
  for (auto _ : state) {
    fmpz_poly_t iloczyn;
    fmpz_poly_init(iloczyn);
    fmpz_poly_mul(iloczyn, a.wspolczynniki, b.wspolczynniki);
    const slong dlugosc = fmpz_poly_length(iloczyn);
    for (slong i = 0; i < dlugosc; ++i) {
      reszty[static_cast<std::size_t>(i)] =
          static_cast<std::uint32_t>(fmpz_fdiv_ui(iloczyn->coeffs + i, UWORD(1) << 32));
    }
    benchmark::DoNotOptimize(reszty.data());
    benchmark::ClobberMemory();
    fmpz_poly_clear(iloczyn);
  }
}

wlasny_wielomian wprowadzony(const std::vector<wyraz>& wyrazy) {
  wlasny_wielomian w = nowy_wielomian();
  dodaj_wyrazy(wyrazy, w.get());
  return w;
}

void BM_Nasz(benchmark::State& state, const ksztalty::ksztalt* k) {
  const wlasny_wielomian a = wprowadzony(k->a), b = wprowadzony(k->b);
  for (auto _ : state) {
    const wlasny_wielomian p = nowy_wielomian();
    mnoz_wielomiany(a.get(), b.get(), p.get());
    benchmark::DoNotOptimize(p->nastepny);
  }
}

// Our product without the lists: the terms of the entered polynomials in, the product's terms
// out, by whichever way the rule picks; the same arithmetic as FLINT's above plus the order of
// the terms and the ones that cancel.
void BM_NaszBezList(benchmark::State& state, const ksztalty::ksztalt* k) {
  const std::vector<wyraz> a = wyrazy_wielomianu(wprowadzony(k->a).get());
  const std::vector<wyraz> b = wyrazy_wielomianu(wprowadzony(k->b).get());
  for (auto _ : state) {
    const std::vector<wyraz> p = iloczyn_wyrazow(a, b);
    benchmark::DoNotOptimize(p.data());
  }
}

// The transforms alone, at lengths 2^kNajkrotszyLog .. 2^kNajdluzszyLog.
constexpr int kNajkrotszyLog = 12;
constexpr int kNajdluzszyLog = 22;

std::size_t dlugosc(const benchmark::State& state) {
  return std::size_t{1} << static_cast<unsigned>(state.range(0));
}

// The time per n log2 n (shown as seconds with an SI prefix: 420ps is 0.42 ns).
void na_n_log_n(benchmark::State& state) {
  const double n = static_cast<double>(dlugosc(state));
  state.counters["per_nlogn"] =
      benchmark::Counter(n * std::log2(n), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

// n values drawn from [0, do_), from a seed of their own.
std::vector<std::uint32_t> wartosci(std::size_t n, std::uint64_t do_, std::uint32_t ziarno) {
  std::mt19937 los(ziarno);
  std::vector<std::uint32_t> w(n);
  for (std::uint32_t& x : w) {
    x = static_cast<std::uint32_t>(losowanie::z_przedzialu(los, 0, static_cast<std::int64_t>(do_)));
  }
  return w;
}

const ntt::modul& kPierwsza = ntt::kModuly[0];

// Two operands of n/2 residues modulo our first prime, and the rest of the transform 0.
// The operands of a convolution of length n: n/2 residues modulo our first prime each.
std::vector<std::uint32_t> czynnik_splotu(std::size_t n, std::uint32_t ziarno) {
  return wartosci(n / 2, kPierwsza.p, ziarno);
}

// The operands in the forms that ntt::splot takes, a in Montgomery form and b divided by n, the
// rest of the transform 0.
void do_splotu(std::vector<std::uint32_t>& a, std::vector<std::uint32_t>& b, std::size_t n) {
  const std::uint32_t dzielnik = ntt::mnoznik_wejscia(n, kPierwsza);
  for (std::uint32_t& x : a) x = ntt::w_postaci_montgomeryego(x, kPierwsza);
  for (std::uint32_t& y : b) {
    y = ntt::mnoz_montgomery(ntt::w_postaci_montgomeryego(y, kPierwsza), dzielnik, kPierwsza);
  }
  a.resize(n);
  b.resize(n);
}

void BM_SplotNasz(benchmark::State& state) {
  const std::size_t n = dlugosc(state);
  const ntt::jadro& jadro = ntt::najlepsze_jadro();
  ntt::pierwiastki w(n, kPierwsza);  // turned to the inverse form and back in every round
  std::vector<std::uint32_t> a = czynnik_splotu(n, 1), b = czynnik_splotu(n, 2);
  do_splotu(a, b, n);
  std::vector<std::uint32_t> fa(n), fb(n);
  for (auto _ : state) {
    std::copy(a.begin(), a.end(), fa.begin());
    std::copy(b.begin(), b.end(), fb.begin());
    ntt::splot(fa.data(), fb.data(), n, w, kPierwsza, jadro);
    benchmark::DoNotOptimize(fa.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(jadro.nazwa);
  na_n_log_n(state);
}

// FLINT's product modulo the same prime, by the function given, on the same operands.
template <void (*Mnoz)(mp_ptr, mp_srcptr, slong, mp_srcptr, slong, nmod_t)>
void BM_SplotFlint(benchmark::State& state) {
  const std::size_t n = dlugosc(state);
  const std::vector<std::uint32_t> a32 = czynnik_splotu(n, 1), b32 = czynnik_splotu(n, 2);
  const std::vector<mp_limb_t> a(a32.begin(), a32.end()), b(b32.begin(), b32.end());
  std::vector<mp_limb_t> iloczyn(n - 1);
  nmod_t modul;
  nmod_init(&modul, kPierwsza.p);
  for (auto _ : state) {
    Mnoz(iloczyn.data(), a.data(), static_cast<slong>(a.size()), b.data(),
         static_cast<slong>(b.size()), modul);
    benchmark::DoNotOptimize(iloczyn.data());
    benchmark::ClobberMemory();
  }
  na_n_log_n(state);
}

void mnoz_nmod_poly(mp_ptr z, mp_srcptr a, slong an, mp_srcptr b, slong bn, nmod_t m) {
  _nmod_poly_mul(z, a, an, b, bn, m);
}

#if defined(FLINT_HAVE_FFT_SMALL)
void mnoz_fft_small(mp_ptr z, mp_srcptr a, slong an, mp_srcptr b, slong bn, nmod_t m) {
  _nmod_poly_mul_mid_default_mpn_ctx(z, 0, an + bn - 1, a, an, b, bn, m);
}
#endif

// Operands for the dense products: n/2 consecutive positions each, coefficients 1..99 or any
// 32-bit ones.
std::vector<wyraz_wzgledny> gesty(std::size_t n, bool pelne, std::uint32_t ziarno) {
  const std::vector<std::uint32_t> w = wartosci(n, pelne ? std::uint64_t{1} << 32 : 99, ziarno);
  std::vector<wyraz_wzgledny> x(n);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = {static_cast<std::uint32_t>(i),
            pelne ? static_cast<std::int32_t>(w[i]) : static_cast<std::int32_t>(w[i] + 1)};
  }
  return x;
}

void BM_GestyNasz(benchmark::State& state, bool pelne) {
  const std::size_t n = dlugosc(state);
  const std::vector<wyraz_wzgledny> x = gesty(n / 2, pelne, 3), y = gesty(n / 2, pelne, 4);
  transformaty::warsztat warsztat(ntt::najlepsze_jadro());
  std::vector<std::uint32_t> cel(n);
  for (auto _ : state) {
    warsztat.dodaj_iloczyn(x.data(), x.size(), y.data(), y.size(), cel.data(), 0, n - 1);
    benchmark::DoNotOptimize(cel.data());
    benchmark::ClobberMemory();
  }
  na_n_log_n(state);
}

// Coefficients 1..99: fmpz_poly_mul, whose product is exact and small.
void BM_GestyFlintMale(benchmark::State& state) {
  const std::size_t n = dlugosc(state);
  const std::vector<wyraz_wzgledny> x = gesty(n / 2, false, 3), y = gesty(n / 2, false, 4);
  fmpz_poly_t a, b, iloczyn;
  for (auto [p, w] : {std::pair{a, &x}, std::pair{b, &y}}) {
    fmpz_poly_init2(p, static_cast<slong>(w->size()));
    for (const wyraz_wzgledny& t : *w) fmpz_poly_set_coeff_si(p, t.poz, t.wsp);
  }
  fmpz_poly_init(iloczyn);
  for (auto _ : state) {
    fmpz_poly_mul(iloczyn, a, b);
    benchmark::DoNotOptimize(iloczyn->coeffs);
    benchmark::ClobberMemory();
  }
  for (fmpz_poly_struct* p : {a, b, iloczyn}) fmpz_poly_clear(p);
  na_n_log_n(state);
}

// Any 32-bit coefficients: nmod_poly_mul modulo 2^32, the product that the program reports.
void BM_GestyFlintPelne(benchmark::State& state) {
  const std::size_t n = dlugosc(state);
  const std::vector<wyraz_wzgledny> x = gesty(n / 2, true, 3), y = gesty(n / 2, true, 4);
  std::vector<mp_limb_t> a(x.size()), b(y.size()), iloczyn(n - 1);
  for (std::size_t i = 0; i < x.size(); ++i) a[i] = static_cast<std::uint32_t>(x[i].wsp);
  for (std::size_t i = 0; i < y.size(); ++i) b[i] = static_cast<std::uint32_t>(y[i].wsp);
  nmod_t modul;
  nmod_init(&modul, UWORD(1) << 32);
  for (auto _ : state) {
    _nmod_poly_mul(iloczyn.data(), a.data(), static_cast<slong>(a.size()), b.data(),
                   static_cast<slong>(b.size()), modul);
    benchmark::DoNotOptimize(iloczyn.data());
    benchmark::ClobberMemory();
  }
  na_n_log_n(state);
}

// Whether ours and FLINT's give the same products on the shortest length, so that the figures
// above compare the same job.
bool zgodne() {
  const std::size_t n = std::size_t{1} << kNajkrotszyLog;
  bool wszystkie = true;
  const auto porownaj = [&](const char* co, const std::vector<std::uint32_t>& nasz,
                            const std::vector<mp_limb_t>& flinta) {
    const bool rowne = std::equal(flinta.begin(), flinta.end(), nasz.begin());
    if (!rowne) std::fprintf(stderr, "%s: ours and FLINT's differ\n", co);
    wszystkie = wszystkie && rowne;
  };
  nmod_t modul;
  {
    std::vector<std::uint32_t> a = czynnik_splotu(n, 1), b = czynnik_splotu(n, 2);
    const std::vector<mp_limb_t> la(a.begin(), a.end()), lb(b.begin(), b.end());
    std::vector<mp_limb_t> flinta(n - 1);
    nmod_init(&modul, kPierwsza.p);
    _nmod_poly_mul(flinta.data(), la.data(), static_cast<slong>(la.size()), lb.data(),
                   static_cast<slong>(lb.size()), modul);
    do_splotu(a, b, n);
    ntt::pierwiastki w(n, kPierwsza);
    ntt::splot(a.data(), b.data(), n, w, kPierwsza, ntt::najlepsze_jadro());
    porownaj("convolution", a, flinta);
  }
  nmod_init(&modul, UWORD(1) << 32);
  for (const bool pelne : {false, true}) {
    const std::vector<wyraz_wzgledny> x = gesty(n / 2, pelne, 3), y = gesty(n / 2, pelne, 4);
    std::vector<mp_limb_t> la(x.size()), lb(y.size()), flinta(n - 1);
    for (std::size_t i = 0; i < x.size(); ++i) la[i] = static_cast<std::uint32_t>(x[i].wsp);
    for (std::size_t i = 0; i < y.size(); ++i) lb[i] = static_cast<std::uint32_t>(y[i].wsp);
    _nmod_poly_mul(flinta.data(), la.data(), static_cast<slong>(la.size()), lb.data(),
                   static_cast<slong>(lb.size()), modul);
    std::vector<std::uint32_t> nasz(n);
    transformaty::warsztat(ntt::najlepsze_jadro())
        .dodaj_iloczyn(x.data(), x.size(), y.data(), y.size(), nasz.data(), 0, n - 1);
    porownaj(pelne ? "dense_full" : "dense_small", nasz, flinta);
  }
  return wszystkie;
}

void dlugosci(benchmark::internal::Benchmark* b) {
  b->DenseRange(kNajkrotszyLog, kNajdluzszyLog)->ArgName("log2n")->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (!zgodne()) return 1;
  static const std::vector<ksztalty::ksztalt> ksztalty = ksztalty::iloczyny();
  for (const ksztalty::ksztalt& k : ksztalty) {
    if (rozpietosc(k.a) <= kNajwiekszaRozpietosc && rozpietosc(k.b) <= kNajwiekszaRozpietosc) {
      benchmark::RegisterBenchmark((std::string("flint/") + k.nazwa).c_str(), BM_Flint, &k)
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark((std::string("ours/") + k.nazwa).c_str(), BM_Nasz, &k)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("ours_without_lists/") + k.nazwa).c_str(),
                                 BM_NaszBezList, &k)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("convolution/ours", BM_SplotNasz)->Apply(dlugosci);
#if defined(FLINT_HAVE_FFT_SMALL)
  benchmark::RegisterBenchmark("convolution/fft_small", BM_SplotFlint<mnoz_fft_small>)
      ->Apply(dlugosci);
#endif
  benchmark::RegisterBenchmark("convolution/nmod_poly", BM_SplotFlint<mnoz_nmod_poly>)
      ->Apply(dlugosci);
  benchmark::RegisterBenchmark("dense_small/ours", BM_GestyNasz, false)->Apply(dlugosci);
  benchmark::RegisterBenchmark("dense_small/fmpz_poly", BM_GestyFlintMale)->Apply(dlugosci);
  benchmark::RegisterBenchmark("dense_full/ours", BM_GestyNasz, true)->Apply(dlugosci);
  benchmark::RegisterBenchmark("dense_full/nmod_poly", BM_GestyFlintPelne)->Apply(dlugosci);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
