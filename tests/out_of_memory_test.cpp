// Memory that runs out in the middle of the entry, the sum or the product: the failure reaches the
// caller as bad_alloc, and every node made so far is still owned, so that releasing the
// polynomials leaves nothing behind, the blocks that the nodes came from included; or, where the
// product's way hands it over to the fold, the product comes out whole all the same. Every
// allocation of this program is counted, and the k-th one made to fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <new>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "dialogue.h"
#include "node_pool.h"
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

// Takes every byte and keeps none, so that the dialogue's own writing allocates nothing.
class wyjscie_donikad : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The typed terms for the entry: more than one batch of them, with exponents that repeat, typed
// in no order.
std::string wpisz_wyrazy() {
  std::string tekst;
  for (int i = 0; i < 70000; ++i) {
    tekst += std::to_string((i * 7919) % 50000 - 25000) + " " + std::to_string(i % 9 + 1) + "\n";
  }
  return tekst + "0 0\n";
}
// Made before any test, so that no run counts its allocations.
const std::string kWpisane = wpisz_wyrazy();

struct przypadek {
  const char* nazwa;
  std::int32_t krok_a, krok_b;
  int n, m;
  // What may fail: writes into `wynik`, which is empty.
  void (*dzialanie)(wielomian* a, wielomian* b, wielomian* wynik);
  bool przekazuje;  // some failure is handed over to the fold, which makes the product
};

const przypadek kPrzypadki[] = {
    // Consecutive exponents go to blocks, by transforms; few exponents far apart, to the fold.
    {"ProductByBlocks", 1, 1, 300, 200, mnoz_wielomiany, true},
    {"ProductByFold", 1000003, 7919, 40, 30, mnoz_wielomiany, false},
    {"Sum", 3, 2, 600, 700, dodaj_wielomiany, false},
    {"Entry", 1, 1, 0, 0,
     [](wielomian*, wielomian*, wielomian* wynik) {
       std::istringstream in(kWpisane);
       wyjscie_donikad donikad;
       std::ostream out(&donikad), err(&donikad);
       wczytaj_wielomian(wynik, in, out, err, czytanie::zasada_pokazu::utf8);
     },
     false},
};

bool rowne(const std::vector<wyraz>& x, const std::vector<wyraz>& y) {
  return x.size() == y.size() &&
         std::equal(x.begin(), x.end(), y.begin(), [](const wyraz& s, const wyraz& t) {
           return s.wykladnik == t.wykladnik && s.wspolczynnik == t.wspolczynnik;
         });
}

TEST(OutOfMemory, EveryNodeMadeBeforeTheFailureIsReleased) {
  for (const przypadek& p : kPrzypadki) {
    // First without a failure, to count the allocations that it makes: once for what is made
    // only the first time (tables kept for the whole run), then once to count.
    std::int64_t wszystkie = 0;
    std::vector<wyraz> oczekiwany;
    for (int raz = 0; raz < 2; ++raz) {
      const wlasny_wielomian a = wielomian_z(0, p.krok_a, p.n), b = wielomian_z(5, p.krok_b, p.m);
      const wlasny_wielomian wynik = nowy_wielomian();
      const std::size_t obszary_przed = pula_wezlow::zrobione_obszary();
      g_do_awarii = std::int64_t{1} << 40;
      p.dzialanie(a.get(), b.get(), wynik.get());
      wszystkie = (std::int64_t{1} << 40) - g_do_awarii;
      g_do_awarii = -1;
      // So one of the failures below falls where the nodes need a new block.
      ASSERT_GT(pula_wezlow::zrobione_obszary(), obszary_przed) << p.nazwa << ": no block made";
      ASSERT_NE(wynik->nastepny, nullptr) << p.nazwa;
      oczekiwany = wyrazy_wielomianu(wynik.get());
    }
    // Then a failure at each allocation in turn, the first ones, the last ones, and a spread.
    std::vector<std::int64_t> ktore;
    for (std::int64_t k = 0; k < wszystkie;
         k += k < 8 || k > wszystkie - 8 ? 1 : wszystkie / 40 + 1) {
      ktore.push_back(k);
    }
    int przekazane = 0;
    for (const std::int64_t k : ktore) {
      const std::int64_t przed = g_zywe;
      bool wyszedl = false, dobry = false;
      {
        const wlasny_wielomian a = wielomian_z(0, p.krok_a, p.n), b = wielomian_z(5, p.krok_b, p.m);
        const wlasny_wielomian wynik = nowy_wielomian();
        g_do_awarii = k;
        try {
          p.dzialanie(a.get(), b.get(), wynik.get());
        } catch (const std::bad_alloc&) {
          wyszedl = true;
        }
        g_do_awarii = -1;
        if (!wyszedl) dobry = rowne(wyrazy_wielomianu(wynik.get()), oczekiwany);
        // What stays allocated here are the result's nodes made so far: the polynomials own them.
      }
      // Checked once the polynomials are released: a failed check allocates.
      EXPECT_EQ(g_zywe, przed) << p.nazwa << ": blocks left after a failure at allocation " << k;
      EXPECT_EQ(pula_wezlow::obszary(), 0u)
          << p.nazwa << ": node blocks left after a failure at allocation " << k;
      EXPECT_TRUE(wyszedl || (p.przekazuje && dobry))
          << p.nazwa << ": neither out of memory nor the product after allocation " << k;
      przekazane += !wyszedl;
    }
    EXPECT_EQ(przekazane > 0, p.przekazuje) << p.nazwa;
  }
}

}  // namespace
