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

// Adds terms whose exponents never descend (repeats allowed) into a list, in one walk along it:
// each term skips the nodes of smaller exponent, then joins the node of its exponent or enters as
// a new node just before the first greater one (at the end if there is none). The walk stays at
// the node of the last term, which the next term joins if their exponents are equal.
class dodawanie_niemalejace {
 public:
  explicit dodawanie_niemalejace(wielomian* glowa) : glowa_(glowa), kursor_(glowa) {}

  void operator()(const wyraz& w) {
    if (kursor_ != glowa_ && kursor_->wykladnik == w.wykladnik) {
      kursor_->wspolczynnik = suma32(kursor_->wspolczynnik, w.wspolczynnik);
      return;
    }
    wielomian* nastepny = kursor_->nastepny;
    while (nastepny != nullptr && nastepny->wykladnik < w.wykladnik) {
      kursor_ = nastepny;
      nastepny = nastepny->nastepny;
    }
    if (nastepny != nullptr && nastepny->wykladnik == w.wykladnik) {
      nastepny->wspolczynnik = suma32(nastepny->wspolczynnik, w.wspolczynnik);
    } else {
      auto* nowy = new wielomian(w.wspolczynnik, w.wykladnik);
      nowy->nastepny = nastepny;
      kursor_->nastepny = nowy;
      nastepny = nowy;
    }
    kursor_ = nastepny;
  }

 private:
  wielomian* const glowa_;
  wielomian* kursor_;  // the head, or the node of the last term
};

// The next node of a list whose exponents are not to descend; false, and `w` unmoved, where the
// next one's is smaller.
bool dalej(const wielomian*& w) {
  const wielomian* const nastepny = w->nastepny;
  if (nastepny != nullptr && nastepny->wykladnik < w->wykladnik) return false;
  w = nastepny;
  return true;
}

// Adds the terms of `a` and `b` into `wynik` in one merge, as long as exponents never descend
// along either; false at the first that does, with the terms before it added. An exponent of both
// is one step of the merge, as it is all along in operands entered alike.
bool scal_listy(const wielomian* a, const wielomian* b, wielomian* wynik) {
  const wielomian* s = a->nastepny;
  const wielomian* t = b->nastepny;
  dodawanie_niemalejace dodaj(wynik);
  while (s != nullptr && t != nullptr) {
    if (s->wykladnik < t->wykladnik) {
      dodaj({s->wykladnik, s->wspolczynnik});
      if (!dalej(s)) return false;
    } else if (t->wykladnik < s->wykladnik) {
      dodaj({t->wykladnik, t->wspolczynnik});
      if (!dalej(t)) return false;
    } else {
      dodaj({s->wykladnik, suma32(s->wspolczynnik, t->wspolczynnik)});
      if (!dalej(s) || !dalej(t)) return false;
    }
  }
  for (const wielomian* r = s != nullptr ? s : t; r != nullptr;) {
    dodaj({r->wykladnik, r->wspolczynnik});
    if (!dalej(r)) return false;
  }
  return true;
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
  dodawanie_niemalejace dodaj(wynik);
  for (const wyraz& w : wyrazy) dodaj(w);
}

void dodaj_niemalejace(const std::vector<wyraz>& a, const std::vector<wyraz>& b, wielomian* wynik) {
  scal_niemalejace(a.data(), a.data() + a.size(), b.data(), b.data() + b.size(),
                   dodawanie_niemalejace(wynik));
}

void dodaj_wielomiany(wielomian* a, wielomian* b, wielomian* wynik) {
  // The usual case, entered polynomials: merging the two operands gives their terms in ascending
  // order straight away, with nothing to gather or sort. Into an empty result the merge itself
  // finds out whether they are ordered, and a list that is not (only tests make those) costs the
  // part merged so far; into a result that holds terms already, they are looked over first.
  if (wynik->nastepny == nullptr) {
    if (scal_listy(a, b, wynik)) return;
    zwolnij_wyrazy(wynik);
  } else if (niemalejacy(a) && niemalejacy(b)) {
    scal_listy(a, b, wynik);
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

// A list's terms, walked as a forward iterator walks them.
class po_liscie {
 public:
  explicit po_liscie(const wielomian* w) : w_(w) {}
  wyraz operator*() const { return {w_->wykladnik, w_->wspolczynnik}; }
  po_liscie& operator++() {
    w_ = w_->nastepny;
    return *this;
  }

 private:
  const wielomian* w_;
};

// How many terms a list has, or 0 if its exponents do not strictly ascend (only tests make
// such lists).
std::size_t rosnacych_wyrazow(const wielomian* glowa) {
  std::size_t ile = 0;
  for (const wielomian* w = glowa->nastepny; w != nullptr; w = w->nastepny, ++ile) {
    if (w->nastepny != nullptr && w->nastepny->wykladnik <= w->wykladnik) return 0;
  }
  return ile;
}

}  // namespace

void mnoz_wielomiany(wielomian* a, wielomian* b, wielomian* wynik) {
  if (a->nastepny == nullptr || b->nastepny == nullptr) return;
  // Every way gives the same list. Ascending operands, as every entered one is, go to the
  // engine as positions straight from the lists.
  do_listy iloczyn;
  const std::size_t n = rosnacych_wyrazow(a), m = n == 0 ? 0 : rosnacych_wyrazow(b);
  if (m != 0) {
    iloczyn_do(sprowadz(po_liscie(a->nastepny), n, po_liscie(b->nastepny), m), iloczyn);
  } else {
    iloczyn_do(wyrazy_wielomianu(a), wyrazy_wielomianu(b), iloczyn);
  }
  iloczyn.oddaj_do(wynik);
}
