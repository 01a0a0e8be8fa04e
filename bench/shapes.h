// Operand shapes for the product benchmarks, drawn from seeds (seeded_draw.h), so that every run
// and every program measures the same terms.
#ifndef WIELOMIANY_SHAPES_H
#define WIELOMIANY_SHAPES_H

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "polynomial.h"
#include "tests/seeded_draw.h"

namespace ksztalty {

using losowanie::z_przedzialu;

// A coefficient from 1..99, of either sign if `oba_znaki`.
inline std::int32_t wspolczynnik(std::mt19937& los, bool oba_znaki) {
  const auto w = static_cast<std::int32_t>(z_przedzialu(los, 1, 100));
  return oba_znaki && (los() & 1) != 0 ? -w : w;
}

// `ile` terms with exponents drawn from [od, do_); they may repeat, as a user may type them.
inline std::vector<wyraz> losowe(std::size_t ile, std::int64_t od, std::int64_t do_, bool oba_znaki,
                                 std::uint32_t ziarno) {
  std::mt19937 los(ziarno);
  std::vector<wyraz> wyrazy(ile);
  for (wyraz& w : wyrazy) {
    w.wykladnik = static_cast<std::int32_t>(z_przedzialu(los, od, do_));
    w.wspolczynnik = wspolczynnik(los, oba_znaki);
  }
  return wyrazy;
}

// `ile` terms with the exponents od, od + 1, ...
inline std::vector<wyraz> kolejne(std::size_t ile, std::int32_t od, std::uint32_t ziarno) {
  std::mt19937 los(ziarno);
  std::vector<wyraz> wyrazy(ile);
  for (std::size_t i = 0; i < ile; ++i) {
    wyrazy[i].wykladnik = suma32(od, static_cast<std::int32_t>(i));
    wyrazy[i].wspolczynnik = wspolczynnik(los, false);
  }
  return wyrazy;
}

// The exponents od, od + krok, od + 2 krok, ... (`ile` terms), wrapped to 32 bits as a typed
// exponent is.
inline std::vector<wyraz> wielokrotnosci(std::size_t ile, std::int32_t krok, std::uint32_t ziarno,
                                         std::int32_t od = 0) {
  std::mt19937 los(ziarno);
  std::vector<wyraz> wyrazy(ile);
  for (std::size_t i = 0; i < ile; ++i) {
    wyrazy[i].wykladnik = suma32(iloczyn32(static_cast<std::int32_t>(i), krok), od);
    wyrazy[i].wspolczynnik = wspolczynnik(los, false);
  }
  return wyrazy;
}

// The terms of both, one after the other.
inline std::vector<wyraz> razem(std::vector<wyraz> a, const std::vector<wyraz>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// `ile_skupisk` runs of `ile` consecutive exponents, each from a random start in +-2^30.
inline std::vector<wyraz> skupiska(std::size_t ile_skupisk, std::size_t ile, std::uint32_t ziarno) {
  std::mt19937 los(ziarno);
  std::vector<wyraz> wyrazy;
  for (std::size_t i = 0; i < ile_skupisk; ++i) {
    const auto od = static_cast<std::int32_t>(
        z_przedzialu(los, -(std::int64_t{1} << 30), (std::int64_t{1} << 30) - std::int64_t(ile)));
    wyrazy = razem(std::move(wyrazy), kolejne(ile, od, static_cast<std::uint32_t>(los())));
  }
  return wyrazy;
}

struct ksztalt {
  const char* nazwa;
  std::vector<wyraz> a, b;
};

// Two consecutive Fibonacci numbers: multiples of them fall together under a multiplicative hash.
constexpr std::int32_t kFibonacci = 2178309, kFibonacciNastepna = 3524578;

// The product shapes, each as the terms typed for A and for B.
inline std::vector<ksztalt> iloczyny() {
  std::vector<ksztalt> k;
  k.push_back({"3000x3000_random_0_20000", losowe(3000, 0, 20000, false, 11),
               losowe(3000, 0, 20000, false, 12)});
  k.push_back({"100000x100000_consecutive", kolejne(100000, 0, 21), kolejne(100000, 0, 22)});
  k.push_back({"20000x20000_random_0_1e6", losowe(20000, 0, 1000000, false, 31),
               losowe(20000, 0, 1000000, false, 32)});
  k.push_back({"100000x1000_consecutive", kolejne(100000, 0, 41), kolejne(1000, 0, 42)});
  k.push_back({"30000x30000_random_pm1e5_signed", losowe(30000, -100000, 100000, true, 51),
               losowe(30000, -100000, 100000, true, 52)});
  k.push_back({"300x300_fibonacci_multiples", wielokrotnosci(300, kFibonacci, 61),
               wielokrotnosci(300, kFibonacciNastepna, 62)});
  k.push_back({"1500x1500_fibonacci_multiples", wielokrotnosci(1500, kFibonacci, 71),
               wielokrotnosci(1500, kFibonacciNastepna, 72)});
  // The crafted ones' yardstick: as many terms, with random exponents spread as widely.
  k.push_back({"300x300_random_spread", losowe(300, -(1 << 30), 1 << 30, false, 81),
               losowe(300, -(1 << 30), 1 << 30, false, 82)});
  k.push_back({"1500x1500_random_spread", losowe(1500, -(1 << 30), 1 << 30, false, 91),
               losowe(1500, -(1 << 30), 1 << 30, false, 92)});
  // Far terms, clusters far apart, the wrap and strides: spans far larger than the terms.
  constexpr std::int64_t kDaleko = std::int64_t{1} << 30;
  k.push_back({"core20000_plus_far_1e9",
               razem(kolejne(20000, 0, 101), losowe(1, 1000000000, 1000000001, false, 102)),
               razem(kolejne(20000, 0, 103), losowe(1, 1000000000, 1000000001, false, 104))});
  k.push_back({"two_clusters_5000_at_0_and_2e30",
               razem(kolejne(5000, 0, 111), kolejne(5000, 1 << 30, 112)),
               razem(kolejne(5000, 0, 113), kolejne(5000, 1 << 30, 114))});
  k.push_back({"four_clusters_3000_random_pm2e30", skupiska(4, 3000, 121), skupiska(4, 3000, 122)});
  k.push_back({"core30000_plus_30_far_pm2e30",
               razem(kolejne(30000, 0, 131), losowe(30, -kDaleko, kDaleko, false, 132)),
               razem(kolejne(30000, 0, 133), losowe(30, -kDaleko, kDaleko, false, 134))});
  k.push_back(
      {"wrap_core20000_from_min_plus_max",
       razem(kolejne(20000, INT32_MIN, 141), losowe(1, INT32_MAX, kDaleko * 2, false, 142)),
       razem(kolejne(20000, INT32_MIN, 143), losowe(1, INT32_MAX, kDaleko * 2, false, 144))});
  k.push_back({"stride64_20000_b_plus3", wielokrotnosci(20000, 64, 151),
               wielokrotnosci(20000, 64, 152, 3)});
  k.push_back({"3000x3000_random_spread", losowe(3000, -kDaleko, kDaleko, false, 161),
               losowe(3000, -kDaleko, kDaleko, false, 162)});
  return k;
}

}  // namespace ksztalty

#endif  // WIELOMIANY_SHAPES_H
