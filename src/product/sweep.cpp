#include "product/sweep.h"

#include "product/bits.h"

namespace przeglad {

pozostale_slowa::pozostale_slowa(const std::vector<std::uint64_t>& slowa)
    : poziom1_(slowa.size() / 64 + 1, 0), poziom2_(poziom1_.size() / 64 + 1, 0) {
  for (std::size_t w = 0; w < slowa.size(); ++w) {
    if (slowa[w] != 0) poziom1_[w / 64] |= std::uint64_t{1} << (w % 64);
  }
  for (std::size_t i = 0; i < poziom1_.size(); ++i) {
    if (poziom1_[i] != 0) poziom2_[i / 64] |= std::uint64_t{1} << (i % 64);
  }
}

std::size_t pozostale_slowa::zbierz(std::size_t od, std::size_t do_, std::uint32_t* slowa,
                                    std::size_t ile, std::size_t limit) const {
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

std::size_t pozostale_slowa::nastepne_niepuste(std::size_t i) const {
  std::size_t j = i / 64;
  if (j >= poziom2_.size()) return ~std::size_t{0};
  std::uint64_t bity = poziom2_[j] & (~std::uint64_t{0} << (i % 64));
  while (bity == 0) {
    if (++j == poziom2_.size()) return ~std::size_t{0};
    bity = poziom2_[j];
  }
  return 64 * j + static_cast<std::size_t>(najnizszy_bit(bity));
}

blok_wiersza uloz_blok(const std::vector<wyraz_wzgledny>& b, const bloki::blok& k) {
  blok_wiersza w;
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

zapis::zapis(const czynniki_iloczynu& c, const okrag::segmenty& s,
             std::vector<std::uint64_t> osiagniete, std::vector<wyraz>& wynik,
             std::size_t najwiecej_slow)
    : c_(c),
      maska_miejsc_(s.maska_miejsc()),
      okrag_(s.okrag()),
      cale_kolo_(s.cale_kolo()),
      zostalo_(std::move(osiagniete)),
      pozostale_(zostalo_),
      wynik_(wynik),
      slowa_(najwiecej_slow + 1),
      trafione_(najwiecej_slow + 1) {}

void zapis::wiersz(std::uint64_t miejsce, std::uint64_t suma, const blok_wiersza& b) {
  const std::size_t limit = b.pozycje.size();
  // The row's places run from `miejsce`; on the whole circle they may run past its end and on
  // from its beginning, as a second run whose origin lies before place 0.
  const std::int64_t poczatek = static_cast<std::int64_t>(miejsce & maska_miejsc_);
  const std::int64_t koniec = poczatek + static_cast<std::int64_t>(b.dlugosc);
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

// The words of the places [od, do_) that still hold places not written, after the `ile` gathered
// already.
std::size_t zapis::zbierz(std::int64_t od, std::int64_t do_, std::size_t ile, std::size_t limit) {
  return pozostale_.zbierz(static_cast<std::size_t>(od / 64),
                           static_cast<std::size_t>((do_ - 1) / 64), slowa_.data(), ile, limit);
}

// The words slowa_[od, do_) of one run, whose origin (the block's first term) is at place
// `poczatek`: first the new places of every word, without a branch that the processor could
// guess wrong; then the words that have some.
void zapis::przebieg(std::size_t od, std::size_t do_, std::int64_t poczatek, std::uint64_t suma,
                     const blok_wiersza& b) {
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

}  // namespace przeglad
