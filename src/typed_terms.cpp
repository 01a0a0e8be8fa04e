#include "typed_terms.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "term_sort.h"

namespace dialog {

void wpisane_wyrazy::scal_paczke() {
  sortuj_wyrazy(paczka_, zapas_);
  zapas_.resize(zebrane_.size() + paczka_.size());
  wyraz* const poczatek = zapas_.data();
  wyraz* wynik = poczatek;
  // Each term goes after the last one written, or into it if their exponents are equal.
  scal_niemalejace(zebrane_.data(), zebrane_.data() + zebrane_.size(), paczka_.data(),
                   paczka_.data() + paczka_.size(), [&](const wyraz& w) {
                     if (wynik != poczatek && wynik[-1].wykladnik == w.wykladnik) {
                       wynik[-1].wspolczynnik = suma32(wynik[-1].wspolczynnik, w.wspolczynnik);
                     } else {
                       *wynik++ = w;
                     }
                   });
  zapas_.resize(static_cast<std::size_t>(wynik - poczatek));
  zebrane_.swap(zapas_);
  paczka_.clear();
  // The next batch may grow as long as what is gathered, in room taken now and touched only as
  // it fills, rather than in steps that each copy it.
  granica_ = std::max(kNajmniejszaPaczka, zebrane_.size());
  paczka_.reserve(granica_ + 1);
}

void wpisane_wyrazy::oddaj() {
  if (trzymane() == 0) return;
  sortuj_wyrazy(paczka_, zapas_);
  // The working memory goes first, so that the nodes can take its place.
  std::vector<wyraz>().swap(zapas_);
  dodaj_niemalejace(zebrane_, paczka_, glowa_);
  std::vector<wyraz>().swap(zebrane_);
  std::vector<wyraz>().swap(paczka_);
  granica_ = kNajmniejszaPaczka;
}

}  // namespace dialog
