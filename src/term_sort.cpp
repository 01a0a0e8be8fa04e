#include "term_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

constexpr int kBityCyfry = 8;
constexpr int kCyfry = 4;
constexpr std::uint32_t kMaska = (1u << kBityCyfry) - 1;
using licznik_cyfry = std::array<std::size_t, kMaska + 1>;

// Exponents are compared as signed numbers; flipping the sign bit makes the unsigned order match.
std::uint32_t klucz(const wyraz& w) {
  return static_cast<std::uint32_t>(w.wykladnik) ^ 0x80000000u;
}
unsigned cyfra(const wyraz& w, int c) { return (klucz(w) >> (c * kBityCyfry)) & kMaska; }

// Sorts the `n` terms at `a` least significant digit first, one pass for each digit that they do
// not all share, with the `n` places at `b` to work in; returns where they are sorted, `a` or
// `b`.
wyraz* sortuj(wyraz* a, wyraz* b, std::size_t n) {
  std::array<licznik_cyfry, kCyfry> liczniki{};
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t k = klucz(a[i]);
    for (int c = 0; c < kCyfry; ++c) ++liczniki[c][(k >> (c * kBityCyfry)) & kMaska];
  }
  for (int c = 0; c < kCyfry; ++c) {
    licznik_cyfry& licznik = liczniki[c];
    if (licznik[cyfra(a[0], c)] == n) continue;
    std::size_t poczatek = 0;
    for (std::size_t& m : licznik) poczatek += std::exchange(m, poczatek);
    for (std::size_t i = 0; i < n; ++i) b[licznik[cyfra(a[i], c)]++] = a[i];
    std::swap(a, b);
  }
  return a;
}

}  // namespace

void sortuj_wyrazy(std::vector<wyraz>& wyrazy, std::vector<wyraz>& zapas) {
  // Terms are often typed in ascending order already; one look costs less than a sort.
  if (std::is_sorted(wyrazy.begin(), wyrazy.end(),
                     [](const wyraz& x, const wyraz& y) { return x.wykladnik < y.wykladnik; })) {
    return;
  }
  if (wyrazy.size() < kSortowaniePozycyjneOd) {
    sortuj_porownaniami(wyrazy);
  } else {
    sortuj_pozycyjnie(wyrazy, zapas);
  }
}

void sortuj_wyrazy(std::vector<wyraz>& wyrazy) {
  std::vector<wyraz> zapas;
  sortuj_wyrazy(wyrazy, zapas);
}

void sortuj_porownaniami(std::vector<wyraz>& wyrazy) {
  std::sort(wyrazy.begin(), wyrazy.end(),
            [](const wyraz& x, const wyraz& y) { return x.wykladnik < y.wykladnik; });
}

// Linear in the terms, so that a million typed terms cost a few passes rather than twenty
// comparisons each; a digit that every term shares costs no pass.
void sortuj_pozycyjnie(std::vector<wyraz>& wyrazy, std::vector<wyraz>& zapas) {
  if (wyrazy.empty()) return;
  const std::size_t n = wyrazy.size();
  if (zapas.size() < n) zapas.resize(n);
  if (sortuj(wyrazy.data(), zapas.data(), n) != wyrazy.data()) {
    // Sorted into the working memory: the two change places.
    zapas.resize(n);
    wyrazy.swap(zapas);
  }
}

void sortuj_pozycyjnie(std::vector<wyraz>& wyrazy) {
  std::vector<wyraz> zapas;
  sortuj_pozycyjnie(wyrazy, zapas);
}
