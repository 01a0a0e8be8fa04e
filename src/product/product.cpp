#include "product/product.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#include "product/block_product.h"
#include "product/fold_product.h"

namespace {

// One operand a single term: its exponent added to each of the other's, which are distinct, so
// every pair makes an exponent of its own, in pair order. A run at a time.
void kopia(const std::vector<wyraz>& a, const std::vector<wyraz>& b, odbiorca_wyrazow& o) {
  constexpr std::size_t kWyrazowNaRaz = 4096;
  std::vector<wyraz> bufor;
  bufor.reserve(std::min(a.size() * b.size(), kWyrazowNaRaz));
  for (const wyraz& s : a) {
    for (const wyraz& t : b) {
      bufor.push_back(
          {suma32(s.wykladnik, t.wykladnik), iloczyn32(s.wspolczynnik, t.wspolczynnik)});
      if (bufor.size() == kWyrazowNaRaz) {
        o.przyjmij(bufor.data(), bufor.size());
        bufor.clear();
      }
    }
  }
  if (!bufor.empty()) o.przyjmij(bufor.data(), bufor.size());
}

void skladany(const std::vector<wyraz>& a, const std::vector<wyraz>& b, odbiorca_wyrazow& o,
              const haszowanie& h) {
  const std::vector<wyraz> w = iloczyn_skladany(a, b, h);
  if (!w.empty()) o.przyjmij(w.data(), w.size());
}

// Passes the terms on, and tells whether any came.
class z_pamiecia final : public odbiorca_wyrazow {
 public:
  explicit z_pamiecia(odbiorca_wyrazow& o) : o_(o) {}
  void przyjmij(const wyraz* wyrazy, std::size_t ile) override {
    przyjeto_ = true;
    o_.przyjmij(wyrazy, ile);
  }
  bool przyjeto() const { return przyjeto_; }

 private:
  odbiorca_wyrazow& o_;
  bool przyjeto_ = false;
};

// The way by blocks; false where it ran out of memory before its first term went out, and so may
// hand the product to the fold. Once terms went out, the memory that ran out was the receiver's,
// which the fold would need as much.
// With `wlasne` (plan.czynniki, not const), the plan's operands are the product's to spend; they
// are as they were where it hands the product to the fold.
bool blokami(const plan_iloczynu& plan, czynniki_iloczynu* wlasne, odbiorca_wyrazow& o,
             const ntt::jadro& j, const haszowanie& h) {
  z_pamiecia z(o);
  try {
    if (wlasne != nullptr) {
      iloczyn_blokami(std::move(*wlasne), plan.bloki, j, h, z);
    } else {
      iloczyn_blokami(plan.czynniki, plan.bloki, j, h, z);
    }
    return true;
  } catch (const std::bad_alloc&) {
    if (z.przyjeto()) throw;
  }
  return false;  // what the blocks held is released by now
}

}  // namespace

void iloczyn_wedlug_do(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                       const plan_iloczynu& plan, odbiorca_wyrazow& o, const ntt::jadro& j,
                       const haszowanie& h) {
  switch (plan.sposob) {
    case sposob_mnozenia::skladanie:
      return skladany(a, b, o, h);
    case sposob_mnozenia::kopia:
      return kopia(a, b, o);
    case sposob_mnozenia::bloki:
      if (!blokami(plan, nullptr, o, j, h)) skladany(a, b, o, h);
      return;
  }
  skladany(a, b, o, h);
}

void iloczyn_do(std::vector<wyraz> a, std::vector<wyraz> b, odbiorca_wyrazow& o,
                const ntt::jadro& j, const haszowanie& h) {
  if (a.empty() || b.empty() || !scisle_rosnace(a) || !scisle_rosnace(b)) {
    return iloczyn_wedlug_do(a, b, wybierz_mnozenie(a, b, j), o, j, h);
  }
  // As positions the operands' terms are held twice: the terms go.
  czynniki_iloczynu c = sprowadz(a, b);
  std::vector<wyraz>().swap(a);
  std::vector<wyraz>().swap(b);
  iloczyn_do(std::move(c), o, j, h);
}

void iloczyn_do(czynniki_iloczynu c, odbiorca_wyrazow& o, const ntt::jadro& j,
                const haszowanie& h) {
  plan_iloczynu plan = wybierz_mnozenie(std::move(c), j);
  // The terms are made again from the positions only for a way that takes terms, or should the
  // blocks hand the product to the fold.
  if (plan.sposob == sposob_mnozenia::bloki && blokami(plan, &plan.czynniki, o, j, h)) return;
  const czynniki_iloczynu& p = plan.czynniki;
  const std::vector<wyraz> a = wyrazy_z_pozycji(p.a, p.pierwszy_a, p.krok);
  const std::vector<wyraz> b = wyrazy_z_pozycji(p.b, p.pierwszy_b, p.krok);
  if (plan.sposob == sposob_mnozenia::kopia) return kopia(a, b, o);
  skladany(a, b, o, h);
}

std::vector<wyraz> iloczyn_wedlug(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                                  const plan_iloczynu& plan, const ntt::jadro& j,
                                  const haszowanie& h) {
  std::vector<wyraz> wynik;
  do_wektora o(wynik);
  iloczyn_wedlug_do(a, b, plan, o, j, h);
  return wynik;
}

std::vector<wyraz> iloczyn_wyrazow(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                                   const ntt::jadro& j, const haszowanie& h) {
  return iloczyn_wedlug(a, b, wybierz_mnozenie(a, b, j), j, h);
}
