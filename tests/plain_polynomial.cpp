/*
 * Enters, adds and multiplies polynomials kept as singly linked lists behind a head node that
 * holds no term. Entry and sum pass their terms one by one through the same ordered insertion; the
 * product appends its pairs unsorted and merges repeats in place. The version on vectors builds
 * lists and runs that same product.
 */
#include "plain_polynomial.h"

namespace plain {

namespace {

void dodaj_wyraz(std::int32_t wykladnik, std::int32_t wspolczynnik, wielomian* wynik) {
  wielomian* kursor = wynik;
  // Stops at the first exponent not below the new one, even in an unordered list: 3 put into 5, 1
  // gives 3, 5, 1.
  while (kursor->nastepny != nullptr && kursor->nastepny->wykladnik < wykladnik) {
    kursor = kursor->nastepny;
  }
  if (kursor->nastepny != nullptr && kursor->nastepny->wykladnik == wykladnik) {
    kursor->nastepny->wspolczynnik = suma32(kursor->nastepny->wspolczynnik, wspolczynnik);
  } else {
    auto* nowy = new wielomian(wspolczynnik, wykladnik);
    nowy->nastepny = kursor->nastepny;
    kursor->nastepny = nowy;
  }
}

}  // namespace

void dodaj_wyrazy(std::vector<wyraz> wyrazy, wielomian* wynik) {
  for (const wyraz& w : wyrazy) dodaj_wyraz(w.wykladnik, w.wspolczynnik, wynik);
}

void dodaj_wielomiany(wielomian* a, wielomian* b, wielomian* wynik) {
  for (const wielomian* s = a->nastepny; s != nullptr; s = s->nastepny) {
    dodaj_wyraz(s->wykladnik, s->wspolczynnik, wynik);
  }
  for (const wielomian* s = b->nastepny; s != nullptr; s = s->nastepny) {
    dodaj_wyraz(s->wykladnik, s->wspolczynnik, wynik);
  }
}

void mnoz_wielomiany(wielomian* a, wielomian* b, wielomian* wynik) {
  if (a->nastepny == nullptr || b->nastepny == nullptr) return;
  // The operands are read after this release, so wynik must be neither of them.
  zwolnij_wyrazy(wynik);
  wielomian* kursor = wynik;
  for (const wielomian* s = a->nastepny; s != nullptr; s = s->nastepny) {
    for (const wielomian* t = b->nastepny; t != nullptr; t = t->nastepny) {
      kursor->nastepny = new wielomian(iloczyn32(s->wspolczynnik, t->wspolczynnik),
                                       suma32(s->wykladnik, t->wykladnik));
      kursor = kursor->nastepny;
    }
  }
  for (wielomian* p = wynik->nastepny; p != nullptr; p = p->nastepny) {
    for (wielomian* q = p; q->nastepny != nullptr;) {
      // After a merge q stays where it is, since its new successor is still untested. The earliest
      // node of each exponent survives: 0, 1, 1, 2 becomes 0, 1, 2.
      wielomian* r = q->nastepny;
      if (r->wykladnik == p->wykladnik) {
        p->wspolczynnik = suma32(p->wspolczynnik, r->wspolczynnik);
        q->nastepny = r->nastepny;
        delete r;  // folded in; nothing refers to it any more
      } else {
        q = r;
      }
    }
  }
}

std::vector<wyraz> iloczyn_wyrazow(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  const auto polaczone = [](const std::vector<wyraz>& wyrazy) {
    wlasny_wielomian w = nowy_wielomian();
    wielomian* ostatni = w.get();
    for (const wyraz& t : wyrazy) {
      ostatni->nastepny = new wielomian(t.wspolczynnik, t.wykladnik);
      ostatni = ostatni->nastepny;
    }
    return w;
  };
  const wlasny_wielomian la = polaczone(a), lb = polaczone(b), iloczyn = nowy_wielomian();
  // Unqualified, the call would be ambiguous: the argument type also brings in the global function
  // of the same signature.
  plain::mnoz_wielomiany(la.get(), lb.get(), iloczyn.get());
  std::vector<wyraz> wynik;
  for (const wielomian* t = iloczyn->nastepny; t != nullptr; t = t->nastepny) {
    wynik.push_back({t->wykladnik, t->wspolczynnik});
  }
  return wynik;
}

}  // namespace plain
