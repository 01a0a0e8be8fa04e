// The sweep that puts a product's terms in order: the pairs (term of a, then term of b) in order,
// a row (a term of a) at a time, each writing the sums that no earlier pair wrote. The product
// lists each exponent where its first pair stands.
//
// It waits only for places that some pair reaches: the caller hands it, as bits, the places that
// the pieces write. A place no pair reaches would otherwise stay "not written" for good, and every
// later row over it would look at its word again.
//
// a = x^0 + x^1, b = x^0 + x^10: the row of x^0 writes the sums 0 and 10; the row of x^1 finds 1
// and 11 not written yet and writes them. The product lists x^0, x^10, x^1, x^11.
#ifndef WIELOMIANY_PRODUCT_SWEEP_H
#define WIELOMIANY_PRODUCT_SWEEP_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "product/bits.h"
#include "product/blocks.h"
#include "product/circle.h"
#include "product/positions.h"
#include "product/prefetch.h"
#include "product/receiver.h"
#include "term.h"

namespace przeglad {

// Consecutive words, [od, do_].
struct seria_slow {
  std::uint32_t od, do_;
};

// Which words still hold places not written yet, as two levels of summary bits (a bit for each
// word, and a bit for each word of those), so that finding the next such word costs a few
// operations on words that stay in the cache, however many empty words lie between.
class pozostale_slowa {
 public:
  explicit pozostale_slowa(const std::vector<std::uint64_t>& slowa);

  // Adds the runs of consecutive words of [od, do_] that still hold some to serie[serii...],
  // ascending (serii grows with them), and returns `slow` plus the words they take; stops at
  // limit + 1. The runs gathered before are left as they are, whatever their words' numbers.
  std::size_t zbierz(std::size_t od, std::size_t do_, seria_slow* serie, std::size_t& serii,
                     std::size_t slow, std::size_t limit) const;

  // Word w holds none any more.
  void oproznione(std::size_t w) {
    std::uint64_t& bity = poziom1_[w / 64];
    bity &= ~(std::uint64_t{1} << (w % 64));
    if (bity == 0) poziom2_[w / 4096] &= ~(std::uint64_t{1} << (w / 64 % 64));
  }

 private:
  // The first word of poziom1_ from i on that is not 0, or past the end.
  std::size_t nastepne_niepuste(std::size_t i) const;

  std::vector<std::uint64_t> poziom1_;
  std::vector<std::uint64_t> poziom2_;
};

// A dense block of b as a row of the sweep lays it over the places: its terms, whose positions
// less the first are where a row writes, in b's own memory (a copy would be held to the end of
// the sweep, when the product's terms hold the most); and those positions as bits behind one
// empty word, with two after.
struct blok_wiersza {
  const wyraz_wzgledny* wyrazy;
  std::size_t ile;
  std::uint32_t pierwsza;  // position
  std::vector<std::uint64_t> bity;
  std::uint64_t dlugosc;
  // Every position of its span a term's: a row writes every place it covers, and the next row of
  // the same block of a need not look at those again.
  bool pelny() const { return ile == dlugosc; }
};
// For as long as b stays as it is.
blok_wiersza uloz_blok(const std::vector<wyraz_wzgledny>& b, const bloki::blok& k);

// Each term goes out with the coefficient of its place, which is final before the sweep begins,
// a run at a time.
class zapis {
 public:
  // A row with at most this many places left to look at takes them one by one, for less than it
  // costs to gather their words.
  static constexpr std::int64_t kPoJednym = 8;
  // Terms go out this many at a time.
  static constexpr std::size_t kWyrazowNaRaz = 4096;
  // The coefficients of the words this many ahead are asked for while a word's terms go out.
  static constexpr std::size_t kZawczasu = 32;

  // `osiagniete`: bit p % 64 of word p / 64 is set for every place p that some pair writes, and
  // for no other; the bits of a whole number of words, as many as the segments have places.
  // Rows go over blocks of at most `najwiecej_slow` words.
  // `wsp` holds every place's coefficient.
  zapis(const czynniki_iloczynu& c, const okrag::segmenty& s, std::vector<std::uint64_t> osiagniete,
        const std::uint32_t* wsp, odbiorca_wyrazow& o, std::size_t najwiecej_slow);
  // The last terms out.
  void zakoncz() { oproznij(); }

  // The sum `suma` at `miejsce`, if no pair wrote it before.
  void wez(std::uint64_t miejsce, std::uint64_t suma) {
    const std::uint64_t bit = std::uint64_t{1} << (miejsce % 64);
    std::uint64_t& slowo = zostalo_[static_cast<std::size_t>(miejsce / 64)];
    if ((slowo & bit) == 0) return;
    slowo &= ~bit;
    if (slowo == 0) pozostale_.oproznione(static_cast<std::size_t>(miejsce / 64));
    dopisz(suma, wsp_[miejsce]);
  }

  // A term out: a sum of its pair, and its coefficient. A sum outside every segment goes out
  // so: only one pair's sums make it, and that pair is the first.
  void dopisz(std::uint64_t suma, std::uint32_t wsp) {
    wpisz(suma, wsp);
    if (wolne_ - bufor_.data() >= static_cast<std::ptrdiff_t>(kWyrazowNaRaz)) oproznij();
  }

  // The row of a term against a dense block of b, whose first sum `suma` is at place `miejsce`;
  // the places of its first `pominiete` positions are known to be written.
  void wiersz(std::uint64_t miejsce, std::uint64_t suma, const blok_wiersza& b,
              std::uint64_t pominiete = 0);

 private:
  // A term into the buffer, which has room for it.
  void wpisz(std::uint64_t suma, std::uint32_t wsp) {
    *wolne_++ = {c_.wykladnik(suma), static_cast<std::int32_t>(wsp)};
  }
  void oproznij() {
    const auto ile = static_cast<std::size_t>(wolne_ - bufor_.data());
    if (ile > 0) o_.przyjmij(bufor_.data(), ile);
    wolne_ = bufor_.data();
  }
  std::size_t zbierz(std::int64_t od, std::int64_t do_, std::size_t& serii, std::size_t slow,
                     std::size_t limit);
  void po_wyrazie(std::uint64_t miejsce, std::uint64_t suma, const blok_wiersza& b,
                  std::uint64_t pominiete);
  void przebieg(std::size_t od, std::size_t do_, std::int64_t poczatek, std::uint64_t suma,
                const blok_wiersza& b);

  const czynniki_iloczynu& c_;
  std::uint64_t maska_miejsc_;
  std::uint64_t okrag_;
  bool cale_kolo_;
  std::vector<std::uint64_t> zostalo_;  // bit p % 64 of word p / 64: place p is not written yet
  pozostale_slowa pozostale_;
  const std::uint32_t* wsp_;
  odbiorca_wyrazow& o_;
  // Room for a run of terms and a word's more, so that a word's terms need no test each.
  std::vector<wyraz> bufor_;
  wyraz* wolne_;
  std::vector<seria_slow> serie_;
  std::vector<std::pair<std::uint32_t, std::uint64_t>> trafione_;
};

// What a row does is little, and done for every term of a: it is inlined where the rows are
// made.

inline std::size_t pozostale_slowa::zbierz(std::size_t od, std::size_t do_, seria_slow* serie,
                                           std::size_t& serii, std::size_t slow,
                                           std::size_t limit) const {
  const std::size_t pierwsza = serii;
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
    while (bity != 0) {
      // A run of set bits from the lowest: its length is where the first clear bit above it is.
      const int poczatek = najnizszy_bit(bity);
      const std::uint64_t dalej = ~(bity >> poczatek);
      const int dlugosc = dalej == 0 ? 64 : najnizszy_bit(dalej);
      slow += static_cast<std::size_t>(dlugosc);
      if (slow > limit) return limit + 1;
      const auto pierwsze = static_cast<std::uint32_t>(64 * i + static_cast<std::size_t>(poczatek));
      const auto ostatnie = pierwsze + static_cast<std::uint32_t>(dlugosc) - 1;
      if (serii > pierwsza && serie[serii - 1].do_ + 1 == pierwsze) {
        serie[serii - 1].do_ = ostatnie;  // on from the last word of the previous summary word
      } else {
        serie[serii++] = {pierwsze, ostatnie};
      }
      bity = poczatek + dlugosc == 64 ? 0 : bity & (~std::uint64_t{0} << (poczatek + dlugosc));
    }
  }
  return slow;
}

inline std::size_t pozostale_slowa::nastepne_niepuste(std::size_t i) const {
  std::size_t j = i / 64;
  if (j >= poziom2_.size()) return ~std::size_t{0};
  std::uint64_t bity = poziom2_[j] & (~std::uint64_t{0} << (i % 64));
  while (bity == 0) {
    if (++j == poziom2_.size()) return ~std::size_t{0};
    bity = poziom2_[j];
  }
  return 64 * j + static_cast<std::size_t>(najnizszy_bit(bity));
}

inline void zapis::wiersz(std::uint64_t miejsce, std::uint64_t suma, const blok_wiersza& b,
                          std::uint64_t pominiete) {
  const std::size_t limit = b.ile;
  // The row's places run from its origin, the place of the block's first term; on the whole
  // circle they may run past its end and on from its beginning, as a second run whose origin
  // lies before place 0. Those of the first `pominiete` positions are left out.
  const auto okrag = static_cast<std::int64_t>(okrag_);
  std::int64_t poczatek = static_cast<std::int64_t>(miejsce & maska_miejsc_);
  std::int64_t od = poczatek + static_cast<std::int64_t>(pominiete);
  const std::int64_t koniec = poczatek + static_cast<std::int64_t>(b.dlugosc);
  if (od >= koniec) return;
  if (b.pelny() && koniec - od <= kPoJednym) {
    // The next row of a full block, a step further: its last few places, one by one.
    for (std::uint64_t d = pominiete; d < b.dlugosc; ++d)
      wez((miejsce + d) & maska_miejsc_, suma + d);
    return;
  }
  if (cale_kolo_ && od >= okrag) {
    // The row's places left to look at all lie past the end: the second run alone.
    poczatek -= okrag;
    od -= okrag;
    std::size_t serii = 0;
    if (zbierz(od, koniec - okrag, serii, 0, limit) > limit) {
      return po_wyrazie(miejsce, suma, b, pominiete);
    }
    return przebieg(0, serii, poczatek, suma, b);
  }
  const bool dwa = cale_kolo_ && koniec > okrag;
  std::size_t serii = 0;
  std::size_t slow = zbierz(od, dwa ? okrag : koniec, serii, 0, limit);
  const std::size_t serii_pierwszego = serii;
  if (dwa && slow <= limit) slow = zbierz(0, koniec - okrag, serii, slow, limit);
  if (slow > limit) return po_wyrazie(miejsce, suma, b, pominiete);
  przebieg(0, serii_pierwszego, poczatek, suma, b);
  if (dwa) przebieg(serii_pierwszego, serii, poczatek - okrag, suma, b);
}

// More words to look at than the block has terms: the row term by term.
inline void zapis::po_wyrazie(std::uint64_t miejsce, std::uint64_t suma, const blok_wiersza& b,
                              std::uint64_t pominiete) {
  const std::uint32_t pierwsza = b.pierwsza;
  const wyraz_wzgledny* const koniec = b.wyrazy + b.ile;
  const wyraz_wzgledny* od = std::lower_bound(
      b.wyrazy, koniec, pominiete,
      [pierwsza](const wyraz_wzgledny& t, std::uint64_t d) { return t.poz - pierwsza < d; });
  for (; od != koniec; ++od) {
    const std::uint32_t d = od->poz - pierwsza;
    wez((miejsce + d) & maska_miejsc_, suma + d);
  }
}

// The runs of words of the places [od, do_) that still hold places not written, after the
// `slow` words gathered already.
inline std::size_t zapis::zbierz(std::int64_t od, std::int64_t do_, std::size_t& serii,
                                 std::size_t slow, std::size_t limit) {
  return pozostale_.zbierz(static_cast<std::size_t>(od / 64),
                           static_cast<std::size_t>((do_ - 1) / 64), serie_.data(), serii, slow,
                           limit);
}

// The runs of words serie_[od, do_) of one run of the row, whose origin (the block's first term)
// is at place `poczatek`: first the new places of every word, a run at a time and without a branch
// that the processor could guess wrong; then the words that have some.
inline void zapis::przebieg(std::size_t od, std::size_t do_, std::int64_t poczatek,
                            std::uint64_t suma, const blok_wiersza& b) {
  // Bit 0 of word w is the block's position 64 w - poczatek: bits of b.bity from word q, shifted.
  const auto przesuniecie = static_cast<unsigned>(static_cast<std::uint64_t>(-poczatek) & 63);
  std::size_t ile = 0;
  for (std::size_t s = od; s < do_; ++s) {
    const seria_slow seria = serie_[s];
    const std::uint64_t* bity =
        b.bity.data() +
        static_cast<std::size_t>(
            (static_cast<std::int64_t>(64 * std::uint64_t{seria.od}) - poczatek + 64) >> 6);
    const std::uint64_t* zostalo = zostalo_.data() + seria.od;
    const std::uint32_t slow = seria.do_ - seria.od + 1;
    if (przesuniecie == 0) {
      for (std::uint32_t i = 0; i < slow; ++i) {
        const std::uint64_t nowe = bity[i] & zostalo[i];
        trafione_[ile] = {seria.od + i, nowe};
        ile += nowe != 0;
      }
    } else {
      for (std::uint32_t i = 0; i < slow; ++i) {
        const std::uint64_t nowe =
            ((bity[i] >> przesuniecie) | (bity[i + 1] << (64 - przesuniecie))) & zostalo[i];
        trafione_[ile] = {seria.od + i, nowe};
        ile += nowe != 0;
      }
    }
  }
  // The sum at place p is suma + (p - poczatek).
  const std::uint64_t przy_zerze = suma - static_cast<std::uint64_t>(poczatek);
  for (std::size_t i = 0; i < ile; ++i) {
    // The coefficients of a row's first rows lie far apart, each a miss of the cache: asked for
    // a few words ahead, they come in while the words before go out.
    if (i + kZawczasu < ile) {
      const auto [w_dalej, nowe_dalej] = trafione_[i + kZawczasu];
      pobierz_zawczasu(wsp_ + 64 * std::size_t{w_dalej} +
                       static_cast<unsigned>(najnizszy_bit(nowe_dalej)));
    }
    const auto [w, nowe] = trafione_[i];
    for (std::uint64_t x = nowe; x != 0; x &= x - 1) {
      const std::uint64_t p = 64 * std::uint64_t{w} + static_cast<unsigned>(najnizszy_bit(x));
      wpisz(przy_zerze + p, wsp_[p]);
    }
    if (wolne_ - bufor_.data() >= static_cast<std::ptrdiff_t>(kWyrazowNaRaz)) oproznij();
    zostalo_[w] &= ~nowe;
    if (zostalo_[w] == 0) pozostale_.oproznione(w);
  }
}

}  // namespace przeglad

#endif  // WIELOMIANY_PRODUCT_SWEEP_H
