// Sorting terms by exponent, ascending. Equal exponents come in no particular order.
#ifndef WIELOMIANY_TERM_SORT_H
#define WIELOMIANY_TERM_SORT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "term.h"

// From this many terms on, radix sort beats comparisons (bench/polynomial_bench.cpp, BM_Sort*).
inline constexpr std::size_t kSortowanieCyframiOd = 512;

// Picks one of the two below by the number of terms. `zapas` is working memory of any content,
// kept by a caller that sorts again and again; it may swap places with `wyrazy`.
void sortuj_wyrazy(std::vector<wyraz>& wyrazy, std::vector<wyraz>& zapas);
void sortuj_wyrazy(std::vector<wyraz>& wyrazy);

void sortuj_porownaniami(std::vector<wyraz>& wyrazy);
void sortuj_cyframi(std::vector<wyraz>& wyrazy, std::vector<wyraz>& zapas);
void sortuj_cyframi(std::vector<wyraz>& wyrazy);

// Hands the terms of two runs whose exponents never descend to `dalej` as one such run; of two
// terms of one exponent, the one from `a` first. Which run gives the next term is as
// good as random, so it is chosen without a branch.
template <typename Dalej>
void scal_niemalejace(const wyraz* a, const wyraz* koniec_a, const wyraz* b, const wyraz* koniec_b,
                      Dalej&& dalej) {
  static_assert(sizeof(wyraz) == sizeof(std::uint64_t), "a term is chosen as one 64-bit word");
  while (a != koniec_a && b != koniec_b) {
    const bool z_a = a->wykladnik <= b->wykladnik;
    std::uint64_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    const std::uint64_t maska = 0 - static_cast<std::uint64_t>(z_a);
    const std::uint64_t wybrany = (x & maska) | (y & ~maska);
    wyraz w;
    std::memcpy(&w, &wybrany, sizeof w);
    a += static_cast<std::ptrdiff_t>(z_a);
    b += 1 - static_cast<std::ptrdiff_t>(z_a);
    dalej(w);
  }
  for (; a != koniec_a; ++a) dalej(*a);
  for (; b != koniec_b; ++b) dalej(*b);
}

#endif  // WIELOMIANY_TERM_SORT_H
