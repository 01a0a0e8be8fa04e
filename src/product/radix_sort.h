// Sorting by a 32-bit key, least significant byte first: linear, so that millions of elements
// cost four passes rather than twenty comparisons each. A pass over a byte that every key shares
// is skipped, so narrow ranges of keys cost less. Stable.
#ifndef WIELOMIANY_PRODUCT_RADIX_SORT_H
#define WIELOMIANY_PRODUCT_RADIX_SORT_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// `klucz(element)` is the element's key, a std::uint32_t.
template <typename T, typename Klucz>
void sortuj_cyframi(std::vector<T>& v, Klucz klucz) {
  if (v.empty()) return;
  constexpr int kBityCyfry = 8;
  constexpr int kCyfry = 4;
  constexpr std::uint32_t kMaska = (1u << kBityCyfry) - 1;
  std::array<std::array<std::size_t, kMaska + 1>, kCyfry> liczniki{};
  for (const T& x : v) {
    const std::uint32_t k = klucz(x);
    for (int c = 0; c < kCyfry; ++c) ++liczniki[c][(k >> (c * kBityCyfry)) & kMaska];
  }
  std::vector<T> bufor(v.size());
  for (int c = 0; c < kCyfry; ++c) {
    auto& licznik = liczniki[c];
    if (licznik[(klucz(v.front()) >> (c * kBityCyfry)) & kMaska] == v.size()) continue;
    std::size_t poczatek = 0;
    for (std::size_t& n : licznik) poczatek += std::exchange(n, poczatek);
    for (const T& x : v) bufor[licznik[(klucz(x) >> (c * kBityCyfry)) & kMaska]++] = x;
    v.swap(bufor);
  }
}

// By comparisons below `od` elements, where they cost less, and by bytes from there on.
template <typename T, typename Klucz>
void sortuj_po_kluczu(std::vector<T>& v, Klucz klucz, std::size_t od) {
  if (v.size() >= od) return sortuj_cyframi(v, klucz);
  std::stable_sort(v.begin(), v.end(), [&](const T& x, const T& y) { return klucz(x) < klucz(y); });
}

#endif  // WIELOMIANY_PRODUCT_RADIX_SORT_H
