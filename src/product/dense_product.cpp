#include "product/dense_product.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "product/bits.h"

// Positions: a term's position less its operand's first. The coefficients go into the transforms
// as residues of the signed numbers; the convolution then holds, at each position, the exact sum
// of the products of the pairs that land there, so long as the primes together exceed twice its
// magnitude, and the residues give it back as a signed number, whose low 32 bits are the
// coefficient.

namespace transformaty {

namespace {

using ntt::modul;

// A product of two classes' transforms, position by position and added in, as work in the units
// of praca (a position of one transform's level): the AVX2 kernel's times, 0.18 to 0.22 ns a
// position and level for transforms of 2^12 and 2^16, 0.41 to 0.43 ns a product of positions held
// in the cache (docs/performance.md).
constexpr double kIloczynKlasWPracy = 2;
// The products go this many positions at a time.
constexpr std::size_t kOdcinekIloczynowKlas = 2048;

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
// Where every coefficient is known to have one sign, the magnitude is all that the residues must
// give, up to the product of the primes: twice as much.
constexpr double kDokladnieDoJednegoZnaku[3] = {
    double{ntt::kModuly[0].p} - 1,
    double{ntt::kModuly[0].p} * ntt::kModuly[1].p - 1,
    double{ntt::kModuly[0].p} * ntt::kModuly[1].p* ntt::kModuly[2].p - 1,
};

// What is known of the signs of a product's coefficients, which decides how the residues' number
// is read: as a signed one, as one that is not negative, or as one that is not positive.
enum class znak_iloczynu { dowolny, nieujemny, niedodatni };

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

// A term's value in a transform: its coefficient, or with `wskaznik` 1, both in Montgomery form
// (m.r is 1 so).
std::uint32_t wartosc(std::int32_t wspolczynnik, const modul& m, bool wskaznik) {
  return wskaznik ? m.r : wartosc(wspolczynnik, m);
}

// The coefficients modulo 2^32 from the residues of `moduly` primes, added into cel, or put
// there `w_miejsce` of what it held; the positions whose sums are exactly 0, where all residues
// are, added to `zera`, ascending.
template <znak_iloczynu kZnak>
void dokoncz(const std::uint32_t* const* r, int moduly, std::size_t pozycje, std::uint32_t* cel,
             std::uint64_t poczatek, std::uint64_t maska, bool w_miejsce,
             std::vector<std::uint32_t>& zera) {
  // In place of the residues, cel is read at each position before it is written.
  const auto do_celu = [&](std::size_t i, std::uint32_t x, std::uint32_t reszty) {
    std::uint32_t& c = cel[(poczatek + i) & maska];
    c = w_miejsce ? x : c + x;
    if (reszty == 0) zera.push_back(static_cast<std::uint32_t>(i));
  };
  // The number of the residues, x below P, the product of the primes, taken modulo 2^32: as it
  // is, or less P where it stands for a negative one (the upper half, or any but 0).
  // By a mask, not a branch: where both signs come, which one is as good as random.
  const auto ze_znakiem = [](std::uint32_t x, bool gorna_polowa, std::uint32_t reszty,
                             std::uint32_t p_mod_r) {
    const auto gdy = [](bool warunek) { return 0u - static_cast<std::uint32_t>(warunek); };
    switch (kZnak) {
      case znak_iloczynu::dowolny:
        return x - (p_mod_r & gdy(gorna_polowa));
      case znak_iloczynu::nieujemny:
        return x;
      case znak_iloczynu::niedodatni:
        return x - (p_mod_r & gdy(reszty != 0));
    }
    return x;
  };
  if (moduly == 1) {
    for (std::size_t i = 0; i < pozycje; ++i) {
      const std::uint32_t r1 = r[0][i];
      do_celu(i, ze_znakiem(r1, r1 > (p1.p - 1) / 2, r1, kP1), r1);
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
      const std::uint32_t reszty = r1 | r[1][i];
      do_celu(i, ze_znakiem(x, t2 > (p2.p - 1) / 2, reszty, kP1P2), reszty);
      continue;
    }
    const std::uint32_t r1_mod_p3 = ntt::mnoz_montgomery(r1, p3.r, p3);
    const std::uint32_t p1t2_mod_p3 = ntt::mnoz_montgomery(t2, kRazyP1ModP3, p3);
    const std::uint32_t t3 = ntt::mnoz_montgomery(
        ntt::odejmij(ntt::odejmij(r[2][i], r1_mod_p3, p3), p1t2_mod_p3, p3), kPrzezP1P2ModP3, p3);
    x += kP1P2 * t3;
    const std::uint32_t reszty = r1 | r[1][i] | r[2][i];
    do_celu(i, ze_znakiem(x, t3 > (p3.p - 1) / 2, reszty, kP1P2P3), reszty);
  }
}

// The residues of the first prime read as magnitudes, added up: as they are where the
// coefficients are not negative, else less the prime.
std::uint64_t suma_wartosci(const std::uint32_t* r, std::size_t pozycje, bool nieujemne) {
  std::uint64_t suma = 0;
  if (nieujemne) {
    for (std::size_t i = 0; i < pozycje; ++i) suma += r[i];
  } else {
    for (std::size_t i = 0; i < pozycje; ++i) suma += r[i] == 0 ? 0 : p1.p - r[i];
  }
  return suma;
}

// Whether the first prime's residues give every coefficient of both signs, each at most
// `granica` in magnitude, below the prime: a residue r stands for r or for r - p, and both lie
// within the bound only where r is in [p - granica, granica]. Past p / 2 the bound leaves that
// window, and most products lie far within their bounds.
bool jednoznaczne(const std::uint32_t* r, std::size_t pozycje, double granica) {
  // The bound rounded up: the window only grows.
  const auto g = static_cast<std::uint32_t>(std::min<double>(granica + 1, p1.p - 1));
  const std::uint32_t od = p1.p - g;
  bool niejasne = false;
  for (std::size_t i = 0; i < pozycje; ++i) niejasne |= r[i] >= od && r[i] <= g;
  return !niejasne;
}

// Marks the places of the positions [0, pozycje) from `poczatek`, under `maska`, but for those in
// `zera` (ascending): a word at a time.
void oznacz_bez_zer(std::uint64_t* bity, std::uint64_t poczatek, std::size_t pozycje,
                    std::uint64_t maska, const std::vector<std::uint32_t>& zera) {
  std::size_t z = 0;
  for (std::size_t i = 0; i < pozycje;) {
    const std::uint64_t m = (poczatek + i) & maska;
    // This word's positions, up to the end of the word, of the positions, and of the circle.
    std::uint64_t ile = std::min<std::uint64_t>(64 - m % 64, pozycje - i);
    if (maska != ~std::uint64_t{0}) ile = std::min(ile, maska + 1 - m);
    std::uint64_t slowo = (ile == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << ile) - 1)
                          << (m % 64);
    for (; z < zera.size() && zera[z] < i + ile; ++z) {
      slowo &= ~(std::uint64_t{1} << ((m + (zera[z] - i)) % 64));
    }
    bity[m / 64] |= slowo;
    i += static_cast<std::size_t>(ile);
  }
}

// The longest period whose residue classes are looked at.
constexpr std::uint32_t kNajdluzszyOkres = 1u << 16;

// What the runs of consecutive positions of x say: the period their starts share, counted from
// x's first position (0 where x is one run), and the longest.
struct serie_wyrazow {
  std::uint64_t okres = 0;
  std::uint64_t najdluzsza = 0;
};

serie_wyrazow serie(const wyraz_wzgledny* x, std::size_t n) {
  serie_wyrazow s;
  std::size_t poczatek = 0;  // of the run that the term before ends
  // The gcd of the starts' distances from the first is that of the distances from each start to
  // the next; a distance equal to the one before adds nothing, and in a regular layout every
  // distance is, so the gcd is seldom taken.
  std::uint32_t krok = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    if (i < n && x[i].poz - x[i - 1].poz == 1) continue;
    s.najdluzsza = std::max<std::uint64_t>(s.najdluzsza, i - poczatek);
    if (i == n) break;
    const std::uint32_t od_poprzedniej = x[i].poz - x[poczatek].poz;
    if (od_poprzedniej != krok) {
      krok = od_poprzedniej;
      s.okres = std::gcd(s.okres, std::uint64_t{krok});
      if (s.okres == 1) return s;  // no period splits: nothing more to learn
    }
    poczatek = i;
  }
  return s;
}

// The residue modulo g of q, which follows p, whose residue is r: mostly a step shorter than g.
std::uint32_t dalsza_reszta(std::uint32_t p, std::uint32_t r, std::uint32_t q, std::uint32_t g) {
  const std::uint32_t krok = q - p;
  if (krok >= g) return q % g;
  return r + krok >= g ? r + krok - g : r + krok;
}

// The first and the last position of x's terms in each residue class modulo g, and the residues
// that have terms, in the order of their first terms.
struct klasy_reszt {
  std::vector<std::uint32_t> pierwsza, ostatnia, reszty;
};

klasy_reszt klasy(const wyraz_wzgledny* x, std::size_t n, std::uint32_t g) {
  klasy_reszt k;
  k.pierwsza.assign(g, 0);
  k.ostatnia.assign(g, 0);
  std::vector<bool> jest(g, false);
  std::uint32_t r = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t poz = x[i].poz - x[0].poz;
    if (i > 0) r = dalsza_reszta(x[i - 1].poz - x[0].poz, r, poz, g);
    // The terms ascend: the first in a class is its least.
    if (!jest[r]) {
      jest[r] = true;
      k.pierwsza[r] = poz;
      k.reszty.push_back(r);
    }
    k.ostatnia[r] = poz;
  }
  return k;
}

// Where both operands' runs of consecutive terms start at a common period, the sums in each
// residue class come from the pairs of classes that add up to it, and lie between those classes'
// least and greatest sums. The zeros outside that are places that no pair reaches, and are
// dropped from `zera` without a look at any pair: the residues that no pair makes, and the ends
// of classes where one operand's class is short.
void bez_zer_poza_klasami(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y,
                          std::size_t m, std::size_t pozycje, std::vector<std::uint32_t>& zera) {
  const std::uint64_t okres = std::gcd(serie(x, n).okres, serie(y, m).okres);
  if (okres < 2 || okres > kNajdluzszyOkres) return;
  const auto g = static_cast<std::uint32_t>(okres);
  const klasy_reszt kx = klasy(x, n, g), ky = klasy(y, m, g);
  // The classes' pairs, at most as many as the positions: no dearer than one look at each.
  if (kx.reszty.size() * ky.reszty.size() > pozycje) return;
  std::vector<std::uint64_t> od(g, ~std::uint64_t{0}), do_(g, 0);
  for (const std::uint32_t a : kx.reszty) {
    for (const std::uint32_t b : ky.reszty) {
      const std::uint32_t r = a + b >= g ? a + b - g : a + b;
      od[r] = std::min<std::uint64_t>(od[r], std::uint64_t{kx.pierwsza[a]} + ky.pierwsza[b]);
      do_[r] = std::max<std::uint64_t>(do_[r], std::uint64_t{kx.ostatnia[a]} + ky.ostatnia[b]);
    }
  }
  // The zeros ascend, mostly close together.
  std::uint32_t r = 0, poprzedni = 0;
  std::size_t zostaje = 0;
  for (const std::uint32_t q : zera) {
    r = dalsza_reszta(poprzedni, r, q, g);
    poprzedni = q;
    if (q >= od[r] && q <= do_[r]) zera[zostaje++] = q;
  }
  zera.resize(zostaje);
}

}  // namespace

wspolczynniki opisz(const wyraz_wzgledny* x, std::size_t n) {
  // One pass, four terms at a time: the sums need not wait on one another.
  const auto kwadrat = [](std::int32_t c) {
    const auto d = static_cast<double>(c);
    return d * d;
  };
  std::uint64_t najwiekszy = 0, suma = 0;
  bool dodatnie = false, inne = false;
  double k0 = 0, k1 = 0, k2 = 0, k3 = 0;
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const std::int32_t c0 = x[i].wsp, c1 = x[i + 1].wsp, c2 = x[i + 2].wsp, c3 = x[i + 3].wsp;
    const std::uint64_t m0 = wartosc_bezwzgledna(c0), m1 = wartosc_bezwzgledna(c1),
                        m2 = wartosc_bezwzgledna(c2), m3 = wartosc_bezwzgledna(c3);
    najwiekszy = std::max({najwiekszy, m0, m1, m2, m3});
    suma += (m0 + m1) + (m2 + m3);
    dodatnie |= (c0 > 0) | (c1 > 0) | (c2 > 0) | (c3 > 0);
    inne |= (c0 <= 0) | (c1 <= 0) | (c2 <= 0) | (c3 <= 0);
    k0 += kwadrat(c0);
    k1 += kwadrat(c1);
    k2 += kwadrat(c2);
    k3 += kwadrat(c3);
  }
  for (; i < n; ++i) {
    const std::int32_t c = x[i].wsp;
    najwiekszy = std::max(najwiekszy, wartosc_bezwzgledna(c));
    suma += wartosc_bezwzgledna(c);
    dodatnie |= c > 0;
    inne |= c <= 0;
    k0 += kwadrat(c);
  }
  wspolczynniki w;
  w.najwiekszy = najwiekszy;
  w.suma = suma;
  w.kwadraty = (k0 + k1) + (k2 + k3);
  w.jednego_znaku = n > 0 && !(dodatnie && inne) && (dodatnie || x[0].wsp < 0);
  w.dodatnie = w.jednego_znaku && dodatnie;
  return w;
}

wspolczynniki polacz(const wspolczynniki& x, const wspolczynniki& y) {
  wspolczynniki w;
  w.najwiekszy = std::max(x.najwiekszy, y.najwiekszy);
  w.suma = x.suma + y.suma;
  w.kwadraty = x.kwadraty + y.kwadraty;
  w.jednego_znaku = x.jednego_znaku && y.jednego_znaku && x.dodatnie == y.dodatnie;
  w.dodatnie = w.jednego_znaku && x.dodatnie;
  return w;
}

double najwiekszy_wspolczynnik(std::uint64_t pary_na_pozycje, std::uint64_t najwiekszy_x,
                               std::uint64_t najwiekszy_y, double kwadraty_x, double kwadraty_y) {
  // In floating point, with room to spare for its rounding: each square is exact below 2^53, and
  // a sum of 2^26 of them is off by a fraction 2^-27 at most.
  return std::min(static_cast<double>(pary_na_pozycje) * static_cast<double>(najwiekszy_x) *
                      static_cast<double>(najwiekszy_y),
                  std::sqrt(kwadraty_x) * std::sqrt(kwadraty_y) * (1 + 1e-6));
}

double najwiekszy_wspolczynnik(std::uint64_t pary_na_pozycje, const wspolczynniki& x,
                               const wspolczynniki& y) {
  return najwiekszy_wspolczynnik(pary_na_pozycje, x.najwiekszy, y.najwiekszy, x.kwadraty,
                                 y.kwadraty);
}

int ile_modulow(std::uint64_t pary_na_pozycje, std::uint64_t najwiekszy_x,
                std::uint64_t najwiekszy_y, double kwadraty_x, double kwadraty_y,
                bool jednego_znaku) {
  const double najwiecej =
      najwiekszy_wspolczynnik(pary_na_pozycje, najwiekszy_x, najwiekszy_y, kwadraty_x, kwadraty_y);
  const double* const dokladnie_do = jednego_znaku ? kDokladnieDoJednegoZnaku : kDokladnieDo;
  for (int k = 0; k < 3; ++k) {
    if (najwiecej <= dokladnie_do[k] * 0.999) return k + 1;
  }
  return 0;
}

int ile_modulow(std::uint64_t pary_na_pozycje, const wspolczynniki& x, const wspolczynniki& y) {
  return ile_modulow(pary_na_pozycje, x.najwiekszy, y.najwiekszy, x.kwadraty, y.kwadraty,
                     x.jednego_znaku && y.jednego_znaku);
}

plan_splotu zaplanuj(std::uint64_t rozpietosc_x, std::uint64_t rozpietosc_y) {
  const std::uint64_t rozpietosc = rozpietosc_x + rozpietosc_y - 1;
  const std::uint64_t dluzsza = std::max(rozpietosc_x, rozpietosc_y);
  const std::uint64_t krotsza = std::min(rozpietosc_x, rozpietosc_y);
  const std::size_t cala = dlugosc_transformaty(rozpietosc);
  plan_splotu najlepszy{cala, 0, 1};
  double najmniej = praca(najlepszy);
  for (std::size_t n = dlugosc_transformaty(krotsza + 1); n < cala; n *= 2) {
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
  return 12 * std::uint64_t{plan.dlugosc} + 4 * pozycje * static_cast<std::uint64_t>(osobne);
}

namespace {

// The k classes of x for period p, each of `dlugosc` values from `klasy` on: the term i past a
// run's start (the start a multiple of p past x's first position) to class i mod p, at index
// (its position less x's first) / p, as `wartosc` makes it.
template <typename Wartosc>
void rozloz(const wyraz_wzgledny* x, std::size_t n, std::uint64_t p, std::size_t dlugosc,
            std::uint32_t* klasy, Wartosc&& wartosc) {
  std::uint64_t indeks = 0, reszta = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && x[i].poz - x[i - 1].poz == 1) {
      if (++reszta == p) reszta = 0, ++indeks;
    } else if (i > 0) {
      indeks = (std::uint64_t{x[i].poz} - x[0].poz) / p;
      reszta = 0;
    }
    klasy[static_cast<std::size_t>(reszta) * dlugosc + static_cast<std::size_t>(indeks)] =
        wartosc(x[i].wsp);
  }
}

}  // namespace

plan_klas zaplanuj_klasy(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y,
                         std::size_t m) {
  const serie_wyrazow sx = serie(x, n), sy = serie(y, m);
  const std::uint64_t okres = std::gcd(sx.okres, sy.okres);
  if (okres < 2) return {};
  plan_klas plan;
  plan.okres = okres;
  // A run's i-th term lies i past a multiple of the period: its class is i, or i less the period
  // past the period's length.
  plan.klasy_x = static_cast<std::uint32_t>(std::min(sx.najdluzsza, okres));
  plan.klasy_y = static_cast<std::uint32_t>(std::min(sy.najdluzsza, okres));
  const std::uint64_t dl_x = (std::uint64_t{x[n - 1].poz} - x[0].poz) / okres + 1;
  const std::uint64_t dl_y = (std::uint64_t{y[m - 1].poz} - y[0].poz) / okres + 1;
  plan.dlugosc = dlugosc_transformaty(dl_x + dl_y - 1);
  return plan;
}

double praca(const plan_klas& plan) {
  const double klasy_x = plan.klasy_x, klasy_y = plan.klasy_y;
  const auto dlugosc = static_cast<double>(plan.dlugosc);
  return (2 * (klasy_x + klasy_y) - 1) * dlugosc * logarytm(plan.dlugosc) +
         kIloczynKlasWPracy * klasy_x * klasy_y * dlugosc;
}

std::uint64_t pamiec(const plan_klas& plan, std::uint64_t pozycje, int moduly) {
  const std::uint64_t klasy = 2 * (std::uint64_t{plan.klasy_x} + plan.klasy_y) - 1;
  return 4 * klasy * plan.dlugosc + 4 * pozycje * static_cast<std::uint64_t>(moduly);
}

ntt::pierwiastki& warsztat::pierwiastki_modulu::dla(int k, std::size_t dlugosc) {
  if (modul_ != k || dlugosc_ < dlugosc) {
    w_.przygotuj(dlugosc, ntt::kModuly[k]);
    modul_ = k;
    dlugosc_ = dlugosc;
  }
  return w_;
}

void warsztat::reszty_klasami(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y,
                              std::size_t m, int k, std::uint32_t* reszty, std::size_t pozycje,
                              bool wskaznik) {
  const modul& p = ntt::kModuly[k];
  const std::size_t dlugosc = klasy_.dlugosc;
  const std::size_t klasy_x = klasy_.klasy_x, klasy_y = klasy_.klasy_y;
  const std::size_t klasy_iloczynu = klasy_x + klasy_y - 1;
  ntt::pierwiastki& w = pierwiastki_.dla(k, dlugosc);
  const std::uint32_t dzielnik = ntt::mnoznik_wejscia(dlugosc, p);
  const auto wartosc_w = [&](std::int32_t wspolczynnik) {
    return wartosc(wspolczynnik, p, wskaznik);
  };
  klasy_bufor_.assign((klasy_x + klasy_y + klasy_iloczynu) * dlugosc, 0);
  std::uint32_t* const kx = klasy_bufor_.data();
  std::uint32_t* const ky = kx + klasy_x * dlugosc;
  std::uint32_t* const kz = ky + klasy_y * dlugosc;
  rozloz(x, n, klasy_.okres, dlugosc, kx, wartosc_w);
  rozloz(y, m, klasy_.okres, dlugosc, ky, [&](std::int32_t wspolczynnik) {
    return ntt::mnoz_montgomery(wartosc_w(wspolczynnik), dzielnik, p);
  });
  const std::uint32_t* w_przod = w.w_przod();
  for (std::size_t r = 0; r < klasy_x; ++r) jadro_.w_przod(kx + r * dlugosc, dlugosc, w_przod, p);
  for (std::size_t s = 0; s < klasy_y; ++s) jadro_.w_przod(ky + s * dlugosc, dlugosc, w_przod, p);
  // The products a stretch of positions at a time, so that the stretches of every class stay in
  // the cache while each is used k or l times.
  const std::size_t odcinek = std::min(dlugosc, kOdcinekIloczynowKlas);
  for (std::size_t od = 0; od < dlugosc; od += odcinek) {
    for (std::size_t r = 0; r < klasy_x; ++r) {
      for (std::size_t s = 0; s < klasy_y; ++s) {
        jadro_.pomnoz_dodaj(kz + (r + s) * dlugosc + od, kx + r * dlugosc + od,
                            ky + s * dlugosc + od, odcinek, p);
      }
    }
  }
  const std::uint32_t* w_tyl = w.w_tyl();
  for (std::size_t u = 0; u < klasy_iloczynu; ++u) {
    jadro_.w_tyl(kz + u * dlugosc, dlugosc, w_tyl, p);
  }
  // Class u of the product holds, at index i, the position i * P + u: a class past P - 1 adds
  // into the next period's first positions.
  std::fill(reszty, reszty + pozycje, 0);
  const std::uint64_t okres = klasy_.okres;
  for (std::size_t i = 0; i < dlugosc && i * okres < pozycje; ++i) {
    for (std::size_t u = 0; u < klasy_iloczynu; ++u) {
      const std::uint64_t q = i * okres + u;
      if (q >= pozycje) break;
      reszty[q] = ntt::dodaj(reszty[q], kz[u * dlugosc + i], p);
    }
  }
}

void warsztat::reszty(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y,
                      std::size_t m, const plan_splotu& plan, int k, std::uint32_t* reszty,
                      std::size_t pozycje, bool wskaznik) {
  if (klasy_.okres != 0) return reszty_klasami(x, n, y, m, k, reszty, pozycje, wskaznik);
  const modul& p = ntt::kModuly[k];
  const std::size_t dlugosc = plan.dlugosc;
  ntt::pierwiastki& w = pierwiastki_.dla(k, dlugosc);
  const std::uint32_t dzielnik = ntt::mnoznik_wejscia(dlugosc, p);
  const auto wartosc_w = [&](std::int32_t wspolczynnik) {
    return wartosc(wspolczynnik, p, wskaznik);
  };
  // The counts of pairs may come after the coefficients took fx_ away.
  bufory(dlugosc);
  std::fill(fx_.begin(), fx_.begin() + static_cast<std::ptrdiff_t>(dlugosc), 0);
  std::fill(fy_.begin(), fy_.begin() + static_cast<std::ptrdiff_t>(dlugosc), 0);
  if (plan.czesc == 0) {
    for (std::size_t i = 0; i < n; ++i) fx_[x[i].poz - x[0].poz] = wartosc_w(x[i].wsp);
    for (std::size_t i = 0; i < m; ++i) {
      fy_[y[i].poz - y[0].poz] = ntt::mnoz_montgomery(wartosc_w(y[i].wsp), dzielnik, p);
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
    fy_[kr[i].poz - kr[0].poz] = ntt::mnoz_montgomery(wartosc_w(kr[i].wsp), dzielnik, p);
  }
  // Forward and inverse transforms take turns, on one table of roots in its forward form: the
  // inverse transform with w in place of w^-1 gives every position's value at the position
  // opposite it, -i modulo the length, where it is read from.
  const std::uint32_t* w_przod = w.w_przod();
  jadro_.w_przod(fy_.data(), dlugosc, w_przod, p);
  std::fill(reszty, reszty + pozycje, 0);
  std::size_t t = 0;
  for (std::size_t c = 0; c < plan.czesci; ++c) {
    const std::size_t od = c * plan.czesc;
    std::fill(fx_.begin(), fx_.begin() + static_cast<std::ptrdiff_t>(dlugosc), 0);
    for (; t < ile_dl && dl[t].poz - dl[0].poz < od + plan.czesc; ++t) {
      fx_[dl[t].poz - dl[0].poz - od] = wartosc_w(dl[t].wsp);
    }
    jadro_.w_przod(fx_.data(), dlugosc, w_przod, p);
    jadro_.pomnoz(fx_.data(), fy_.data(), dlugosc, p);
    jadro_.w_tyl(fx_.data(), dlugosc, w_przod, p);
    const std::size_t ile = std::min(dlugosc, pozycje - od);
    reszty[od] = ntt::dodaj(reszty[od], fx_[0], p);
    for (std::size_t i = 1; i < ile; ++i) {
      reszty[od + i] = ntt::dodaj(reszty[od + i], fx_[dlugosc - i], p);
    }
  }
}

void warsztat::dodaj_iloczyn(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y,
                             std::size_t m, std::uint32_t* cel, std::uint64_t poczatek,
                             std::uint64_t maska, std::uint64_t* osiagniete,
                             const wspolczynniki* wx, const wspolczynniki* wy) {
  policz(x, n, y, m, cel, poczatek, maska, osiagniete, wx, wy, nullptr, 0);
}

std::vector<std::uint32_t> warsztat::iloczyn(const wyraz_wzgledny* x, std::size_t n,
                                             const wyraz_wzgledny* y, std::size_t m,
                                             std::size_t miejsc, std::uint64_t* osiagniete,
                                             const wspolczynniki* wx, const wspolczynniki* wy) {
  std::vector<std::uint32_t> wynik;
  policz(x, n, y, m, nullptr, 0, ~std::uint64_t{0}, osiagniete, wx, wy, &wynik, miejsc);
  wynik.resize(miejsc);  // past the product's span, residues of 0, or new zeros
  return wynik;
}

void warsztat::policz(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y,
                      std::size_t m, std::uint32_t* cel, std::uint64_t poczatek,
                      std::uint64_t maska, std::uint64_t* osiagniete, const wspolczynniki* wx_dany,
                      const wspolczynniki* wy_dany, std::vector<std::uint32_t>* wynik,
                      std::size_t miejsc) {
  const std::uint64_t rozpietosc_x = std::uint64_t{x[n - 1].poz} - x[0].poz + 1;
  const std::uint64_t rozpietosc_y = std::uint64_t{y[m - 1].poz} - y[0].poz + 1;
  const auto pozycje = static_cast<std::size_t>(rozpietosc_x + rozpietosc_y - 1);
  assert(pozycje <= kNajdluzsza);
  const plan_splotu plan = zaplanuj(rozpietosc_x, rozpietosc_y);
  const wspolczynniki wx = wx_dany != nullptr ? *wx_dany : opisz(x, n);
  const wspolczynniki wy = wy_dany != nullptr ? *wy_dany : opisz(y, m);
  int moduly = ile_modulow(std::min(n, m), wx, wy);
  assert(moduly >= 1);
  const bool jednego_znaku = wx.jednego_znaku && wy.jednego_znaku;
  // Given back, the coefficients stay in the buffer of the last prime's residues: each buffer
  // that may be it has room for all the places from the start (taken, not touched), so that the
  // coefficients are not moved into fresh memory to grow to them.
  const std::size_t pojemnosc = wynik != nullptr ? miejsc : 0;
  // By classes, where that is at most kZyskKlas of the work, in no more memory.
  klasy_ = zaplanuj_klasy(x, n, y, m);
  if (klasy_.okres != 0 && !(praca(klasy_) <= kZyskKlas * praca(plan) &&
                             pamiec(klasy_, pozycje, moduly) <= pamiec(plan, pozycje, moduly))) {
    klasy_ = {};
  }
  const bool klasami = klasy_.okres != 0;
  if (!klasami) {
    fx_.reserve(pojemnosc);
    bufory(plan.dlugosc);
  }
  // Where the bounds ask for two primes, the first may do all the same: the bounds hold for any
  // coefficients, and these may lie well within them. Of one sign, the product's coefficients
  // add up to the operands' sums of magnitudes multiplied; the first prime's residues, read as
  // magnitudes, add up to as much only if none of them wrapped, and then they are the
  // coefficients. Of both signs and within the prime, each residue stands for one coefficient
  // unless it lies where the bound admits two (`jednoznaczne`). The second prime follows only if
  // the sums disagree or some residue is not clear.
  const double granica = najwiekszy_wspolczynnik(std::min(n, m), wx, wy);
  const bool jeden_moze_starczyc =
      moduly == 2 &&
      (jednego_znaku ? wy.suma <= ~std::uint64_t{0} / std::max<std::uint64_t>(wx.suma, 1)
                     : granica <= kDokladnieDoJednegoZnaku[0] * 0.999);
  const auto jeden_starczy = [&](const std::uint32_t* r0) {
    if (!jednego_znaku) return jednoznaczne(r0, pozycje, granica);
    return suma_wartosci(r0, pozycje, wx.dodatnie == wy.dodatnie) == wx.suma * wy.suma;
  };
  const std::uint32_t* r[3];
  for (int k = 0; k < moduly; ++k) {
    // Whole, the last prime's residues stay where the transform left them.
    if (!klasami && plan.czesc == 0 && k == moduly - 1) {
      reszty(x, n, y, m, plan, k, fx_.data(), pozycje);
      r[k] = fx_.data();
    } else {
      r_[k].reserve(pojemnosc);
      r_[k].resize(pozycje);
      reszty(x, n, y, m, plan, k, r_[k].data(), pozycje);
      r[k] = r_[k].data();
    }
    if (k == 0 && jeden_moze_starczyc && jeden_starczy(r[0])) moduly = 1;
  }
  // Given back, the coefficients take the place of the last prime's residues, which the
  // transforms have brought into memory already; the buffer goes with them.
  std::vector<std::uint32_t>* ostatnie = nullptr;
  if (wynik != nullptr) {
    ostatnie = r[moduly - 1] == fx_.data() ? &fx_ : &r_[moduly - 1];
    cel = ostatnie->data();
  }
  zera_.clear();
  zera_.reserve(pozycje);  // taken, and touched only as far as the zeros go
  const bool w_miejsce = wynik != nullptr;
  if (!jednego_znaku) {
    dokoncz<znak_iloczynu::dowolny>(r, moduly, pozycje, cel, poczatek, maska, w_miejsce, zera_);
  } else if (wx.dodatnie == wy.dodatnie) {
    dokoncz<znak_iloczynu::nieujemny>(r, moduly, pozycje, cel, poczatek, maska, w_miejsce, zera_);
  } else {
    dokoncz<znak_iloczynu::niedodatni>(r, moduly, pozycje, cel, poczatek, maska, w_miejsce, zera_);
  }
  if (ostatnie != nullptr) wynik->swap(*ostatnie);
  if (osiagniete == nullptr) return;
  oznacz_bez_zer(osiagniete, poczatek, pozycje, maska, zera_);
  // Where the products all have one sign, a sum of exactly 0 is no pair's at all; elsewhere it
  // may be a cancellation.
  if (!zera_.empty() && !jednego_znaku) {
    osiagniete_z_zerami(x, n, y, m, plan, pozycje, poczatek, maska, osiagniete);
  }
}

void warsztat::osiagniete_z_zerami(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y,
                                   std::size_t m, const plan_splotu& plan, std::size_t pozycje,
                                   std::uint64_t poczatek, std::uint64_t maska,
                                   std::uint64_t* osiagniete) {
  // A position q is reached where some term of x at q - d finds one of y at d. Most zeros lie
  // where few pairs reach, near the ends, and few rows need a look there; zeros in the middle
  // are either cancellations, found at the first rows that reach them, or holes, where every row
  // must be asked. Where the rows to ask might cost more than one prime's transforms, the pairs
  // are counted by the transforms of the operands' indicators instead.
  bez_zer_poza_klasami(x, n, y, m, pozycje, zera_);
  if (zera_.empty()) return;
  const std::uint32_t x0 = x[0].poz, y0 = y[0].poz;
  const std::uint64_t rozpietosc_y = std::uint64_t{y[m - 1].poz} - y0 + 1;
  const auto pierwszy = [&](std::uint64_t q) {
    return q + 1 > rozpietosc_y ? q + 1 - rozpietosc_y : 0;
  };
  // The rows of each zero, those whose position lies in [q - (rozpietosc_y - 1), q]: a window
  // that moves on with the zeros, which ascend.
  const double budzet = praca(plan);  // one prime's transforms, as the indicators' would be
  double najwiecej = 0;
  for (std::size_t k = 0, od = 0, do_ = 0; k < zera_.size() && najwiecej <= budzet; ++k) {
    const std::uint64_t q = zera_[k];
    while (od < n && x[od].poz - x0 < pierwszy(q)) ++od;
    while (do_ < n && x[do_].poz - x0 <= q) ++do_;
    najwiecej += static_cast<double>(do_ - od);
  }
  if (najwiecej <= budzet) {
    std::vector<std::uint64_t> w_y(static_cast<std::size_t>(rozpietosc_y / 64 + 1), 0);
    for (std::size_t j = 0; j < m; ++j) oznacz(w_y.data(), y[j].poz - y0);
    for (const std::uint32_t q : zera_) {
      const wyraz_wzgledny* wiersz = std::lower_bound(
          x, x + n, pierwszy(q),
          [x0](const wyraz_wzgledny& t, std::uint64_t v) { return t.poz - x0 < v; });
      for (; wiersz != x + n && wiersz->poz - x0 <= q; ++wiersz) {
        const std::uint64_t d = q - (wiersz->poz - x0);
        if ((w_y[d / 64] >> (d % 64) & 1) != 0) {
          oznacz(osiagniete, (poczatek + q) & maska);
          break;
        }
      }
    }
    return;
  }
  std::vector<std::uint32_t>& ile_par = r_[0];
  ile_par.resize(pozycje);
  reszty(x, n, y, m, plan, 0, ile_par.data(), pozycje, true);
  for (const std::uint32_t q : zera_) {
    if (ile_par[q] != 0) oznacz(osiagniete, (poczatek + q) & maska);
  }
}

}  // namespace transformaty
