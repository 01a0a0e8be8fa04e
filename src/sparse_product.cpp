#include "sparse_product.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace rzadkie {

namespace {

// The pairs handed out at once, at most, 12 bytes each. With more, the pairs go out a batch of rows
// at a time, and each table keeps its exponents from one batch to the next; each table's share of
// a batch is then still large enough that the table is in the cache for most of it.
constexpr std::size_t kParWPartii = std::size_t{1} << 24;

// Which table a pair's exponent goes to: a multiplicative hash, cheap, since it is taken twice for
// every pair. Inputs that make many exponents meet in one table only make that table larger: the
// exponents are found within it by the tabulation hash.
std::size_t ktora_tablica(std::uint32_t poz, int bity) {
  return static_cast<std::uint32_t>(poz * 0x9E3779B1u) >> (32 - bity);
}

// One table for the exponents of each table's pairs in turn. A slot belongs to the turn whose
// number it holds, so that a new turn starts without clearing the slots. Indices are counted from
// the turn's first exponent: below 2^24.
class tablica_pokolen {
 public:
  // For turns of at most `najwiecej` exponents.
  explicit tablica_pokolen(std::size_t najwiecej) {
    while ((std::size_t{1} << bity_) < 2 * najwiecej) ++bity_;
    miejsca_.assign(std::size_t{1} << bity_, miejsce{0, 0});
  }
  void nastepna() {
    if (++pokolenie_ == 256) {
      std::fill(miejsca_.begin(), miejsca_.end(), miejsce{0, 0});
      pokolenie_ = 1;
    }
  }

  std::uint32_t znajdz_lub_dodaj(std::uint32_t wykladnik, std::uint64_t hasz, std::uint32_t nowy) {
    const std::size_t maska = miejsca_.size() - 1;
    for (auto i = static_cast<std::size_t>(hasz >> (64 - bity_));; i = (i + 1) & maska) {
      miejsce& m = miejsca_[i];
      if ((m.indeks_i_pokolenie & 0xFF) != pokolenie_) {
        m = miejsce{wykladnik, nowy << 8 | pokolenie_};
        return nowy;
      }
      if (m.wykladnik == wykladnik) return m.indeks_i_pokolenie >> 8;
    }
  }

 private:
  struct miejsce {
    std::uint32_t wykladnik;
    std::uint32_t indeks_i_pokolenie;  // the index above the turn's 8 bits
  };
  int bity_ = 4;
  std::uint32_t pokolenie_ = 0;
  std::vector<miejsce> miejsca_;
};

std::uint32_t iloczyn(const wyraz_wzgledny& s, const wyraz_wzgledny& t) {
  return static_cast<std::uint32_t>(s.wsp) * static_cast<std::uint32_t>(t.wsp);
}

// p[0, ile) by first pair, least significant byte first, in as few passes as the largest key
// needs; `bufor` holds at least `ile`. Returns where the sorted pairs are: p or bufor.
pierwsza_para* sortuj(pierwsza_para* p, pierwsza_para* bufor, std::size_t ile,
                      std::uint32_t najwiekszy_klucz) {
  std::size_t licznik[256];
  for (int przesuniecie = 0; przesuniecie < 32 && (najwiekszy_klucz >> przesuniecie) != 0;
       przesuniecie += 8) {
    std::fill(std::begin(licznik), std::end(licznik), 0);
    for (std::size_t i = 0; i < ile; ++i) ++licznik[(p[i].klucz >> przesuniecie) & 0xFF];
    std::size_t poczatek = 0;
    for (std::size_t& n : licznik) poczatek += std::exchange(n, poczatek);
    for (std::size_t i = 0; i < ile; ++i)
      bufor[licznik[(p[i].klucz >> przesuniecie) & 0xFF]++] = p[i];
    std::swap(p, bufor);
  }
  return p;
}

// The pairs of rows [od, do_) handed out to the tables: afterwards each table's pairs stand in
// pair order from poczatki[t] to poczatki[t + 1].
void rozdaj(const std::vector<wyraz_wzgledny>& x, const std::vector<wyraz_wzgledny>& y,
            std::size_t od, std::size_t do_, std::uint64_t maska, int bity, pierwsza_para* pary,
            std::vector<std::size_t>& poczatki) {
  const std::size_t m = y.size();
  std::fill(poczatki.begin(), poczatki.end(), 0);
  for (std::size_t i = od; i < do_; ++i) {
    for (std::size_t j = 0; j < m; ++j) {
      ++poczatki[ktora_tablica(
                     static_cast<std::uint32_t>((std::uint64_t{x[i].poz} + y[j].poz) & maska),
                     bity) +
                 2];
    }
  }
  for (std::size_t t = 2; t < poczatki.size(); ++t) poczatki[t] += poczatki[t - 1];
  // poczatki[t + 1] is where table t's pairs go now; once they are there, where its next table's
  // begin.
  for (std::size_t i = od; i < do_; ++i) {
    for (std::size_t j = 0; j < m; ++j) {
      const auto p = static_cast<std::uint32_t>((std::uint64_t{x[i].poz} + y[j].poz) & maska);
      pary[poczatki[ktora_tablica(p, bity) + 1]++] = {static_cast<std::uint32_t>(i * m + j), p,
                                                      iloczyn(x[i], y[j])};
    }
  }
}

}  // namespace

int bity_tablic(std::uint64_t wykladniki) {
  if (wykladniki <= kNajwiecejWJednejTablicy) return 0;
  int bity = 0;
  while (bity < 12 && (kWykladnikowNaTablice << bity) < wykladniki) ++bity;
  return bity;
}

std::vector<pierwsza_para> pierwsze_pary(const std::vector<wyraz_wzgledny>& x,
                                         const std::vector<wyraz_wzgledny>& y, std::uint64_t maska,
                                         int bity, const haszowanie& h) {
  std::vector<pierwsza_para> wynik;
  const std::size_t n = x.size(), m = y.size();
  if (n == 0 || m == 0) return wynik;
  const auto pozycja = [maska](const wyraz_wzgledny& s, const wyraz_wzgledny& t) {
    return static_cast<std::uint32_t>((std::uint64_t{s.poz} + t.poz) & maska);
  };
  if (bity == 0) {
    // One table: the exponents come in order of their first pair.
    tablica_wykladnikow indeks(h, std::min<std::size_t>(n * m, kNajwiecejWJednejTablicy));
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < m; ++j) {
        const std::uint32_t p = pozycja(x[i], y[j]);
        const auto nowy = static_cast<std::uint32_t>(wynik.size());
        const std::uint32_t k = indeks.znajdz_lub_dodaj(p, nowy);
        if (k == nowy) {
          wynik.push_back({static_cast<std::uint32_t>(i * m + j), p, iloczyn(x[i], y[j])});
        } else {
          wynik[k].wsp += iloczyn(x[i], y[j]);
        }
      }
    }
    return wynik;
  }

  // Many tables: the pairs are handed out to them, each table's pairs standing together in pair
  // order, and each table folds its pairs while it is in the cache.
  const std::size_t tablice = std::size_t{1} << bity;
  std::vector<std::size_t> poczatki(tablice + 2);
  if (n * m <= kParWPartii) {
    // At once. One table serves each table's pairs in turn, and they are folded in place: the
    // exponents gather at the front, behind those of the tables before, and the space behind
    // them then serves the sort.
    wynik.resize(n * m);
    rozdaj(x, y, 0, n, maska, bity, wynik.data(), poczatki);
    std::size_t najwiecej = 0;
    for (std::size_t t = 0; t < tablice; ++t) {
      najwiecej = std::max(najwiecej, poczatki[t + 1] - poczatki[t]);
    }
    tablica_pokolen indeks(najwiecej);
    std::size_t ile = 0;
    for (std::size_t t = 0; t < tablice; ++t) {
      indeks.nastepna();
      const std::size_t pierwszy = ile;
      for (std::size_t k = poczatki[t]; k < poczatki[t + 1]; ++k) {
        const pierwsza_para q = wynik[k];
        const auto nowy = static_cast<std::uint32_t>(ile - pierwszy);
        const std::uint32_t w = indeks.znajdz_lub_dodaj(q.poz, h(q.poz) << bity, nowy);
        if (w == nowy) {
          wynik[ile++] = q;
        } else {
          wynik[pierwszy + w].wsp += q.wsp;
        }
      }
    }
    std::vector<pierwsza_para> osobny;
    if (2 * ile > wynik.size()) osobny.resize(ile);
    pierwsza_para* bufor = osobny.empty() ? wynik.data() + ile : osobny.data();
    const pierwsza_para* posortowane =
        sortuj(wynik.data(), bufor, ile, static_cast<std::uint32_t>(n * m - 1));
    if (posortowane != wynik.data()) std::copy(posortowane, posortowane + ile, wynik.data());
    wynik.resize(ile);
    return wynik;
  }

  // A batch of rows at a time, each table keeping its exponents.
  std::vector<tablica_wykladnikow> indeksy;
  indeksy.reserve(tablice);
  for (std::size_t t = 0; t < tablice; ++t) indeksy.emplace_back(h, 0, bity);
  std::vector<std::vector<pierwsza_para>> wyrazy(tablice);
  const std::size_t wierszy = std::max<std::size_t>(1, kParWPartii / m);
  std::vector<pierwsza_para> partia(wierszy * m);
  for (std::size_t od = 0; od < n; od += wierszy) {
    rozdaj(x, y, od, std::min(n, od + wierszy), maska, bity, partia.data(), poczatki);
    for (std::size_t t = 0; t < tablice; ++t) {
      std::vector<pierwsza_para>& w = wyrazy[t];
      for (std::size_t k = poczatki[t]; k < poczatki[t + 1]; ++k) {
        const pierwsza_para& q = partia[k];
        const auto nowy = static_cast<std::uint32_t>(w.size());
        const std::uint32_t i = indeksy[t].znajdz_lub_dodaj(q.poz, nowy);
        if (i == nowy) {
          w.push_back(q);
        } else {
          w[i].wsp += q.wsp;
        }
      }
    }
  }
  partia = {};
  indeksy = {};
  std::size_t razem = 0;
  for (const auto& w : wyrazy) razem += w.size();
  wynik.reserve(razem);
  for (auto& w : wyrazy) {
    wynik.insert(wynik.end(), w.begin(), w.end());
    w = {};
  }
  std::vector<pierwsza_para> bufor(wynik.size());
  if (sortuj(wynik.data(), bufor.data(), wynik.size(), static_cast<std::uint32_t>(n * m - 1)) !=
      wynik.data()) {
    wynik.swap(bufor);
  }
  return wynik;
}

}  // namespace rzadkie
