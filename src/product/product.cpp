#include "product/product.h"

#include <new>

#include "product/block_product.h"
#include "product/fold_product.h"

namespace {

// One operand a single term: its exponent added to each of the other's, which are distinct, so
// every pair makes an exponent of its own, in pair order.
std::vector<wyraz> kopia(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  std::vector<wyraz> wynik;
  wynik.reserve(a.size() * b.size());
  for (const wyraz& s : a) {
    for (const wyraz& t : b) {
      wynik.push_back(
          {suma32(s.wykladnik, t.wykladnik), iloczyn32(s.wspolczynnik, t.wspolczynnik)});
    }
  }
  return wynik;
}

}  // namespace

std::vector<wyraz> iloczyn_wedlug(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                                  const plan_iloczynu& plan, const ntt::jadro& j,
                                  const haszowanie& h) {
  switch (plan.sposob) {
    case sposob_mnozenia::skladanie:
      return iloczyn_skladany(a, b, h);
    case sposob_mnozenia::kopia:
      return kopia(a, b);
    case sposob_mnozenia::bloki:
      try {
        return iloczyn_blokami(plan.czynniki, plan.bloki, j, h);
      } catch (const std::bad_alloc&) {
        // What the blocks held is released by now.
      }
      return iloczyn_skladany(a, b, h);
  }
  return iloczyn_skladany(a, b, h);
}

std::vector<wyraz> iloczyn_wyrazow(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                                   const ntt::jadro& j, const haszowanie& h) {
  return iloczyn_wedlug(a, b, wybierz_mnozenie(a, b, j), j, h);
}
