#include "product/ntt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The cyclic convolution term by term, for a and b with few nonzero values.
std::vector<std::uint32_t> splot_wprost(const std::vector<std::uint32_t>& a,
                                        const std::vector<std::uint32_t>& b, const ntt::modul& m) {
  const std::size_t n = a.size();
  std::vector<std::uint32_t> c(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == 0) continue;
    for (std::size_t j = 0; j < n; ++j) {
      if (b[j] == 0) continue;
      const std::uint64_t iloczyn = std::uint64_t{a[i]} * b[j] % m.p;
      c[(i + j) % n] = static_cast<std::uint32_t>((c[(i + j) % n] + iloczyn) % m.p);
    }
  }
  return c;
}

// Values below p, dense for short sequences and sparse for long ones, so that the plain
// convolution stays quick; the edges 0, 1 and p - 1 among them.
std::vector<std::uint32_t> losowy(std::mt19937& los, std::size_t n, const ntt::modul& m) {
  std::vector<std::uint32_t> v(n, 0);
  const std::size_t ile = n <= 1024 ? n : 200;
  const std::uint32_t skrajne[] = {0, 1, m.p - 1, m.p - 2};
  for (std::size_t k = 0; k < ile; ++k) {
    const std::size_t i = n <= 1024 ? k : los() % n;
    v[i] = los() % 5 == 0 ? skrajne[los() % 4] : static_cast<std::uint32_t>(los() % m.p);
  }
  return v;
}

// Every kernel this processor runs, and the portable one's plain form, which builds by compilers
// without vector types would run.
std::vector<const ntt::jadro*> jadra() {
  std::vector<const ntt::jadro*> j = ntt::dostepne_jadra();
  j.push_back(&ntt::kJadroZwykle);
  return j;
}

// Lengths from the smallest a kernel takes to past the blocks that run in the cache.
const std::size_t kDlugosci[] = {16, 32, 64, 256, 4096, 8192, 1 << 16};

TEST(Transforms, ConvolveExactlyWithEveryKernelAndPrime) {
  std::mt19937 los(99);
  for (const ntt::modul& m : ntt::kModuly) {
    for (const std::size_t n : kDlugosci) {
      const std::vector<std::uint32_t> a = losowy(los, n, m), b = losowy(los, n, m);
      const std::vector<std::uint32_t> oczekiwany = splot_wprost(a, b, m);
      ntt::pierwiastki w(n, m);
      for (const ntt::jadro* j : jadra()) {
        std::vector<std::uint32_t> x(n), y(n);
        const std::uint32_t dzielnik = ntt::mnoznik_wejscia(n, m);
        for (std::size_t i = 0; i < n; ++i) {
          x[i] = ntt::w_postaci_montgomeryego(a[i], m);
          y[i] = ntt::mnoz_montgomery(ntt::w_postaci_montgomeryego(b[i], m), dzielnik, m);
        }
        ntt::splot(x.data(), y.data(), n, w, m, *j);
        ASSERT_EQ(x, oczekiwany) << "p = " << m.p << ", n = " << n << ", " << j->nazwa;
      }
    }
  }
}

// Every kernel lays out its transform as the portable one does, value for value, so that any of
// them can take over from another.
TEST(Transforms, EveryKernelGivesThePortableLayout) {
  std::mt19937 los(5);
  const ntt::modul& m = ntt::kModuly[1];
  for (const std::size_t n : kDlugosci) {
    // The roots in each form, one table for each.
    ntt::pierwiastki w(n, m), w_odwrotne(n, m);
    const std::uint32_t* do_przodu = w.w_przod();
    const std::uint32_t* do_tylu = w_odwrotne.w_tyl();
    std::vector<std::uint32_t> v(n);
    for (std::uint32_t& x : v) x = static_cast<std::uint32_t>(los() % m.p);
    std::vector<std::uint32_t> przod = v, tyl = v;
    ntt::kJadroPrzenosne.w_przod(przod.data(), n, do_przodu, m);
    ntt::kJadroPrzenosne.w_tyl(tyl.data(), n, do_tylu, m);
    for (const ntt::jadro* j : jadra()) {
      std::vector<std::uint32_t> x = v, y = v;
      j->w_przod(x.data(), n, do_przodu, m);
      j->w_tyl(y.data(), n, do_tylu, m);
      EXPECT_EQ(x, przod) << "forward, n = " << n << ", " << j->nazwa;
      EXPECT_EQ(y, tyl) << "inverse, n = " << n << ", " << j->nazwa;
    }
  }
}

// Position by position, every kernel multiplies as the scalar arithmetic does, and adds the
// products in, over values up to p - 1.
TEST(Transforms, EveryKernelMultipliesAndAddsPositionByPosition) {
  std::mt19937 los(17);
  for (const ntt::modul& m : ntt::kModuly) {
    const std::size_t n = 64;
    std::vector<std::uint32_t> a(n), b(n), z(n);
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t skrajne[] = {0, 1, m.p - 1, m.p - 2};
      a[i] = i % 8 == 0 ? skrajne[i / 8 % 4] : static_cast<std::uint32_t>(los() % m.p);
      b[i] = i % 8 == 1 ? skrajne[i / 8 % 4] : static_cast<std::uint32_t>(los() % m.p);
      z[i] = i % 8 == 2 ? skrajne[i / 8 % 4] : static_cast<std::uint32_t>(los() % m.p);
    }
    std::vector<std::uint32_t> iloczyny(n), sumy(n);
    for (std::size_t i = 0; i < n; ++i) {
      iloczyny[i] = ntt::mnoz_montgomery(a[i], b[i], m);
      sumy[i] = ntt::dodaj(z[i], iloczyny[i], m);
    }
    for (const ntt::jadro* j : jadra()) {
      std::vector<std::uint32_t> x = a, y = z;
      j->pomnoz(x.data(), b.data(), n, m);
      j->pomnoz_dodaj(y.data(), a.data(), b.data(), n, m);
      EXPECT_EQ(x, iloczyny) << "p = " << m.p << ", " << j->nazwa;
      EXPECT_EQ(y, sumy) << "p = " << m.p << ", " << j->nazwa;
    }
  }
}

TEST(Montgomery, MultipliesModuloEachPrime) {
  std::mt19937_64 los(3);
  for (const ntt::modul& m : ntt::kModuly) {
    EXPECT_EQ(m.p * m.p_odwrotne, 1u);
    for (int i = 0; i < 10000; ++i) {
      const std::uint32_t x = static_cast<std::uint32_t>(los() % m.p);
      const std::uint32_t y = static_cast<std::uint32_t>(los() % m.p);
      const std::uint32_t z = static_cast<std::uint32_t>(los());  // any 32-bit value
      ASSERT_EQ(ntt::mnoz_montgomery(ntt::w_postaci_montgomeryego(x, m), y, m),
                std::uint64_t{x} * y % m.p);
      ASSERT_EQ(ntt::mnoz_montgomery(ntt::w_postaci_montgomeryego(z, m), 1, m), z % m.p);
    }
  }
}

}  // namespace
