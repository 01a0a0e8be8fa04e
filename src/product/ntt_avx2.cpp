// The transforms with AVX2: eight residues at a time. This file alone is compiled for AVX2, and
// the program calls into it only where the processor has it (ntt::dostepne_jadra). So that no
// AVX2 code can stand in for a function shared with the rest of the program, this file uses no
// inline function of any header but the intrinsics: everything it calls is its own.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "product/ntt.h"

namespace ntt {

namespace {

struct stale {
  __m256i p;
  __m256i p_odwrotne;
};

stale stale_dla(const modul& m) {
  return {_mm256_set1_epi32(static_cast<int>(m.p)),
          _mm256_set1_epi32(static_cast<int>(m.p_odwrotne))};
}

__m256i wczytaj(const std::uint32_t* a) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
}
void zapisz(std::uint32_t* a, __m256i x) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(a), x); }

// For x and y in [0, p): the unsigned minimum picks whichever of s and s - p did not wrap.
__m256i dodaj(__m256i x, __m256i y, const stale& k) {
  const __m256i s = _mm256_add_epi32(x, y);
  return _mm256_min_epu32(s, _mm256_sub_epi32(s, k.p));
}
__m256i odejmij(__m256i x, __m256i y, const stale& k) {
  const __m256i d = _mm256_sub_epi32(x, y);
  return _mm256_min_epu32(d, _mm256_add_epi32(d, k.p));
}

// x * y / R modulo p, lane by lane, as ntt::mnoz_montgomery does, for x below 2p and y below p:
// the 64-bit products of the even lanes and of the odd lanes are taken apart, and their high
// halves put together again.
__m256i mnoz(__m256i x, __m256i y, const stale& k) {
  const __m256i t_parz = _mm256_mul_epu32(x, y);
  const __m256i t_nieparz = _mm256_mul_epu32(_mm256_srli_epi64(x, 32), _mm256_srli_epi64(y, 32));
  const __m256i q_parz = _mm256_mul_epu32(t_parz, k.p_odwrotne);
  const __m256i q_nieparz = _mm256_mul_epu32(t_nieparz, k.p_odwrotne);
  // The low halves of t and q * p are equal, so the 64-bit differences hold t / R - q * p / R
  // in their high halves, with no borrow.
  const __m256i r_parz = _mm256_sub_epi64(t_parz, _mm256_mul_epu32(q_parz, k.p));
  const __m256i r_nieparz = _mm256_sub_epi64(t_nieparz, _mm256_mul_epu32(q_nieparz, k.p));
  const __m256i r = _mm256_blend_epi32(_mm256_srli_epi64(r_parz, 32), r_nieparz, 0xAA);  // (-p, p)
  return _mm256_min_epu32(r, _mm256_add_epi32(r, k.p));
}

// Lanes regrouped so that the pairs of the small stages stand in matching lanes of two vectors.
// For sixteen values a0..a15 in v0, v1: "halves" holds [a0..a3 | a8..a11], [a4..a7 | a12..a15]
// (pairs 4 apart); "quarters" [a0 a1 a4 a5 | a8 a9 a12 a13], [a2 a3 a6 a7 | a10 a11 a14 a15]
// (pairs 2 apart); "neighbours" [a0 a4 a2 a6 | ...], [a1 a5 a3 a7 | ...] (pairs 1 apart).
void na_polowki(__m256i& v0, __m256i& v1) {
  const __m256i x = _mm256_permute2x128_si256(v0, v1, 0x20);
  v1 = _mm256_permute2x128_si256(v0, v1, 0x31);
  v0 = x;
}
void z_polowek(__m256i& v0, __m256i& v1) { na_polowki(v0, v1); }  // its own inverse
void polowki_na_cwiartki(__m256i& x, __m256i& y) {
  const __m256i c = _mm256_unpacklo_epi64(x, y);
  y = _mm256_unpackhi_epi64(x, y);
  x = c;
}
void cwiartki_na_polowki(__m256i& x, __m256i& y) { polowki_na_cwiartki(x, y); }
void cwiartki_na_sasiadow(__m256i& x, __m256i& y) {
  const __m256 xf = _mm256_castsi256_ps(x), yf = _mm256_castsi256_ps(y);
  x = _mm256_castps_si256(_mm256_shuffle_ps(xf, yf, _MM_SHUFFLE(2, 0, 2, 0)));
  y = _mm256_castps_si256(_mm256_shuffle_ps(xf, yf, _MM_SHUFFLE(3, 1, 3, 1)));
}
void sasiedzi_na_cwiartki(__m256i& x, __m256i& y) {
  const __m256i c = _mm256_unpacklo_epi32(x, y);
  y = _mm256_unpackhi_epi32(x, y);
  x = c;
}

// The roots of a small stage, repeated for every block that one vector holds.
__m256i pierwiastki_4(const std::uint32_t* w) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 4)));
}
__m256i pierwiastki_2(const std::uint32_t* w) {
  return _mm256_set_epi32(static_cast<int>(w[3]), static_cast<int>(w[2]), static_cast<int>(w[3]),
                          static_cast<int>(w[2]), static_cast<int>(w[3]), static_cast<int>(w[2]),
                          static_cast<int>(w[3]), static_cast<int>(w[2]));
}

// x - y + p, in (0, 2p): `mnoz` takes it as it is, so the difference needs no reduction.
__m256i roznica_do_mnozenia(__m256i x, __m256i y, const stale& k) {
  return _mm256_add_epi32(_mm256_sub_epi32(x, y), k.p);
}

void motylek_przod(__m256i& x, __m256i& y, __m256i w, const stale& k) {
  const __m256i s = dodaj(x, y, k);
  y = mnoz(roznica_do_mnozenia(x, y, k), w, k);
  x = s;
}
void motylek_tyl(__m256i& x, __m256i& y, __m256i w, const stale& k) {
  const __m256i t = mnoz(y, w, k);
  y = odejmij(x, t, k);
  x = dodaj(x, t, k);
}
// The stage of pairs 1 apart multiplies by w^0 = 1.
void motylek_bez_mnozenia(__m256i& x, __m256i& y, const stale& k) {
  const __m256i s = dodaj(x, y, k);
  y = odejmij(x, y, k);
  x = s;
}

// One stage, pairs h apart, with the butterfly of its direction.
template <void (*Motylek)(__m256i&, __m256i&, __m256i, const stale&)>
void etap(std::uint32_t* a, std::size_t n, std::size_t h, const std::uint32_t* w, const stale& k) {
  for (std::size_t s = 0; s < n; s += 2 * h) {
    for (std::size_t j = 0; j < h; j += 8) {
      __m256i x = wczytaj(a + s + j), y = wczytaj(a + s + j + h);
      Motylek(x, y, wczytaj(w + h + j), k);
      zapisz(a + s + j, x);
      zapisz(a + s + j + h, y);
    }
  }
}

// Two stages in one pass over the values, radix 4: pairs 2q apart, then q apart, forward; q
// apart, then 2q apart, inverse. Each value is loaded and stored once for both.
template <bool kWPrzod>
void etapy_4(std::uint32_t* a, std::size_t n, std::size_t q, const std::uint32_t* w,
             const stale& k) {
  for (std::size_t s = 0; s < n; s += 4 * q) {
    std::uint32_t* b = a + s;
    for (std::size_t j = 0; j < q; j += 8) {
      __m256i x0 = wczytaj(b + j), x1 = wczytaj(b + j + q);
      __m256i x2 = wczytaj(b + j + 2 * q), x3 = wczytaj(b + j + 3 * q);
      const __m256i wq = wczytaj(w + q + j);
      if constexpr (kWPrzod) {
        motylek_przod(x0, x2, wczytaj(w + 2 * q + j), k);
        motylek_przod(x1, x3, wczytaj(w + 3 * q + j), k);
        motylek_przod(x0, x1, wq, k);
        motylek_przod(x2, x3, wq, k);
      } else {
        motylek_tyl(x0, x1, wq, k);
        motylek_tyl(x2, x3, wq, k);
        motylek_tyl(x0, x2, wczytaj(w + 2 * q + j), k);
        motylek_tyl(x1, x3, wczytaj(w + 3 * q + j), k);
      }
      zapisz(b + j, x0);
      zapisz(b + j + q, x1);
      zapisz(b + j + 2 * q, x2);
      zapisz(b + j + 3 * q, x3);
    }
  }
}

// The stages of pairs 4, 2 and 1 apart, sixteen values at a time, in registers.
void male_etapy_przod(std::uint32_t* a, std::size_t n, const std::uint32_t* w, const stale& k) {
  const __m256i w4 = pierwiastki_4(w), w2 = pierwiastki_2(w);
  for (std::size_t s = 0; s < n; s += 16) {
    __m256i x = wczytaj(a + s), y = wczytaj(a + s + 8);
    na_polowki(x, y);
    motylek_przod(x, y, w4, k);
    polowki_na_cwiartki(x, y);
    motylek_przod(x, y, w2, k);
    cwiartki_na_sasiadow(x, y);
    motylek_bez_mnozenia(x, y, k);
    sasiedzi_na_cwiartki(x, y);
    cwiartki_na_polowki(x, y);
    z_polowek(x, y);
    zapisz(a + s, x);
    zapisz(a + s + 8, y);
  }
}

void male_etapy_tyl(std::uint32_t* a, std::size_t n, const std::uint32_t* w, const stale& k) {
  const __m256i w4 = pierwiastki_4(w), w2 = pierwiastki_2(w);
  for (std::size_t s = 0; s < n; s += 16) {
    __m256i x = wczytaj(a + s), y = wczytaj(a + s + 8);
    na_polowki(x, y);
    polowki_na_cwiartki(x, y);
    cwiartki_na_sasiadow(x, y);
    motylek_bez_mnozenia(x, y, k);
    sasiedzi_na_cwiartki(x, y);
    motylek_tyl(x, y, w2, k);
    cwiartki_na_polowki(x, y);
    motylek_tyl(x, y, w4, k);
    z_polowek(x, y);
    zapisz(a + s, x);
    zapisz(a + s + 8, y);
  }
}

// Blocks of this many values are done whole, in the cache; the portable kernel's block is tuned
// apart and may differ.
constexpr std::size_t kBlok = 4096;

// The stages of pairs 8 apart and more go two at a time, then the three smallest in registers.
void przod_blok(std::uint32_t* a, std::size_t n, const std::uint32_t* w, const stale& k) {
  if (n <= kBlok) {
    std::size_t h = n / 2;
    for (; h >= 16; h /= 4) etapy_4<true>(a, n, h / 2, w, k);
    if (h == 8) etap<motylek_przod>(a, n, 8, w, k);
    male_etapy_przod(a, n, w, k);
    return;
  }
  etapy_4<true>(a, n, n / 4, w, k);
  for (std::size_t c = 0; c < 4; ++c) przod_blok(a + c * (n / 4), n / 4, w, k);
}

void tyl_blok(std::uint32_t* a, std::size_t n, const std::uint32_t* w, const stale& k) {
  if (n <= kBlok) {
    male_etapy_tyl(a, n, w, k);
    std::size_t h = 8;
    // An odd number of stages from 8 up leaves one to do alone, the first.
    std::size_t etapy = 0;
    for (std::size_t x = 8; x < n; x *= 2) ++etapy;
    if (etapy % 2 == 1) etap<motylek_tyl>(a, n, h, w, k), h *= 2;
    for (; h < n; h *= 4) etapy_4<false>(a, n, h, w, k);
    return;
  }
  for (std::size_t c = 0; c < 4; ++c) tyl_blok(a + c * (n / 4), n / 4, w, k);
  etapy_4<false>(a, n, n / 4, w, k);
}

void przod(std::uint32_t* a, std::size_t n, const std::uint32_t* w, const modul& m) {
  przod_blok(a, n, w, stale_dla(m));
}

void tyl(std::uint32_t* a, std::size_t n, const std::uint32_t* w, const modul& m) {
  tyl_blok(a, n, w, stale_dla(m));
}

void pomnoz(std::uint32_t* a, const std::uint32_t* b, std::size_t n, const modul& m) {
  const stale k = stale_dla(m);
  for (std::size_t i = 0; i < n; i += 8) zapisz(a + i, mnoz(wczytaj(a + i), wczytaj(b + i), k));
}

void pomnoz_dodaj(std::uint32_t* z, const std::uint32_t* a, const std::uint32_t* b, std::size_t n,
                  const modul& m) {
  const stale k = stale_dla(m);
  for (std::size_t i = 0; i < n; i += 8) {
    zapisz(z + i, dodaj(wczytaj(z + i), mnoz(wczytaj(a + i), wczytaj(b + i), k), k));
  }
}

}  // namespace

const jadro kJadroAvx2 = {"avx2", przod, tyl, pomnoz, pomnoz_dodaj};

}  // namespace ntt
