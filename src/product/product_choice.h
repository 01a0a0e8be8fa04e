// The one rule that picks the way to multiply, by the estimated cost of each: the fold, a scaled
// copy, or blocks (block_product.h), and for blocks where to cut the operands and how to multiply
// each pair of dense blocks and the sparse terms. The constants are nanoseconds on the development
// machine, fitted to bench/polynomial_bench.cpp (BM_Ways: every way forced on the same operands).
#ifndef WIELOMIANY_PRODUCT_CHOICE_H
#define WIELOMIANY_PRODUCT_CHOICE_H

#include <cstdint>
#include <limits>
#include <vector>

#include "product/block_product.h"
#include "product/ntt.h"
#include "term.h"

enum class sposob_mnozenia {
  skladanie,  // the fold (fold_product.h): any operands
  kopia,      // one operand a single term: the other scaled, term by term
  bloki,      // ordered operands by blocks
};

// The fold, per pair, by how many exponents its table may come to hold, which decides whether the
// table stays in the processor's caches: up to 2^13, 2^15, 2^17, 2^19, 2^21, and more.
inline constexpr double kNsNaPareSkladania[] = {1.6, 4.6, 10, 29, 65, 85};
// The pairs of sparse terms in many tables (sparse_product.h): per pair, and per exponent for
// putting them in order of their first pairs.
inline constexpr double kNsNaPareWTablicach = 15;
inline constexpr double kNsNaWykladnikWTablicach = 6;
// A pair of dense blocks term by term, and a scaled copy: per pair, added into the places, by how
// far apart a row's places lie (the span of b's block): up to 2^16, 2^20, and more.
inline constexpr double kNsNaPareWyrazami[] = {1.0, 3.5, 12};
// The transforms: per position of the transform length times its logarithm, for each prime and
// each transform (forward or inverse), by the kernel that runs them; and once per pair of blocks.
inline constexpr double kNsNaPozycjeTransformatyAvx2 = 0.45;
inline constexpr double kNsNaPozycjeTransformatyPrzenosnej = 0.65;  // AVX2's plus 0.2, measured
inline constexpr double kNsNaIloczynTransformata = 3000;
// Per place of the segments (cleared, swept and read back), and per piece laid on them.
inline constexpr double kNsNaMiejsce = 1.5;
inline constexpr double kNsNaKawalek = 40;
// The sweep: per row against a dense block, and per word of bits that it looks at.
inline constexpr double kNsNaWiersz = 8;
inline constexpr double kNsNaSlowo = 1.0;
// Per byte of memory that a way takes: memory new to the process costs a page fault for every
// 4 KiB, which on the development machine costs more than most of the work done in it.
inline constexpr double kNsNaBajt = 0.3;
// A dense block's pieces are weighed one by one while there are at most this many pairs of
// dense blocks; a cut into more is not considered.
inline constexpr std::uint64_t kNajwiecejParBlokow = std::uint64_t{1} << 16;

// The cost of what cannot be done at all.
inline constexpr double kNigdy = std::numeric_limits<double>::infinity();

// What the rule decided, with what it expects the product to cost.
struct plan_iloczynu {
  sposob_mnozenia sposob = sposob_mnozenia::skladanie;
  czynniki_iloczynu czynniki;  // for blocks
  plan_blokow bloki;           // for blocks
  double koszt = 0;            // nanoseconds
  std::uint64_t pamiec = 0;    // bytes at the most, the product's terms included
};

// For any operands; `j` is the kernel that will do the transforms.
plan_iloczynu wybierz_mnozenie(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                               const ntt::jadro& j = ntt::najlepsze_jadro());

// What may be forced, for the tests and the benchmarks: blocks cut at a given gap, and the pairs
// of dense blocks all by transforms or all term by term.
enum class gestych_par { wedlug_kosztu, transformatami, wyrazami };
// For ordered operands, neither empty.
plan_iloczynu plan_blokami(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                           std::uint64_t prog, const ntt::jadro& j = ntt::najlepsze_jadro(),
                           gestych_par gesto = gestych_par::wedlug_kosztu, int bity_tablic = -1);

double koszt_skladania(std::uint64_t pary, std::uint64_t wykladniki);
double ns_na_pozycje_transformaty(const ntt::jadro& j);

#endif  // WIELOMIANY_PRODUCT_CHOICE_H
