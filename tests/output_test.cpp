#include "output.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::string po_dziesietnemu(std::int32_t liczba) {
  char bufor[pisanie::kNajdluzszaLiczba + 2];
  bufor[0] = '(';
  char* koniec = pisanie::dziesietnie(bufor + 1, liczba);
  *koniec++ = ')';
  return std::string(bufor, koniec);
}

std::string jak_to_chars(std::int32_t liczba) {
  char bufor[16];
  return "(" + std::string(bufor, std::to_chars(bufor, bufor + sizeof bufor, liczba).ptr) + ")";
}

// Every length of number, both signs, the edges of each length and of the range, and a spread of
// others: as the standard library writes them.
TEST(Numbers, AreWrittenInPlainDecimal) {
  std::vector<std::int32_t> liczby = {0, INT32_MAX, INT32_MIN, INT32_MIN + 1};
  for (std::int64_t dziesiec = 1; dziesiec <= 1000000000; dziesiec *= 10) {
    for (const std::int64_t x :
         {dziesiec - 1, dziesiec, dziesiec + 1, 2 * dziesiec, 9 * dziesiec}) {
      if (x <= INT32_MAX) {
        liczby.push_back(static_cast<std::int32_t>(x));
        liczby.push_back(static_cast<std::int32_t>(-x));
      }
    }
  }
  std::mt19937 los(11);
  for (int i = 0; i < 100000; ++i) liczby.push_back(static_cast<std::int32_t>(los()));
  for (const std::int32_t x : liczby) ASSERT_EQ(po_dziesietnemu(x), jak_to_chars(x)) << x;
}

}  // namespace
