#include "typed_terms.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "term_sort.h"

static_assert(sizeof(wyraz) == sizeof(std::uint64_t), "a term is chosen as one 64-bit word");

namespace dialog {

void wpisane_wyrazy::scal_paczke() {
  sortuj_wyrazy(paczka_);
  zapas_.resize(zebrane_.size() + paczka_.size());
  const wyraz* a = zebrane_.data();
  const wyraz* const koniec_a = a + zebrane_.size();
  const wyraz* b = paczka_.data();
  const wyraz* const koniec_b = b + paczka_.size();
  wyraz* const poczatek = zapas_.data();
  wyraz* wynik = poczatek;
  // Each term goes after the last one written, or into it if their exponents are equal. Which
  // side gives the next term is as good as random, so it is chosen without a branch.
  const auto dopisz = [&](const wyraz& w) {
    if (wynik != poczatek && wynik[-1].wykladnik == w.wykladnik) {
      wynik[-1].wspolczynnik = suma32(wynik[-1].wspolczynnik, w.wspolczynnik);
    } else {
      *wynik++ = w;
    }
  };
  while (a != koniec_a && b != koniec_b) {
    const bool z_a = a->wykladnik <= b->wykladnik;
    std::uint64_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    const std::uint64_t maska = 0 - static_cast<std::uint64_t>(z_a);
    const std::uint64_t wybrany = (x & maska) | (y & ~maska);
    wyraz w;
    std::memcpy(&w, &wybrany, sizeof w);
    a += static_cast<std::ptrdiff_t>(z_a);
    b += 1 - static_cast<std::ptrdiff_t>(z_a);
    dopisz(w);
  }
  for (; a != koniec_a; ++a) dopisz(*a);
  for (; b != koniec_b; ++b) dopisz(*b);
  zapas_.resize(static_cast<std::size_t>(wynik - poczatek));
  zebrane_.swap(zapas_);
  paczka_.clear();
}

void wpisane_wyrazy::oddaj_do(wielomian* w) {
  scal_paczke();
  // The working memory goes first, so that the nodes can take its place.
  std::vector<wyraz>().swap(paczka_);
  std::vector<wyraz>().swap(zapas_);
  dodaj_wyrazy(std::move(zebrane_), w);
  zebrane_.clear();
}

}  // namespace dialog
