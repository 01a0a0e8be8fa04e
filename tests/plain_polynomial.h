// The arithmetic in its plainest form: every term searches the sum from the head, and the product
// lays down every pair product before folding equal exponents together. Slow, and obviously right:
// the tests check the program against it and the benchmarks measure it as the baseline.
#ifndef WIELOMIANY_PLAIN_POLYNOMIAL_H
#define WIELOMIANY_PLAIN_POLYNOMIAL_H

#include <vector>

#include "polynomial.h"

namespace plain {

void dodaj_wyrazy(std::vector<wyraz> wyrazy, wielomian* wynik);
void dodaj_wielomiany(wielomian* a, wielomian* b, wielomian* wynik);
void mnoz_wielomiany(wielomian* a, wielomian* b, wielomian* wynik);

// The same product on vectors of terms, in any order and with repeated exponents, as the engine
// takes them (iloczyn_wyrazow): the terms are linked as they stand, multiplied as above, and the
// product's terms come out in list order.
std::vector<wyraz> iloczyn_wyrazow(const std::vector<wyraz>& a, const std::vector<wyraz>& b);

}  // namespace plain

#endif  // WIELOMIANY_PLAIN_POLYNOMIAL_H
