#include "polynomial.h"

#include <cstddef>
#include <limits>
#include <new>
#include <utility>

#include "term_sort.h"

namespace {

// Whether exponents ascend along the list (repeats allowed).
bool rosnacy(const wielomian* glowa) {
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

// Maps each exponent of a product to the index of its term, by open addressing with linear
// probing. A slot holds the exponent itself, so a probe never has to look at a term.
class IndeksWykladnikow {
 public:
  explicit IndeksWykladnikow(std::size_t oczekiwane) {
    while ((std::size_t{1} << bity_) < 2 * oczekiwane) ++bity_;
    miejsca_.resize(std::size_t{1} << bity_);
  }

  // The index stored for `wykladnik`; if there is none yet, stores `nowy` and returns it.
  std::uint32_t znajdz_lub_dodaj(std::uint32_t wykladnik, std::uint32_t nowy) {
    const std::size_t maska = miejsca_.size() - 1;
    for (std::size_t i = pozycja(wykladnik);; i = (i + 1) & maska) {
      Miejsce& m = miejsca_[i];
      if (m.indeks_plus_1 == 0) {
        m = Miejsce{wykladnik, nowy + 1};
        if (2 * ++zajete_ > miejsca_.size()) powieksz();
        return nowy;
      }
      if (m.wykladnik == wykladnik) return m.indeks_plus_1 - 1;
    }
  }

 private:
  struct Miejsce {
    std::uint32_t wykladnik;
    std::uint32_t indeks_plus_1;  // 0: the slot is free
  };

  // Fibonacci hashing: the top bits of the product spread runs of neighbouring exponents, which
  // products of dense polynomials are full of, evenly over the table.
  std::size_t pozycja(std::uint32_t wykladnik) const {
    return static_cast<std::size_t>((wykladnik * 0x9E3779B97F4A7C15ull) >> (64 - bity_));
  }

  void powieksz() {
    std::vector<Miejsce> stare(std::size_t{1} << ++bity_);
    stare.swap(miejsca_);
    const std::size_t maska = miejsca_.size() - 1;
    for (const Miejsce& m : stare) {
      if (m.indeks_plus_1 == 0) continue;
      std::size_t i = pozycja(m.wykladnik);
      while (miejsca_[i].indeks_plus_1 != 0) i = (i + 1) & maska;
      miejsca_[i] = m;
    }
  }

  int bity_ = 4;
  std::size_t zajete_ = 0;
  std::vector<Miejsce> miejsca_;
};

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
  if (rosnacy(a) && rosnacy(b)) {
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
  std::vector<wyraz> wyrazy_b;
  dopisz_wyrazy(b, wyrazy_b);

  // The product's terms in the order their exponents first appear; a pair whose exponent is
  // already there only adds its coefficient.
  std::vector<wyraz> iloczyn;
  {
    IndeksWykladnikow indeks(wyrazy_b.size());
    for (const wielomian* s = a->nastepny; s != nullptr; s = s->nastepny) {
      for (const wyraz& t : wyrazy_b) {
        const std::int32_t wykladnik = suma32(s->wykladnik, t.wykladnik);
        const std::int32_t wspolczynnik = iloczyn32(s->wspolczynnik, t.wspolczynnik);
        const std::uint32_t i = indeks.znajdz_lub_dodaj(static_cast<std::uint32_t>(wykladnik),
                                                        static_cast<std::uint32_t>(iloczyn.size()));
        if (i == iloczyn.size()) {
          // Indices are 32-bit; a product with 2^32 - 1 distinct exponents would not fit in
          // memory anyway.
          if (iloczyn.size() == std::numeric_limits<std::uint32_t>::max() - 1) {
            throw std::bad_alloc();
          }
          iloczyn.push_back({wykladnik, wspolczynnik});
        } else {
          iloczyn[i].wspolczynnik = suma32(iloczyn[i].wspolczynnik, wspolczynnik);
        }
      }
    }
  }  // The index goes before the nodes are made, so the two never take memory at once.
  zastap_wyrazy(iloczyn, wynik);
}
