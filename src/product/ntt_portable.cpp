// The portable transforms: four residues at a time, in the vector types of GCC and Clang, which
// every x86-64 processor runs as SSE2 and every arm64 one as NEON; with other compilers, the same
// steps on plain arrays of four. The steps are those of the AVX2 kernel (ntt_avx2.cpp) at half its
// width: two stages a pass over the values, and the three smallest in registers.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "product/ntt.h"

// Where the vector types cannot say it, the one step that differs between processors: the
// multiplication of 32-bit lanes into 64 bits, SSE2's on x86 and NEON's on arm64. Everywhere else
// the plain lanes serve.
#if defined(__GNUC__) && defined(__SSE2__)
#include <emmintrin.h>
#define WIELOMIANY_WEKTORY 1
#elif defined(__GNUC__) && defined(__aarch64__)
#include <arm_neon.h>
#define WIELOMIANY_WEKTORY 1
#endif

namespace ntt {

namespace {

// The lanes: a type of four residues and what the kernel does with them. `wektorowe` is for
// compilers with vector types, `zwykle` for any compiler.

#if defined(WIELOMIANY_WEKTORY)
struct wektorowe {
  typedef std::uint32_t czworka __attribute__((vector_size(16)));
  typedef std::int32_t ze_znakiem __attribute__((vector_size(16)));
  typedef std::uint64_t dwojka __attribute__((vector_size(16)));

  struct stale {
    czworka p;
    czworka p_odwrotne;
  };
  static stale stale_dla(const modul& m) { return {czworka{} + m.p, czworka{} + m.p_odwrotne}; }

  static czworka wczytaj(const std::uint32_t* a) {
    czworka x;
    std::memcpy(&x, a, sizeof x);
    return x;
  }
  static void zapisz(std::uint32_t* a, czworka x) { std::memcpy(a, &x, sizeof x); }
  static czworka z_wartosci(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return czworka{a, b, c, d};
  }
  // The lanes of x and y, numbered 0-3 and 4-7, picked in the order given.
  template <int kA, int kB, int kC, int kD>
  static czworka wybierz(czworka x, czworka y) {
#if defined(__clang__)
    return __builtin_shufflevector(x, y, kA, kB, kC, kD);
#else
    return __builtin_shuffle(x, y, czworka{kA, kB, kC, kD});
#endif
  }

  // The same 16 bytes as another vector type.
  template <class T, class U>
  static T jako(U x) {
    return reinterpret_cast<T>(x);
  }

  // From s in [-p, p), as signed numbers, to [0, p): p added to the lanes that are negative.
  static czworka do_przedzialu(czworka s, stale k) {
    return s + (k.p & jako<czworka>(jako<ze_znakiem>(s) >> 31));
  }
  static czworka dodaj(czworka x, czworka y, stale k) { return do_przedzialu(x + y - k.p, k); }
  static czworka odejmij(czworka x, czworka y, stale k) { return do_przedzialu(x - y, k); }
  // x - y + p, in (0, 2p): `mnoz` takes it as it is.
  static czworka roznica_do_mnozenia(czworka x, czworka y, stale k) { return x - y + k.p; }

  // x * y / R modulo p, as ntt::mnoz_montgomery: the high half of x * y less that of q * p, where
  // q = x * y / p modulo R makes the low halves equal. x below 2p will do.
  static czworka mnoz(czworka x, czworka y, stale k) {
#if defined(__SSE2__)
    // SSE2 multiplies lanes 0 and 2 into 64 bits: the even lanes, and the odd ones shifted down.
    const dwojka t_parz = iloczyn_parzystych(x, y);
    const dwojka t_nieparz = iloczyn_parzystych(jako<dwojka>(x) >> 32, jako<dwojka>(y) >> 32);
    const dwojka r_parz =
        t_parz - iloczyn_parzystych(iloczyn_parzystych(t_parz, k.p_odwrotne), k.p);
    const dwojka r_nieparz =
        t_nieparz - iloczyn_parzystych(iloczyn_parzystych(t_nieparz, k.p_odwrotne), k.p);
    // The high halves, lanes 1 and 3 of each, in their places.
    const czworka r = wybierz<1, 5, 3, 7>(jako<czworka>(r_parz), jako<czworka>(r_nieparz));
#else
    // NEON multiplies lanes 0 and 1, or 2 and 3, into 64 bits.
    const czworka q = x * y * k.p_odwrotne;
    const czworka r = gorna_polowa(x, y) - gorna_polowa(q, k.p);
#endif
    return do_przedzialu(r, k);
  }

#if defined(__SSE2__)
  template <class A, class B>
  static dwojka iloczyn_parzystych(A x, B y) {
    return jako<dwojka>(_mm_mul_epu32(jako<__m128i>(x), jako<__m128i>(y)));
  }
#else
  // The high halves of the 64-bit products, lane by lane.
  static czworka gorna_polowa(czworka x, czworka y) {
    return vuzp2q_u32(jako<czworka>(vmull_u32(vget_low_u32(x), vget_low_u32(y))),
                      jako<czworka>(vmull_high_u32(x, y)));
  }
#endif
};
#endif

struct zwykle {
  struct czworka {
    std::uint32_t x[4];
  };
  typedef modul stale;
  static modul stale_dla(const modul& m) { return m; }

  static czworka wczytaj(const std::uint32_t* a) { return {{a[0], a[1], a[2], a[3]}}; }
  static void zapisz(std::uint32_t* a, czworka x) {
    for (int i = 0; i < 4; ++i) a[i] = x.x[i];
  }
  static czworka z_wartosci(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return {{a, b, c, d}};
  }
  template <int kA, int kB, int kC, int kD>
  static czworka wybierz(czworka x, czworka y) {
    const auto w = [&](int i) { return i < 4 ? x.x[i] : y.x[i - 4]; };
    return {{w(kA), w(kB), w(kC), w(kD)}};
  }

  template <std::uint32_t (*kDzialanie)(std::uint32_t, std::uint32_t, const modul&)>
  static czworka po_kolei(czworka x, czworka y, const modul& m) {
    czworka r;
    for (int i = 0; i < 4; ++i) r.x[i] = kDzialanie(x.x[i], y.x[i], m);
    return r;
  }
  static czworka dodaj(czworka x, czworka y, const modul& m) {
    return po_kolei<ntt::dodaj>(x, y, m);
  }
  static czworka odejmij(czworka x, czworka y, const modul& m) {
    return po_kolei<ntt::odejmij>(x, y, m);
  }
  static czworka roznica_do_mnozenia(czworka x, czworka y, const modul& m) {
    czworka r;
    for (int i = 0; i < 4; ++i) r.x[i] = x.x[i] - y.x[i] + m.p;
    return r;
  }
  static czworka mnoz(czworka x, czworka y, const modul& m) {
    return po_kolei<mnoz_montgomery>(x, y, m);
  }
};

// The transforms over lanes L.
template <class L>
struct transformaty {
  typedef typename L::czworka czworka;
  typedef typename L::stale stale;

  static void motylek_przod(czworka& x, czworka& y, czworka w, stale k) {
    const czworka s = L::dodaj(x, y, k);
    y = L::mnoz(L::roznica_do_mnozenia(x, y, k), w, k);
    x = s;
  }
  static void motylek_tyl(czworka& x, czworka& y, czworka w, stale k) {
    const czworka t = L::mnoz(y, w, k);
    y = L::odejmij(x, t, k);
    x = L::dodaj(x, t, k);
  }
  // The stage of pairs 1 apart multiplies by w^0 = 1, both ways.
  static void motylek_bez_mnozenia(czworka& x, czworka& y, stale k) {
    const czworka s = L::dodaj(x, y, k);
    y = L::odejmij(x, y, k);
    x = s;
  }

  // One stage, pairs h apart.
  template <bool kWPrzod>
  static void etap(std::uint32_t* a, std::size_t n, std::size_t h, const std::uint32_t* w,
                   stale k) {
    for (std::size_t s = 0; s < n; s += 2 * h) {
      for (std::size_t j = 0; j < h; j += 4) {
        czworka x = L::wczytaj(a + s + j), y = L::wczytaj(a + s + j + h);
        if constexpr (kWPrzod) {
          motylek_przod(x, y, L::wczytaj(w + h + j), k);
        } else {
          motylek_tyl(x, y, L::wczytaj(w + h + j), k);
        }
        L::zapisz(a + s + j, x);
        L::zapisz(a + s + j + h, y);
      }
    }
  }

  // Two stages a pass, radix 4: pairs 2q apart, then q apart, forward; q apart, then 2q apart,
  // inverse.
  template <bool kWPrzod>
  static void etapy_4(std::uint32_t* a, std::size_t n, std::size_t q, const std::uint32_t* w,
                      stale k) {
    for (std::size_t s = 0; s < n; s += 4 * q) {
      std::uint32_t* b = a + s;
      for (std::size_t j = 0; j < q; j += 4) {
        czworka x0 = L::wczytaj(b + j), x1 = L::wczytaj(b + j + q);
        czworka x2 = L::wczytaj(b + j + 2 * q), x3 = L::wczytaj(b + j + 3 * q);
        const czworka wq = L::wczytaj(w + q + j);
        if constexpr (kWPrzod) {
          motylek_przod(x0, x2, L::wczytaj(w + 2 * q + j), k);
          motylek_przod(x1, x3, L::wczytaj(w + 3 * q + j), k);
          motylek_przod(x0, x1, wq, k);
          motylek_przod(x2, x3, wq, k);
        } else {
          motylek_tyl(x0, x1, wq, k);
          motylek_tyl(x2, x3, wq, k);
          motylek_tyl(x0, x2, L::wczytaj(w + 2 * q + j), k);
          motylek_tyl(x1, x3, L::wczytaj(w + 3 * q + j), k);
        }
        L::zapisz(b + j, x0);
        L::zapisz(b + j + q, x1);
        L::zapisz(b + j + 2 * q, x2);
        L::zapisz(b + j + 3 * q, x3);
      }
    }
  }

  // The stages of pairs 4, 2 and 1 apart, eight values a0..a7 at a time: pairs 4 apart stand in
  // matching lanes of [a0..a3] and [a4..a7]; 2 apart, of [a0 a1 a4 a5] and [a2 a3 a6 a7]; 1 apart,
  // of [a0 a4 a2 a6] and [a1 a5 a3 a7].
  static void male_etapy_przod(std::uint32_t* a, std::size_t n, const std::uint32_t* w, stale k) {
    const czworka w4 = L::wczytaj(w + 4), w2 = L::z_wartosci(w[2], w[3], w[2], w[3]);
    for (std::size_t s = 0; s < n; s += 8) {
      czworka x = L::wczytaj(a + s), y = L::wczytaj(a + s + 4);
      motylek_przod(x, y, w4, k);
      czworka u = L::template wybierz<0, 1, 4, 5>(x, y), v = L::template wybierz<2, 3, 6, 7>(x, y);
      motylek_przod(u, v, w2, k);
      x = L::template wybierz<0, 2, 4, 6>(u, v);
      y = L::template wybierz<1, 3, 5, 7>(u, v);
      motylek_bez_mnozenia(x, y, k);
      L::zapisz(a + s, L::template wybierz<0, 4, 2, 6>(x, y));
      L::zapisz(a + s + 4, L::template wybierz<1, 5, 3, 7>(x, y));
    }
  }

  static void male_etapy_tyl(std::uint32_t* a, std::size_t n, const std::uint32_t* w, stale k) {
    const czworka w4 = L::wczytaj(w + 4), w2 = L::z_wartosci(w[2], w[3], w[2], w[3]);
    for (std::size_t s = 0; s < n; s += 8) {
      czworka x = L::wczytaj(a + s), y = L::wczytaj(a + s + 4);
      czworka u = L::template wybierz<0, 4, 2, 6>(x, y), v = L::template wybierz<1, 5, 3, 7>(x, y);
      motylek_bez_mnozenia(u, v, k);
      x = L::template wybierz<0, 4, 1, 5>(u, v);
      y = L::template wybierz<2, 6, 3, 7>(u, v);
      motylek_tyl(x, y, w2, k);
      u = L::template wybierz<0, 1, 4, 5>(x, y);
      v = L::template wybierz<2, 3, 6, 7>(x, y);
      motylek_tyl(u, v, w4, k);
      L::zapisz(a + s, u);
      L::zapisz(a + s + 4, v);
    }
  }

  // Blocks of this many values are done whole, in the first-level cache.
  static constexpr std::size_t kBlok = 4096;

  // Decimation in frequency: the stages of pairs 8 apart and more two at a time, then the three
  // smallest in registers.
  static void przod_blok(std::uint32_t* a, std::size_t n, const std::uint32_t* w, stale k) {
    if (n <= kBlok) {
      std::size_t h = n / 2;
      for (; h >= 16; h /= 4) etapy_4<true>(a, n, h / 2, w, k);
      if (h == 8) etap<true>(a, n, 8, w, k);
      male_etapy_przod(a, n, w, k);
      return;
    }
    etapy_4<true>(a, n, n / 4, w, k);
    for (std::size_t c = 0; c < 4; ++c) przod_blok(a + c * (n / 4), n / 4, w, k);
  }

  // Decimation in time: the mirror image.
  static void tyl_blok(std::uint32_t* a, std::size_t n, const std::uint32_t* w, stale k) {
    if (n <= kBlok) {
      male_etapy_tyl(a, n, w, k);
      std::size_t h = 8;
      // An odd number of stages from 8 up leaves one to do alone, the first.
      std::size_t etapy = 0;
      for (std::size_t x = 8; x < n; x *= 2) ++etapy;
      if (etapy % 2 == 1) etap<false>(a, n, h, w, k), h *= 2;
      for (; h < n; h *= 4) etapy_4<false>(a, n, h, w, k);
      return;
    }
    for (std::size_t c = 0; c < 4; ++c) tyl_blok(a + c * (n / 4), n / 4, w, k);
    etapy_4<false>(a, n, n / 4, w, k);
  }

  static void przod(std::uint32_t* a, std::size_t n, const std::uint32_t* w, const modul& m) {
    const stale k = L::stale_dla(m);
    przod_blok(a, n, w, k);
  }
  static void tyl(std::uint32_t* a, std::size_t n, const std::uint32_t* w, const modul& m) {
    const stale k = L::stale_dla(m);
    tyl_blok(a, n, w, k);
  }
  static void pomnoz(std::uint32_t* a, const std::uint32_t* b, std::size_t n, const modul& m) {
    const stale k = L::stale_dla(m);
    for (std::size_t i = 0; i < n; i += 4) {
      L::zapisz(a + i, L::mnoz(L::wczytaj(a + i), L::wczytaj(b + i), k));
    }
  }
  static void pomnoz_dodaj(std::uint32_t* z, const std::uint32_t* a, const std::uint32_t* b,
                           std::size_t n, const modul& m) {
    const stale k = L::stale_dla(m);
    for (std::size_t i = 0; i < n; i += 4) {
      L::zapisz(z + i,
                L::dodaj(L::wczytaj(z + i), L::mnoz(L::wczytaj(a + i), L::wczytaj(b + i), k), k));
    }
  }
};

template <class L>
constexpr jadro jadro_z(const char* nazwa) {
  return {nazwa, transformaty<L>::przod, transformaty<L>::tyl, transformaty<L>::pomnoz,
          transformaty<L>::pomnoz_dodaj};
}

}  // namespace

const jadro kJadroZwykle = jadro_z<zwykle>("zwykle");
#if defined(WIELOMIANY_WEKTORY)
const jadro kJadroPrzenosne = jadro_z<wektorowe>("przenosne");
#else
const jadro kJadroPrzenosne = jadro_z<zwykle>("przenosne");
#endif

}  // namespace ntt
