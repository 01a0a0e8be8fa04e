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

namespace {

// The product's terms linked after a head of its own as they come, a run at a time, so that the
// product is never held whole twice; what `wynik` held is replaced only once it is whole.
class do_listy final : public odbiorca_wyrazow {
 public:
  do_listy() = default;
  do_listy(const do_listy&) = delete;
  do_listy& operator=(const do_listy&) = delete;
  ~do_listy() { zwolnij_wyrazy(&glowa_); }

  void przyjmij(const wyraz* wyrazy, std::size_t ile) override {
    for (std::size_t i = 0; i < ile; ++i) {
      ostatni_->nastepny = new wielomian(wyrazy[i].wspolczynnik, wyrazy[i].wykladnik);
      ostatni_ = ostatni_->nastepny;
    }
  }

  void oddaj_do(wielomian* wynik) {
    zwolnij_wyrazy(wynik);
    wynik->nastepny = glowa_.nastepny;
    glowa_.nastepny = nullptr;
    ostatni_ = &glowa_;
  }

 private:
  wielomian glowa_{0, 0};
  wielomian* ostatni_ = &glowa_;
};

}  // namespace

void mnoz_wielomiany(wielomian* a, wielomian* b, wielomian* wynik) {
  if (a->nastepny == nullptr || b->nastepny == nullptr) return;
  // Every way gives the same list.
  do_listy iloczyn;
  iloczyn_do(wyrazy_wielomianu(a), wyrazy_wielomianu(b), iloczyn);
  iloczyn.oddaj_do(wynik);
}
