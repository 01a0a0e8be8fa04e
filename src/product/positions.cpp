#include "product/positions.h"

#include <cstddef>
#include <numeric>

#include "product/bits.h"

czynniki_iloczynu sprowadz(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  czynniki_iloczynu c;
  const auto odstep = [](const wyraz& od, const wyraz& w) {
    return static_cast<std::uint32_t>(w.wykladnik) - static_cast<std::uint32_t>(od.wykladnik);
  };
  // Most operands share no stride: the search ends at the first difference that makes it 1.
  std::uint32_t krok = 0;
  for (const std::vector<wyraz>* w : {&a, &b}) {
    for (std::size_t i = 1; i < w->size() && krok != 1; ++i) {
      const std::uint32_t d = odstep(w->front(), (*w)[i]);
      if (krok == 0 || d % krok != 0) krok = std::gcd(krok, d);
    }
  }
  if (krok == 0) krok = 1;  // one term each
  c.krok = krok;
  c.maska = (std::uint64_t{1} << (32 - najnizszy_bit(krok))) - 1;
  c.pierwszy_a = static_cast<std::uint32_t>(a.front().wykladnik);
  c.pierwszy_b = static_cast<std::uint32_t>(b.front().wykladnik);
  c.podstawa = c.pierwszy_a + c.pierwszy_b;
  // Each distance is a multiple of the stride: divided exactly by a shift and a product with the
  // inverse of the stride's odd part modulo 2^32, for less than a division a term.
  const int dwojki = najnizszy_bit(krok);
  const std::uint32_t nieparzysty = krok >> dwojki;
  std::uint32_t odwrotnosc = nieparzysty;  // right in its lowest 3 bits; each step doubles them
  for (int i = 0; i < 4; ++i) odwrotnosc *= 2 - nieparzysty * odwrotnosc;
  const auto wzgledne = [&](const std::vector<wyraz>& w) {
    std::vector<wyraz_wzgledny> wynik(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
      wynik[i] = {(odstep(w.front(), w[i]) >> dwojki) * odwrotnosc, w[i].wspolczynnik};
    }
    return wynik;
  };
  c.a = wzgledne(a);
  c.b = wzgledne(b);
  return c;
}

std::vector<wyraz> wyrazy_z_pozycji(const std::vector<wyraz_wzgledny>& w, std::uint32_t pierwszy,
                                    std::uint32_t krok) {
  std::vector<wyraz> wynik(w.size());
  for (std::size_t i = 0; i < w.size(); ++i) {
    wynik[i] = {static_cast<std::int32_t>(pierwszy + krok * w[i].poz), w[i].wsp};
  }
  return wynik;
}
