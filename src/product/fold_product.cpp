#include "product/fold_product.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

namespace {

// The table and the terms start at this many exponents at most and grow as they fill: a product
// whose pairs mostly meet holds far fewer exponents than pairs, and memory reserved for all of
// them would be touched for nothing.
constexpr std::size_t kNajwiecejNaPoczatek = std::size_t{1} << 16;

}  // namespace

std::vector<wyraz> iloczyn_skladany(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                                    const haszowanie& h) {
  std::vector<wyraz> iloczyn;
  if (a.empty() || b.empty()) return iloczyn;
  const std::size_t na_poczatek = static_cast<std::size_t>(
      std::min<std::uint64_t>(std::uint64_t{a.size()} * b.size(), kNajwiecejNaPoczatek));
  iloczyn.reserve(na_poczatek);
  tablica_wykladnikow indeks(h, na_poczatek);
  for (const wyraz& s : a) {
    for (const wyraz& t : b) {
      const std::int32_t wykladnik = suma32(s.wykladnik, t.wykladnik);
      const std::int32_t wspolczynnik = iloczyn32(s.wspolczynnik, t.wspolczynnik);
      const std::uint32_t i = indeks.znajdz_lub_dodaj(static_cast<std::uint32_t>(wykladnik),
                                                      static_cast<std::uint32_t>(iloczyn.size()));
      if (i == iloczyn.size()) {
        // Indices are 32-bit; a product with 2^32 - 1 distinct exponents would not fit in
        // memory anyway.
        if (iloczyn.size() == std::numeric_limits<std::uint32_t>::max() - 1) {
          throw std::bad_alloc();
        }
        iloczyn.push_back({wykladnik, wspolczynnik});
      } else {
        iloczyn[i].wspolczynnik = suma32(iloczyn[i].wspolczynnik, wspolczynnik);
      }
    }
  }
  return iloczyn;
}
