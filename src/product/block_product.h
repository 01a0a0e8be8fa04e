// The product of ordered operands by blocks. Each operand is cut into blocks where its exponents
// lie close together (blocks.h); each pair of dense blocks is multiplied by its own way, the
// transforms or term by term, a sparse term times a dense block is a scaled copy of the block, and
// the pairs of sparse terms go through hash tables (sparse_product.h). The pieces land in the
// product's segments on the circle of exponents (circle.h), each marking the places its pairs
// reach; then one sweep over the pairs in order (sweep.h) writes each exponent where it first
// appears.
//
// So a far term, a second cluster, the wrap or a stride costs what its own pieces cost, not the
// span between them; and sums that leave places unreached cost what the same sizes cost without.
#ifndef WIELOMIANY_PRODUCT_BLOCK_PRODUCT_H
#define WIELOMIANY_PRODUCT_BLOCK_PRODUCT_H

#include <cstdint>
#include <vector>

#include "product/blocks.h"
#include "product/dense_product.h"
#include "product/exponent_table.h"
#include "product/ntt.h"
#include "product/positions.h"
#include "product/receiver.h"
#include "term.h"

// How the block way multiplies the operands.
struct plan_blokow {
  std::uint64_t prog = 0;  // a gap of more positions than this ends a block
  bloki::podzial a, b;
  // For each pair of dense blocks, k * (dense blocks of b) + l: by transforms (1) or term by
  // term (0). As many as there are pairs of dense blocks.
  std::vector<std::uint8_t> transformata;
  // What the coefficients of each dense block are like, by block.
  std::vector<transformaty::wspolczynniki> wspolczynniki_a, wspolczynniki_b;
  int bity_tablic = 0;  // the pairs of sparse terms: in 2^bity_tablic hash tables
};

// The terms of the product, each exponent once, in the order in which the pairs (term of a, then
// term of b) first produce it: the fold's list, handed to `o` a run at a time. `j` does the
// transforms. All the memory the way needs is taken before the first term goes out. Throws
// std::bad_alloc where the product's places would not fit in 32 bits.
void iloczyn_blokami(const czynniki_iloczynu& c, const plan_blokow& plan, const ntt::jadro& j,
                     const haszowanie& h, odbiorca_wyrazow& o);
// The same for operands that are the product's to spend: where nothing after the coefficients
// reads their positions (the product's places in order), they are released before the first term
// goes out, and the product's terms take their memory. Should the call throw before a term went
// out, c is as it was given.
void iloczyn_blokami(czynniki_iloczynu&& c, const plan_blokow& plan, const ntt::jadro& j,
                     const haszowanie& h, odbiorca_wyrazow& o);

#endif  // WIELOMIANY_PRODUCT_BLOCK_PRODUCT_H
