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

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "product/blocks.h"
#include "product/circle.h"
#include "product/positions.h"
#include "term.h"

namespace przeglad {

// Which words still hold places not written yet, as two levels of summary bits (a bit for each
// word, and a bit for each word of those), so that finding the next such word costs a few
// operations on words that stay in the cache, however many empty words lie between.
class pozostale_slowa {
 public:
  explicit pozostale_slowa(const std::vector<std::uint64_t>& slowa);

  // Adds the words of [od, do_] that still hold some to slowa[ile...], ascending, and returns the
  // new count; stops at limit + 1.
  std::size_t zbierz(std::size_t od, std::size_t do_, std::uint32_t* slowa, std::size_t ile,
                     std::size_t limit) const;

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

// A dense block of b as a row of the sweep lays it over the places: its terms' positions less
// the first, as a list and as bits behind one empty word, with two after.
struct blok_wiersza {
  std::vector<std::uint32_t> pozycje;
  std::vector<std::uint64_t> bity;
  std::uint64_t dlugosc;
};
blok_wiersza uloz_blok(const std::vector<wyraz_wzgledny>& b, const bloki::blok& k);

// A sum's place is written as the term's coefficient for now; the coefficients, scattered over the
// places, are fetched at the end, where the loads do not wait on one another.
class zapis {
 public:
  // `osiagniete`: bit p % 64 of word p / 64 is set for every place p that some pair writes, and
  // for no other; the bits of a whole number of words, as many as the segments have places.
  // Rows go over blocks of at most `najwiecej_slow` words.
  zapis(const czynniki_iloczynu& c, const okrag::segmenty& s, std::vector<std::uint64_t> osiagniete,
        std::vector<wyraz>& wynik, std::size_t najwiecej_slow);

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
  void wiersz(std::uint64_t miejsce, std::uint64_t suma, const blok_wiersza& b);

 private:
  std::size_t zbierz(std::int64_t od, std::int64_t do_, std::size_t ile, std::size_t limit);
  void przebieg(std::size_t od, std::size_t do_, std::int64_t poczatek, std::uint64_t suma,
                const blok_wiersza& b);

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

}  // namespace przeglad

#endif  // WIELOMIANY_PRODUCT_SWEEP_H
