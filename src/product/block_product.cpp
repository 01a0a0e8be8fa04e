#include "product/block_product.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <numeric>
#include <utility>

#include "product/bits.h"
#include "product/dense_product.h"
#include "product/sparse_product.h"

// Sums: a term of a at position s and a term of b at position t make the sum s + t, below 2^33;
// sums that differ by a multiple of M = maska + 1 are one exponent, so the sums live on a circle of
// M points. Each piece of the product covers an interval of the circle. The segments are those
// intervals merged where they meet, laid one after another (each from the start of a 64-bit
// word) in one array of places: a coefficient and a bit "not written yet" for each. Where the
// intervals leave some point of the circle free, the circle is cut there, and no segment wraps;
// where they cover it all, the one segment is the whole circle, and a piece may wrap round it.

namespace {

using bloki::blok;
using bloki::grupa;
using bloki::podzial;

constexpr std::uint64_t kPoza = ~std::uint64_t{0};

std::uint64_t w_gore_do_slowa(std::uint64_t x) { return (x + 63) / 64 * 64; }

// A piece's interval: from the point `poczatek` of the circle, `dlugosc` sums; `ktory` says
// whose.
struct przedzial {
  std::uint64_t poczatek;
  std::uint64_t dlugosc;
  std::size_t ktory;
};

// The places of the pieces. Two intervals this close are one segment: the places between them
// cost less than a segment more.
//
// Pieces with the sums [10, 20), [15, 30) and [2^32 - 5, 2^32 + 3), on a circle of 2^32: the third
// wraps round to cover [0, 3), and nothing covers 3, so the circle is cut there. Counted from the
// cut, the first two make one segment, [7, 27), at places 0 to 19; the third, [2^32 - 8, 2^32),
// is a segment at places 64 to 71.
constexpr std::uint64_t kSklejanie = 64;

class segmenty {
 public:
  // Sets miejsca[p.ktory] to the place of the first sum of each piece p.
  segmenty(std::vector<przedzial>& przedzialy, std::uint64_t maska,
           std::vector<std::uint64_t>& miejsca)
      : maska_(maska) {
    if (przedzialy.empty()) return;
    const std::uint64_t okrag = maska + 1;
    std::sort(przedzialy.begin(), przedzialy.end(),
              [](const przedzial& x, const przedzial& y) { return x.poczatek < y.poczatek; });
    cale_kolo_ = !wolny_punkt(przedzialy, okrag, ciecie_);
    if (cale_kolo_) {
      for (const przedzial& p : przedzialy) miejsca[p.ktory] = p.poczatek;
      miejsc_ = w_gore_do_slowa(okrag);
      return;
    }
    for (przedzial& p : przedzialy) p.poczatek = (p.poczatek - ciecie_) & maska;
    std::sort(przedzialy.begin(), przedzialy.end(),
              [](const przedzial& x, const przedzial& y) { return x.poczatek < y.poczatek; });
    for (const przedzial& p : przedzialy) {
      if (s_.empty() || p.poczatek > s_.back().do_ + kSklejanie) {
        const std::uint64_t miejsce =
            s_.empty() ? 0 : w_gore_do_slowa(s_.back().miejsce_od + (s_.back().do_ - s_.back().od));
        s_.push_back({p.poczatek, p.poczatek + p.dlugosc, miejsce});
      } else {
        s_.back().do_ = std::max(s_.back().do_, p.poczatek + p.dlugosc);
      }
      miejsca[p.ktory] = s_.back().miejsce_od + (p.poczatek - s_.back().od);
    }
    miejsc_ = w_gore_do_slowa(s_.back().miejsce_od + (s_.back().do_ - s_.back().od));
  }

  // How many places, a whole number of words.
  std::uint64_t miejsc() const { return miejsc_; }
  // A place and a number of sums added to it: the place of the sum so many further on.
  std::uint64_t maska_miejsc() const { return cale_kolo_ ? maska_ : ~std::uint64_t{0}; }
  bool cale_kolo() const { return cale_kolo_; }

  // The place of a point of the circle, or kPoza where no segment covers it.
  std::uint64_t miejsce(std::uint64_t punkt) const {
    if (cale_kolo_) return punkt;
    const std::uint64_t v = (punkt - ciecie_) & maska_;
    auto s = std::upper_bound(s_.begin(), s_.end(), v,
                              [](std::uint64_t x, const segment& y) { return x < y.od; });
    if (s == s_.begin()) return kPoza;
    --s;
    return v < s->do_ ? s->miejsce_od + (v - s->od) : kPoza;
  }

  // Clears the bits of the places that no sum reaches: past each segment to the next word, and
  // past the circle where it is shorter than a word.
  void wyczysc_nieuzywane(std::vector<std::uint64_t>& bity) const {
    const auto wyczysc_od = [&](std::uint64_t miejsce) {
      if (miejsce % 64 != 0) bity[miejsce / 64] &= ~(~std::uint64_t{0} << (miejsce % 64));
    };
    if (cale_kolo_) {
      wyczysc_od(maska_ + 1);
      return;
    }
    for (const segment& s : s_) wyczysc_od(s.miejsce_od + (s.do_ - s.od));
  }

 private:
  struct segment {
    std::uint64_t od, do_;  // points, counted from the cut
    std::uint64_t miejsce_od;
  };

  // A point of the circle that no interval covers, if there is one; the intervals are sorted by
  // their starts, which lie on the circle, and may run past its end into its beginning.
  static bool wolny_punkt(const std::vector<przedzial>& przedzialy, std::uint64_t okrag,
                          std::uint64_t& punkt) {
    std::uint64_t zawiniete = 0;  // [0, zawiniete) is covered by what runs past the end
    for (const przedzial& p : przedzialy) {
      if (p.dlugosc >= okrag) return false;
      zawiniete =
          std::max(zawiniete, p.poczatek + p.dlugosc > okrag ? p.poczatek + p.dlugosc - okrag : 0);
    }
    std::uint64_t u = zawiniete;
    for (const przedzial& p : przedzialy) {
      if (p.poczatek > u) break;
      u = std::max(u, p.poczatek + p.dlugosc);
    }
    punkt = u;
    return u < okrag;
  }

  std::uint64_t maska_;
  bool cale_kolo_ = false;
  std::uint64_t ciecie_ = 0;
  std::vector<segment> s_;
  std::uint64_t miejsc_ = 0;
};

// Which words still hold places not written yet, as two levels of summary bits (a bit for each
// word, and a bit for each word of those), so that finding the next such word costs a few
// operations on words that stay in the cache, however many empty words lie between.
class pozostale_slowa {
 public:
  explicit pozostale_slowa(const std::vector<std::uint64_t>& slowa)
      : poziom1_(slowa.size() / 64 + 1, 0), poziom2_(poziom1_.size() / 64 + 1, 0) {
    for (std::size_t w = 0; w < slowa.size(); ++w) {
      if (slowa[w] != 0) poziom1_[w / 64] |= std::uint64_t{1} << (w % 64);
    }
    for (std::size_t i = 0; i < poziom1_.size(); ++i) {
      if (poziom1_[i] != 0) poziom2_[i / 64] |= std::uint64_t{1} << (i % 64);
    }
  }

  // Adds the words of [od, do_] that still hold some to slowa[ile...], ascending, and returns the
  // new count; stops at limit + 1.
  std::size_t zbierz(std::size_t od, std::size_t do_, std::uint32_t* slowa, std::size_t ile,
                     std::size_t limit) const {
    const std::size_t koniec = do_ / 64;
    for (std::size_t i = od / 64; i <= koniec; ++i) {
      std::uint64_t bity = poziom1_[i];
      if (bity == 0) {
        i = nastepne_niepuste(i + 1);
        if (i > koniec) break;
        bity = poziom1_[i];
      }
      if (i == od / 64) bity &= ~std::uint64_t{0} << (od % 64);
      if (i == koniec) bity &= ~std::uint64_t{0} >> (63 - do_ % 64);
      for (; bity != 0; bity &= bity - 1) {
        if (ile == limit) return limit + 1;
        slowa[ile++] =
            static_cast<std::uint32_t>(64 * i + static_cast<std::size_t>(najnizszy_bit(bity)));
      }
    }
    return ile;
  }

  void oproznione(std::size_t w) {
    std::uint64_t& bity = poziom1_[w / 64];
    bity &= ~(std::uint64_t{1} << (w % 64));
    if (bity == 0) poziom2_[w / 4096] &= ~(std::uint64_t{1} << (w / 64 % 64));
  }

 private:
  static constexpr std::size_t kNic = ~std::size_t{0};

  // The first word of poziom1_ from i on that is not 0, or kNic.
  std::size_t nastepne_niepuste(std::size_t i) const {
    std::size_t j = i / 64;
    if (j >= poziom2_.size()) return kNic;
    std::uint64_t bity = poziom2_[j] & (~std::uint64_t{0} << (i % 64));
    while (bity == 0) {
      if (++j == poziom2_.size()) return kNic;
      bity = poziom2_[j];
    }
    return 64 * j + static_cast<std::size_t>(najnizszy_bit(bity));
  }

  std::vector<std::uint64_t> poziom1_;
  std::vector<std::uint64_t> poziom2_;
};

// A dense block of b as a row of the sweep lays it over the places: its terms' positions less
// the first, as a list and as bits behind one empty word, with two after.
struct blok_b {
  std::vector<std::uint32_t> pozycje;
  std::vector<std::uint64_t> bity;
  std::uint64_t dlugosc;
};

blok_b uloz_blok(const std::vector<wyraz_wzgledny>& b, const blok& k) {
  blok_b w;
  w.dlugosc = k.rozpietosc();
  w.pozycje.resize(k.wyrazy());
  w.bity.assign(static_cast<std::size_t>((w.dlugosc + 63) / 64 + 3), 0);
  for (std::uint32_t i = k.od; i < k.do_; ++i) {
    const std::uint32_t d = b[i].poz - k.pierwsza;
    w.pozycje[i - k.od] = d;
    w.bity[d / 64 + 1] |= std::uint64_t{1} << (d % 64);
  }
  return w;
}

// The sweep: the pairs in order, a row (a term of a) at a time, each writing the sums that no
// earlier pair wrote. A sum's place is written as the term's coefficient for now; the
// coefficients, scattered over the places, are fetched at the end, where the loads do not wait
// on one another.
//
// a = x^0 + x^1, b = x^0 + x^10: the row of x^0 writes the sums 0 and 10; the row of x^1 finds 1
// and 11 not written yet and writes them. The product lists x^0, x^10, x^1, x^11.
class przeglad {
 public:
  przeglad(const czynniki_iloczynu& c, const segmenty& s, std::vector<wyraz>& wynik,
           std::size_t najwiecej_slow)
      : c_(c),
        maska_miejsc_(s.maska_miejsc()),
        okrag_(c.maska + 1),
        cale_kolo_(s.cale_kolo()),
        zostalo_(nie_zapisane(s)),
        pozostale_(zostalo_),
        wynik_(wynik),
        slowa_(najwiecej_slow + 1),
        trafione_(najwiecej_slow + 1) {}

  // The sum `suma` at `miejsce`, if no pair wrote it before.
  void wez(std::uint64_t miejsce, std::uint64_t suma) {
    const std::uint64_t bit = std::uint64_t{1} << (miejsce % 64);
    std::uint64_t& slowo = zostalo_[static_cast<std::size_t>(miejsce / 64)];
    if ((slowo & bit) == 0) return;
    slowo &= ~bit;
    if (slowo == 0) pozostale_.oproznione(static_cast<std::size_t>(miejsce / 64));
    dopisz(miejsce, suma);
  }

  // A sum outside every segment: only one pair's sums make it, and that pair is the first.
  void dopisz(std::uint64_t miejsce, std::uint64_t suma) {
    wynik_.push_back({c_.wykladnik(suma), static_cast<std::int32_t>(miejsce)});
  }

  // The row of a term against a dense block of b, whose first sum `suma` is at place `miejsce`.
  void wiersz(std::uint64_t miejsce, std::uint64_t suma, const blok_b& b) {
    const std::size_t limit = b.pozycje.size();
    // The row's places run from `miejsce`; on the whole circle they may run past its end and on
    // from its beginning, as a second run whose origin lies before place 0.
    const std::int64_t poczatek = static_cast<std::int64_t>(miejsce & maska_miejsc_);
    std::int64_t koniec = poczatek + static_cast<std::int64_t>(b.dlugosc);
    std::size_t ile = 0, ile_pierwszego = 0;
    bool dwa = false;
    if (cale_kolo_ && koniec > static_cast<std::int64_t>(okrag_)) {
      ile = zbierz(poczatek, static_cast<std::int64_t>(okrag_), 0, limit);
      ile_pierwszego = ile;
      if (ile <= limit) ile = zbierz(0, koniec - static_cast<std::int64_t>(okrag_), ile, limit);
      dwa = true;
    } else {
      ile = zbierz(poczatek, koniec, 0, limit);
      ile_pierwszego = ile;
    }
    if (ile > limit) {
      // More words to look at than the block has terms: the row term by term.
      for (const std::uint32_t d : b.pozycje) wez((miejsce + d) & maska_miejsc_, suma + d);
      return;
    }
    przebieg(0, ile_pierwszego, poczatek, suma, b);
    if (dwa) przebieg(ile_pierwszego, ile, poczatek - static_cast<std::int64_t>(okrag_), suma, b);
  }

 private:
  static std::vector<std::uint64_t> nie_zapisane(const segmenty& s) {
    std::vector<std::uint64_t> bity(static_cast<std::size_t>(s.miejsc() / 64), ~std::uint64_t{0});
    s.wyczysc_nieuzywane(bity);
    return bity;
  }

  // The words of the places [od, do_) that still hold places not written, after the `ile`
  // gathered already.
  std::size_t zbierz(std::int64_t od, std::int64_t do_, std::size_t ile, std::size_t limit) {
    return pozostale_.zbierz(static_cast<std::size_t>(od / 64),
                             static_cast<std::size_t>((do_ - 1) / 64), slowa_.data(), ile, limit);
  }

  // The words slowa_[od, do_) of one run, whose origin (the block's first term) is at place
  // `poczatek`: first the new places of every word, without a branch that the processor could
  // guess wrong; then the words that have some.
  void przebieg(std::size_t od, std::size_t do_, std::int64_t poczatek, std::uint64_t suma,
                const blok_b& b) {
    // Bit 0 of word w is the block's position 64 w - poczatek: bits of b.bity from word q, shifted.
    const auto przesuniecie = static_cast<unsigned>(static_cast<std::uint64_t>(-poczatek) & 63);
    std::size_t ile = 0;
    for (std::size_t i = od; i < do_; ++i) {
      const std::size_t w = slowa_[i];
      const auto q =
          static_cast<std::size_t>((static_cast<std::int64_t>(64 * w) - poczatek + 64) >> 6);
      const std::uint64_t bity =
          przesuniecie == 0 ? b.bity[q]
                            : (b.bity[q] >> przesuniecie) | (b.bity[q + 1] << (64 - przesuniecie));
      const std::uint64_t nowe = bity & zostalo_[w];
      trafione_[ile] = {slowa_[i], nowe};
      ile += nowe != 0;
    }
    // The sum at place p is suma + (p - poczatek).
    const std::uint64_t przy_zerze = suma - static_cast<std::uint64_t>(poczatek);
    for (std::size_t i = 0; i < ile; ++i) {
      const auto [w, nowe] = trafione_[i];
      for (std::uint64_t x = nowe; x != 0; x &= x - 1) {
        const std::uint64_t p = 64 * std::uint64_t{w} + static_cast<unsigned>(najnizszy_bit(x));
        wynik_.push_back({c_.wykladnik(przy_zerze + p), static_cast<std::int32_t>(p)});
      }
      zostalo_[w] &= ~nowe;
      if (zostalo_[w] == 0) pozostale_.oproznione(w);
    }
  }

  const czynniki_iloczynu& c_;
  std::uint64_t maska_miejsc_;
  std::uint64_t okrag_;
  bool cale_kolo_;
  std::vector<std::uint64_t> zostalo_;  // bit p % 64 of word p / 64: place p is not written yet
  pozostale_slowa pozostale_;
  std::vector<wyraz>& wynik_;
  std::vector<std::uint32_t> slowa_;
  std::vector<std::pair<std::uint32_t, std::uint64_t>> trafione_;
};

void dodaj_wyrazami(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y, std::size_t m,
                    std::uint32_t* cel, std::uint64_t poczatek, std::uint64_t maska) {
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t wiersz = poczatek + (x[i].poz - x[0].poz) - y[0].poz;
    const auto s = static_cast<std::uint32_t>(x[i].wsp);
    for (std::size_t j = 0; j < m; ++j) {
      cel[(wiersz + y[j].poz) & maska] += s * static_cast<std::uint32_t>(y[j].wsp);
    }
  }
}

// The pieces of a plan, each with the place of its first sum: dense by dense (k, l), sparse by
// dense (r, l), dense by sparse (k, r), numbered one kind after another.
struct kawalki {
  explicit kawalki(const plan_blokow& plan)
      : gesta_b(plan.b.geste.size()),
        rzadkie_b(plan.b.rzadkie.size()),
        gg(plan.a.geste.size() * gesta_b),
        rg(plan.a.rzadkie.size() * gesta_b),
        miejsca(gg + rg + plan.a.geste.size() * rzadkie_b) {}

  std::size_t gesty_gesty(std::size_t k, std::size_t l) const { return k * gesta_b + l; }
  std::size_t rzadki_gesty(std::size_t r, std::size_t l) const { return gg + r * gesta_b + l; }
  std::size_t gesty_rzadki(std::size_t k, std::size_t r) const {
    return gg + rg + k * rzadkie_b + r;
  }

  std::size_t gesta_b, rzadkie_b, gg, rg;
  std::vector<std::uint64_t> miejsca;
};

// The segments of the pieces' intervals, with each piece's place.
segmenty uloz(const czynniki_iloczynu& c, const plan_blokow& plan, kawalki& k) {
  const podzial& pa = plan.a;
  const podzial& pb = plan.b;
  std::vector<przedzial> przedzialy;
  przedzialy.reserve(k.miejsca.size());
  for (std::size_t i = 0; i < pa.geste.size(); ++i) {
    const blok& x = pa.geste[i];
    for (std::size_t l = 0; l < pb.geste.size(); ++l) {
      const blok& y = pb.geste[l];
      przedzialy.push_back({(std::uint64_t{x.pierwsza} + y.pierwsza) & c.maska,
                            x.rozpietosc() + y.rozpietosc() - 1, k.gesty_gesty(i, l)});
    }
    for (std::size_t r = 0; r < pb.rzadkie.size(); ++r) {
      przedzialy.push_back({(std::uint64_t{x.pierwsza} + c.b[pb.rzadkie[r]].poz) & c.maska,
                            x.rozpietosc(), k.gesty_rzadki(i, r)});
    }
  }
  for (std::size_t r = 0; r < pa.rzadkie.size(); ++r) {
    for (std::size_t l = 0; l < pb.geste.size(); ++l) {
      const blok& y = pb.geste[l];
      przedzialy.push_back({(std::uint64_t{c.a[pa.rzadkie[r]].poz} + y.pierwsza) & c.maska,
                            y.rozpietosc(), k.rzadki_gesty(r, l)});
    }
  }
  return segmenty(przedzialy, c.maska, k.miejsca);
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

 private:
  const czynniki_iloczynu& c_;
  const plan_blokow& plan_;
  const rzadkie::pierwsze_pary& pary_;
  std::size_t rzadkie_b_;
  std::size_t wspolny_ = 0;  // the next of the exponents that several pairs make
};

// The dense pieces' coefficients, added into their places.
void dodaj_kawalki(const czynniki_iloczynu& c, const plan_blokow& plan, const kawalki& k,
                   std::uint64_t maska, const ntt::jadro& j, std::uint32_t* wsp) {
  const podzial& pa = plan.a;
  const podzial& pb = plan.b;
  transformaty::warsztat w(j);
  for (std::size_t i = 0; i < pa.geste.size(); ++i) {
    const blok& x = pa.geste[i];
    for (std::size_t l = 0; l < pb.geste.size(); ++l) {
      const blok& y = pb.geste[l];
      const std::uint64_t m = k.miejsca[k.gesty_gesty(i, l)];
      if (plan.transformata[k.gesty_gesty(i, l)] != 0) {
        w.dodaj_iloczyn(&c.a[x.od], x.wyrazy(), &c.b[y.od], y.wyrazy(), wsp, m, maska);
      } else {
        dodaj_wyrazami(&c.a[x.od], x.wyrazy(), &c.b[y.od], y.wyrazy(), wsp, m, maska);
      }
    }
    for (std::size_t r = 0; r < pb.rzadkie.size(); ++r) {
      dodaj_wyrazami(&c.a[x.od], x.wyrazy(), &c.b[pb.rzadkie[r]], 1, wsp,
                     k.miejsca[k.gesty_rzadki(i, r)], maska);
    }
  }
  for (std::size_t r = 0; r < pa.rzadkie.size(); ++r) {
    for (std::size_t l = 0; l < pb.geste.size(); ++l) {
      const blok& y = pb.geste[l];
      dodaj_wyrazami(&c.a[pa.rzadkie[r]], 1, &c.b[y.od], y.wyrazy(), wsp,
                     k.miejsca[k.rzadki_gesty(r, l)], maska);
    }
  }
}

// The sweep over the rows, with the sparse pairs' exponents coming in between the rows' dense
// pieces by their first pairs. A sparse pair's exponent that a segment covers adds its coefficient
// into its place; one that none covers gets a place of its own after the segments' (in wsp).
void przegladaj(const czynniki_iloczynu& c, const plan_blokow& plan, const kawalki& k,
                const segmenty& s, const rzadkie::pierwsze_pary& pary,
                std::vector<std::uint32_t>& wsp, std::vector<wyraz>& wynik) {
  const podzial& pa = plan.a;
  const podzial& pb = plan.b;
  std::vector<blok_b> bloki_b;
  std::size_t najwiecej_slow = 0;
  for (const blok& y : pb.geste) {
    bloki_b.push_back(uloz_blok(c.b, y));
    najwiecej_slow = std::max<std::size_t>(
        najwiecej_slow, std::min<std::uint64_t>(y.wyrazy(), y.rozpietosc() / 64 + 2));
  }
  przeglad p(c, s, wynik, najwiecej_slow);
  const std::uint64_t maska = s.maska_miejsc();
  pierwsze_rzadkich rzadkie(c, plan, pary);
  const auto rzadka_para = [&](std::uint64_t suma, std::uint32_t w) {
    const std::uint64_t m = s.miejsce(suma & c.maska);
    if (m != kPoza) {
      wsp[static_cast<std::size_t>(m)] += w;
      p.wez(m, suma);
      return;
    }
    if (wsp.size() == 0xFFFFFFFFu) throw std::bad_alloc();
    wsp.push_back(w);
    p.dopisz(wsp.size() - 1, suma);
  };
  for (const grupa& ga : pa.grupy) {
    if (ga.gesta) {
      const blok& x = pa.geste[ga.indeks];
      for (std::uint32_t i = ga.od; i < ga.do_; ++i) {
        const std::uint64_t od_bloku = c.a[i].poz - x.pierwsza;
        for (const grupa& gb : pb.grupy) {
          if (gb.gesta) {
            p.wiersz(k.miejsca[k.gesty_gesty(ga.indeks, gb.indeks)] + od_bloku,
                     std::uint64_t{c.a[i].poz} + pb.geste[gb.indeks].pierwsza, bloki_b[gb.indeks]);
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
}

}  // namespace

czynniki_iloczynu sprowadz(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  czynniki_iloczynu c;
  const auto odstep = [](const wyraz& od, const wyraz& w) {
    return static_cast<std::uint32_t>(w.wykladnik) - static_cast<std::uint32_t>(od.wykladnik);
  };
  // Most operands share no stride: the search ends at the first difference that makes it 1.
  std::uint32_t krok = 0;
  for (const std::vector<wyraz>* w : {&a, &b}) {
    for (std::size_t i = 1; i < w->size() && krok != 1; ++i) {
      const std::uint32_t d = odstep(w->front(), (*w)[i]);
      if (krok == 0 || d % krok != 0) krok = std::gcd(krok, d);
    }
  }
  if (krok == 0) krok = 1;  // one term each
  c.krok = krok;
  c.maska = (std::uint64_t{1} << (32 - najnizszy_bit(krok))) - 1;
  c.podstawa = static_cast<std::uint32_t>(a.front().wykladnik) +
               static_cast<std::uint32_t>(b.front().wykladnik);
  const auto wzgledne = [&](const std::vector<wyraz>& w) {
    std::vector<wyraz_wzgledny> wynik(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
      wynik[i] = {odstep(w.front(), w[i]) / krok, w[i].wspolczynnik};
    }
    return wynik;
  };
  c.a = wzgledne(a);
  c.b = wzgledne(b);
  return c;
}

std::vector<wyraz> iloczyn_blokami(const czynniki_iloczynu& c, const plan_blokow& plan,
                                   const ntt::jadro& j, const haszowanie& h) {
  kawalki k(plan);
  const segmenty s = uloz(c, plan, k);
  const rzadkie::pierwsze_pary pary = pary_rzadkich(c, plan, h);
  std::vector<wyraz> wynik;
  if (k.miejsca.empty()) {
    // Sparse terms alone: the pairs' exponents are the product, in order of their first pairs.
    std::size_t ile = 0;
    for (const std::uint64_t w : pary.pierwsze) ile += static_cast<std::size_t>(policz_bity(w));
    wynik.reserve(ile);
    pierwsze_rzadkich rzadkie(c, plan, pary);
    for (std::size_t r = 0; r < plan.a.rzadkie.size(); ++r) {
      rzadkie.w_wierszu(r, 0, plan.b.rzadkie.size(), [&](std::uint64_t suma, std::uint32_t w) {
        wynik.push_back({c.wykladnik(suma), static_cast<std::int32_t>(w)});
      });
    }
    return wynik;
  }

  // Every place's coefficient, and after them those of the sparse pairs' exponents that no
  // segment covers. A term of the list holds its place until the end.
  std::vector<std::uint32_t> wsp(static_cast<std::size_t>(s.miejsc()), 0);
  dodaj_kawalki(c, plan, k, s.maska_miejsc(), j, wsp.data());
  wynik.reserve(static_cast<std::size_t>(
      std::min<std::uint64_t>(std::uint64_t{c.a.size()} * c.b.size(), s.miejsc())));
  przegladaj(c, plan, k, s, pary, wsp, wynik);
  for (wyraz& t : wynik) {
    t.wspolczynnik = static_cast<std::int32_t>(wsp[static_cast<std::uint32_t>(t.wspolczynnik)]);
  }
  return wynik;
}
