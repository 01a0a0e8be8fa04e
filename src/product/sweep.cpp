/*
 * Builds the state the row sweep runs on: the two-level summary of unwritten words, a block's
 * position bits, and the output buffer.
 */
#include "product/sweep.h"

#include "product/bits.h"

namespace przeglad {

// Word 4100 sets bit 4 of poziom1_[64], which in turn sets bit 0 of poziom2_[1].
pozostale_slowa::pozostale_slowa(const std::vector<std::uint64_t>& slowa)
    : poziom1_(slowa.size() / 64 + 1, 0), poziom2_(poziom1_.size() / 64 + 1, 0) {
  for (std::size_t w = 0; w < slowa.size(); ++w) {
    if (slowa[w] != 0) oznacz(poziom1_.data(), w);
  }
  for (std::size_t i = 0; i < poziom1_.size(); ++i) {
    if (poziom1_[i] != 0) oznacz(poziom2_.data(), i);
  }
}

blok_wiersza uloz_blok(const std::vector<wyraz_wzgledny>& b, const bloki::blok& k) {
  blok_wiersza w;
  w.wyrazy = &b[k.od];
  w.ile = k.wyrazy();
  w.pierwsza = k.pierwsza;
  w.dlugosc = k.rozpietosc();
  // A row starting mid-word reads the empty word in front, and its shift reads one word further
  // on; 100 positions take 2 + 3 words.
  w.bity.assign(static_cast<std::size_t>((w.dlugosc + 63) / 64 + 3), 0);
  for (std::uint32_t i = k.od; i < k.do_; ++i) {
    oznacz(w.bity.data(), std::uint64_t{b[i].poz - k.pierwsza} + 64);  // behind one empty word
  }
  return w;
}

// pozostale_ is built from zostalo_, so it must stay declared after it.
zapis::zapis(const czynniki_iloczynu& c, const okrag::segmenty& s,
             std::vector<std::uint64_t> osiagniete, const std::uint32_t* wsp, odbiorca_wyrazow& o,
             std::size_t najwiecej_slow)
    : c_(c),
      maska_miejsc_(s.maska_miejsc()),
      okrag_(s.okrag()),
      cale_kolo_(s.cale_kolo()),
      zostalo_(std::move(osiagniete)),
      pozostale_(zostalo_),
      wsp_(wsp),
      o_(o),
      serie_(najwiecej_slow + 1),
      trafione_(najwiecej_slow + 1) {
  // A flush leaves at most 4095 terms, so a word's 64 more fit unchecked; resizing later would
  // leave wolne_ dangling.
  bufor_.resize(kWyrazowNaRaz + 64);
  wolne_ = bufor_.data();
}

}  // namespace przeglad
