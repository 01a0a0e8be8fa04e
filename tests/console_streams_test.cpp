#include "console_streams.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "output.h"

namespace {

using konsola::kBuforKonsoli;
using konsola::wyjscie_konsoli;

// Standard output as the tests see it: every write that reached it, and how many more may
// succeed before the rest fail, as a pipe whose reader has gone.
struct zapisy {
  std::vector<std::string> udane;
  int nieudane = 0;
  int do_awarii = 1 << 30;
};
zapisy g_zapisy;

bool zapisz_na_probe(const char* dane, std::size_t rozmiar) {
  if (g_zapisy.do_awarii-- <= 0) {
    ++g_zapisy.nieudane;
    return false;
  }
  g_zapisy.udane.emplace_back(dane, rozmiar);
  return true;
}

class ConsoleOutput : public testing::Test {
 protected:
  void SetUp() override { g_zapisy = zapisy{}; }

  // Everything that reached standard output, in order.
  static std::string wszystko() {
    std::string w;
    for (const std::string& z : g_zapisy.udane) w += z;
    return w;
  }
  static std::string tekst(std::size_t n, char od = 'a') {
    std::string t(n, ' ');
    for (std::size_t i = 0; i < n; ++i) t[i] = static_cast<char>(od + i % 26);
    return t;
  }
};

TEST_F(ConsoleOutput, WritesNothingUntilFlushed) {
  wyjscie_konsoli bufor(zapisz_na_probe);
  std::ostream out(&bufor);
  out << "Podaj wykladnik: ";
  EXPECT_TRUE(g_zapisy.udane.empty());
  out.flush();
  ASSERT_EQ(g_zapisy.udane.size(), 1u);
  EXPECT_EQ(g_zapisy.udane[0], "Podaj wykladnik: ");
}

// Text that does not fit in what is left goes out with one write of the full buffer first.
TEST_F(ConsoleOutput, AFullBufferIsWrittenWhole) {
  wyjscie_konsoli bufor(zapisz_na_probe);
  std::ostream out(&bufor);
  const std::string kawalek = tekst(1000);
  std::string wyslane;
  while (wyslane.size() < 3 * kBuforKonsoli) {
    out << kawalek;
    wyslane += kawalek;
  }
  ASSERT_GE(g_zapisy.udane.size(), 2u);
  for (const std::string& z : g_zapisy.udane) {
    EXPECT_GT(z.size(), kBuforKonsoli - kawalek.size());
    EXPECT_LE(z.size(), kBuforKonsoli);
  }
  out.flush();
  EXPECT_EQ(wszystko(), wyslane);
}

// A piece as long as the buffer, or longer, goes out in one write of its own, after what was
// buffered before it; a shorter one is buffered.
TEST_F(ConsoleOutput, APieceAsLongAsTheBufferGoesOutDirectly) {
  wyjscie_konsoli bufor(zapisz_na_probe);
  std::ostream out(&bufor);
  const std::string przed = "WIELOMIAN A: ";
  const std::string dlugi = tekst(kBuforKonsoli);
  const std::string dluzszy = tekst(kBuforKonsoli + 5, 'A');
  out << przed << dlugi;
  ASSERT_EQ(g_zapisy.udane.size(), 2u);
  EXPECT_EQ(g_zapisy.udane[0], przed);
  EXPECT_EQ(g_zapisy.udane[1], dlugi);
  out << dluzszy;
  ASSERT_EQ(g_zapisy.udane.size(), 3u);
  EXPECT_EQ(g_zapisy.udane[2], dluzszy);
  const std::string krotszy = tekst(kBuforKonsoli - 1);
  out << krotszy;
  EXPECT_EQ(g_zapisy.udane.size(), 3u);
  out.flush();
  EXPECT_EQ(wszystko(), przed + dlugi + dluzszy + krotszy);
}

// The first failed write is the last one tried: the buffer, the stream and the writer that puts
// text in place all fail from then on, whatever the way in.
TEST_F(ConsoleOutput, AFailedWriteFailsEveryWriteAfterIt) {
  g_zapisy.do_awarii = 1;
  wyjscie_konsoli bufor(zapisz_na_probe);
  std::ostream out(&bufor);
  out << "1" << std::flush;
  EXPECT_TRUE(out.good());
  out << "2" << std::flush;
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(g_zapisy.nieudane, 1);

  out.clear();
  out << "3" << std::flush;
  EXPECT_TRUE(out.bad()) << "buffered, then flushed";
  out.clear();
  out << tekst(2 * kBuforKonsoli);
  EXPECT_TRUE(out.bad()) << "written directly";
  out.clear();
  pisanie::pisarz pisz(out);
  pisz.na(5) << "4";
  out.flush();
  EXPECT_FALSE(pisz.dobrze()) << "put down in place";
  EXPECT_EQ(g_zapisy.nieudane, 1);
  EXPECT_EQ(wszystko(), "1");
}

// A failure in the middle of text longer than the buffer stops it there.
TEST_F(ConsoleOutput, AFailureWhileTheBufferEmptiesStopsTheText) {
  g_zapisy.do_awarii = 2;
  wyjscie_konsoli bufor(zapisz_na_probe);
  std::ostream out(&bufor);
  const std::string kawalek = tekst(1000);
  for (std::size_t i = 0; i < 4 * kBuforKonsoli / kawalek.size(); ++i) out << kawalek;
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(g_zapisy.udane.size(), 2u);
  EXPECT_EQ(g_zapisy.nieudane, 1);
}

// What is left in the buffer goes out when it ends, as at the end of the program.
TEST_F(ConsoleOutput, TheRestGoesOutAtTheEnd) {
  {
    wyjscie_konsoli bufor(zapisz_na_probe);
    std::ostream out(&bufor);
    out << "WIELOMIAN A*B: \n";
  }
  ASSERT_EQ(g_zapisy.udane.size(), 1u);
  EXPECT_EQ(g_zapisy.udane[0], "WIELOMIAN A*B: \n");
}

}  // namespace
