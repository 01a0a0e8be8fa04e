// Operands as positions: the stride found, the circle of sums it leaves, and the terms made again
// from the positions, on operands at both edges of the range and with strides of every kind.
#include "product/positions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "case_names.h"

namespace {

std::vector<wyraz> co(std::int64_t od, std::int64_t krok, int ile) {
  std::vector<wyraz> w;
  for (int i = 0; i < ile; ++i) {
    // The exponent is worked out in 64 bits and then cut to 32, so a run can cross the top of the
    // range: from 2147483637 in steps of 7, the third term is -2147483645. Coefficients start at
    // -3, so the fourth is zero.
    w.push_back({static_cast<std::int32_t>(static_cast<std::uint32_t>(od + krok * i)), i - 3});
  }
  return w;
}

struct operandy {
  const char* nazwa;
  std::vector<wyraz> a, b;
  std::uint32_t krok;
  // The number of distinct positions, kept in 64 bits because 2 to the 32nd does not fit in 32.
  std::uint64_t okrag;
};
inline void PrintTo(const operandy& o, std::ostream* os) { *os << o.nazwa; }

// The stride expected is the greatest common divisor of both operands' steps, 1 if there are none.
// The circle is 2 to the 32nd divided by the stride's highest power of two: steps 2 and 4 give
// stride 2 and half the circle, while an odd stride leaves it whole.
const operandy kOperandy[] = {
    {"NoStride", co(-5, 1, 10), co(3, 2, 4), 1, std::uint64_t{1} << 32},
    {"EvenPolynomials", co(-400, 2, 50), co(10, 4, 20), 2, std::uint64_t{1} << 31},
    {"AnOddStride", co(7, 3, 40), co(1, 6, 30), 3, std::uint64_t{1} << 32},
    {"AStrideOfAHighPowerOfTwo", co(0, std::int64_t{1} << 24, 200), co(5, std::int64_t{1} << 25, 3),
     1u << 24, 256},
    {"AcrossTheWrap", co(INT32_MAX - 10, 7, 9), co(INT32_MIN, 14, 5), 7, std::uint64_t{1} << 32},
    {"OneTermEach", co(INT32_MIN, 1, 1), co(INT32_MAX, 1, 1), 1, std::uint64_t{1} << 32},
};

class Positions : public testing::TestWithParam<operandy> {};

TEST_P(Positions, FindTheStrideAndGiveTheTermsBack) {
  const operandy& o = GetParam();
  const czynniki_iloczynu c = sprowadz(o.a, o.b);
  EXPECT_EQ(c.krok, o.krok);
  EXPECT_EQ(c.maska + 1, o.okrag);
  // Positions are compared with the mask itself, the last place on the circle.
  for (const wyraz_wzgledny& t : c.a) EXPECT_LE(t.poz, c.maska);
  for (const wyraz_wzgledny& t : c.b) EXPECT_LE(t.poz, c.maska);
  const std::vector<wyraz> a = wyrazy_z_pozycji(c.a, c.pierwszy_a, c.krok);
  const std::vector<wyraz> b = wyrazy_z_pozycji(c.b, c.pierwszy_b, c.krok);
  // The sizes must agree before the loops index both vectors.
  ASSERT_EQ(a.size(), o.a.size());
  ASSERT_EQ(b.size(), o.b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].wykladnik, o.a[i].wykladnik) << i;
    EXPECT_EQ(a[i].wspolczynnik, o.a[i].wspolczynnik) << i;
  }
  for (std::size_t i = 0; i < b.size(); ++i) EXPECT_EQ(b[i].wykladnik, o.b[i].wykladnik) << i;
  // The sum of the first positions is the product's first exponent.
  EXPECT_EQ(c.wykladnik(0),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(o.a[0].wykladnik) +
                                      static_cast<std::uint32_t>(o.b[0].wykladnik)));
}

INSTANTIATE_TEST_SUITE_P(Table, Positions, testing::ValuesIn(kOperandy), testy::nazwa_przypadku());

}  // namespace
