#include "product/ntt.h"

#include "product/processor.h"

namespace ntt {

void pierwiastki::przygotuj(std::size_t n, const modul& m) {
  w_.resize(n);
  p_ = m.p;
  odwrotne_ = false;
  const std::size_t h = n / 2;
  // The powers of a primitive n-th root for the largest half-length, as eight interleaved
  // chains so that the multiplications need not wait for each other.
  const std::uint32_t w = potega(m.generator, (m.p - 1) / n, m);
  const std::uint32_t w_mont = czynnik(w, m);
  std::uint32_t* najwyzsze = w_.data() + h;
  najwyzsze[0] = m.r;
  for (std::size_t j = 1; j < h && j < 8; ++j)
    najwyzsze[j] = mnoz_montgomery(najwyzsze[j - 1], w_mont, m);
  if (h > 8) {
    const std::uint32_t krok = mnoz_montgomery(najwyzsze[7], w_mont, m);  // w^8
    for (std::size_t j = 8; j < h; ++j) najwyzsze[j] = mnoz_montgomery(najwyzsze[j - 8], krok, m);
  }
  // A (2h)-th root is the square of a (4h)-th one: every other entry of the next level.
  for (std::size_t k = h / 2; k >= 1; k /= 2) {
    for (std::size_t j = 0; j < k; ++j) w_[k + j] = w_[2 * k + 2 * j];
  }
}

// w^-j = w^(2h - j) = -w^(h - j), since w^h = -1: each level's entries past its first, reversed
// and negated. Its own inverse.
void pierwiastki::odwroc() {
  for (std::size_t k = 1; k < w_.size(); k *= 2) {
    std::uint32_t* od = w_.data() + k + 1;
    std::uint32_t* do_ = w_.data() + 2 * k - 1;
    for (; od < do_; ++od, --do_) {
      const std::uint32_t x = *od;
      *od = p_ - *do_;
      *do_ = p_ - x;
    }
    if (od == do_) *od = p_ - *od;
  }
  odwrotne_ = !odwrotne_;
}

// 1/n, plain: `mnoz_montgomery` of y * R by it is y / n.
std::uint32_t mnoznik_wejscia(std::size_t n, const modul& m) {
  return potega(static_cast<std::uint32_t>(n % m.p), m.p - 2, m);
}

void splot(std::uint32_t* a, std::uint32_t* b, std::size_t n, pierwiastki& w, const modul& m,
           const jadro& j) {
  j.w_przod(a, n, w.w_przod(), m);
  j.w_przod(b, n, w.w_przod(), m);
  j.pomnoz(a, b, n, m);
  j.w_tyl(a, n, w.w_tyl(), m);
}

bool avx2_wbudowane() {
#ifdef WIELOMIANY_AVX2
  return true;
#else
  return false;
#endif
}

const std::vector<const jadro*>& dostepne_jadra() {
  static const std::vector<const jadro*> jadra = [] {
    std::vector<const jadro*> j{&kJadroPrzenosne};
#ifdef WIELOMIANY_AVX2
    if (procesor_ma_avx2()) j.push_back(&kJadroAvx2);
#endif
    return j;
  }();
  return jadra;
}

const jadro& najlepsze_jadro() { return *dostepne_jadra().back(); }

}  // namespace ntt
