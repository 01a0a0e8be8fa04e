/*
 * Turns exponent distances into stride positions and back in 32-bit modular arithmetic, replacing
 * each division by a shift and a multiplication.
 */
#include "product/positions.h"

#include <cstddef>

#include "product/bits.h"

// The class must declare dwojki_ before odwrotnosc_, whose initialiser reads it. Stride 12 gives
// shift 2 and the inverse of 3, so distance 24 becomes 6, then 2.
dzielenie_przez_krok::dzielenie_przez_krok(std::uint32_t krok)
    : dwojki_(najnizszy_bit(krok)), odwrotnosc_(krok >> dwojki_) {
  // The odd part's inverse is right in its lowest 3 bits; each step doubles them.
  const std::uint32_t nieparzysty = krok >> dwojki_;
  for (int i = 0; i < 4; ++i) odwrotnosc_ *= 2 - nieparzysty * odwrotnosc_;
}

std::uint64_t maska_kroku(std::uint32_t krok) {
  // The shift is 64-bit because an odd stride shifts by 32; stride 12 gives 2^30 - 1.
  return (std::uint64_t{1} << (32 - najnizszy_bit(krok))) - 1;
}

std::vector<wyraz> wyrazy_z_pozycji(const std::vector<wyraz_wzgledny>& w, std::uint32_t pierwszy,
                                    std::uint32_t krok) {
  std::vector<wyraz> wynik(w.size());
  for (std::size_t i = 0; i < w.size(); ++i) {
    // Unsigned wrapping restores negative exponents too: first -3, stride 4, position 2 gives 5.
    wynik[i] = {static_cast<std::int32_t>(pierwszy + krok * w[i].poz), w[i].wsp};
  }
  return wynik;
}
