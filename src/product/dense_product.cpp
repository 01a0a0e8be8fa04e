#include "product/dense_product.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "product/bits.h"

// Positions: a term's position less its operand's first. The coefficients go into the transforms
// as residues of the signed numbers; the convolution then holds, at each position, the exact sum
// of the products of the pairs that land there, so long as the primes together exceed twice its
// magnitude, and the residues give it back as a signed number, whose low 32 bits are the
// coefficient.

namespace transformaty {

namespace {

using ntt::modul;

const modul& p1 = ntt::kModuly[0];
const modul& p2 = ntt::kModuly[1];
const modul& p3 = ntt::kModuly[2];

// Garner's method: a number x below p1 p2 p3 with residues r1, r2, r3 is r1 + p1 t2 + p1 p2 t3,
// where t2 = (r2 - r1) / p1 modulo p2 and t3 = (r3 - r1 - p1 t2) / (p1 p2) modulo p3. The factors
// are ready for ntt::mnoz_montgomery.
constexpr std::uint32_t kPrzezP1ModP2 =
    ntt::czynnik(ntt::potega_stala(ntt::kModuly[0].p, ntt::kModuly[1].p - 2, ntt::kModuly[1].p),
                 ntt::kModuly[1]);
constexpr std::uint32_t kRazyP1ModP3 = ntt::czynnik(ntt::kModuly[0].p, ntt::kModuly[2]);
constexpr std::uint32_t kPrzezP1P2ModP3 = ntt::czynnik(
    ntt::potega_stala(std::uint64_t{ntt::kModuly[0].p} % ntt::kModuly[2].p * ntt::kModuly[1].p,
                      ntt::kModuly[2].p - 2, ntt::kModuly[2].p),
    ntt::kModuly[2]);
// Modulo 2^32.
constexpr std::uint32_t kP1 = ntt::kModuly[0].p;
constexpr std::uint32_t kP1P2 = ntt::kModuly[0].p * ntt::kModuly[1].p;
constexpr std::uint32_t kP1P2P3 = kP1P2 * ntt::kModuly[2].p;

// The largest magnitude that one, two and three primes give back exactly by the sign tests of
// `dokoncz`: a negative number is the one whose last Garner digit lies in the upper half.
constexpr double kDokladnieDo[3] = {
    (ntt::kModuly[0].p - 1) / 2.0,
    double{ntt::kModuly[0].p} * ((ntt::kModuly[1].p - 1) / 2),
    double{ntt::kModuly[0].p} * ntt::kModuly[1].p*((ntt::kModuly[2].p - 1) / 2),
};

std::size_t dlugosc_transformaty(std::uint64_t rozpietosc) {
  std::size_t n = 64;
  while (n < rozpietosc) n *= 2;
  return n;
}

// For n a power of two.
double logarytm(std::size_t n) { return dlugosc_bitowa(n) - 1; }

// The signed coefficient modulo p, in Montgomery form. A negative one, taken as unsigned, is
// 2^32 too large, and 2^32 * R is R^2 modulo p.
std::uint32_t wartosc(std::int32_t wspolczynnik, const modul& m) {
  const std::uint32_t u = ntt::w_postaci_montgomeryego(static_cast<std::uint32_t>(wspolczynnik), m);
  return wspolczynnik < 0 ? ntt::odejmij(u, m.r2, m) : u;
}

std::uint64_t najwiekszy(const wyraz_wzgledny* x, std::size_t n) {
  std::uint64_t m = 0;
  for (std::size_t i = 0; i < n; ++i) m = std::max(m, wartosc_bezwzgledna(x[i].wsp));
  return m;
}

// The coefficients modulo 2^32 from the residues of `moduly` primes, added into cel.
void dokoncz(const std::uint32_t* const* r, int moduly, std::size_t pozycje, std::uint32_t* cel,
             std::uint64_t poczatek, std::uint64_t maska) {
  const auto do_celu = [&](std::size_t i, std::uint32_t x) {
    std::uint32_t& c = cel[(poczatek + i) & maska];
    c += x;
  };
  if (moduly == 1) {
    for (std::size_t i = 0; i < pozycje; ++i) {
      const std::uint32_t r1 = r[0][i];
      do_celu(i, r1 - (r1 > (p1.p - 1) / 2 ? kP1 : 0));
    }
    return;
  }
  for (std::size_t i = 0; i < pozycje; ++i) {
    const std::uint32_t r1 = r[0][i];
    const std::uint32_t r1_mod_p2 = r1 >= p2.p ? r1 - p2.p : r1;  // r1 < p1 < 2 p2
    const std::uint32_t t2 =
        ntt::mnoz_montgomery(ntt::odejmij(r[1][i], r1_mod_p2, p2), kPrzezP1ModP2, p2);
    std::uint32_t x = r1 + kP1 * t2;
    if (moduly == 2) {
      do_celu(i, x - (t2 > (p2.p - 1) / 2 ? kP1P2 : 0));
      continue;
    }
    const std::uint32_t r1_mod_p3 = ntt::mnoz_montgomery(r1, p3.r, p3);
    const std::uint32_t p1t2_mod_p3 = ntt::mnoz_montgomery(t2, kRazyP1ModP3, p3);
    const std::uint32_t t3 = ntt::mnoz_montgomery(
        ntt::odejmij(ntt::odejmij(r[2][i], r1_mod_p3, p3), p1t2_mod_p3, p3), kPrzezP1P2ModP3, p3);
    x += kP1P2 * t3;
    do_celu(i, x - (t3 > (p3.p - 1) / 2 ? kP1P2P3 : 0));
  }
}

}  // namespace

int ile_modulow(std::uint64_t pary_na_pozycje, std::uint64_t najwiekszy_x,
                std::uint64_t najwiekszy_y) {
  // In floating point, with room to spare for its rounding.
  const double najwiecej = static_cast<double>(pary_na_pozycje) *
                           static_cast<double>(najwiekszy_x) * static_cast<double>(najwiekszy_y);
  for (int k = 0; k < 3; ++k) {
    if (najwiecej <= kDokladnieDo[k] * 0.999) return k + 1;
  }
  return 0;
}

plan_splotu zaplanuj(std::uint64_t rozpietosc_x, std::uint64_t rozpietosc_y) {
  const std::uint64_t rozpietosc = rozpietosc_x + rozpietosc_y - 1;
  const std::uint64_t dluzsza = std::max(rozpietosc_x, rozpietosc_y);
  const std::uint64_t krotsza = std::min(rozpietosc_x, rozpietosc_y);
  const std::size_t cala = dlugosc_transformaty(rozpietosc);
  plan_splotu najlepszy{cala, 0, 1};
  double najmniej = praca(najlepszy);
  for (std::size_t n = dlugosc_transformaty(2 * krotsza); n < cala; n *= 2) {
    const std::uint64_t czesc = n - krotsza + 1;
    const plan_splotu plan{n, static_cast<std::size_t>(czesc),
                           static_cast<std::size_t>((dluzsza + czesc - 1) / czesc)};
    if (praca(plan) < najmniej) {
      najmniej = praca(plan);
      najlepszy = plan;
    }
  }
  return najlepszy;
}

double praca(const plan_splotu& plan) {
  // Whole: both operands forward and the product back. In parts: the shorter operand forward
  // once, and each part forward and back.
  const std::size_t transformaty = plan.czesc != 0 ? 1 + 2 * plan.czesci : 3;
  return static_cast<double>(transformaty) * static_cast<double>(plan.dlugosc) *
         logarytm(plan.dlugosc);
}

std::uint64_t pamiec(const plan_splotu& plan, std::uint64_t pozycje, int moduly) {
  // In parts every prime's residues need a place of their own; whole, the last prime's stay in
  // the transformed sequence.
  const int osobne = plan.czesc != 0 ? moduly : moduly - 1;
  return 16 * std::uint64_t{plan.dlugosc} + 4 * pozycje * static_cast<std::uint64_t>(osobne);
}

const ntt::pierwiastki& warsztat::pierwiastki(int k, std::size_t dlugosc) {
  // The roots of a length serve every shorter one: only another prime or a longer transform needs
  // new ones.
  if (modul_pierwiastkow_ != k || dlugosc_pierwiastkow_ < dlugosc) {
    pierwiastki_.przygotuj(dlugosc, ntt::kModuly[k]);
    modul_pierwiastkow_ = k;
    dlugosc_pierwiastkow_ = dlugosc;
  }
  return pierwiastki_;
}

void warsztat::reszty(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y,
                      std::size_t m, const plan_splotu& plan, int k, std::uint32_t* reszty,
                      std::size_t pozycje) {
  const modul& p = ntt::kModuly[k];
  const std::size_t dlugosc = plan.dlugosc;
  const ntt::pierwiastki& w = pierwiastki(k, dlugosc);
  const std::uint32_t dzielnik = ntt::mnoznik_wejscia(dlugosc, p);
  std::fill(fx_.begin(), fx_.begin() + static_cast<std::ptrdiff_t>(dlugosc), 0);
  std::fill(fy_.begin(), fy_.begin() + static_cast<std::ptrdiff_t>(dlugosc), 0);
  if (plan.czesc == 0) {
    for (std::size_t i = 0; i < n; ++i) fx_[x[i].poz - x[0].poz] = wartosc(x[i].wsp, p);
    for (std::size_t i = 0; i < m; ++i) {
      fy_[y[i].poz - y[0].poz] = ntt::mnoz_montgomery(wartosc(y[i].wsp, p), dzielnik, p);
    }
    ntt::splot(fx_.data(), fy_.data(), dlugosc, w, p, jadro_);
    if (reszty != fx_.data()) std::copy(fx_.begin(), fx_.begin() + pozycje, reszty);
    return;
  }
  // The longer operand a part at a time against the shorter, transformed once; each part's
  // product is added in where it lands, overlapping the next.
  const bool x_dluzszy = x[n - 1].poz - x[0].poz >= y[m - 1].poz - y[0].poz;
  const wyraz_wzgledny* dl = x_dluzszy ? x : y;
  const std::size_t ile_dl = x_dluzszy ? n : m;
  const wyraz_wzgledny* kr = x_dluzszy ? y : x;
  const std::size_t ile_kr = x_dluzszy ? m : n;
  for (std::size_t i = 0; i < ile_kr; ++i) {
    fy_[kr[i].poz - kr[0].poz] = ntt::mnoz_montgomery(wartosc(kr[i].wsp, p), dzielnik, p);
  }
  jadro_.w_przod(fy_.data(), dlugosc, w.w_przod.data(), p);
  std::fill(reszty, reszty + pozycje, 0);
  std::size_t t = 0;
  for (std::size_t c = 0; c < plan.czesci; ++c) {
    const std::size_t od = c * plan.czesc;
    std::fill(fx_.begin(), fx_.begin() + static_cast<std::ptrdiff_t>(dlugosc), 0);
    for (; t < ile_dl && dl[t].poz - dl[0].poz < od + plan.czesc; ++t) {
      fx_[dl[t].poz - dl[0].poz - od] = wartosc(dl[t].wsp, p);
    }
    jadro_.w_przod(fx_.data(), dlugosc, w.w_przod.data(), p);
    jadro_.pomnoz(fx_.data(), fy_.data(), dlugosc, p);
    jadro_.w_tyl(fx_.data(), dlugosc, w.w_tyl.data(), p);
    const std::size_t ile = std::min(dlugosc, pozycje - od);
    for (std::size_t i = 0; i < ile; ++i) reszty[od + i] = ntt::dodaj(reszty[od + i], fx_[i], p);
  }
}

void warsztat::dodaj_iloczyn(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y,
                             std::size_t m, std::uint32_t* cel, std::uint64_t poczatek,
                             std::uint64_t maska) {
  const std::uint64_t rozpietosc_x = std::uint64_t{x[n - 1].poz} - x[0].poz + 1;
  const std::uint64_t rozpietosc_y = std::uint64_t{y[m - 1].poz} - y[0].poz + 1;
  const auto pozycje = static_cast<std::size_t>(rozpietosc_x + rozpietosc_y - 1);
  assert(pozycje <= kNajdluzsza);
  const plan_splotu plan = zaplanuj(rozpietosc_x, rozpietosc_y);
  const int moduly = ile_modulow(std::min(n, m), najwiekszy(x, n), najwiekszy(y, m));
  assert(moduly >= 1);
  if (fx_.size() < plan.dlugosc) {
    fx_.resize(plan.dlugosc);
    fy_.resize(plan.dlugosc);
  }
  const std::uint32_t* r[3];
  for (int k = 0; k < moduly; ++k) {
    // Whole, the last prime's residues stay where the transform left them.
    if (plan.czesc == 0 && k == moduly - 1) {
      reszty(x, n, y, m, plan, k, fx_.data(), pozycje);
      r[k] = fx_.data();
    } else {
      r_[k].resize(pozycje);
      reszty(x, n, y, m, plan, k, r_[k].data(), pozycje);
      r[k] = r_[k].data();
    }
  }
  dokoncz(r, moduly, pozycje, cel, poczatek, maska);
}

}  // namespace transformaty
