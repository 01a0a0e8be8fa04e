// The one rule that picks the way to multiply: the estimated cost of each, from the shape of the
// product. The constants are nanoseconds on the development machine, from
// bench/polynomial_bench.cpp (BM_ProductPaths, both ways forced on the same operands).
#ifndef WIELOMIANY_PRODUCT_CHOICE_H
#define WIELOMIANY_PRODUCT_CHOICE_H

#include "dense_product.h"

enum class sposob_mnozenia { skladanie, transformata };

// The fold: one hash-table step per pair of terms.
inline constexpr double kNsNaPareSkladania = 4.0;
// The transforms: per position of the transform length times its logarithm (three primes, two
// forward transforms and one inverse each), then per position of the span (filling, putting the
// residues together), then per word that the order may look at (at most min(m, span of b / 64 + 2)
// for each term of a).
inline constexpr double kNsNaPozycjeTransformaty = 1.0;
inline constexpr double kNsNaPozycjeRozpietosci = 10.0;
inline constexpr double kNsNaSlowoPorzadku = 2.0;

double koszt_skladania(const ksztalt_iloczynu& k);
double koszt_transformaty(const ksztalt_iloczynu& k);

// The transforms where they are possible and cost less than the fold; the fold otherwise.
sposob_mnozenia wybierz_mnozenie(const ksztalt_iloczynu& k);

#endif  // WIELOMIANY_PRODUCT_CHOICE_H
