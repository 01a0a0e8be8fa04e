// The product alone, ours beside FLINT's, on the same operands: ours multiplies the polynomials
// as entered (built with `dodaj_wyrazy`), with their lists and without, FLINT multiplies them as
// dense fmpz_poly, shifted by their smallest exponents, and its result is reduced modulo 2^32
// into 32-bit coefficients.
#include <benchmark/benchmark.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "polynomial.h"
#include "product/product.h"
#include "shapes.h"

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

}  // namespace

int main(int argc, char** argv) {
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
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
