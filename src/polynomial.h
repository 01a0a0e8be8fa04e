// Polynomials in one variable with 32-bit coefficients and exponents, held as singly linked
// lists of terms behind a head node.
//
// Every operation takes head nodes and writes into the polynomial passed last. Sums and products
// of coefficients and exponents wrap modulo 2^32, as two's-complement 32-bit integers do.
#ifndef WIELOMIANY_POLYNOMIAL_H
#define WIELOMIANY_POLYNOMIAL_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "node_pool.h"
#include "term.h"

// One node of a term list. A polynomial is a pointer to its head node: a node made with
// coefficient 0 and exponent 0 whose own values are not a term; its terms follow through
// `nastepny`. Lists made by addition keep exponents strictly ascending, one term per exponent,
// and keep terms whose coefficient has become 0.
struct wielomian {
  std::int32_t wykladnik;
  std::int32_t wspolczynnik;
  wielomian* nastepny;

  // The coefficient comes first, the exponent second.
  wielomian(std::int32_t wspolczynnik_, std::int32_t wykladnik_)
      : wykladnik(wykladnik_), wspolczynnik(wspolczynnik_), nastepny(nullptr) {}

  // Nodes are made with `new` and released with `delete`, from large regions (src/node_pool.h).
  // Inline here, so that whichever arithmetic a program links, its nodes come from the pool.
  static void* operator new(std::size_t rozmiar) { return pula_wezlow::przydziel(rozmiar); }
  static void operator delete(void* wezel) noexcept { pula_wezlow::zwolnij(wezel); }
};
static_assert(sizeof(wielomian) == pula_wezlow::kRozmiarWezla &&
                  alignof(wielomian) <= pula_wezlow::kWyrownanieWezla &&
                  offsetof(wielomian, nastepny) == pula_wezlow::kMiejsceLacza,
              "the pool's nodes are term-list nodes, and a list is linked as the pool's are");

// Adds the terms into `wynik`, as if one at a time: a term finds the first term of `wynik` whose
// exponent is not smaller than its own, adds its coefficient into it if the exponents are equal,
// and otherwise enters as a new node just before it (at the end if there is none). Terms already
// in `wynik` take part; the order of `wyrazy` makes no difference.
void dodaj_wyrazy(std::vector<wyraz> wyrazy, wielomian* wynik);

// The same for two runs of terms whose exponents already never descend (repeats allowed): they go
// in merged, in one walk along the list.
void dodaj_niemalejace(const std::vector<wyraz>& a, const std::vector<wyraz>& b, wielomian* wynik);

// Adds the terms of `a` and then those of `b` into `wynik`, as `dodaj_wyrazy` does. `wynik` must
// be a polynomial other than `a` and `b`; those two are only read.
void dodaj_wielomiany(wielomian* a, wielomian* b, wielomian* wynik);

// Writes a * b into `wynik`, which is expected to be empty: every exponent of the product stands
// once, at the place where the pairs (term of `a`, then term of `b`, both in list order) first
// produce it. If either operand is empty, `wynik` is left as it is; otherwise the product
// replaces whatever `wynik` held, and those terms are released. `a` and `b` are only read.
void mnoz_wielomiany(wielomian* a, wielomian* b, wielomian* wynik);

// The terms of a list, in list order.
std::vector<wyraz> wyrazy_wielomianu(const wielomian* glowa);

// Releases the term nodes of a polynomial and leaves its head empty. The list goes back to the
// pool as it stands, linked as the pool links released nodes: one walk that only reads, to count
// them and find the last.
inline void zwolnij_wyrazy(wielomian* glowa) {
  wielomian* const pierwszy = glowa->nastepny;
  glowa->nastepny = nullptr;
  if (pierwszy == nullptr) return;
  wielomian* ostatni = pierwszy;
  std::size_t ile = 1;
  for (; ostatni->nastepny != nullptr; ostatni = ostatni->nastepny) ++ile;
  pula_wezlow::zwolnij_ciag(pierwszy, ostatni, ile);
}

// The same without that walk, for a caller that has just walked the list: it says which node is
// the last and how many terms there are.
inline void zwolnij_wyrazy(wielomian* glowa, wielomian* ostatni, std::size_t ile) {
  wielomian* const pierwszy = glowa->nastepny;
  glowa->nastepny = nullptr;
  if (ile > 0) pula_wezlow::zwolnij_ciag(pierwszy, ostatni, ile);
}

// Owns a head node and the terms behind it.
struct zwolnij_wielomian {
  void operator()(wielomian* glowa) const {
    zwolnij_wyrazy(glowa);
    delete glowa;
  }
};
using wlasny_wielomian = std::unique_ptr<wielomian, zwolnij_wielomian>;

// A new empty polynomial.
inline wlasny_wielomian nowy_wielomian() { return wlasny_wielomian(new wielomian(0, 0)); }

#endif  // WIELOMIANY_POLYNOMIAL_H
