// The one rule that picks the way to multiply, by the estimated cost of each: the fold, a scaled
// copy, or blocks (block_product.h), and for blocks where to cut the operands and how to multiply
// each pair of dense blocks and the sparse terms. The constants are nanoseconds on the development
// machine, fitted to bench/polynomial_bench.cpp (BM_Ways: every way forced on the same operands;
// BM_Pieces: many pieces of few pairs); docs/performance.md has the table of them, with the rows
// that fit each.
#ifndef WIELOMIANY_PRODUCT_PRODUCT_CHOICE_H
#define WIELOMIANY_PRODUCT_PRODUCT_CHOICE_H

#include <cstdint>
#include <limits>
#include <vector>

#include "product/block_product.h"
#include "product/blocks.h"
#include "product/dense_product.h"
#include "product/ntt.h"
#include "term.h"

enum class sposob_mnozenia {
  skladanie,  // the fold (fold_product.h): any operands
  kopia,      // one operand a single term: the other scaled, term by term
  bloki,      // ordered operands by blocks
};

// The fold, per pair, by how many exponents its table may come to hold, which decides whether the
// table stays in the processor's caches: up to kSkladanieDo, 4 times that, 16 times, and so on.
inline constexpr double kNsNaPareSkladania[] = {1.6, 4.6, 10, 29, 65, 85};
inline constexpr std::uint64_t kSkladanieDo = std::uint64_t{1} << 13;
// A scaled copy, per pair.
inline constexpr double kNsNaPareKopii = 2;
// The pairs of sparse terms in many tables (sparse_product.h): per pair, and per exponent for
// putting them in order of their first pairs.
inline constexpr double kNsNaPareWTablicach = 15;
inline constexpr double kNsNaWykladnikWTablicach = 6;
// A pair of dense blocks term by term, and a scaled copy: per pair, added into the places, by how
// far apart a row's places lie (the span of b's block): up to each of kRozpietosciWyrazami, and
// more.
inline constexpr double kNsNaPareWyrazami[] = {1.0, 3.5, 12};
inline constexpr std::uint64_t kRozpietosciWyrazami[] = {std::uint64_t{1} << 16,
                                                         std::uint64_t{1} << 20};
// A dense block of a times a sparse term of b costs this many times its pairs term by term: the
// copy, and the rows of the block that look at its places one by one.
inline constexpr double kGestyRazyRzadki = 2;
// The transforms: per position of the transform length times its logarithm, for each prime and
// each transform (forward or inverse), by the kernel that runs them; and once per pair of blocks.
inline constexpr double kNsNaPozycjeTransformatyAvx2 = 0.45;
inline constexpr double kNsNaPozycjeTransformatyPrzenosnej = 0.65;  // AVX2's plus 0.2, measured
inline constexpr double kNsNaIloczynTransformata = 3000;
// Per place of the segments (cleared, swept and read back), and per piece laid on them.
inline constexpr double kNsNaMiejsce = 1.5;
inline constexpr double kNsNaKawalek = 40;
// The sweep: per row against a dense block, per word of bits that it looks at, and per row and
// group of b for the rows' walk.
inline constexpr double kNsNaWiersz = 8;
inline constexpr double kNsNaSlowo = 1.0;
inline constexpr double kNsNaWierszIGrupe = 1.0;
// Where a row's pairs come to at least kParNaMiejsce a place, each place is made, and a word is
// looked at by the rows before it is full: kWizytySlowa, and kWizytyNaGestosc over the density of
// b's block (a row writes that share of a word's places, and 64 places take about 4.7 times the
// rows to be all written that one place takes).
inline constexpr double kParNaMiejsce = 4;
inline constexpr double kWizytySlowa = 2;
inline constexpr double kWizytyNaGestosc = 4;
// Per byte of memory that a way takes: memory new to the process costs a page fault for every
// 4 KiB, which on the development machine costs more than most of the work done in it.
inline constexpr double kNsNaBajt = 0.3;
// Bytes: a place (its coefficient, its bits "reached" and "not written", and a term of the list
// that the sweep makes), a piece (its place, interval and way), a pair of sparse terms staged for
// the tables, an exponent of the sparse pairs (its order and its term), and an exponent of the
// fold (two slots of its table at half full, and its term).
inline constexpr double kBajtowNaMiejsce = 4 + 0.25 + 8;
inline constexpr double kBajtowNaKawalek = 8 + 24 + 1;
inline constexpr double kBajtowNaRzadkaPare = 12;
inline constexpr double kBajtowNaWykladnikRzadkich = 24 + 8;
inline constexpr double kBajtowNaWykladnikSkladania = 16 + 8;
// Blocks that look alike cost alike: the rule weighs a pair of groups of them at a time, and where
// even the groups make more pairs than this, it groups blocks by size rather than exactly.
inline constexpr std::uint64_t kNajwiecejParGrup = std::uint64_t{1} << 14;

// The cost of what cannot be done at all.
inline constexpr double kNigdy = std::numeric_limits<double>::infinity();

// What the rule decided, with what it expects the product to cost.
struct plan_iloczynu {
  sposob_mnozenia sposob = sposob_mnozenia::skladanie;
  czynniki_iloczynu czynniki;  // for blocks, and for any way where the operands came as positions
  plan_blokow bloki;           // for blocks
  double koszt = 0;            // nanoseconds
  std::uint64_t pamiec = 0;    // bytes at the most, the product's terms included
};

// For any operands; `j` is the kernel that will do the transforms.
plan_iloczynu wybierz_mnozenie(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                               const ntt::jadro& j = ntt::najlepsze_jadro());
// For operands whose exponents strictly ascend, neither empty, as positions; the plan holds them.
plan_iloczynu wybierz_mnozenie(czynniki_iloczynu c, const ntt::jadro& j = ntt::najlepsze_jadro());

// What may be forced, for the tests and the benchmarks: blocks cut at a given gap, and the pairs
// of dense blocks all by transforms or all term by term.
enum class gestych_par { wedlug_kosztu, transformatami, wyrazami };
// For ordered operands, neither empty.
plan_iloczynu plan_blokami(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                           std::uint64_t prog, const ntt::jadro& j = ntt::najlepsze_jadro(),
                           gestych_par gesto = gestych_par::wedlug_kosztu, int bity_tablic = -1);

// The cost of the fold: `pary` pairs into a table of at most `wykladniki` exponents.
double koszt_skladania(std::uint64_t pary, std::uint64_t wykladniki);

// A dense block as the rule weighs it.
struct blok_w_koszcie {
  std::uint64_t wyrazy, rozpietosc;
  transformaty::wspolczynniki wspolczynniki;
};
// What one pair of dense blocks costs, by its cheaper way (or the one forced), its sweep
// included, and what its transforms hold at once.
struct koszt_pary {
  double ns;
  bool transformata;
  std::uint64_t pamiec;
};
koszt_pary koszt_gestej_pary(const blok_w_koszcie& x, const blok_w_koszcie& y, const ntt::jadro& j,
                             gestych_par gesto = gestych_par::wedlug_kosztu);

#endif  // WIELOMIANY_PRODUCT_PRODUCT_CHOICE_H
