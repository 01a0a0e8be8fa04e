// Memory that runs out in the middle of a product: the failure reaches the caller as bad_alloc,
// and every node made so far is still owned, so that releasing the polynomials leaves nothing
// behind. Every allocation of this program is counted, and the k-th one made to fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "polynomial.h"

namespace {

std::int64_t g_zywe = 0;        // blocks allocated and not yet released
std::int64_t g_do_awarii = -1;  // allocations left before one fails; -1: none fails

}  // namespace

void* operator new(std::size_t rozmiar) {
  if (g_do_awarii >= 0 && g_do_awarii-- == 0) throw std::bad_alloc();
  void* p = std::malloc(rozmiar == 0 ? 1 : rozmiar);
  if (p == nullptr) throw std::bad_alloc();
  ++g_zywe;
  return p;
}
void operator delete(void* p) noexcept {
  if (p != nullptr) --g_zywe;
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// Entered polynomials: ascending exponents, one term each.
wlasny_wielomian wielomian_z(std::int32_t od, std::int32_t krok, int ile) {
  std::vector<wyraz> wyrazy;
  for (int i = 0; i < ile; ++i) wyrazy.push_back({od + i * krok, i % 5 + 1});
  wlasny_wielomian w = nowy_wielomian();
  dodaj_wyrazy(wyrazy, w.get());
  return w;
}

struct Przypadek {
  const char* nazwa;
  std::int32_t krok_a, krok_b;
  int n, m;
  bool przekazuje;  // some failure is handed over to the fold
};

// Consecutive exponents go to blocks, by transforms; few exponents far apart, to the fold.
const Przypadek kPrzypadki[] = {{"Transforms", 1, 1, 300, 200, true},
                                {"Fold", 1000003, 7919, 40, 30, false}};

TEST(OutOfMemory, EveryNodeMadeBeforeTheFailureIsReleased) {
  for (const Przypadek& p : kPrzypadki) {
    // First without a failure, to count the allocations that one product makes.
    std::int64_t wszystkie = 0;
    std::vector<wyraz> oczekiwany;
    {
      const wlasny_wielomian a = wielomian_z(0, p.krok_a, p.n), b = wielomian_z(5, p.krok_b, p.m);
      const wlasny_wielomian wynik = nowy_wielomian();
      g_do_awarii = std::int64_t{1} << 40;
      mnoz_wielomiany(a.get(), b.get(), wynik.get());
      wszystkie = (std::int64_t{1} << 40) - g_do_awarii;
      g_do_awarii = -1;
      oczekiwany = wyrazy_wielomianu(wynik.get());
    }
    ASSERT_GT(wszystkie, p.n + p.m) << p.nazwa;
    // Then a failure at each allocation in turn, the first ones, the last ones, and a spread.
    std::vector<std::int64_t> ktore;
    for (std::int64_t k = 0; k < wszystkie;
         k += k < 8 || k > wszystkie - 8 ? 1 : wszystkie / 40 + 1) {
      ktore.push_back(k);
    }
    // A failure inside the blocks' way hands the product to the fold, which then makes it;
    // one anywhere else comes out.
    int przekazane = 0;
    for (const std::int64_t k : ktore) {
      const std::int64_t przed = g_zywe;
      bool wyszedl = false, dobry = false;
      {
        const wlasny_wielomian a = wielomian_z(0, p.krok_a, p.n), b = wielomian_z(5, p.krok_b, p.m);
        const wlasny_wielomian wynik = nowy_wielomian();
        g_do_awarii = k;
        try {
          mnoz_wielomiany(a.get(), b.get(), wynik.get());
        } catch (const std::bad_alloc&) {
          wyszedl = true;
        }
        g_do_awarii = -1;
        if (!wyszedl) {
          const std::vector<wyraz> w = wyrazy_wielomianu(wynik.get());
          dobry = w.size() == oczekiwany.size() &&
                  std::equal(
                      w.begin(), w.end(), oczekiwany.begin(), [](const wyraz& x, const wyraz& y) {
                        return x.wykladnik == y.wykladnik && x.wspolczynnik == y.wspolczynnik;
                      });
        }
        // What stays allocated here are the result's nodes made so far: the polynomials own them.
      }
      // Checked once the polynomials are released: a failed check allocates.
      EXPECT_EQ(g_zywe, przed) << p.nazwa << ": blocks left after a failure at allocation " << k;
      EXPECT_TRUE(wyszedl || dobry) << p.nazwa << ": a wrong product after allocation " << k;
      przekazane += !wyszedl;
    }
    EXPECT_EQ(przekazane > 0, p.przekazuje) << p.nazwa;
  }
}

}  // namespace
