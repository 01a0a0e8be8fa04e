#include "output.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "polynomial.h"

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

// A buffer of a few bytes that the writer fills in place, emptied into `zapisane` when full and
// when flushed; the emptying fails from the `udane`-th one on, as a pipe whose reader has gone.
class maly_bufor : public pisanie::cel_wyjscia {
 public:
  explicit maly_bufor(std::size_t rozmiar, int udane = INT_MAX) : bufor_(rozmiar), udane_(udane) {
    setp(bufor_.data(), bufor_.data() + bufor_.size());
  }
  std::string zapisane;

 protected:
  int_type overflow(int_type c) override {
    if (!oproznij()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return oproznij() ? 0 : -1; }

 private:
  bool oproznij() {
    if (udane_-- <= 0) return false;
    zapisane.append(pbase(), pptr());
    setp(bufor_.data(), bufor_.data() + bufor_.size());
    return true;
  }

  std::vector<char> bufor_;
  int udane_;
};

wlasny_wielomian raport() {
  std::vector<wyraz> wyrazy = {{INT32_MIN, INT32_MIN}, {-1, 1}, {0, 0}, {INT32_MAX, INT32_MAX}};
  for (std::int32_t i = 1; i < 3000; ++i) wyrazy.push_back({i * 7919, -i * 104729});
  wlasny_wielomian wynik = nowy_wielomian();
  dodaj_wyrazy(wyrazy, wynik.get());
  return wynik;
}

std::string przez_strumien(wielomian* w) {
  std::ostringstream out;
  wypisz(w, out);
  return out.str();
}

// Written in place, through buffers of every size around that of one term (smaller ones take
// each piece whole instead) and larger: the same bytes as through the stream.
TEST(InPlace, WritesWhatTheStreamWould) {
  const wlasny_wielomian w = raport();
  const std::string oczekiwane = przez_strumien(w.get());
  for (const std::size_t rozmiar : {1, 7, 28, 29, 30, 31, 64, 100, 4096, 1 << 20}) {
    maly_bufor bufor(rozmiar);
    std::ostream out(&bufor);
    wypisz(w.get(), out);
    out.flush();
    EXPECT_TRUE(out.good()) << "buffer of " << rozmiar;
    EXPECT_EQ(bufor.zapisane, oczekiwane) << "buffer of " << rozmiar;
  }
}

// A write that fails marks the stream bad, and nothing is written after it.
TEST(InPlace, NothingIsWrittenAfterAFailedWrite) {
  const wlasny_wielomian w = raport();
  const std::string oczekiwane = przez_strumien(w.get());
  for (const std::size_t rozmiar : {7, 64, 4096}) {
    maly_bufor bufor(rozmiar, 3);
    std::ostream out(&bufor);
    wypisz(w.get(), out);
    out.flush();
    EXPECT_TRUE(out.bad()) << "buffer of " << rozmiar;
    EXPECT_LE(bufor.zapisane.size(), 3 * rozmiar) << "buffer of " << rozmiar;
    EXPECT_EQ(oczekiwane.compare(0, bufor.zapisane.size(), bufor.zapisane), 0)
        << "buffer of " << rozmiar;
  }
}

}  // namespace
