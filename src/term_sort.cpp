#include "term_sort.h"

#include <algorithm>
#include <cstdint>

#include "product/radix_sort.h"

namespace {

// Exponents are compared as signed numbers; flipping the sign bit makes the unsigned order match.
std::uint32_t klucz(const wyraz& w) {
  return static_cast<std::uint32_t>(w.wykladnik) ^ 0x80000000u;
}

}  // namespace

void sortuj_wyrazy(std::vector<wyraz>& wyrazy, std::vector<wyraz>& zapas) {
  // Terms are often typed in ascending order already; one look costs less than a sort.
  if (std::is_sorted(wyrazy.begin(), wyrazy.end(),
                     [](const wyraz& x, const wyraz& y) { return x.wykladnik < y.wykladnik; })) {
    return;
  }
  if (wyrazy.size() < kSortowanieCyframiOd) {
    sortuj_porownaniami(wyrazy);
  } else {
    sortuj_cyframi(wyrazy, zapas);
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
// comparisons each.
void sortuj_cyframi(std::vector<wyraz>& wyrazy, std::vector<wyraz>& zapas) {
  ::sortuj_cyframi(wyrazy, zapas, [](const wyraz& w) { return klucz(w); });
}

void sortuj_cyframi(std::vector<wyraz>& wyrazy) {
  std::vector<wyraz> zapas;
  sortuj_cyframi(wyrazy, zapas);
}
