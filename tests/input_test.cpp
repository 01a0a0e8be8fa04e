#include "input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "case_names.h"
#include "pieces.h"

namespace {

using czytanie::czytnik;
using czytanie::odczyt;
using czytanie::zasada_pokazu;

struct przypadek_napisu {
  const char* nazwa;
  std::string wejscie;
  odczyt::rodzaj co;
  std::int32_t wartosc;  // for a number
  std::string napis;     // for a rejected word: as shown where text arrives as UTF-8
  // As shown where every byte beyond ASCII is shown as \xNN, if that differs.
  std::string szesnastkowo = {};

  const std::string& pokazane(zasada_pokazu zasada) const {
    return zasada == zasada_pokazu::szesnastkowo && !szesnastkowo.empty() ? szesnastkowo : napis;
  }
};
// Test names say which case failed; the case is not to be printed byte by byte.
inline void PrintTo(const przypadek_napisu& c, std::ostream* os) { *os << c.nazwa; }

using rodzaj = odczyt::rodzaj;

std::string razy(int n, const std::string& s) {
  std::string wynik;
  for (int i = 0; i < n; ++i) wynik += s;
  return wynik;
}

const przypadek_napisu kNapisy[] = {
    {"Plain", "42", rodzaj::liczba, 42, ""},
    {"Negative", "-17", rodzaj::liczba, -17, ""},
    {"PlusSign", "+5", rodzaj::liczba, 5, ""},
    {"MinusZero", "-0", rodzaj::liczba, 0, ""},
    {"PlusZero", "+0", rodzaj::liczba, 0, ""},
    {"LeadingZeros", "0000000000000000000000000000000000000000007", rodzaj::liczba, 7, ""},
    {"Largest", "2147483647", rodzaj::liczba, 2147483647, ""},
    {"Smallest", "-2147483648", rodzaj::liczba, INT32_MIN, ""},
    {"LeadingWhiteSpace", " \t\r\n\v\f12", rodzaj::liczba, 12, ""},
    {"EndsAtCr", "12\r\n", rodzaj::liczba, 12, ""},
    {"OnePastLargest", "2147483648", rodzaj::nie_liczba, 0, "2147483648"},
    {"OnePastSmallest", "-2147483649", rodzaj::nie_liczba, 0, "-2147483649"},
    {"FarTooLarge", "99999999999999999999", rodzaj::nie_liczba, 0, "99999999999999999999"},
    {"Letters", "abc", rodzaj::nie_liczba, 0, "abc"},
    {"Fraction", "1.5", rodzaj::nie_liczba, 0, "1.5"},
    {"TrailingLetters", "3abc", rodzaj::nie_liczba, 0, "3abc"},
    {"Hexadecimal", "0x10", rodzaj::nie_liczba, 0, "0x10"},
    {"Scientific", "1e3", rodzaj::nie_liczba, 0, "1e3"},
    {"DecimalComma", "12,5", rodzaj::nie_liczba, 0, "12,5"},
    {"LoneMinus", "-", rodzaj::nie_liczba, 0, "-"},
    {"LonePlus", "+", rodzaj::nie_liczba, 0, "+"},
    {"TwoSigns", "--1", rodzaj::nie_liczba, 0, "--1"},
    {"SignInside", "1-1", rodzaj::nie_liczba, 0, "1-1"},
    {"Quote", "\"1\"", rodzaj::nie_liczba, 0, "\\\"1\\\""},
    {"Backslash", "\\x41", rodzaj::nie_liczba, 0, "\\\\x41"},
    {"NonAscii",
     "\xC5\xBC"
     "5",
     rodzaj::nie_liczba, 0, "ż5", "\\xC5\\xBC5"},
    {"PolishLetters", "żółw", rodzaj::nie_liczba, 0, "żółw", "\\xC5\\xBC\\xC3\\xB3\\xC5\\x82w"},
    // U+0800 and U+10000, the first characters of three and of four bytes.
    {"ShortestFormsOfThreeAndFourBytes", "\xE0\xA0\x80\xF0\x90\x80\x80", rodzaj::nie_liczba, 0,
     "\xE0\xA0\x80\xF0\x90\x80\x80", "\\xE0\\xA0\\x80\\xF0\\x90\\x80\\x80"},
    // U+D7FF just below the surrogates, and U+10FFFF, the last character there is.
    {"JustBelowSurrogatesAndLargest", "\xED\x9F\xBF\xF4\x8F\xBF\xBF", rodzaj::nie_liczba, 0,
     "\xED\x9F\xBF\xF4\x8F\xBF\xBF", "\\xED\\x9F\\xBF\\xF4\\x8F\\xBF\\xBF"},
    // '/' (U+002F) in two bytes and in three, and U+20AC in four.
    {"Overlong", "\xC0\xAF\xE0\x80\xAF\xF0\x82\x82\xAC", rodzaj::nie_liczba, 0,
     "\\xC0\\xAF\\xE0\\x80\\xAF\\xF0\\x82\\x82\\xAC"},
    // U+D800 and U+DFFF.
    {"Surrogates", "\xED\xA0\x80\xED\xBF\xBF", rodzaj::nie_liczba, 0,
     "\\xED\\xA0\\x80\\xED\\xBF\\xBF"},
    // U+110000, and a first byte that no character has.
    {"AboveLargest", "\xF4\x90\x80\x80\xF5\x80\x80\x80", rodzaj::nie_liczba, 0,
     "\\xF4\\x90\\x80\\x80\\xF5\\x80\\x80\\x80"},
    {"TruncatedByTheEndOfTheWord", "w\xC3", rodzaj::nie_liczba, 0, "w\\xC3"},
    {"TruncatedBeforeAnotherCharacter", "\xE2\x82żx", rodzaj::nie_liczba, 0, "\\xE2\\x82żx",
     "\\xE2\\x82\\xC5\\xBCx"},
    {"StrayContinuationBytes", "a\x80z\xBF", rodzaj::nie_liczba, 0, "a\\x80z\\xBF"},
    // U+0085, a control character of two bytes.
    {"ControlCharacterBeyondAscii", "a\xC2\x85", rodzaj::nie_liczba, 0, "a\\xC2\\x85"},
    {"ControlBytes",
     std::string("1\x00"
                 "2\x1b\x7f",
                 5),
     rodzaj::nie_liczba, 0, "1\\x002\\x1B\\x7F"},
    {"FortyShownWhole", std::string(39, '9') + "x", rodzaj::nie_liczba, 0,
     std::string(39, '9') + "x"},
    {"LongerCutAtForty", std::string(41, 'a'), rodzaj::nie_liczba, 0, std::string(40, 'a') + "..."},
    {"EscapeNotSplitByCut", std::string(38, 'a') + "\x01", rodzaj::nie_liczba, 0,
     std::string(38, 'a') + "..."},
    {"BackslashNotSplitByCut", std::string(39, 'a') + "\\", rodzaj::nie_liczba, 0,
     std::string(39, 'a') + "..."},
    {"CutCountsCharacters", razy(11, "żółw"), rodzaj::nie_liczba, 0, razy(10, "żółw") + "...",
     "\\xC5\\xBC\\xC3\\xB3\\xC5\\x82w\\xC5\\xBC\\xC3..."},
    {"CutInTheMiddleOfACharacter", std::string(39, 'a') + "żółw", rodzaj::nie_liczba, 0,
     std::string(39, 'a') + "ż...", std::string(39, 'a') + "..."},
    {"Empty", "", rodzaj::koniec, 0, ""},
    {"OnlyWhiteSpace", " \n\t\r\n", rodzaj::koniec, 0, ""},
};

class Word : public testing::TestWithParam<przypadek_napisu> {};

constexpr zasada_pokazu kZasady[] = {zasada_pokazu::utf8, zasada_pokazu::szesnastkowo};

TEST_P(Word, IsReadAsExpected) {
  const przypadek_napisu& c = GetParam();
  for (const zasada_pokazu zasada : kZasady) {
    std::istringstream in(c.wejscie);
    const odczyt o = czytnik(in, zasada).czytaj();
    EXPECT_EQ(o.co, c.co);
    if (c.co == rodzaj::liczba) {
      EXPECT_EQ(o.wartosc, c.wartosc);
    }
    if (c.co == rodzaj::nie_liczba) {
      EXPECT_EQ(o.napis, c.pokazane(zasada)) << (zasada == zasada_pokazu::utf8 ? "UTF-8" : "hex");
    }
  }
}

// The same words from input whose buffer can be read in place, arriving in pieces of several
// sizes: a word read there must come out as it does byte by byte, and leave the input just past
// itself. Whole, the input leaves room after the word for the reader to look at it 8 bytes at a
// time.
TEST_P(Word, IsReadInPlaceAsByteByByte) {
  const przypadek_napisu& c = GetParam();
  if (c.co == rodzaj::koniec) return;
  // The first word brings the pieces into the buffer; the second is the one read in place.
  const std::string wejscie = "5 " + c.wejscie + " 77" + std::string(32, ' ') + "\n";
  for (const zasada_pokazu zasada : kZasady) {
    for (const std::size_t dlugosc : {wejscie.size(), std::size_t{1}, std::size_t{3}}) {
      std::vector<std::string> porcje;
      for (std::size_t i = 0; i < wejscie.size(); i += dlugosc) {
        porcje.push_back(wejscie.substr(i, dlugosc));
      }
      wejscie_porcjami zrodlo(porcje);
      std::istream in(&zrodlo);
      czytnik napisy(in, zasada);
      ASSERT_EQ(napisy.czytaj().wartosc, 5);
      const odczyt o = napisy.czytaj();
      EXPECT_EQ(o.co, c.co) << "pieces of " << dlugosc;
      if (c.co == rodzaj::liczba) {
        EXPECT_EQ(o.wartosc, c.wartosc) << "pieces of " << dlugosc;
      } else {
        EXPECT_EQ(o.napis, c.pokazane(zasada)) << "pieces of " << dlugosc;
      }
      const odczyt dalej = napisy.czytaj();
      EXPECT_EQ(dalej.co, rodzaj::liczba) << "pieces of " << dlugosc;
      EXPECT_EQ(dalej.wartosc, 77) << "pieces of " << dlugosc;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Word, testing::ValuesIn(kNapisy), testy::nazwa_przypadku());

// A number by a plain reading of its characters, to check the reader against.
bool liczba_wprost(const std::string& napis, std::int32_t& wartosc) {
  const std::size_t od = napis[0] == '+' || napis[0] == '-' ? 1 : 0;
  if (od == napis.size()) return false;
  std::int64_t modul = 0;
  for (std::size_t i = od; i < napis.size(); ++i) {
    if (napis[i] < '0' || napis[i] > '9') return false;
    modul = std::min<std::int64_t>(modul * 10 + (napis[i] - '0'), std::int64_t{1} << 32);
  }
  const std::int64_t w = napis[0] == '-' ? -modul : modul;
  if (w < INT32_MIN || w > INT32_MAX) return false;
  wartosc = static_cast<std::int32_t>(w);
  return true;
}

// Numbers of every length up to a few digits past what the reader takes 8 at a time, with and
// without a sign, leading zeros and a byte that ends them badly, one after another in a buffer
// read in place: each as a plain reading has it, and as the same word read a byte at a time.
TEST(Words, EveryLengthOfNumberIsReadInPlaceAsItIs) {
  std::vector<std::string> napisy = {
      "2147483647", "2147483648",       "-2147483648",      "-2147483649",
      "4294967296", "-4294967296",      "0000002147483647", "00000000000000002147483647",
      "12345678x",  "1234567890123456x"};
  std::mt19937 los(5);
  for (int cyfry = 1; cyfry <= 20; ++cyfry) {
    for (const std::string znak : {"", "-", "+"}) {
      for (int i = 0; i < 30; ++i) {
        std::string napis = znak;
        for (int j = 0; j < cyfry; ++j) {
          // Some with leading zeros, and some of nines, the largest of their length.
          const int cyfra = i % 3 == 0 && j < cyfry / 2 ? 0 : i % 3 == 1 ? 9 : los() % 10;
          napis += static_cast<char>('0' + cyfra);
        }
        napisy.push_back(napis);
      }
    }
  }
  std::string tekst;
  for (std::size_t i = 0; i < napisy.size(); ++i) tekst += napisy[i] + (i % 2 == 0 ? " " : "\r\n");
  tekst += std::string(32, ' ');
  wejscie_porcjami porcje({tekst});
  std::istream in(&porcje);
  czytnik w_miejscu(in, zasada_pokazu::utf8);
  std::istringstream tekst_in(tekst);
  czytnik po_bajcie(tekst_in, zasada_pokazu::utf8);
  for (const std::string& napis : napisy) {
    std::int32_t wartosc = 0;
    const bool liczba = liczba_wprost(napis, wartosc);
    const odczyt o = w_miejscu.czytaj();
    const odczyt p = po_bajcie.czytaj();
    ASSERT_EQ(o.co, liczba ? rodzaj::liczba : rodzaj::nie_liczba) << napis;
    EXPECT_EQ(o.wartosc, liczba ? wartosc : 0) << napis;
    EXPECT_EQ(o.napis, liczba ? "" : napis) << napis;
    EXPECT_EQ(p.co, o.co) << napis;
    EXPECT_EQ(p.wartosc, o.wartosc) << napis;
    EXPECT_EQ(p.napis, o.napis) << napis;
  }
  EXPECT_EQ(w_miejscu.czytaj().co, rodzaj::koniec);
}

// For the tests below, where no word is shown, one rule stands for both.
odczyt czytaj(std::istream& in) { return czytnik(in, zasada_pokazu::utf8).czytaj(); }

TEST(Words, ARejectedWordCostsOnlyItself) {
  std::istringstream in("7 1x2 -8\n");
  EXPECT_EQ(czytaj(in).wartosc, 7);
  EXPECT_EQ(czytaj(in).co, rodzaj::nie_liczba);
  EXPECT_EQ(czytaj(in).wartosc, -8);
  EXPECT_EQ(czytaj(in).co, rodzaj::koniec);
}

TEST(Words, AWordCutByTheEndOfInputCounts) {
  std::istringstream in("3 -5");
  EXPECT_EQ(czytaj(in).wartosc, 3);
  const odczyt o = czytaj(in);
  EXPECT_EQ(o.co, rodzaj::liczba);
  EXPECT_EQ(o.wartosc, -5);
  EXPECT_EQ(czytaj(in).co, rodzaj::koniec);
}

TEST(Words, AWordOfMegabytesIsShownShort) {
  std::istringstream in(std::string(8 << 20, '1') + " 5");
  const odczyt o = czytaj(in);
  EXPECT_EQ(o.co, rodzaj::nie_liczba);
  EXPECT_EQ(o.napis, std::string(40, '1') + "...");
  EXPECT_EQ(czytaj(in).wartosc, 5);
}

TEST(Words, TheEndOfInputIsFinal) {
  // A stream that could give more after its end, as a terminal does after Ctrl+D.
  std::stringstream in;
  EXPECT_EQ(czytaj(in).co, rodzaj::koniec);
  in << "5 ";
  EXPECT_EQ(czytaj(in).co, rodzaj::koniec);
}

class licznik_oproznien : public std::stringbuf {
 public:
  int oproznienia = 0;

 protected:
  int sync() override {
    ++oproznienia;
    return 0;
  }
};

// Output that takes so many flushes and fails from then on, as a pipe whose reader has gone.
class psujace_sie_wyjscie : public std::stringbuf {
 public:
  explicit psujace_sie_wyjscie(int udane) : udane_(udane) {}

 protected:
  int sync() override { return udane_-- > 0 ? 0 : -1; }

 private:
  int udane_;
};

TEST(Words, FlushTheTiedStreamOncePerWaitNotPerValue) {
  licznik_oproznien licznik;
  std::ostream pytania(&licznik);
  wejscie_porcjami porcje({"1 2 3 ", "4 5", "6\n"});
  std::istream in(&porcje);
  in.tie(&pytania);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(czytaj(in).wartosc, i);
  EXPECT_EQ(licznik.oproznienia, porcje.oczekiwania);
  EXPECT_EQ(czytaj(in).wartosc, 56);  // "5" and "6" arrived apart but are one word
  EXPECT_EQ(czytaj(in).co, rodzaj::koniec);
  EXPECT_EQ(licznik.oproznienia, porcje.oczekiwania);
  EXPECT_EQ(porcje.oczekiwania, 4);
}

// The flush before a wait fails: nobody sees the question, so nothing more is read, and the word
// begun is not used.
TEST(Words, NothingMoreIsReadOnceTheQuestionCannotBeShown) {
  psujace_sie_wyjscie wyjscie(1);
  std::ostream pytania(&wyjscie);
  wejscie_porcjami porcje({"12", "34 5 "});
  std::istream in(&porcje);
  in.tie(&pytania);
  EXPECT_EQ(czytaj(in).co, rodzaj::koniec);
  EXPECT_EQ(porcje.oczekiwania, 1);
}

TEST(Words, ADroppedLineIsReportedOnceAndReadingGoesOn) {
  wejscie_porcjami porcje({"7", "", "8\n"});
  std::istream in(&porcje);
  const odczyt przed = czytaj(in);  // the dropped line ends the word before it
  EXPECT_EQ(przed.co, rodzaj::liczba);
  EXPECT_EQ(przed.wartosc, 7);
  EXPECT_EQ(czytaj(in).co, rodzaj::pominieta_linia);
  const odczyt po = czytaj(in);
  EXPECT_EQ(po.co, rodzaj::liczba);
  EXPECT_EQ(po.wartosc, 8);
  EXPECT_EQ(czytaj(in).co, rodzaj::koniec);
}

}  // namespace
