#include "product/sparse_product.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>

#include "product/radix_sort.h"

namespace rzadkie {

namespace {

// From this many on, the exponents that several pairs make, and the sample of the exponents, are
// put in order by bytes rather than by comparisons (bench/polynomial_bench.cpp, BM_Sort*).
constexpr std::size_t kSortowanieWspolnychCyframiOd = std::size_t{1} << 12;
constexpr std::size_t kSortowanieProbekCyframiOd = std::size_t{1} << 10;

std::uint32_t iloczyn(const wyraz_wzgledny& s, const wyraz_wzgledny& t) {
  return static_cast<std::uint32_t>(s.wsp) * static_cast<std::uint32_t>(t.wsp);
}

// One table for the exponents of each range in turn. A slot belongs to the turn whose number it
// holds, so that a new turn starts without clearing the slots; the table doubles where a range
// holds more exponents than it has room for at half full.
class tablica_zakresu {
 public:
  // The klucz of no pair.
  static constexpr std::uint32_t kZaden = ~std::uint32_t{0};

  tablica_zakresu(const haszowanie& h, std::size_t oczekiwane) : h_(h) {
    std::size_t rozmiar = 16;
    while (rozmiar < 2 * oczekiwane) rozmiar *= 2;
    komorki_.assign(rozmiar, komorka{});
  }

  void nowa_tura() {
    if (++tura_ == kTury) {
      std::fill(komorki_.begin(), komorki_.end(), komorka{});
      tura_ = 1;
    }
    zajete_ = 0;
    wspolne_.clear();
  }

  // Pair `klucz` makes the exponent `poz` with the product `wsp`. Returns the klucz of the pair
  // that this shows not to be the first of its exponent: this one, or the one that stood for it,
  // whichever comes later; kZaden where the exponent is new.
  std::uint32_t dodaj(std::uint32_t poz, std::uint32_t klucz, std::uint32_t wsp) {
    const std::size_t maska = komorki_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(h_(poz)) & maska;; i = (i + 1) & maska) {
      komorka& k = komorki_[i];
      if (k.tura != tura_) {
        k = komorka{poz, klucz, wsp, tura_, false};
        if (2 * ++zajete_ > komorki_.size()) powieksz();
        return kZaden;
      }
      if (k.poz != poz) continue;
      k.wsp += wsp;
      if (!k.wspolny) {
        k.wspolny = true;
        wspolne_.push_back(poz);
      }
      if (klucz > k.klucz) return klucz;
      return std::exchange(k.klucz, klucz);
    }
  }

  // The turn's exponents that several pairs make, to f(first pair, sum).
  template <typename F>
  void wspolne(F&& f) const {
    const std::size_t maska = komorki_.size() - 1;
    for (const std::uint32_t poz : wspolne_) {
      std::size_t i = static_cast<std::size_t>(h_(poz)) & maska;
      while (komorki_[i].poz != poz) i = (i + 1) & maska;
      f(komorki_[i].klucz, komorki_[i].wsp);
    }
  }

 private:
  struct komorka {
    std::uint32_t poz = 0;
    std::uint32_t klucz = 0;
    std::uint32_t wsp = 0;
    std::uint32_t tura = 0;
    bool wspolny = false;
  };
  static constexpr std::uint32_t kTury = ~std::uint32_t{0};

  void powieksz() {
    std::vector<komorka> stare(2 * komorki_.size());
    stare.swap(komorki_);
    const std::size_t maska = komorki_.size() - 1;
    for (const komorka& k : stare) {
      if (k.tura != tura_) continue;
      std::size_t i = static_cast<std::size_t>(h_(k.poz)) & maska;
      while (komorki_[i].tura == tura_) i = (i + 1) & maska;
      komorki_[i] = k;
    }
  }

  const haszowanie& h_;
  std::uint32_t tura_ = 0;
  std::size_t zajete_ = 0;
  std::vector<komorka> komorki_;
  std::vector<std::uint32_t> wspolne_;  // the exponents of the turn that several pairs make
};

// The exponents at which the ranges part: at quantiles of a sample of the pairs' exponents, so
// that each range holds about as many pairs, however the exponents cluster. The sample is drawn
// by the run's hash; the product never depends on it.
std::vector<std::uint64_t> granice(const std::vector<wyraz_wzgledny>& x,
                                   const std::vector<wyraz_wzgledny>& y, std::uint64_t maska,
                                   std::size_t zakresy, const haszowanie& h) {
  std::vector<std::uint64_t> g{0};
  if (zakresy > 1) {
    constexpr std::size_t kProbekNaZakres = 16;
    std::vector<std::uint32_t> probki(kProbekNaZakres * zakresy);
    for (std::size_t k = 0; k < probki.size(); ++k) {
      const std::uint64_t los = h(static_cast<std::uint32_t>(k));
      const wyraz_wzgledny& s = x[(los >> 32) % x.size()];
      const wyraz_wzgledny& t = y[(los & 0xFFFFFFFFu) % y.size()];
      probki[k] = static_cast<std::uint32_t>((std::uint64_t{s.poz} + t.poz) & maska);
    }
    sortuj_po_kluczu(
        probki, [](std::uint32_t p) { return p; }, kSortowanieProbekCyframiOd);
    for (std::size_t r = 1; r < zakresy; ++r) {
      const std::uint64_t granica = probki[r * kProbekNaZakres];
      if (granica > g.back()) g.push_back(granica);
    }
  }
  g.push_back(maska + 1);
  return g;
}

// The pairs of a row (one term of the shorter operand, against every term of the longer, whose
// positions ascend), a range at a time. Their sums ascend, but past the circle's end they wrap:
// the row is two runs, each ascending, the second past the wrap.
struct wiersz {
  std::uint32_t pierwszy;    // the next term of the first run
  std::uint32_t zawiniecie;  // where the second run starts
  std::uint32_t drugi;       // its next term
};

}  // namespace

int bity_tablic(std::uint64_t wykladniki) {
  if (wykladniki <= kNajwiecejWJednejTablicy) return 0;
  int bity = 0;
  while (bity < kNajwiecejBitowZakresow && (kWykladnikowNaZakres << bity) < wykladniki) ++bity;
  return bity;
}

pierwsze_pary znajdz_pierwsze(const std::vector<wyraz_wzgledny>& x,
                              const std::vector<wyraz_wzgledny>& y, std::uint64_t maska, int bity,
                              const haszowanie& h) {
  const std::size_t n = x.size(), m = y.size();
  pierwsze_pary wynik;
  if (n == 0 || m == 0) return wynik;
  // Every pair the first of its exponent, until shown otherwise; no bit past the last pair.
  const std::size_t pary = n * m;
  wynik.pierwsze.assign((pary + 63) / 64, ~std::uint64_t{0});
  if (pary % 64 != 0) wynik.pierwsze.back() = (std::uint64_t{1} << (pary % 64)) - 1;
  const auto nie_pierwsza = [&](std::uint32_t klucz) {
    if (klucz != tablica_zakresu::kZaden) {
      wynik.pierwsze[klucz / 64] &= ~(std::uint64_t{1} << (klucz % 64));
    }
  };

  // The rows are the shorter operand's terms, so that the ranges cost a look at fewer rows; a
  // pair's number is the same whichever way round it is met, and the table keeps the least.
  const bool wiersze_x = n <= m;
  const std::vector<wyraz_wzgledny>& w = wiersze_x ? x : y;
  const std::vector<wyraz_wzgledny>& k = wiersze_x ? y : x;
  const std::uint64_t okrag = maska + 1;
  assert(x.back().poz <= maska && y.back().poz <= maska);
  std::vector<wiersz> wiersze(w.size());
  for (std::size_t i = 0; i < w.size(); ++i) {
    const auto od =
        std::lower_bound(k.begin(), k.end(), okrag - w[i].poz,
                         [](const wyraz_wzgledny& t, std::uint64_t v) { return t.poz < v; });
    const auto z = static_cast<std::uint32_t>(od - k.begin());
    wiersze[i] = {0, z, z};
  }

  const std::size_t zakresy = std::size_t{1} << bity;
  const std::vector<std::uint64_t> g = granice(x, y, maska, zakresy, h);
  tablica_zakresu t(h, std::min<std::size_t>(pary / (g.size() - 1) + 1, 2 * kWykladnikowNaZakres));
  const auto dodaj = [&](std::size_t i, std::size_t j, std::uint64_t poz) {
    const std::size_t ix = wiersze_x ? i : j, iy = wiersze_x ? j : i;
    const auto klucz = static_cast<std::uint32_t>(ix * m + iy);
    nie_pierwsza(t.dodaj(static_cast<std::uint32_t>(poz), klucz, iloczyn(x[ix], y[iy])));
  };
  for (std::size_t r = 0; r + 1 < g.size(); ++r) {
    const std::uint64_t koniec = g[r + 1];
    t.nowa_tura();
    for (std::size_t i = 0; i < w.size(); ++i) {
      wiersz& z = wiersze[i];
      const std::uint64_t v = w[i].poz;
      for (; z.pierwszy < z.zawiniecie && v + k[z.pierwszy].poz < koniec; ++z.pierwszy) {
        dodaj(i, z.pierwszy, v + k[z.pierwszy].poz);
      }
      for (; z.drugi < k.size() && v + k[z.drugi].poz - okrag < koniec; ++z.drugi) {
        dodaj(i, z.drugi, v + k[z.drugi].poz - okrag);
      }
    }
    t.wspolne([&](std::uint32_t klucz, std::uint32_t wsp) {
      wynik.wspolne.push_back({klucz, wsp});
    });
  }
  // The ranges give the exponents that several pairs make by range, not by first pair.
  sortuj_po_kluczu(
      wynik.wspolne, [](const wspolny_wykladnik& s) { return s.klucz; },
      kSortowanieWspolnychCyframiOd);
  return wynik;
}

}  // namespace rzadkie
