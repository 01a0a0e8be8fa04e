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

// Sorts the `n` elements at `a` by `klucz(element)`, a std::uint32_t, with the `n` places at `b`
// to work in; returns where they stand sorted, `a` or `b`.
template <typename T, typename Klucz>
T* sortuj_cyframi(T* a, T* b, std::size_t n, Klucz klucz) {
  if (n == 0) return a;
  constexpr int kBityCyfry = 8;
  constexpr int kCyfry = 4;
  constexpr std::uint32_t kMaska = (1u << kBityCyfry) - 1;
  const auto cyfra = [&](const T& x, int c) { return (klucz(x) >> (c * kBityCyfry)) & kMaska; };
  std::array<std::array<std::size_t, kMaska + 1>, kCyfry> liczniki{};
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t k = klucz(a[i]);
    for (int c = 0; c < kCyfry; ++c) ++liczniki[c][(k >> (c * kBityCyfry)) & kMaska];
  }
  for (int c = 0; c < kCyfry; ++c) {
    auto& licznik = liczniki[c];
    if (licznik[cyfra(a[0], c)] == n) continue;
    std::size_t poczatek = 0;
    for (std::size_t& m : licznik) poczatek += std::exchange(m, poczatek);
    for (std::size_t i = 0; i < n; ++i) b[licznik[cyfra(a[i], c)]++] = a[i];
    std::swap(a, b);
  }
  return a;
}

// The same on a vector, with `zapas` to work in, of any content, kept by a caller that sorts
// again and again; the two may change places.
template <typename T, typename Klucz>
void sortuj_cyframi(std::vector<T>& v, std::vector<T>& zapas, Klucz klucz) {
  const std::size_t n = v.size();
  if (zapas.size() < n) zapas.resize(n);
  if (sortuj_cyframi(v.data(), zapas.data(), n, klucz) != v.data()) {
    zapas.resize(n);
    v.swap(zapas);
  }
}

// By comparisons below `od` elements, where they cost less, and by bytes from there on.
template <typename T, typename Klucz>
void sortuj_po_kluczu(std::vector<T>& v, Klucz klucz, std::size_t od) {
  if (v.size() >= od) {
    std::vector<T> zapas;
    return sortuj_cyframi(v, zapas, klucz);
  }
  std::stable_sort(v.begin(), v.end(), [&](const T& x, const T& y) { return klucz(x) < klucz(y); });
}

#endif  // WIELOMIANY_PRODUCT_RADIX_SORT_H
