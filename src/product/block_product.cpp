#include "product/block_product.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "product/bits.h"
#include "product/circle.h"
#include "product/dense_product.h"
#include "product/prefetch.h"
#include "product/sparse_product.h"
#include "product/sweep.h"

namespace {

using bloki::blok;
using bloki::grupa;
using bloki::podzial;

// One piece of the product: the pairs of x (of a: a dense block, or one sparse term) and y (of b,
// likewise); never two sparse terms, whose pairs go through the tables.
struct kawalek {
  const wyraz_wzgledny* x;
  std::size_t n;
  const wyraz_wzgledny* y;
  std::size_t m;
  std::size_t numer;
  bool transformata;  // a pair of dense blocks, by transforms
  // For a pair of dense blocks, what their coefficients are like.
  const transformaty::wspolczynniki* wx = nullptr;
  const transformaty::wspolczynniki* wy = nullptr;

  std::uint64_t pierwsza_suma() const { return std::uint64_t{x[0].poz} + y[0].poz; }
  std::uint64_t dlugosc() const {
    return std::uint64_t{x[n - 1].poz} - x[0].poz + (y[m - 1].poz - y[0].poz) + 1;
  }
};

// The pieces of a plan, numbered one kind after another: dense by dense (k, l), sparse by dense
// (r, l), dense by sparse (k, r); with the place of each piece's first sum.
class kawalki {
 public:
  kawalki(const czynniki_iloczynu& c, const plan_blokow& plan)
      : c_(c),
        plan_(plan),
        gesta_b_(plan.b.geste.size()),
        rzadkie_b_(plan.b.rzadkie.size()),
        gg_(plan.a.geste.size() * gesta_b_),
        rg_(plan.a.rzadkie.size() * gesta_b_),
        miejsca(gg_ + rg_ + plan.a.geste.size() * rzadkie_b_) {
    assert(plan.transformata.size() == gg_);
    assert(plan.wspolczynniki_a.size() == plan.a.geste.size());
    assert(plan.wspolczynniki_b.size() == plan.b.geste.size());
  }

  std::size_t gesty_gesty(std::size_t k, std::size_t l) const { return k * gesta_b_ + l; }
  std::size_t rzadki_gesty(std::size_t r, std::size_t l) const { return gg_ + r * gesta_b_ + l; }
  std::size_t gesty_rzadki(std::size_t k, std::size_t r) const {
    return gg_ + rg_ + k * rzadkie_b_ + r;
  }

  // Hands every piece to f, in the order of a's blocks.
  template <typename F>
  void kazdy(F&& f) const {
    const podzial& pa = plan_.a;
    const podzial& pb = plan_.b;
    for (std::size_t k = 0; k < pa.geste.size(); ++k) {
      const blok& x = pa.geste[k];
      for (std::size_t l = 0; l < pb.geste.size(); ++l) {
        const blok& y = pb.geste[l];
        const std::size_t numer = gesty_gesty(k, l);
        f(kawalek{&c_.a[x.od], x.wyrazy(), &c_.b[y.od], y.wyrazy(), numer,
                  plan_.transformata[numer] != 0, &plan_.wspolczynniki_a[k],
                  &plan_.wspolczynniki_b[l]});
      }
      for (std::size_t r = 0; r < pb.rzadkie.size(); ++r) {
        f(kawalek{&c_.a[x.od], x.wyrazy(), &c_.b[pb.rzadkie[r]], 1, gesty_rzadki(k, r), false});
      }
    }
    for (std::size_t r = 0; r < pa.rzadkie.size(); ++r) {
      for (std::size_t l = 0; l < pb.geste.size(); ++l) {
        const blok& y = pb.geste[l];
        f(kawalek{&c_.a[pa.rzadkie[r]], 1, &c_.b[y.od], y.wyrazy(), rzadki_gesty(r, l), false});
      }
    }
  }

 private:
  const czynniki_iloczynu& c_;
  const plan_blokow& plan_;
  std::size_t gesta_b_, rzadkie_b_, gg_, rg_;

 public:
  std::vector<std::uint64_t> miejsca;
};

// The segments of the pieces' intervals, with each piece's place.
okrag::segmenty uloz(const czynniki_iloczynu& c, kawalki& k) {
  std::vector<okrag::przedzial> przedzialy;
  przedzialy.reserve(k.miejsca.size());
  k.kazdy([&](const kawalek& p) {
    przedzialy.push_back({p.pierwsza_suma() & c.maska, p.dlugosc(), p.numer});
  });
  return okrag::segmenty(std::move(przedzialy), c.maska, k.miejsca);
}

// A piece term by term: each pair's product added into its place, which it marks as reached. A
// row's places ascend, so their bits are gathered a word at a time in a register: a write for
// every pair would wait on the one before.
void dodaj_wyrazami(const kawalek& p, std::uint32_t* cel, std::uint64_t poczatek,
                    std::uint64_t maska, std::uint64_t* osiagniete) {
  for (std::size_t i = 0; i < p.n; ++i) {
    const std::uint64_t wiersz = poczatek + (p.x[i].poz - p.x[0].poz) - p.y[0].poz;
    const auto s = static_cast<std::uint32_t>(p.x[i].wsp);
    std::uint64_t slowo = ((wiersz + p.y[0].poz) & maska) / 64, bity = 0;
    for (std::size_t j = 0; j < p.m; ++j) {
      const std::uint64_t miejsce = (wiersz + p.y[j].poz) & maska;
      cel[miejsce] += s * static_cast<std::uint32_t>(p.y[j].wsp);
      if (miejsce / 64 != slowo) {
        osiagniete[slowo] |= bity;
        slowo = miejsce / 64;
        bity = 0;
      }
      bity |= std::uint64_t{1} << (miejsce % 64);
    }
    osiagniete[slowo] |= bity;
  }
}

// The pieces' coefficients, added into their places, and the places their pairs reach.
void dodaj_kawalki(const kawalki& k, std::uint64_t maska, const ntt::jadro& j, std::uint32_t* wsp,
                   std::uint64_t* osiagniete) {
  transformaty::warsztat w(j);
  k.kazdy([&](const kawalek& p) {
    const std::uint64_t miejsce = k.miejsca[p.numer];
    // Small pieces lie far apart: the next piece's first places are fetched while this one is
    // added, as the walk mostly goes from one piece to the next by number.
    if (p.numer + 1 < k.miejsca.size()) {
      const std::uint32_t* nastepny = wsp + (k.miejsca[p.numer + 1] & maska);
      pobierz_zawczasu(nastepny);
      pobierz_zawczasu(nastepny + 16);
    }
    if (p.transformata) {
      w.dodaj_iloczyn(p.x, p.n, p.y, p.m, wsp, miejsce, maska, osiagniete, p.wx, p.wy);
    } else {
      dodaj_wyrazami(p, wsp, miejsce, maska, osiagniete);
    }
  });
}

// Whether the product is one piece, at places from 0 on, short of the whole circle: its places
// are its positions.
bool jeden_kawalek(const kawalki& k, const okrag::segmenty& s) {
  return k.miejsca.size() == 1 && k.miejsca[0] == 0 && !s.cale_kolo();
}

// Where the product is one pair of dense blocks by transforms, at places from 0 on, its
// coefficients into wsp, in the transforms' own memory; false, and nothing done, otherwise.
bool jedna_transformata(const kawalki& k, const okrag::segmenty& s, std::vector<std::uint32_t>& wsp,
                        const ntt::jadro& j, std::uint64_t* osiagniete) {
  if (!jeden_kawalek(k, s)) return false;
  bool zrobione = false;
  k.kazdy([&](const kawalek& p) {
    if (!p.transformata) return;
    transformaty::warsztat w(j);
    wsp =
        w.iloczyn(p.x, p.n, p.y, p.m, static_cast<std::size_t>(s.miejsc()), osiagniete, p.wx, p.wy);
    zrobione = true;
  });
  return zrobione;
}

// Where the product is one pair of dense blocks, each of consecutive terms, at places from 0 on:
// each row then writes one place past the row before it, so the product is its places in order.
bool kolejne_miejsca(const plan_blokow& plan, const kawalki& k, const okrag::segmenty& s) {
  return jeden_kawalek(k, s) && plan.a.geste.size() == 1 && plan.b.geste.size() == 1 &&
         plan.a.geste[0].pelny() && plan.b.geste[0].pelny();
}

// The product's places in order, each a term. `wlasne`, where given, is c, the operands that are
// the product's to spend: their positions go before the first term.
void po_kolei(const czynniki_iloczynu& c, const plan_blokow& plan, const std::uint32_t* wsp,
              odbiorca_wyrazow& o, czynniki_iloczynu* wlasne) {
  const std::uint64_t pierwsza = std::uint64_t{plan.a.geste[0].pierwsza} + plan.b.geste[0].pierwsza;
  const std::uint64_t miejsc = plan.a.geste[0].rozpietosc() + plan.b.geste[0].rozpietosc() - 1;
  std::vector<wyraz> bufor(przeglad::zapis::kWyrazowNaRaz);
  // The last memory taken here: from now on, memory that runs out is the receiver's, and the
  // terms are on their way.
  if (wlasne != nullptr) {
    std::vector<wyraz_wzgledny>().swap(wlasne->a);
    std::vector<wyraz_wzgledny>().swap(wlasne->b);
  }
  for (std::uint64_t od = 0; od < miejsc; od += bufor.size()) {
    const auto ile = static_cast<std::size_t>(std::min<std::uint64_t>(bufor.size(), miejsc - od));
    for (std::size_t i = 0; i < ile; ++i) {
      bufor[i] = {c.wykladnik(pierwsza + od + i), static_cast<std::int32_t>(wsp[od + i])};
    }
    o.przyjmij(bufor.data(), ile);
  }
}

// The pairs of sparse terms: which is the first of its exponent, and what the exponents that
// several pairs make come to.
rzadkie::pierwsze_pary pary_rzadkich(const czynniki_iloczynu& c, const plan_blokow& plan,
                                     const haszowanie& h) {
  if (plan.a.rzadkie.empty() || plan.b.rzadkie.empty()) return {};
  const auto wybrane = [](const std::vector<wyraz_wzgledny>& w, const podzial& p) {
    std::vector<wyraz_wzgledny> wynik(p.rzadkie.size());
    for (std::size_t i = 0; i < wynik.size(); ++i) wynik[i] = w[p.rzadkie[i]];
    return wynik;
  };
  return rzadkie::znajdz_pierwsze(wybrane(c.a, plan.a), wybrane(c.b, plan.b), c.maska,
                                  plan.bity_tablic, h);
}

// The pairs of sparse terms that are the first of their exponents, in pair order: the pair
// number r * (b's sparse terms) + q is that of a's r-th sparse term and b's q-th.
class pierwsze_rzadkich {
 public:
  pierwsze_rzadkich(const czynniki_iloczynu& c, const plan_blokow& plan,
                    const rzadkie::pierwsze_pary& pary)
      : c_(c), plan_(plan), pary_(pary), rzadkie_b_(plan.b.rzadkie.size()) {}

  // Hands each first pair of the row of a's r-th sparse term with b's sparse terms [od, do_) to
  // f(sum of the positions, coefficient: the pair's own, or the sum where several pairs meet).
  template <typename F>
  void w_wierszu(std::size_t r, std::size_t od, std::size_t do_, F&& f) {
    const wyraz_wzgledny& s = c_.a[plan_.a.rzadkie[r]];
    const std::uint64_t poczatek = std::uint64_t{r} * rzadkie_b_;
    for (std::uint64_t k = poczatek + od, koniec = poczatek + do_; k < koniec;) {
      std::uint64_t bity = pary_.pierwsze[k / 64] >> (k % 64);
      if (bity == 0) {
        k = (k / 64 + 1) * 64;
        continue;
      }
      k += static_cast<std::uint64_t>(najnizszy_bit(bity));
      if (k >= koniec) break;
      const wyraz_wzgledny& t = c_.b[plan_.b.rzadkie[k - poczatek]];
      std::uint32_t wsp = static_cast<std::uint32_t>(s.wsp) * static_cast<std::uint32_t>(t.wsp);
      if (wspolny_ < pary_.wspolne.size() && pary_.wspolne[wspolny_].klucz == k) {
        wsp = pary_.wspolne[wspolny_++].wsp;
      }
      f(std::uint64_t{s.poz} + t.poz, wsp);
      ++k;
    }
  }

  // Every row through: each exponent that several pairs make was met once.
  bool wszystkie() const { return wspolny_ == pary_.wspolne.size(); }

 private:
  const czynniki_iloczynu& c_;
  const plan_blokow& plan_;
  const rzadkie::pierwsze_pary& pary_;
  std::size_t rzadkie_b_;
  std::size_t wspolny_ = 0;  // the next of the exponents that several pairs make
};

// Every first sparse pair, in pair order, to f(sum, coefficient).
template <typename F>
void kazda_rzadka_para(const czynniki_iloczynu& c, const plan_blokow& plan,
                       const rzadkie::pierwsze_pary& pary, F&& f) {
  pierwsze_rzadkich rzadkie(c, plan, pary);
  for (std::size_t r = 0; r < plan.a.rzadkie.size(); ++r) {
    rzadkie.w_wierszu(r, 0, plan.b.rzadkie.size(), f);
  }
  assert(rzadkie.wszystkie());
}

// The sweep over the rows, with the sparse pairs' exponents coming in between the rows' dense
// pieces by their first pairs. A sparse pair's exponent that a segment covers is written at its
// place, whose coefficient includes it; one that none covers goes out with its own.
void przegladaj(const czynniki_iloczynu& c, const plan_blokow& plan, const kawalki& k,
                const okrag::segmenty& s, const rzadkie::pierwsze_pary& pary,
                std::vector<std::uint64_t> osiagniete, const std::vector<std::uint32_t>& wsp,
                odbiorca_wyrazow& o) {
  const podzial& pa = plan.a;
  const podzial& pb = plan.b;
  std::vector<przeglad::blok_wiersza> bloki_b;
  std::size_t najwiecej_slow = 0;
  for (const blok& y : pb.geste) {
    bloki_b.push_back(przeglad::uloz_blok(c.b, y));
    najwiecej_slow = std::max<std::size_t>(
        najwiecej_slow, std::min<std::uint64_t>(y.wyrazy(), y.rozpietosc() / 64 + 2));
  }
  przeglad::zapis p(c, s, std::move(osiagniete), wsp.data(), o, najwiecej_slow);
  const std::uint64_t maska = s.maska_miejsc();
  pierwsze_rzadkich rzadkie(c, plan, pary);
  const auto rzadka_para = [&](std::uint64_t suma, std::uint32_t w) {
    const std::uint64_t m = s.miejsce(suma & c.maska);
    if (m != okrag::kPoza) {
      p.wez(m, suma);
    } else {
      p.dopisz(suma, w);
    }
  };
  for (const grupa& ga : pa.grupy) {
    if (ga.gesta) {
      const blok& x = pa.geste[ga.indeks];
      for (std::uint32_t i = ga.od; i < ga.do_; ++i) {
        const std::uint64_t od_bloku = c.a[i].poz - x.pierwsza;
        // Against a full block of b, the row before this one, of the same block of a, wrote
        // every place of its span: of this row's, all but the last `krok`.
        const std::uint64_t krok = i == ga.od ? 0 : c.a[i].poz - c.a[i - 1].poz;
        for (const grupa& gb : pb.grupy) {
          if (gb.gesta) {
            const przeglad::blok_wiersza& y = bloki_b[gb.indeks];
            const bool zachodzi = y.pelny() && krok != 0 && krok < y.dlugosc;
            p.wiersz(k.miejsca[k.gesty_gesty(ga.indeks, gb.indeks)] + od_bloku,
                     std::uint64_t{c.a[i].poz} + pb.geste[gb.indeks].pierwsza, y,
                     zachodzi ? y.dlugosc - krok : 0);
            continue;
          }
          for (std::uint32_t r = gb.indeks, t = gb.od; t < gb.do_; ++r, ++t) {
            p.wez((k.miejsca[k.gesty_rzadki(ga.indeks, r)] + od_bloku) & maska,
                  std::uint64_t{c.a[i].poz} + c.b[t].poz);
          }
        }
      }
      continue;
    }
    for (std::uint32_t r = ga.indeks, i = ga.od; i < ga.do_; ++r, ++i) {
      for (const grupa& gb : pb.grupy) {
        if (!gb.gesta) {
          rzadkie.w_wierszu(r, gb.indeks, gb.indeks + (gb.do_ - gb.od), rzadka_para);
          continue;
        }
        p.wiersz(k.miejsca[k.rzadki_gesty(r, gb.indeks)],
                 std::uint64_t{c.a[i].poz} + pb.geste[gb.indeks].pierwsza, bloki_b[gb.indeks]);
      }
    }
  }
  assert(rzadkie.wszystkie());
  p.zakoncz();
}

// Either of the two: `wlasne`, where given, is c, to spend.
void iloczyn(const czynniki_iloczynu& c, const plan_blokow& plan, const ntt::jadro& j,
             const haszowanie& h, odbiorca_wyrazow& o, czynniki_iloczynu* wlasne) {
  kawalki k(c, plan);
  const okrag::segmenty s = uloz(c, k);
  const rzadkie::pierwsze_pary pary = pary_rzadkich(c, plan, h);
  if (k.miejsca.empty()) {
    // Sparse terms alone: the pairs' exponents are the product, in order of their first pairs.
    constexpr std::size_t kWyrazowNaRaz = przeglad::zapis::kWyrazowNaRaz;
    std::vector<wyraz> bufor;
    bufor.reserve(kWyrazowNaRaz);
    kazda_rzadka_para(c, plan, pary, [&](std::uint64_t suma, std::uint32_t w) {
      bufor.push_back({c.wykladnik(suma), static_cast<std::int32_t>(w)});
      if (bufor.size() == kWyrazowNaRaz) {
        o.przyjmij(bufor.data(), bufor.size());
        bufor.clear();
      }
    });
    if (!bufor.empty()) o.przyjmij(bufor.data(), bufor.size());
    return;
  }
  if (s.miejsc() > 0xFFFFFFFFu) throw std::bad_alloc();

  // In order, every place is written: the places reached need no marks.
  const bool w_kolejnosci = kolejne_miejsca(plan, k, s);
  // Every place's coefficient, and the places that some pair reaches, for the sweep to wait for;
  // the sparse pairs' that a segment covers are added in here too, so that every coefficient is
  // final before the first term goes out.
  std::vector<std::uint64_t> osiagniete(static_cast<std::size_t>(s.miejsc() / 64), 0);
  std::vector<std::uint32_t> wsp;
  if (!jedna_transformata(k, s, wsp, j, w_kolejnosci ? nullptr : osiagniete.data())) {
    wsp.assign(static_cast<std::size_t>(s.miejsc()), 0);
    dodaj_kawalki(k, s.maska_miejsc(), j, wsp.data(), osiagniete.data());
  }
  kazda_rzadka_para(c, plan, pary, [&](std::uint64_t suma, std::uint32_t w) {
    const std::uint64_t m = s.miejsce(suma & c.maska);
    if (m == okrag::kPoza) return;
    wsp[static_cast<std::size_t>(m)] += w;
    oznacz(osiagniete.data(), m);
  });
  if (w_kolejnosci) return po_kolei(c, plan, wsp.data(), o, wlasne);
  przegladaj(c, plan, k, s, pary, std::move(osiagniete), wsp, o);
}

}  // namespace

void iloczyn_blokami(const czynniki_iloczynu& c, const plan_blokow& plan, const ntt::jadro& j,
                     const haszowanie& h, odbiorca_wyrazow& o) {
  iloczyn(c, plan, j, h, o, nullptr);
}

void iloczyn_blokami(czynniki_iloczynu&& c, const plan_blokow& plan, const ntt::jadro& j,
                     const haszowanie& h, odbiorca_wyrazow& o) {
  iloczyn(c, plan, j, h, o, &c);
}
