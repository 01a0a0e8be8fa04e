// Finding the set bits of a word, on every compiler; and setting one in a bit set.
#ifndef WIELOMIANY_BITS_H
#define WIELOMIANY_BITS_H

#include <cstdint>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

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

// Sets bit i % 64 of word i / 64.
inline void oznacz(std::uint64_t* bity, std::uint64_t i) {
  bity[i / 64] |= std::uint64_t{1} << (i % 64);
}

#endif  // WIELOMIANY_BITS_H
