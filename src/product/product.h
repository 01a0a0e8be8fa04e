// The product of two lists of terms, by the way the rule (product_choice.h) picks, as
// `mnoz_wielomiany` and the benchmarks take it.
#ifndef WIELOMIANY_PRODUCT_PRODUCT_H
#define WIELOMIANY_PRODUCT_PRODUCT_H

#include <vector>

#include "product/exponent_table.h"
#include "product/ntt.h"
#include "product/positions.h"
#include "product/product_choice.h"
#include "product/receiver.h"
#include "term.h"

// The terms of a * b, each exponent once, in the order in which the pairs (term of a, then term of
// b, both in the order given) first produce it, handed to `o` as they are found. A way that runs
// out of memory before it hands over any term hands the product to the fold, whose memory follows
// the product's terms; only if that runs out too, or `o` does, does std::bad_alloc come out.
// The operands are taken whole, so that the way by blocks can release them once it holds them as
// positions, for the memory that comes next.
void iloczyn_do(std::vector<wyraz> a, std::vector<wyraz> b, odbiorca_wyrazow& o,
                const ntt::jadro& j = ntt::najlepsze_jadro(),
                const haszowanie& h = haszowanie::na_to_uruchomienie());

// The same for operands whose exponents strictly ascend, neither empty, given as positions.
void iloczyn_do(czynniki_iloczynu c, odbiorca_wyrazow& o,
                const ntt::jadro& j = ntt::najlepsze_jadro(),
                const haszowanie& h = haszowanie::na_to_uruchomienie());

// The same by a given plan, made for these operands.
void iloczyn_wedlug_do(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                       const plan_iloczynu& plan, odbiorca_wyrazow& o,
                       const ntt::jadro& j = ntt::najlepsze_jadro(),
                       const haszowanie& h = haszowanie::na_to_uruchomienie());

// Both, into a vector.
std::vector<wyraz> iloczyn_wyrazow(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                                   const ntt::jadro& j = ntt::najlepsze_jadro(),
                                   const haszowanie& h = haszowanie::na_to_uruchomienie());
std::vector<wyraz> iloczyn_wedlug(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                                  const plan_iloczynu& plan,
                                  const ntt::jadro& j = ntt::najlepsze_jadro(),
                                  const haszowanie& h = haszowanie::na_to_uruchomienie());

#endif  // WIELOMIANY_PRODUCT_PRODUCT_H
