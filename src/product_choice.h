// The one rule that picks the way to multiply: the estimated cost of each, from the shape of the
// product. The constants are nanoseconds on the development machine, fitted to
// bench/polynomial_bench.cpp (BM_ProductPaths: both ways forced on the same operands, n from 16
// to 4096 terms, spans from n to 1024 n).
#ifndef WIELOMIANY_PRODUCT_CHOICE_H
#define WIELOMIANY_PRODUCT_CHOICE_H

#include "dense_product.h"

enum class sposob_mnozenia { skladanie, transformata };

// The fold: per pair of terms, by how many exponents its table may come to hold, which decides
// whether the table stays in the processor's caches (measured 8 to 12, 18 to 30, and 75 to 160).
inline constexpr double kNsNaPareMalejTablicy = 10;     // up to 2^16 exponents
inline constexpr double kNsNaPareSredniejTablicy = 25;  // up to 2^19
inline constexpr double kNsNaPareDuzejTablicy = 120;    // more
// The transforms: per position of the transform length times its logarithm (three primes, two
// forward transforms and one inverse each, the roots, the residues put together, the memory
// first touched; measured 2.9 to 3.9; see praca_transformat), once per product, and per word
// that the order may look at
// (at most min(m, span of b / 64 + 2) for each term of a; the figure is for that bound, which
// real rows stay far below).
inline constexpr double kNsNaPozycjeTransformaty = 3.3;
inline constexpr double kNsNaIloczynTransformata = 2000;
inline constexpr double kNsNaSlowoPorzadku = 1;

// The transforms' memory: at most this much per position of the span (pamiec_transformaty). Only
// spans shorter than about 32 would take more, where their length of 64 is long all the same; at
// those, the fold costs less anyway.
inline constexpr std::uint64_t kNajwiecejBajtowNaPozycje = 48;

double koszt_skladania(const ksztalt_iloczynu& k);
double koszt_transformaty(const ksztalt_iloczynu& k);

// The transforms where they are possible, within their memory, and cost less than the fold; the
// fold otherwise.
sposob_mnozenia wybierz_mnozenie(const ksztalt_iloczynu& k);

#endif  // WIELOMIANY_PRODUCT_CHOICE_H
