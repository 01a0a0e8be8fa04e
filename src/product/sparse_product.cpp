#include "product/sparse_product.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace rzadkie {

namespace {

struct para {
  std::uint32_t klucz;
  std::uint32_t poz;
  std::uint32_t wsp;
};

std::uint32_t iloczyn(const wyraz_wzgledny& s, const wyraz_wzgledny& t) {
  return static_cast<std::uint32_t>(s.wsp) * static_cast<std::uint32_t>(t.wsp);
}

// Which table a pair's exponent goes to: a multiplicative hash, cheap, since it is taken twice for
// every pair. Inputs that make many exponents meet in one table only make that table larger: the
// exponents are found within it by the tabulation hash.
std::size_t ktora_tablica(std::uint32_t poz, int bity) {
  return static_cast<std::uint32_t>(poz * 0x9E3779B1u) >> (32 - bity);
}

// An exponent in a table: its first pair, the sum so far, and whether more pairs than one met.
struct wykladnik_w_tablicy {
  std::uint32_t klucz;
  std::uint32_t wsp;
  bool wspolny;
};

// What the tables find, gathered: the first pairs' bits and the exponents several pairs make.
class zbior_pierwszych {
 public:
  explicit zbior_pierwszych(std::size_t pary) { wynik_.pierwsze.assign((pary + 63) / 64, 0); }

  void pierwsza(std::uint32_t klucz) {
    wynik_.pierwsze[klucz / 64] |= std::uint64_t{1} << (klucz % 64);
  }
  void wspolny(std::uint32_t klucz, std::uint32_t wsp) { wynik_.wspolne.push_back({klucz, wsp}); }

  // The tables give the exponents several pairs make by table, not by first pair.
  pierwsze_pary koniec() && {
    std::vector<wspolny_wykladnik>& w = wynik_.wspolne;
    const auto po_kluczu = [](const wspolny_wykladnik& x, const wspolny_wykladnik& y) {
      return x.klucz < y.klucz;
    };
    if (std::is_sorted(w.begin(), w.end(), po_kluczu)) return std::move(wynik_);
    if (w.size() < kSortowaniePozycyjneOd) {
      std::sort(w.begin(), w.end(), po_kluczu);
      return std::move(wynik_);
    }
    // Many: least significant byte first, linear.
    std::vector<wspolny_wykladnik> bufor(w.size());
    for (int przesuniecie = 0; przesuniecie < 32; przesuniecie += 8) {
      std::size_t licznik[257] = {};
      for (const wspolny_wykladnik& x : w) ++licznik[((x.klucz >> przesuniecie) & 0xFF) + 1];
      if (licznik[((w.front().klucz >> przesuniecie) & 0xFF) + 1] == w.size()) continue;
      for (std::size_t c = 1; c < 257; ++c) licznik[c] += licznik[c - 1];
      for (const wspolny_wykladnik& x : w) bufor[licznik[(x.klucz >> przesuniecie) & 0xFF]++] = x;
      w.swap(bufor);
    }
    return std::move(wynik_);
  }

 private:
  // From this many exponents on, a radix sort beats comparisons.
  static constexpr std::size_t kSortowaniePozycyjneOd = std::size_t{1} << 12;

  pierwsze_pary wynik_;
};

// One table for the exponents of each table's pairs in turn, in one batch. A slot belongs to the
// turn whose number it holds, so that a new turn starts without clearing the slots.
class tablica_tury {
 public:
  // For turns of at most `najwiecej` exponents.
  explicit tablica_tury(std::size_t najwiecej) {
    while ((std::size_t{1} << bity_) < 2 * najwiecej) ++bity_;
    miejsca_.assign(std::size_t{1} << bity_, miejsce{});
    wspolne_.reserve(najwiecej);
  }

  // Folds one table's pairs, in pair order, and hands what it found to `z`.
  // The bits of the hash below the first `zajete_bity`, which picked the table, pick the slot.
  void zloz(const para* od, const para* do_, const haszowanie& h, int zajete_bity,
            zbior_pierwszych& z) {
    if (++tura_ == 256) {
      std::fill(miejsca_.begin(), miejsca_.end(), miejsce{});
      tura_ = 1;
    }
    const std::size_t maska = miejsca_.size() - 1;
    wspolne_.clear();
    for (const para* q = od; q != do_; ++q) {
      for (auto i = static_cast<std::size_t>((h(q->poz) << zajete_bity) >> (64 - bity_));;
           i = (i + 1) & maska) {
        miejsce& m = miejsca_[i];
        if (m.tura != tura_) {
          m = miejsce{q->poz, q->klucz, q->wsp, tura_, false};
          z.pierwsza(q->klucz);
          break;
        }
        if (m.poz == q->poz) {
          m.wsp += q->wsp;
          if (!m.wspolny) {
            m.wspolny = true;
            wspolne_.push_back(static_cast<std::uint32_t>(i));
          }
          break;
        }
      }
    }
    for (const std::uint32_t i : wspolne_) z.wspolny(miejsca_[i].klucz, miejsca_[i].wsp);
  }

 private:
  struct miejsce {
    std::uint32_t poz = 0;
    std::uint32_t klucz = 0;
    std::uint32_t wsp = 0;
    std::uint16_t tura = 0;
    bool wspolny = false;
  };
  int bity_ = 4;
  std::uint16_t tura_ = 0;
  std::vector<miejsce> miejsca_;
  std::vector<std::uint32_t> wspolne_;  // the slots of the turn's exponents that several pairs make
};

// The pairs of rows [od, do_) handed out to the tables: afterwards table t's pairs stand in pair
// order from poczatki[t] to poczatki[t + 1].
void rozdaj(const std::vector<wyraz_wzgledny>& x, const std::vector<wyraz_wzgledny>& y,
            std::size_t od, std::size_t do_, std::uint64_t maska, int bity, para* pary,
            std::vector<std::size_t>& poczatki) {
  const std::size_t m = y.size();
  const auto pozycja = [maska](const wyraz_wzgledny& s, const wyraz_wzgledny& t) {
    return static_cast<std::uint32_t>((std::uint64_t{s.poz} + t.poz) & maska);
  };
  std::fill(poczatki.begin(), poczatki.end(), 0);
  for (std::size_t i = od; i < do_; ++i) {
    for (std::size_t j = 0; j < m; ++j) ++poczatki[ktora_tablica(pozycja(x[i], y[j]), bity) + 2];
  }
  for (std::size_t t = 2; t < poczatki.size(); ++t) poczatki[t] += poczatki[t - 1];
  // poczatki[t + 1] is where table t's next pair goes; once they are all there, where the next
  // table's begin.
  for (std::size_t i = od; i < do_; ++i) {
    for (std::size_t j = 0; j < m; ++j) {
      const std::uint32_t p = pozycja(x[i], y[j]);
      pary[poczatki[ktora_tablica(p, bity) + 1]++] = {static_cast<std::uint32_t>(i * m + j), p,
                                                      iloczyn(x[i], y[j])};
    }
  }
}

// A table of exponents kept from batch to batch (or for all the pairs, with one table), with what
// it knows of each exponent.
class tablica_trwala {
 public:
  tablica_trwala(const haszowanie& h, std::size_t oczekiwane, int zajete_bity)
      : indeks_(h, oczekiwane, zajete_bity) {
    wykladniki_.reserve(oczekiwane);
  }

  void dodaj(std::uint32_t klucz, std::uint32_t poz, std::uint32_t wsp, zbior_pierwszych& z) {
    const auto nowy = static_cast<std::uint32_t>(wykladniki_.size());
    const std::uint32_t i = indeks_.znajdz_lub_dodaj(poz, nowy);
    if (i == nowy) {
      wykladniki_.push_back({klucz, wsp, false});
      z.pierwsza(klucz);
    } else {
      wykladniki_[i].wsp += wsp;
      wykladniki_[i].wspolny = true;
    }
  }

  void oddaj_wspolne(zbior_pierwszych& z) const {
    for (const wykladnik_w_tablicy& w : wykladniki_) {
      if (w.wspolny) z.wspolny(w.klucz, w.wsp);
    }
  }

 private:
  tablica_wykladnikow indeks_;
  std::vector<wykladnik_w_tablicy> wykladniki_;
};

}  // namespace

int bity_tablic(std::uint64_t wykladniki) {
  if (wykladniki <= kNajwiecejWJednejTablicy) return 0;
  int bity = 0;
  while (bity < 12 && (kWykladnikowNaTablice << bity) < wykladniki) ++bity;
  return bity;
}

pierwsze_pary znajdz_pierwsze(const std::vector<wyraz_wzgledny>& x,
                              const std::vector<wyraz_wzgledny>& y, std::uint64_t maska, int bity,
                              const haszowanie& h, std::size_t pary_w_partii) {
  const std::size_t n = x.size(), m = y.size();
  zbior_pierwszych z(n * m);
  if (n == 0 || m == 0) return std::move(z).koniec();
  if (bity == 0) {
    // One table, the pairs in order.
    tablica_trwala t(h, std::min<std::size_t>(n * m, kNajwiecejWJednejTablicy), 0);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < m; ++j) {
        t.dodaj(static_cast<std::uint32_t>(i * m + j),
                static_cast<std::uint32_t>((std::uint64_t{x[i].poz} + y[j].poz) & maska),
                iloczyn(x[i], y[j]), z);
      }
    }
    t.oddaj_wspolne(z);
    return std::move(z).koniec();
  }

  const std::size_t tablice = std::size_t{1} << bity;
  std::vector<std::size_t> poczatki(tablice + 2);
  if (n * m <= pary_w_partii) {
    // At once: one table serves each table's pairs in turn.
    std::vector<para> pary(n * m);
    rozdaj(x, y, 0, n, maska, bity, pary.data(), poczatki);
    std::size_t najwiecej = 0;
    for (std::size_t t = 0; t < tablice; ++t) {
      najwiecej = std::max(najwiecej, poczatki[t + 1] - poczatki[t]);
    }
    tablica_tury tura(najwiecej);
    for (std::size_t t = 0; t < tablice; ++t) {
      tura.zloz(pary.data() + poczatki[t], pary.data() + poczatki[t + 1], h, bity, z);
    }
    return std::move(z).koniec();
  }

  // A batch of rows at a time, each table keeping its exponents.
  std::vector<tablica_trwala> trwale;
  trwale.reserve(tablice);
  for (std::size_t t = 0; t < tablice; ++t) trwale.emplace_back(h, 0, bity);
  const std::size_t wierszy = std::max<std::size_t>(1, pary_w_partii / m);
  std::vector<para> pary(wierszy * m);
  for (std::size_t od = 0; od < n; od += wierszy) {
    rozdaj(x, y, od, std::min(n, od + wierszy), maska, bity, pary.data(), poczatki);
    for (std::size_t t = 0; t < tablice; ++t) {
      for (std::size_t k = poczatki[t]; k < poczatki[t + 1]; ++k) {
        trwale[t].dodaj(pary[k].klucz, pary[k].poz, pary[k].wsp, z);
      }
    }
  }
  for (const tablica_trwala& t : trwale) t.oddaj_wspolne(z);
  return std::move(z).koniec();
}

}  // namespace rzadkie
