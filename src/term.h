// A term outside any list, and the arithmetic of coefficients and exponents: sums and products
// modulo 2^32, as two's-complement 32-bit integers wrap.
#ifndef WIELOMIANY_TERM_H
#define WIELOMIANY_TERM_H

#include <cstddef>
#include <cstdint>
#include <vector>

static_assert(sizeof(int) == 4, "the program assumes 32-bit int");

struct wyraz {
  std::int32_t wykladnik;
  std::int32_t wspolczynnik;
};

// A term of an ordered operand as the ways of multiplying see it: its position, the exponent less
// the operand's smallest (divided by a stride that every exponent shares), and its coefficient.
struct wyraz_wzgledny {
  std::uint32_t poz;
  std::int32_t wsp;
};

// The arithmetic is done unsigned, where wrapping is defined.
inline std::int32_t suma32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t iloczyn32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// |x|, which for -2^31 does not fit in 32 signed bits.
inline std::uint64_t wartosc_bezwzgledna(std::int32_t x) {
  return x < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(std::int64_t{x})
               : static_cast<std::uint64_t>(x);
}

// Whether exponents strictly ascend: the order of every entered polynomial and of every sum.
inline bool scisle_rosnace(const std::vector<wyraz>& wyrazy) {
  for (std::size_t i = 1; i < wyrazy.size(); ++i) {
    if (wyrazy[i - 1].wykladnik >= wyrazy[i].wykladnik) return false;
  }
  return true;
}

#endif  // WIELOMIANY_TERM_H
