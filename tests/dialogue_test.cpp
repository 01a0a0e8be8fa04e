#include "dialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "dialogue_cases.h"
#include "display_rule.h"
#include "node_pool.h"
#include "output.h"
#include "pieces.h"
#include "platform_display.h"

namespace {

class Dialogue : public testing::TestWithParam<przypadek_dialogu> {};

TEST_P(Dialogue, WritesExactlyTheExpectedText) {
  const przypadek_dialogu& c = GetParam();
  std::istringstream in(c.wejscie);
  std::ostringstream out, err;
  dialog::prowadz_dialog(in, out, err, konsola::zasada_pokazu());
  EXPECT_EQ(out.str(), c.wyjscie);
  EXPECT_EQ(err.str(), c.bledy);
}

// Output that can be written in place, as the console's can, kept whole.
class do_tekstu : public pisanie::cel_wyjscia {
 public:
  do_tekstu() { setp(bufor_, bufor_ + sizeof bufor_); }
  std::string tekst() {
    sync();
    return tekst_;
  }

 protected:
  int_type overflow(int_type c) override {
    tekst_.append(pbase(), pptr());
    setp(bufor_, bufor_ + sizeof bufor_);
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    overflow(traits_type::eof());
    return 0;
  }

 private:
  char bufor_[256];
  std::string tekst_;
};

// The same dialogues read and written in place, as on the console, with room after every word:
// where both answers of a term are read at once and both prompts written after (every term but
// the first, whose first word brings the input into the buffer), the text must be exactly the
// same.
TEST_P(Dialogue, WritesTheSameReadAndWrittenInPlace) {
  const przypadek_dialogu& c = GetParam();
  wejscie_porcjami zrodlo({c.wejscie + std::string(32, ' ')});
  std::istream in(&zrodlo);
  do_tekstu cel;
  std::ostream out(&cel);
  std::ostringstream err;
  dialog::prowadz_dialog(in, out, err, konsola::zasada_pokazu());
  EXPECT_EQ(cel.tekst(), c.wyjscie);
  EXPECT_EQ(err.str(), c.bledy);
}

INSTANTIATE_TEST_SUITE_P(Table, Dialogue, testing::ValuesIn(dialogue_cases()),
                         testy::nazwa_przypadku());

// The coefficient's prompt shows the exponent as the program writes numbers, however it was
// typed; read in place as above, and byte by byte.
TEST(Dialogue, ThePromptShowsTheExponentAsWritten) {
  const std::pair<std::string, std::string> kWykladniki[] = {
      {"7", "7"},  {"+7", "7"},  {"007", "7"},  {"0", "0"},
      {"-0", "0"}, {"+0", "0"},  {"-05", "-5"}, {"-2147483648", "-2147483648"},
      {"00", "0"}, {"-7", "-7"}, {"10", "10"},  {"+2147483647", "2147483647"},
  };
  for (const auto& [wpisany, pokazany] : kWykladniki) {
    // The first term brings the input into the buffer; the second is read in place.
    const std::string wejscie = "1 1 " + wpisany + " 1 0 0 0 0" + std::string(32, ' ');
    const std::string pytanie =
        "x^1: \nPodaj wykladnik: Podaj wspolczynnik przy x^" + pokazany + ": \n";
    wejscie_porcjami zrodlo({wejscie});
    std::istream in(&zrodlo);
    do_tekstu cel;
    std::ostream out(&cel);
    std::istringstream po_bajcie_in(wejscie);
    std::ostringstream po_bajcie_out, err;
    dialog::prowadz_dialog(in, out, err, konsola::zasada_pokazu());
    dialog::prowadz_dialog(po_bajcie_in, po_bajcie_out, err, konsola::zasada_pokazu());
    EXPECT_NE(cel.tekst().find(pytanie), std::string::npos) << wpisany;
    EXPECT_NE(po_bajcie_out.str().find(pytanie), std::string::npos) << wpisany;
  }
}

// The complaint about a word must come after the prompt that asked for it: the prompt is
// flushed first. Both go to one buffer here, as they go to one terminal.
TEST(Dialogue, ComplaintFollowsThePromptItAnswers) {
  std::istringstream in("x 1 1 0 0 0 0");
  std::stringstream jeden;
  std::ostream out(jeden.rdbuf()), err(jeden.rdbuf());
  dialog::prowadz_dialog(in, out, err, konsola::zasada_pokazu());
  EXPECT_NE(jeden.str().find("PODAJ WIELOMIAN A:\nPodaj wykladnik: To nie jest liczba calkowita od "
                             "-2147483648 do 2147483647: \"x\"\nPodaj wykladnik: Podaj"),
            std::string::npos)
      << jeden.str();
}

// Either way of showing a rejected word, whichever the platform's is.
TEST(Dialogue, ARejectedWordIsShownByTheRuleGiven) {
  const std::pair<czytanie::zasada_pokazu, std::string> kZasady[] = {
      {czytanie::zasada_pokazu::utf8, "\"żx\""},
      {czytanie::zasada_pokazu::szesnastkowo, "\"\\xC5\\xBCx\""},
  };
  for (const auto& [zasada, pokazane] : kZasady) {
    std::istringstream in("żx 1 1 0 0 0 0");
    std::ostringstream out, err;
    dialog::prowadz_dialog(in, out, err, zasada);
    EXPECT_EQ(err.str(),
              "To nie jest liczba calkowita od -2147483648 do 2147483647: " + pokazane + "\n");
  }
}

// Output that takes so many bytes and then fails, as a pipe whose reader has gone.
class ograniczone_wyjscie : public std::streambuf {
 public:
  explicit ograniczone_wyjscie(std::size_t bajty) : wolne_(bajty) {}

 protected:
  int_type overflow(int_type c) override {
    if (wolne_ == 0) return traits_type::eof();
    --wolne_;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    const auto przyjete = std::min(static_cast<std::size_t>(n), wolne_);
    wolne_ -= przyjete;
    return static_cast<std::streamsize>(przyjete);
  }

 private:
  std::size_t wolne_;
};

// Nobody sees the questions after a failed write: the entry ends at once and reads no further.
TEST(Dialogue, AFailedWriteEndsTheEntryAtOnce) {
  wejscie_porcjami porcje(std::vector<std::string>(1000, "1 1\n"));
  std::istream in(&porcje);
  ograniczone_wyjscie wyjscie(200);
  std::ostream out(&wyjscie);
  std::ostringstream err;
  dialog::prowadz_dialog(in, out, err, konsola::zasada_pokazu());
  EXPECT_TRUE(out.bad());
  EXPECT_LT(porcje.oczekiwania, 10) << "pieces read of the 1000 offered";
  EXPECT_EQ(err.str(), "");
}

TEST(Dialogue, ADroppedLineIsAskedForAgain) {
  wejscie_porcjami porcje({"2\n", "", "3\n0 0 0 0\n"});
  std::istream in(&porcje);
  std::ostringstream out, err;
  dialog::prowadz_dialog(in, out, err, konsola::zasada_pokazu());
  EXPECT_NE(out.str().find("PODAJ WIELOMIAN A:\nPodaj wykladnik: Podaj wspolczynnik przy x^2: "
                           "Podaj wspolczynnik przy x^2: \n"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("\nWIELOMIAN A: (3x^2)\n"), std::string::npos) << out.str();
  EXPECT_EQ(
      err.str(),
      "Linia ma 4095 lub wiecej znakow i terminal mogl ja uciac, wiec pominieto ja w calosci. "
      "Wpisz te wartosci w krotszych liniach.\n");
}

TEST(Dialogue, AFailedWriteShowsOnTheStream) {
  std::istringstream in("1 1 0 0 0 0");
  std::ostream out(nullptr);
  std::ostringstream err;
  dialog::prowadz_dialog(in, out, err, konsola::zasada_pokazu());
  EXPECT_TRUE(out.bad());
}

// The polynomials are released as the report ends, every node back in the pool and every block
// of nodes back to the allocator.
TEST(Dialogue, LeavesNoNodeBehind) {
  std::string wejscie;
  for (int i = 0; i < 20000; ++i) wejscie += std::to_string(i * 7 % 5003) + " 1\n";
  wejscie += "0 0\n1 1 2 2 0 0\n";
  std::istringstream in(wejscie);
  std::ostringstream out, err;
  dialog::prowadz_dialog(in, out, err, konsola::zasada_pokazu());
  EXPECT_NE(out.str().find("WIELOMIAN A*B: "), std::string::npos);
  EXPECT_EQ(pula_wezlow::obszary(), 0u);
}

TEST(Entry, AddsIntoWhatThePolynomialHolds) {
  const wlasny_wielomian w = nowy_wielomian();
  std::istringstream in("1 1 0 0 1 2 3 3 0 0");
  std::ostringstream out, err;
  wczytaj_wielomian(w.get(), in, out, err, konsola::zasada_pokazu());
  wczytaj_wielomian(w.get(), in, out, err, konsola::zasada_pokazu());
  std::ostringstream wypisany;
  wypisz(w.get(), wypisany);
  EXPECT_EQ(wypisany.str(), "(3x^1) + (3x^3)\n");
}

// The standard streams over strings for the length of a test, for the entry and the printing
// without streams, which use them.
class StandardStreams : public testing::Test {
 protected:
  ~StandardStreams() override {
    std::cin.rdbuf(cin_);
    std::cout.rdbuf(cout_);
    std::cerr.rdbuf(cerr_);
  }

  std::stringstream wejscie, wyjscie, bledy;

 private:
  std::streambuf* const cin_ = std::cin.rdbuf(wejscie.rdbuf());
  std::streambuf* const cout_ = std::cout.rdbuf(wyjscie.rdbuf());
  std::streambuf* const cerr_ = std::cerr.rdbuf(bledy.rdbuf());
};

// Standard input, output and error, and the platform's way of showing a rejected word.
TEST_F(StandardStreams, EntryAsksOnStandardOutputAndReadsStandardInput) {
  wejscie << "\xC5\xBCx 2 3 0 1 0 0";
  const wlasny_wielomian w = nowy_wielomian();
  wczytaj_wielomian(w.get());
  EXPECT_EQ(wyjscie.str(),
            "Podaj wykladnik: Podaj wykladnik: Podaj wspolczynnik przy x^2: \n"
            "Podaj wykladnik: Podaj wspolczynnik przy x^0: \n"
            "Podaj wykladnik: Podaj wspolczynnik przy x^0: \n");
  EXPECT_EQ(bledy.str(), "To nie jest liczba calkowita od -2147483648 do 2147483647: \"" +
                             windows_inaczej("żx", "\\xC5\\xBCx") + "\"\n");
  std::ostringstream wypisany;
  wypisz(w.get(), wypisany);
  EXPECT_EQ(wypisany.str(), "(1x^0) + (3x^2)\n");
}

TEST_F(StandardStreams, PrintWritesStandardOutput) {
  const wlasny_wielomian w = nowy_wielomian();
  dodaj_wyrazy({{2, 3}, {-1, 1}}, w.get());
  wypisz(w.get());
  EXPECT_EQ(wyjscie.str(), "(1x^-1) + (3x^2)\n");
}

TEST(Print, NegativeTermsKeepThePlusSeparator) {
  const wlasny_wielomian w = nowy_wielomian();
  dodaj_wyrazy({{-2, 4}, {0, -1}, {5, INT32_MIN}}, w.get());
  std::ostringstream out;
  wypisz(w.get(), out);
  EXPECT_EQ(out.str(), "(4x^-2) + (-1x^0) + (-2147483648x^5)\n");
}

}  // namespace
