// The program's arithmetic, done the plain way: linked into the baseline program in place of
// src/polynomial.cpp and src/term_sort.cpp.
#include <algorithm>

#include "term_sort.h"
#include "tests/plain_polynomial.h"

void sortuj_wyrazy(std::vector<wyraz>& wyrazy, std::vector<wyraz>&) {
  std::stable_sort(wyrazy.begin(), wyrazy.end(),
                   [](const wyraz& x, const wyraz& y) { return x.wykladnik < y.wykladnik; });
}

void dodaj_wyrazy(std::vector<wyraz> wyrazy, wielomian* wynik) {
  plain::dodaj_wyrazy(std::move(wyrazy), wynik);
}

void dodaj_niemalejace(const std::vector<wyraz>& a, const std::vector<wyraz>& b, wielomian* wynik) {
  plain::dodaj_wyrazy(a, wynik);
  plain::dodaj_wyrazy(b, wynik);
}

void dodaj_wielomiany(wielomian* a, wielomian* b, wielomian* wynik) {
  plain::dodaj_wielomiany(a, b, wynik);
}

void mnoz_wielomiany(wielomian* a, wielomian* b, wielomian* wynik) {
  plain::mnoz_wielomiany(a, b, wynik);
}
