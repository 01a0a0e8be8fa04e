#include "dense_product.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "bits.h"

// Positions: the product's exponents before wrapping, less the smallest of them; a position is
// some a + b less (min a + min b). The dense sequences of the operands hold, at the position of
// each term, its coefficient u taken as unsigned and raised by 2^32: u + 2^32, which is u modulo
// 2^32. Their exact convolution is then, at each position, a sum of products of numbers from
// [2^32, 2^33): 0 exactly where no pair lands, and otherwise below min(n, m) * 2^66, since with
// ascending exponents no two pairs of one term share a position. So the three primes give it
// exactly, and with it both whether a pair produced the position (the product's support) and
// the coefficient modulo 2^32, cancelled ones included.

namespace {

using ntt::modul;

std::size_t dlugosc_transformaty(std::uint64_t rozpietosc) {
  std::size_t n = 64;
  while (n < rozpietosc) n *= 2;
  return n;
}

// u + 2^32 modulo p, in Montgomery form: u * R + R * R.
std::uint32_t wartosc(std::int32_t wspolczynnik, const modul& m) {
  return ntt::dodaj(ntt::w_postaci_montgomeryego(static_cast<std::uint32_t>(wspolczynnik), m), m.r2,
                    m);
}

// The coefficient modulo 2^32 at every position, and which positions a pair produced.
struct splot_dokladny {
  std::vector<std::uint32_t> wspolczynnik;
  std::vector<std::uint64_t> nosnik;  // bit i % 64 of word i / 64: position i is produced
};

// How the convolution is cut: whole, in one transform of the product's length; or, where one
// operand spans far less than the other, the longer a piece at a time against the shorter,
// transformed once, in transforms about twice the shorter's span (the pieces' products overlap
// by that span and add up).
struct plan_splotu {
  std::size_t dlugosc;  // of each transform
  std::size_t kawalek;  // positions of the longer operand a piece; 0: whole
  std::size_t kawalki;  // how many pieces
};

plan_splotu zaplanuj(std::uint64_t rozpietosc_a, std::uint64_t rozpietosc_b) {
  const std::uint64_t rozpietosc = rozpietosc_a + rozpietosc_b - 1;
  const std::uint64_t dluzsza = std::max(rozpietosc_a, rozpietosc_b);
  const std::uint64_t krotsza = std::min(rozpietosc_a, rozpietosc_b);
  const std::size_t cala = dlugosc_transformaty(rozpietosc);
  // Transforms per prime, times their length and its logarithm.
  const auto praca = [](std::size_t ile, std::size_t n) {
    double log = 0;
    for (std::size_t x = n; x > 1; x /= 2) ++log;
    return static_cast<double>(ile) * static_cast<double>(n) * log;
  };
  plan_splotu najlepszy{cala, 0, 1};
  double najmniej = praca(3, cala);
  for (std::size_t n = dlugosc_transformaty(2 * krotsza); n < cala; n *= 2) {
    const std::uint64_t kawalek = n - krotsza + 1;
    const std::uint64_t kawalki = (dluzsza + kawalek - 1) / kawalek;
    const double p = praca(1 + 2 * kawalki, n);
    if (p < najmniej) {
      najmniej = p;
      najlepszy = {n, static_cast<std::size_t>(kawalek), static_cast<std::size_t>(kawalki)};
    }
  }
  return najlepszy;
}

// The residues modulo `m` of the convolution of `x`, a piece at a time, and `y`, at positions
// [0, pozycje), into `wynik`.
void reszty_kawalkami(const std::vector<wyraz>& x, const std::vector<wyraz>& y,
                      const plan_splotu& plan, const modul& m, const ntt::jadro& j,
                      ntt::pierwiastki& w, std::vector<std::uint32_t>& fx,
                      std::vector<std::uint32_t>& fy, std::uint32_t* wynik, std::size_t pozycje) {
  const std::size_t n = plan.dlugosc;
  const std::int64_t od_x = x.front().wykladnik, od_y = y.front().wykladnik;
  w.przygotuj(n, m);
  std::fill(fy.begin(), fy.end(), 0);
  const std::uint32_t dzielnik = ntt::mnoznik_wejscia(n, m);
  for (const wyraz& t : y) {
    fy[static_cast<std::size_t>(t.wykladnik - od_y)] =
        ntt::mnoz(wartosc(t.wspolczynnik, m), dzielnik, m);
  }
  j.w_przod(fy.data(), n, w.w_przod.data(), m);
  std::fill(wynik, wynik + pozycje, 0);
  auto t = x.begin();
  for (std::size_t c = 0; c < plan.kawalki; ++c) {
    const std::size_t od = c * plan.kawalek;
    std::fill(fx.begin(), fx.end(), 0);
    for (; t != x.end() && static_cast<std::size_t>(t->wykladnik - od_x) < od + plan.kawalek; ++t) {
      fx[static_cast<std::size_t>(t->wykladnik - od_x) - od] = wartosc(t->wspolczynnik, m);
    }
    j.w_przod(fx.data(), n, w.w_przod.data(), m);
    j.pomnoz(fx.data(), fy.data(), n, m);
    j.w_tyl(fx.data(), n, w.w_tyl.data(), m);
    const std::size_t ile = std::min(n, pozycje - od);
    for (std::size_t i = 0; i < ile; ++i) wynik[od + i] = ntt::dodaj(wynik[od + i], fx[i], m);
  }
}

splot_dokladny policz_splot(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                            std::size_t rozpietosc, const ntt::jadro& j) {
  const std::int64_t od_a = a.front().wykladnik, od_b = b.front().wykladnik;
  const auto rozpietosc_a = static_cast<std::uint64_t>(a.back().wykladnik - od_a + 1);
  const auto rozpietosc_b = static_cast<std::uint64_t>(b.back().wykladnik - od_b + 1);
  const plan_splotu plan = zaplanuj(rozpietosc_a, rozpietosc_b);
  const std::size_t n = plan.dlugosc;
  // Whole words of positions; a whole transform is longer still, and zero past the span.
  const std::size_t pozycje = (rozpietosc + 63) / 64 * 64;
  splot_dokladny wynik;
  std::vector<std::uint32_t>& r1 = wynik.wspolczynnik;
  r1.resize(pozycje);
  std::vector<std::uint32_t> t2(pozycje);
  std::vector<std::uint32_t> fa(n), fb(n);
  ntt::pierwiastki w;
  // In pieces, the third prime's residues need a place of their own; whole, they are in fa.
  std::vector<std::uint32_t> r3(plan.kawalek != 0 ? pozycje : 0);
  const bool a_dluzszy = rozpietosc_a >= rozpietosc_b;
  for (int k = 0; k < 3; ++k) {
    const modul& m = ntt::kModuly[k];
    // Where this prime's residues are: r1, t2 (made into t2 in place) or r3 in pieces; fa whole.
    std::uint32_t* reszty = k == 0 ? r1.data() : k == 1 ? t2.data() : r3.data();
    if (plan.kawalek != 0) {
      reszty_kawalkami(a_dluzszy ? a : b, a_dluzszy ? b : a, plan, m, j, w, fa, fb, reszty,
                       pozycje);
    } else {
      if (k > 0) {
        std::fill(fa.begin(), fa.end(), 0);
        std::fill(fb.begin(), fb.end(), 0);
      }
      const std::uint32_t dzielnik = ntt::mnoznik_wejscia(n, m);
      for (const wyraz& t : a) {
        fa[static_cast<std::size_t>(t.wykladnik - od_a)] = wartosc(t.wspolczynnik, m);
      }
      for (const wyraz& t : b) {
        fb[static_cast<std::size_t>(t.wykladnik - od_b)] =
            ntt::mnoz(wartosc(t.wspolczynnik, m), dzielnik, m);
      }
      w.przygotuj(n, m);
      ntt::splot(fa.data(), fb.data(), n, w, m, j);
      if (k == 0) {
        std::copy(fa.begin(), fa.begin() + static_cast<std::ptrdiff_t>(pozycje), r1.begin());
      }
      reszty = fa.data();
    }
    if (k == 1) {
      j.garner_t2(reszty, r1.data(), t2.data(), pozycje);
    } else if (k == 2) {
      wynik.nosnik.resize(pozycje / 64);
      j.garner_x(reszty, r1.data(), t2.data(), wynik.nosnik.data(), pozycje);
    }
  }
  return wynik;
}

// Which words still hold positions to be written, as two levels of summary bits (a bit for each
// word, and a bit for each word of those), so that finding the next such word costs a few
// operations on words that stay in the cache, however many empty words lie between.
class Pozostale {
 public:
  explicit Pozostale(const std::vector<std::uint64_t>& slowa)
      : poziom1_(slowa.size() / 64 + 1, 0), poziom2_(poziom1_.size() / 64 + 1, 0) {
    for (std::size_t w = 0; w < slowa.size(); ++w) {
      if (slowa[w] != 0) poziom1_[w / 64] |= std::uint64_t{1} << (w % 64);
    }
    for (std::size_t i = 0; i < poziom1_.size(); ++i) {
      if (poziom1_[i] != 0) poziom2_[i / 64] |= std::uint64_t{1} << (i % 64);
    }
  }

  // Writes the words of [od, do_] that still hold some, ascending, and returns how many there
  // are; stops at limit + 1.
  std::size_t zbierz(std::size_t od, std::size_t do_, std::uint32_t* slowa,
                     std::size_t limit) const {
    std::size_t ile = 0;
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

  static constexpr std::size_t kNic = ~std::size_t{0};

 private:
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

// The terms in the order of first appearance: for each term of `a` in turn, the positions of
// its row (its exponent plus each of b's) that no earlier row produced, ascending. The positions
// not written yet are the support less what has been written; a row looks only at its words that
// still hold some, found through `Pozostale`, and takes 64 positions at a time: b's exponents as a
// bit set, shifted to the row. Where a row would look at more words than b has terms, it goes
// through b's terms instead.
std::vector<wyraz> uloz(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                        splot_dokladny& splot) {
  const std::int64_t od_a = a.front().wykladnik, od_b = b.front().wykladnik;
  const auto rozpietosc_b = static_cast<std::size_t>(b.back().wykladnik - od_b + 1);
  const std::uint32_t podstawa =
      static_cast<std::uint32_t>(od_a) + static_cast<std::uint32_t>(od_b);
  std::vector<std::uint64_t>& zostalo = splot.nosnik;
  const std::vector<std::uint32_t>& wspolczynnik = splot.wspolczynnik;

  // b's exponents less its smallest: as a list, and as bits behind one empty word, with one after.
  std::vector<std::uint32_t> b_pozycje(b.size());
  std::vector<std::uint64_t> b_bity(rozpietosc_b / 64 + 3, 0);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const auto d = static_cast<std::uint32_t>(b[i].wykladnik - od_b);
    b_pozycje[i] = d;
    b_bity[d / 64 + 1] |= std::uint64_t{1} << (d % 64);
  }

  std::size_t ile = 0;
  for (const std::uint64_t s : zostalo) ile += static_cast<std::size_t>(policz_bity(s));
  std::vector<wyraz> wynik;
  wynik.reserve(ile);
  // The walk writes positions only; the coefficients, scattered over the span, are fetched in a
  // second pass, where the loads do not wait on one another.
  const auto wypisz_slowo = [&](std::size_t w, std::uint64_t nowe) {
    for (; nowe != 0; nowe &= nowe - 1) {
      const std::size_t i = 64 * w + static_cast<std::size_t>(najnizszy_bit(nowe));
      wynik.push_back({static_cast<std::int32_t>(i), 0});
    }
  };

  Pozostale pozostale(zostalo);
  std::vector<std::uint32_t> slowa(b.size() + 1);
  std::vector<std::pair<std::uint32_t, std::uint64_t>> trafione(b.size() + 1);
  const auto wypisz = [&](std::size_t w, std::uint64_t nowe) {
    wypisz_slowo(w, nowe);
    zostalo[w] &= ~nowe;
    if (zostalo[w] == 0) pozostale.oproznione(w);
  };
  for (const wyraz& s : a) {
    const auto d = static_cast<std::size_t>(s.wykladnik - od_a);
    const std::size_t pierwsze = d / 64, ostatnie = (d + rozpietosc_b - 1) / 64;
    const std::size_t ile_slow = pozostale.zbierz(pierwsze, ostatnie, slowa.data(), b.size());
    if (ile_slow > b.size()) {
      // More words to look at than b has terms: the row term by term.
      for (const std::uint32_t db : b_pozycje) {
        const std::size_t i = d + db;
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if ((zostalo[i / 64] & bit) != 0) wypisz(i / 64, bit);
      }
      continue;
    }
    // First the new positions of every word, without a branch that the processor could guess
    // wrong; then the words that have some.
    const unsigned przesuniecie = d % 64;
    std::size_t ile_trafionych = 0;
    for (std::size_t i = 0; i < ile_slow; ++i) {
      // Positions 64w + t of the row are b's positions 64 (w - pierwsze) - przesuniecie + t.
      const std::size_t w = slowa[i], k = w - pierwsze + 1;
      const std::uint64_t bity =
          przesuniecie == 0 ? b_bity[k]
                            : (b_bity[k] << przesuniecie) | (b_bity[k - 1] >> (64 - przesuniecie));
      const std::uint64_t nowe = bity & zostalo[w];
      trafione[ile_trafionych] = {slowa[i], nowe};
      ile_trafionych += nowe != 0;
    }
    for (std::size_t i = 0; i < ile_trafionych; ++i) wypisz(trafione[i].first, trafione[i].second);
  }
  for (wyraz& t : wynik) {
    const auto i = static_cast<std::uint32_t>(t.wykladnik);
    t = {static_cast<std::int32_t>(podstawa + i), static_cast<std::int32_t>(wspolczynnik[i])};
  }
  return wynik;
}

}  // namespace

ksztalt_iloczynu ksztalt(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  ksztalt_iloczynu k;
  k.n = a.size();
  k.m = b.size();
  const auto rosnace = [](const std::vector<wyraz>& w) {
    return std::adjacent_find(w.begin(), w.end(), [](const wyraz& x, const wyraz& y) {
             return x.wykladnik >= y.wykladnik;
           }) == w.end();
  };
  k.uporzadkowane = !a.empty() && !b.empty() && rosnace(a) && rosnace(b);
  if (k.uporzadkowane) {
    const auto rozpietosc = [](const std::vector<wyraz>& w) {
      return static_cast<std::uint64_t>(std::int64_t{w.back().wykladnik} - w.front().wykladnik) + 1;
    };
    k.rozpietosc_b = rozpietosc(b);
    k.rozpietosc = rozpietosc(a) + k.rozpietosc_b - 1;
  }
  return k;
}

double praca_transformat(const ksztalt_iloczynu& k) {
  const plan_splotu plan = zaplanuj(k.rozpietosc - k.rozpietosc_b + 1, k.rozpietosc_b);
  double log = 0;
  for (std::size_t x = plan.dlugosc; x > 1; x /= 2) ++log;
  const std::size_t transformaty = plan.kawalek != 0 ? 1 + 2 * plan.kawalki : 3;
  return static_cast<double>(transformaty) / 3 * static_cast<double>(plan.dlugosc) * log;
}

std::uint64_t pamiec_transformaty(const ksztalt_iloczynu& k) {
  const plan_splotu plan = zaplanuj(k.rozpietosc - k.rozpietosc_b + 1, k.rozpietosc_b);
  const std::uint64_t pozycje = (k.rozpietosc + 63) / 64 * 64;
  const std::uint64_t transformaty =
      16 * std::uint64_t{plan.dlugosc} + (plan.kawalek != 0 ? 12 : 8) * pozycje;
  const std::uint64_t porzadek = 4 * pozycje + pozycje / 8 + 8 * k.rozpietosc + 12 * k.m;
  return std::max(transformaty, porzadek);
}

bool transformata_mozliwa(const ksztalt_iloczynu& k) {
  return k.uporzadkowane && std::min(k.n, k.m) <= kNajwiecejWyrazowDoTransformaty &&
         k.rozpietosc <= kNajdluzszaTransformata;
}

std::vector<wyraz> iloczyn_transformata(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                                        const ntt::jadro& j) {
  // The operands ascend (transformata_mozliwa): the span is between their ends.
  const auto rozpietosc =
      static_cast<std::size_t>(std::int64_t{a.back().wykladnik} - a.front().wykladnik +
                               b.back().wykladnik - b.front().wykladnik + 1);
  splot_dokladny splot = policz_splot(a, b, rozpietosc, j);
  return uloz(a, b, splot);
}
