#include "term_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// Exponents are compared as signed numbers; flipping the sign bit makes the unsigned order match.
std::uint32_t klucz(const wyraz& w) {
  return static_cast<std::uint32_t>(w.wykladnik) ^ 0x80000000u;
}

}  // namespace

void sortuj_wyrazy(std::vector<wyraz>& wyrazy) {
  // Terms are often typed in ascending order already; one look costs less than a sort.
  if (std::is_sorted(wyrazy.begin(), wyrazy.end(),
                     [](const wyraz& x, const wyraz& y) { return x.wykladnik < y.wykladnik; })) {
    return;
  }
  if (wyrazy.size() < kSortowanieCyframiOd) {
    sortuj_porownaniami(wyrazy);
  } else {
    sortuj_cyframi(wyrazy);
  }
}

void sortuj_porownaniami(std::vector<wyraz>& wyrazy) {
  std::sort(wyrazy.begin(), wyrazy.end(),
            [](const wyraz& x, const wyraz& y) { return x.wykladnik < y.wykladnik; });
}

// Least-significant byte first: linear, so that a million typed terms cost four passes rather
// than twenty comparisons each. A pass over a digit that every term shares is skipped, so narrow
// exponent ranges cost less.
void sortuj_cyframi(std::vector<wyraz>& wyrazy) {
  if (wyrazy.empty()) return;
  constexpr int kBityCyfry = 8;
  constexpr int kCyfry = 4;
  constexpr std::uint32_t kMaska = (1u << kBityCyfry) - 1;
  std::array<std::array<std::size_t, kMaska + 1>, kCyfry> liczniki{};
  for (const wyraz& w : wyrazy) {
    const std::uint32_t k = klucz(w);
    for (int c = 0; c < kCyfry; ++c) ++liczniki[c][(k >> (c * kBityCyfry)) & kMaska];
  }
  std::vector<wyraz> bufor(wyrazy.size());
  for (int c = 0; c < kCyfry; ++c) {
    auto& licznik = liczniki[c];
    if (licznik[(klucz(wyrazy.front()) >> (c * kBityCyfry)) & kMaska] == wyrazy.size()) continue;
    std::size_t poczatek = 0;
    for (std::size_t& n : licznik) poczatek += std::exchange(n, poczatek);
    for (const wyraz& w : wyrazy) bufor[licznik[(klucz(w) >> (c * kBityCyfry)) & kMaska]++] = w;
    wyrazy.swap(bufor);
  }
}
