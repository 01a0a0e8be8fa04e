// The product by transforms, for operands whose exponents lie close together: the coefficients
// of all positions of the product at once by exact convolution (three number-theoretic
// transforms put together by the Chinese remainder theorem), then the terms in the order of
// their first appearance, found with bit sets. It costs O(S log S) for the transforms and near
// O(S) for the order, where S is the span of the product's exponents, whatever the number of
// pairs; it gives the same list as the fold, term for term.
#ifndef WIELOMIANY_DENSE_PRODUCT_H
#define WIELOMIANY_DENSE_PRODUCT_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ntt.h"
#include "polynomial.h"

// What decides between the ways of multiplying.
struct ksztalt_iloczynu {
  std::size_t n = 0;               // terms of the first operand
  std::size_t m = 0;               // terms of the second
  std::uint64_t rozpietosc_b = 0;  // largest exponent of the second minus its smallest, plus 1
  std::uint64_t rozpietosc = 0;    // the same for the product, before wrapping: S
  bool uporzadkowane = false;      // both operands' exponents strictly ascend
};
ksztalt_iloczynu ksztalt(const std::vector<wyraz>& a, const std::vector<wyraz>& b);

// The exact convolution holds every coefficient below min(n, m) * 2^66 (see dense_product.cpp);
// the three primes hold numbers up to about 2^90.5.
inline constexpr std::size_t kNajwiecejWyrazowDoTransformaty =
    std::size_t{ntt::kModuly[0].p >> 22} * (ntt::kModuly[1].p >> 22) * (ntt::kModuly[2].p >> 22);
inline constexpr std::uint64_t kNajdluzszaTransformata = std::uint64_t{1} << ntt::kNajdluzszyLog;

// Whether the transforms can multiply these operands: ordered, not empty, not too many terms for
// the primes, and a span that one transform holds.
bool transformata_mozliwa(const ksztalt_iloczynu& k);

// The work of the transforms for these operands, as the length times its logarithm of three
// transforms of the product's whole length would count (the work of one prime): where one
// operand spans far less than the other, the longer is transformed a piece at a time, in
// transforms about twice the shorter's span, if that is less work.
double praca_transformat(const ksztalt_iloczynu& k);

// The most bytes that the transforms hold at once for these operands, their result included: the
// two sequences being transformed and the roots (16 bytes per position of the transform length),
// with two residues per position of the span (three, in pieces); or, while the terms are put in
// order, the coefficients, the bits and the terms.
std::uint64_t pamiec_transformaty(const ksztalt_iloczynu& k);

// The terms of a * b, as `iloczyn_skladany` gives them, for operands that `transformata_mozliwa`
// accepts. `j` does the transforms.
std::vector<wyraz> iloczyn_transformata(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                                        const ntt::jadro& j = ntt::najlepsze_jadro());

#endif  // WIELOMIANY_DENSE_PRODUCT_H
