// Number-theoretic transforms: exact cyclic convolutions of sequences of residues modulo a prime
// below 2^31, in O(n log n). Products modulo 2^32 are put together from three such primes.
//
// Residues are held in plain form, 0 <= x < p. Multiplication is Montgomery's, with R = 2^32:
// `redc(x * y)` is x * y / R modulo p, so a factor that is to be multiplied in often (a root of
// unity) is kept as c * R, and then `redc(x * cR)` is x * c.
#ifndef WIELOMIANY_NTT_H
#define WIELOMIANY_NTT_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ntt {

// A prime p = c * 2^k + 1 below 2^31, with the constants its arithmetic needs.
struct modul {
  std::uint32_t p;
  std::uint32_t p_odwrotne;  // p^-1 modulo 2^32
  std::uint32_t r;           // R modulo p
  std::uint32_t r2;          // R^2 modulo p
  std::uint32_t generator;   // of the multiplicative group modulo p
  int potega_dwojki;         // k: transforms up to length 2^k
};

constexpr std::uint32_t odwrotnosc_modulo_r(std::uint32_t p) {
  std::uint32_t x = p;  // right in 3 bits for odd p; each step doubles the bits
  for (int i = 0; i < 4; ++i) x *= 2 - p * x;
  return x;
}

constexpr modul nowy_modul(std::uint32_t p, std::uint32_t generator, int potega_dwojki) {
  const std::uint64_t r = (std::uint64_t{1} << 32) % p;
  return {p,
          odwrotnosc_modulo_r(p),
          static_cast<std::uint32_t>(r),
          static_cast<std::uint32_t>(r * r % p),
          generator,
          potega_dwojki};
}

// Three primes near 2^31; their product is about 2^90.5. The shortest of their transforms,
// 2^26, bounds the length of a convolution. A product takes as few of them, first first, as keep
// its coefficients exact.
inline constexpr modul kModuly[3] = {
    nowy_modul(2013265921, 31, 27),  // 15 * 2^27 + 1
    nowy_modul(1811939329, 13, 26),  // 27 * 2^26 + 1
    nowy_modul(469762049, 3, 26),    // 7 * 2^26 + 1
};
inline constexpr int kNajdluzszyLog = 26;

// t / R modulo p, for t < p * R. Exact: the low halves of t and q * p cancel.
inline std::uint32_t redc(std::uint64_t t, const modul& m) {
  const std::uint32_t q = static_cast<std::uint32_t>(t) * m.p_odwrotne;
  const std::int64_t r = static_cast<std::int64_t>(t >> 32) -
                         static_cast<std::int64_t>((std::uint64_t{q} * m.p) >> 32);
  return static_cast<std::uint32_t>(r < 0 ? r + m.p : r);
}
// x * y / R modulo p: the product of x * R and y is x * y.
inline std::uint32_t mnoz_montgomery(std::uint32_t x, std::uint32_t y, const modul& m) {
  return redc(std::uint64_t{x} * y, m);
}
// x * R modulo p (Montgomery form), for any 32-bit x: x * R^2 / R.
inline std::uint32_t w_postaci_montgomeryego(std::uint32_t x, const modul& m) {
  return mnoz_montgomery(x, m.r2, m);
}
inline std::uint32_t dodaj(std::uint32_t x, std::uint32_t y, const modul& m) {
  const std::uint32_t s = x + y;
  return s >= m.p ? s - m.p : s;
}
inline std::uint32_t odejmij(std::uint32_t x, std::uint32_t y, const modul& m) {
  return x >= y ? x - y : x + m.p - y;
}

constexpr std::uint32_t potega_stala(std::uint64_t x, std::uint64_t wykladnik, std::uint32_t p) {
  std::uint64_t wynik = 1;
  for (x %= p; wykladnik > 0; wykladnik >>= 1, x = x * x % p) {
    if (wykladnik & 1) wynik = wynik * x % p;
  }
  return static_cast<std::uint32_t>(wynik);
}
inline std::uint32_t potega(std::uint32_t podstawa, std::uint64_t wykladnik, const modul& m) {
  return potega_stala(podstawa, wykladnik, m.p);
}
// c * R modulo p: `mnoz_montgomery` by it multiplies by c.
constexpr std::uint32_t czynnik(std::uint64_t c, const modul& m) {
  return static_cast<std::uint32_t>(c % m.p * m.r % m.p);
}

// The roots of unity for transforms of length n (a power of two, at least 2) over one prime, in
// Montgomery form. The same entries serve every length up to n. For each half-length h = 1, 2, 4,
// ..., n/2, the entries [h, 2h) hold w^0 .. w^(h-1) for a primitive (2h)-th root w: forward, for
// the forward transform; or their inverses, for the inverse one. One table serves both: its
// entries turn from one form to the other in one pass (w^-j = -w^(h - j)), for less than a second
// table's new memory costs. Where forward and inverse transforms alternate, keep two.
class pierwiastki {
 public:
  pierwiastki() = default;
  pierwiastki(std::size_t n, const modul& m) { przygotuj(n, m); }
  void przygotuj(std::size_t n, const modul& m);  // in the forward form, reusing the memory

  // The table in the form asked for, turned to it if it is in the other.
  const std::uint32_t* w_przod() {
    if (odwrotne_) odwroc();
    return w_.data();
  }
  const std::uint32_t* w_tyl() {
    if (!odwrotne_) odwroc();
    return w_.data();
  }
  std::size_t rozmiar() const { return w_.size(); }

 private:
  void odwroc();

  std::vector<std::uint32_t> w_;
  std::uint32_t p_ = 0;
  bool odwrotne_ = false;
};

// One implementation of the transforms. All take sequences of length n, a power of two from 16
// up, whose values lie in [0, p).
struct jadro {
  const char* nazwa;
  // Forward: natural order in, bit-reversed order out.
  void (*w_przod)(std::uint32_t* a, std::size_t n, const std::uint32_t* w, const modul& m);
  // Inverse: bit-reversed order in, natural order out, and n times the values.
  void (*w_tyl)(std::uint32_t* a, std::size_t n, const std::uint32_t* w, const modul& m);
  // a[i] = a[i] * b[i] / R.
  void (*pomnoz)(std::uint32_t* a, const std::uint32_t* b, std::size_t n, const modul& m);
  // z[i] = z[i] + a[i] * b[i] / R, all in [0, p).
  void (*pomnoz_dodaj)(std::uint32_t* z, const std::uint32_t* a, const std::uint32_t* b,
                       std::size_t n, const modul& m);
};

// Portable C++, for any processor, four residues at a time (ntt_portable.cpp): in the vector
// types of GCC and Clang, and with other compilers as `kJadroZwykle`.
extern const jadro kJadroPrzenosne;
// The same steps on plain arrays of four, as compilers without vector types build them; the
// tests run it in every build, so that this code is tried too.
extern const jadro kJadroZwykle;
// AVX2, eight residues at a time (ntt_avx2.cpp). Only builds for x86-64 have it, and only a
// processor with AVX2 may run it: reach it through dostepne_jadra.
extern const jadro kJadroAvx2;
// Whether this build has the AVX2 kernel at all.
bool avx2_wbudowane();
// The implementations this processor can run, portable first, and the fastest of them.
const std::vector<const jadro*>& dostepne_jadra();
const jadro& najlepsze_jadro();

// The cyclic convolution of length n of a and b, into a; b is overwritten. The transforms leave
// a factor n / R on the result. So that it comes out as the plain convolution modulo p, give a's
// values in Montgomery form (x * R) and b's multiplied by 1/n, which is `mnoznik_wejscia(n, m)`:
// b[i] = mnoz_montgomery(y * R, mnoznik_wejscia(n, m)).
void splot(std::uint32_t* a, std::uint32_t* b, std::size_t n, pierwiastki& w, const modul& m,
           const jadro& j);
std::uint32_t mnoznik_wejscia(std::size_t n, const modul& m);

}  // namespace ntt

#endif  // WIELOMIANY_NTT_H
