#include "polynomial.h"

#include <cstddef>
#include <utility>

#include "product/product.h"
#include "term_sort.h"

namespace {

// Whether exponents never descend along the list (repeats allowed).
bool niemalejacy(const wielomian* glowa) {
  for (const wielomian* w = glowa->nastepny; w != nullptr && w->nastepny != nullptr;
       w = w->nastepny) {
    if (w->wykladnik > w->nastepny->wykladnik) return false;
  }
  return true;
}

// Adds one term after `kursor`, or later: skips the terms of smaller exponent, then joins the term
// of equal exponent or links a new node before the first greater one. Returns the place to go on
// from.
wielomian* wstaw_za(wielomian* kursor, const wyraz& w) {
  while (kursor->nastepny != nullptr && kursor->nastepny->wykladnik < w.wykladnik) {
    kursor = kursor->nastepny;
  }
  wielomian* nastepny = kursor->nastepny;
  if (nastepny != nullptr && nastepny->wykladnik == w.wykladnik) {
    nastepny->wspolczynnik = suma32(nastepny->wspolczynnik, w.wspolczynnik);
  } else {
    auto* nowy = new wielomian(w.wspolczynnik, w.wykladnik);
    nowy->nastepny = nastepny;
    kursor->nastepny = nowy;
  }
  return kursor;
}

// Links the terms after the head of `wynik`, in order, replacing what it held.
void zastap_wyrazy(const std::vector<wyraz>& wyrazy, wielomian* wynik) {
  zwolnij_wyrazy(wynik);
  wielomian* ostatni = wynik;
  for (const wyraz& w : wyrazy) {
    ostatni->nastepny = new wielomian(w.wspolczynnik, w.wykladnik);
    ostatni = ostatni->nastepny;
  }
}

// Appends the terms of a list, in list order.
void dopisz_wyrazy(const wielomian* glowa, std::vector<wyraz>& wyrazy) {
  for (const wielomian* w = glowa->nastepny; w != nullptr; w = w->nastepny) {
    wyrazy.push_back({w->wykladnik, w->wspolczynnik});
  }
}

}  // namespace

std::vector<wyraz> wyrazy_wielomianu(const wielomian* glowa) {
  std::vector<wyraz> wyrazy;
  dopisz_wyrazy(glowa, wyrazy);
  return wyrazy;
}

void dodaj_wyrazy(std::vector<wyraz> wyrazy, wielomian* wynik) {
  // A term lands just before the first term whose exponent is not smaller, or joins it if the
  // exponents are equal; terms added before it do not change that place, whatever order the list
  // is in. So the terms may be added in ascending order, and then one walk along the list serves
  // them all: every term behind the walk has a smaller exponent than the rest.
  sortuj_wyrazy(wyrazy);
  wielomian* kursor = wynik;
  for (const wyraz& w : wyrazy) kursor = wstaw_za(kursor, w);
}

void dodaj_wielomiany(wielomian* a, wielomian* b, wielomian* wynik) {
  if (niemalejacy(a) && niemalejacy(b)) {
    // The usual case, entered polynomials: merging the two operands gives their terms in
    // ascending order straight away, with nothing to gather or sort.
    const wielomian* s = a->nastepny;
    const wielomian* t = b->nastepny;
    for (wielomian* kursor = wynik; s != nullptr || t != nullptr;) {
      const wielomian*& mniejszy =
          t == nullptr || (s != nullptr && s->wykladnik <= t->wykladnik) ? s : t;
      kursor = wstaw_za(kursor, {mniejszy->wykladnik, mniejszy->wspolczynnik});
      mniejszy = mniejszy->nastepny;
    }
    return;
  }
  std::vector<wyraz> wyrazy;
  dopisz_wyrazy(a, wyrazy);
  dopisz_wyrazy(b, wyrazy);
  dodaj_wyrazy(std::move(wyrazy), wynik);
}

void mnoz_wielomiany(wielomian* a, wielomian* b, wielomian* wynik) {
  if (a->nastepny == nullptr || b->nastepny == nullptr) return;
  // Every way gives the same list; its working memory is gone before the nodes are made.
  zastap_wyrazy(iloczyn_wyrazow(wyrazy_wielomianu(a), wyrazy_wielomianu(b)), wynik);
}
