// Counting and finding the set bits of a word, on every compiler.
#ifndef WIELOMIANY_BITS_H
#define WIELOMIANY_BITS_H

#include <cstdint>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

// The number of set bits.
inline int policz_bity(std::uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_popcountll(x);
#else
  // No popcnt instruction may be assumed: not every x86-64 processor has it.
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((x * 0x0101010101010101ull) >> 56);
#endif
}

// The index of the lowest set bit; x must not be 0.
inline int najnizszy_bit(std::uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_ctzll(x);
#else
  unsigned long i;
  _BitScanForward64(&i, x);
  return static_cast<int>(i);
#endif
}

// How many bits x takes: 0 for 0, 1 for 1, 2 for 2 and 3, and so on.
inline int dlugosc_bitowa(std::uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
  return x == 0 ? 0 : 64 - __builtin_clzll(x);
#else
  unsigned long i;
  return _BitScanReverse64(&i, x) ? static_cast<int>(i) + 1 : 0;
#endif
}

#endif  // WIELOMIANY_BITS_H
