// The product by folding: every pair of terms (one of each operand) is added into the term of its
// exponent, found in a hash table. It takes operands in any order and costs an expected constant
// per pair; its memory follows the product's distinct exponents. It is the way for small
// products, for operands that are not ordered, and for memory that the other ways do not find.
#ifndef WIELOMIANY_FOLD_PRODUCT_H
#define WIELOMIANY_FOLD_PRODUCT_H

#include <vector>

#include "product/exponent_table.h"
#include "term.h"

// The terms of a * b, each exponent once, in the order in which the pairs (term of `a`, then term
// of `b`, both in the order given) first produce it.
std::vector<wyraz> iloczyn_skladany(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                                    const haszowanie& h = haszowanie::na_to_uruchomienie());

#endif  // WIELOMIANY_FOLD_PRODUCT_H
