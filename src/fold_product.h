// The product by folding: every pair of terms (one of each operand) is added into the term of its
// exponent, found in a hash table. It costs expected O(n * m) for any operands, in any order; it
// is the way for products whose pairs mostly make exponents of their own.
#ifndef WIELOMIANY_FOLD_PRODUCT_H
#define WIELOMIANY_FOLD_PRODUCT_H

#include <vector>

#include "polynomial.h"

// The terms of a * b, each exponent once, in the order in which the pairs (term of `a`, then term
// of `b`, both in the order given) first produce it.
std::vector<wyraz> iloczyn_skladany(const std::vector<wyraz>& a, const std::vector<wyraz>& b);

#endif  // WIELOMIANY_FOLD_PRODUCT_H
