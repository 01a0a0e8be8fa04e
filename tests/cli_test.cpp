// End-to-end runs of the real executable.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "case_names.h"
#include "dialogue_cases.h"
#include "process.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define WIELOMIANY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIELOMIANY_ASAN 1
#endif
#endif

namespace {

const std::string kProgram = WIELOMIANY_EXE;
// Generous: a start under an emulator, or under a sanitizer, is slow.
constexpr std::chrono::seconds kCierpliwosc(30);

const std::string kNieZapisano = "Nie udalo sie zapisac wyniku na standardowe wyjscie.\n";

struct wynik_programu {
  std::string wyjscie;      // standard output up to the end of the report, with LF line ends
  std::string po_raporcie;  // what follows the report
  std::string bledy;
  int status;
};

// Text mode on Windows ends every line with CR LF: each must, and each becomes LF here.
std::string jak_na_linuksie(std::string tekst) {
#ifdef _WIN32
  std::string lf;
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] == '\n' && (i == 0 || tekst[i - 1] != '\r')) {
      ADD_FAILURE() << "a line end without CR at byte " << i;
    }
    if (tekst[i] != '\r' || i + 1 == tekst.size() || tekst[i + 1] != '\n') lf += tekst[i];
  }
  tekst.swap(lf);
#endif
  return tekst;
}

// The one place that knows how the platform writes the program's streams: their line ends.
wynik_programu uruchom_program(const std::string& wejscie, const opcje_procesu& opcje = {}) {
  wynik_procesu w = uruchom(kProgram, wejscie, opcje);
  w.wyjscie = jak_na_linuksie(w.wyjscie);
  w.bledy = jak_na_linuksie(w.bledy);
  std::string po;
  const std::size_t raport = w.wyjscie.rfind("WIELOMIAN A*B: ");
  if (raport != std::string::npos) {
    const std::size_t koniec = w.wyjscie.find("\n\n", raport);
    if (koniec != std::string::npos) {
      po = w.wyjscie.substr(koniec + 2);
      w.wyjscie.resize(koniec + 2);
    }
  }
  return {w.wyjscie, po, w.bledy, w.status};
}

// With standard output on a pipe, neither a terminal nor a console, nobody would see a pause:
// nothing follows the report, on every platform.
void bez_pauzy(const std::string& po_raporcie) { EXPECT_EQ(po_raporcie, ""); }

class Executable : public testing::TestWithParam<przypadek_dialogu> {};

TEST_P(Executable, WritesExactlyTheExpectedText) {
  const przypadek_dialogu& c = GetParam();
  const wynik_programu p = uruchom_program(c.wejscie);
  EXPECT_EQ(p.wyjscie, c.wyjscie);
  EXPECT_EQ(p.bledy, c.bledy);
  EXPECT_EQ(p.status, 0);
  bez_pauzy(p.po_raporcie);
}

INSTANTIATE_TEST_SUITE_P(Table, Executable, testing::ValuesIn(dialogue_cases()),
                         testy::nazwa_przypadku());

TEST(Executable, StandardInputClosed) {
  opcje_procesu bez_wejscia;
  bez_wejscia.bez_wejscia = true;
  const wynik_programu p = uruchom_program("", bez_wejscia);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.bledy, "");
  EXPECT_NE(p.wyjscie.find("WIELOMIAN A: \n\nWIELOMIAN B: \n\nWIELOMIAN A+B: \n\nWIELOMIAN A*B: "
                           "\n\n"),
            std::string::npos)
      << p.wyjscie;
}

// The end of the input cut at every byte of a small dialogue: what was completed before the cut
// is kept and reported.
TEST(Executable, EndOfInputAtEveryPosition) {
  const std::string pelne = "0 1\n1 -2\n0 0\n3 4\n0 0\n";
  for (std::size_t dlugosc = 0; dlugosc <= pelne.size(); ++dlugosc) {
    const std::string wejscie = pelne.substr(0, dlugosc);
    // A word cut by the end still counts, but "-" alone is no number.
    std::istringstream napisy(wejscie);
    std::vector<std::string> liczby;
    bool odrzucone = false;
    for (std::string s; napisy >> s;) {
      if (s == "-")
        odrzucone = true;
      else
        liczby.push_back(s);
    }
    std::string wielomiany[2];
    std::size_t i = 0;
    for (std::string& w : wielomiany) {
      for (; i + 1 < liczby.size(); i += 2) {
        if (liczby[i + 1] == "0") {
          i += 2;
          break;
        }
        w += (w.empty() ? "(" : " + (") + liczby[i + 1] + "x^" + liczby[i] + ")";
      }
      if (i + 1 >= liczby.size()) i = liczby.size();
    }
    SCOPED_TRACE("input: \"" + wejscie + "\"");
    const wynik_programu p = uruchom_program(wejscie);
    EXPECT_EQ(p.status, 0);
    EXPECT_NE(p.wyjscie.find("\nWIELOMIAN A: " + wielomiany[0] +
                             "\n\nWIELOMIAN B: " + wielomiany[1] + "\n\nWIELOMIAN A+B: "),
              std::string::npos)
        << p.wyjscie;
    EXPECT_EQ(p.bledy.empty(), !odrzucone) << p.bledy;
    bez_pauzy(p.po_raporcie);
  }
}

// A driver that reads each prompt before it writes the answer: the program must have flushed
// every prompt before it waits, or both would wait for ever.
TEST(Executable, AnswersPromptByPromptOverPipes) {
  proces p(kProgram);
  const std::pair<const char*, const char*> rozmowa[] = {
      {"Podaj wykladnik: ", "2"}, {"x^2: ", "3"},  {"Podaj wykladnik: ", "0"}, {"x^0: ", "1"},
      {"Podaj wykladnik: ", "0"}, {"x^0: ", "0"},  {"Podaj wykladnik: ", "1"}, {"x^1: ", "1"},
      {"Podaj wykladnik: ", "0"}, {"x^0: ", "-1"}, {"Podaj wykladnik: ", "0"}, {"x^0: ", "0"},
  };
  for (const auto& [pytanie, odpowiedz] : rozmowa) {
    ASSERT_TRUE(p.czekaj_na(pytanie, kCierpliwosc)) << "no prompt \"" << pytanie << "\" in:\n"
                                                    << p.wyjscie();
    p.pisz(std::string(odpowiedz) + "\n");
  }
  ASSERT_EQ(p.zakoncz(), 0);
  const std::string wyjscie = jak_na_linuksie(p.wyjscie());
  EXPECT_EQ(wyjscie.substr(0, dialogue_cases()[0].wyjscie.size()), dialogue_cases()[0].wyjscie);
}

TEST(Executable, ManyBadWordsCostOneLineEach) {
  std::string wejscie;
  for (int i = 0; i < 100000; ++i) wejscie += "zly ";
  wejscie += std::string(3 << 20, '9') + " 5 1 0 0 0 0\n";
  const wynik_programu p = uruchom_program(wejscie);
  EXPECT_EQ(p.status, 0);
  EXPECT_NE(p.wyjscie.find("WIELOMIAN A: (1x^5)\n"), std::string::npos);
  std::size_t linie = 0;
  for (char c : p.bledy) linie += c == '\n';
  EXPECT_EQ(linie, 100001u);
  EXPECT_LT(p.bledy.size(), 100001u * 120);
}

TEST(Executable, LargeEntryKeepsEveryTerm) {
  std::mt19937 los(7);
  std::string wejscie;
  std::uint32_t suma = 0;
  const int kIle = 200000;
  for (int i = 0; i < kIle; ++i) {
    const auto wsp = static_cast<std::int32_t>(los() % 1000) + 1;
    suma += static_cast<std::uint32_t>(wsp);
    wejscie +=
        std::to_string(static_cast<std::int32_t>(los() % 5000)) + " " + std::to_string(wsp) + "\n";
  }
  wejscie += "0 0 0 1 0 0\n";
  const wynik_programu p = uruchom_program(wejscie);
  ASSERT_EQ(p.status, 0);
  // B is 1, so A*B is A again, term for term; and the coefficients of A add up to all typed.
  const std::size_t a = p.wyjscie.find("WIELOMIAN A: "), b = p.wyjscie.find("\n\nWIELOMIAN B: ");
  const std::size_t iloczyn = p.wyjscie.find("WIELOMIAN A*B: ");
  ASSERT_NE(iloczyn, std::string::npos);
  const std::string linia_a = p.wyjscie.substr(a + 13, b - a - 13);
  EXPECT_EQ(p.wyjscie.substr(iloczyn + 15, linia_a.size()), linia_a);
  std::istringstream wyrazy(linia_a);
  std::uint32_t wypisana = 0;
  std::size_t ile_wyrazow = 0;
  for (std::string w; std::getline(wyrazy, w, ')');) {
    const std::size_t nawias = w.find('(');
    if (nawias == std::string::npos) continue;
    wypisana += static_cast<std::uint32_t>(std::stol(w.substr(nawias + 1)));
    ++ile_wyrazow;
  }
  EXPECT_EQ(wypisana, suma);
  EXPECT_EQ(ile_wyrazow, 5000u);
}

// Every way the report can fail to be written ends in one line on standard error and status 1.
struct przypadek_awarii_zapisu {
  std::string nazwa;
  opcje_procesu opcje;
};
void PrintTo(const przypadek_awarii_zapisu& c, std::ostream* os) { *os << c.nazwa; }

std::vector<przypadek_awarii_zapisu> awarie_zapisu() {
  std::vector<przypadek_awarii_zapisu> awarie(1);
  awarie[0].nazwa = "StandardOutputClosed";
  awarie[0].opcje.bez_wyjscia = true;
#ifndef _WIN32
  awarie.emplace_back();
  awarie.back().nazwa = "ReaderGoneIsNotASignal";
  awarie.back().opcje.wyjscie_zerwane = true;
  if (std::FILE* f = std::fopen("/dev/full", "w")) {
    std::fclose(f);
    awarie.emplace_back();
    awarie.back().nazwa = "FullDisk";
    awarie.back().opcje.wyjscie_do_pliku = "/dev/full";
  }
#endif
  return awarie;
}

class WriteFailure : public testing::TestWithParam<przypadek_awarii_zapisu> {};

TEST_P(WriteFailure, IsReportedAndEndsWithStatus1) {
  const wynik_programu p = uruchom_program("2 3 0 0 1 1 0 0\n", GetParam().opcje);
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(p.bledy, kNieZapisano);
}

// Nobody sees the questions once a write has failed: the entry ends there and then, with the
// input still open, and nothing more is read.
TEST_P(WriteFailure, EndsTheEntryWithoutWaitingForInput) {
  proces p(kProgram, GetParam().opcje);
  p.pisz("2 3\n");
  ASSERT_TRUE(p.czekaj_na_koniec(kCierpliwosc)) << "it went on reading";
  EXPECT_EQ(p.zakoncz(), 1);
  EXPECT_EQ(jak_na_linuksie(p.bledy()), kNieZapisano);
}

INSTANTIATE_TEST_SUITE_P(Table, WriteFailure, testing::ValuesIn(awarie_zapisu()),
                         testy::nazwa_przypadku());

// `yes 1 | wielomiany | head -c 30`: the reader takes the first bytes and goes; the next write
// fails and ends the entry, long before the input would end.
TEST(Executable, EndlessInputEndsWhenTheReaderHasGone) {
  opcje_procesu opcje;
  opcje.czytelnik_odchodzi = 30;
#if !defined(_WIN32) && !defined(WIELOMIANY_ASAN)
  opcje.limit_pamieci = 64u << 20;  // and memory stays small meanwhile
#endif
  proces p(kProgram, opcje);
  std::string mebibajt;
  for (int i = 0; i < (1 << 19); ++i) mebibajt += "1\n";
  for (int i = 0; i < 64 && p.dziala(); ++i) p.pisz(mebibajt);
  ASSERT_TRUE(p.czekaj_na_koniec(kCierpliwosc)) << "it went on reading";
  EXPECT_EQ(p.zakoncz(), 1);
  EXPECT_EQ(jak_na_linuksie(p.bledy()), kNieZapisano);
  EXPECT_EQ(p.wyjscie().substr(0, 30), "ABY ZAKONCZYC WPROWADZANIE DAN");
}

#ifndef _WIN32
// The tests of a Linux build for another processor run under qemu-user, and start the program
// under it too: the emulator does not pass on the limits of memory and stack that a test sets for
// the program, and /proc shows the emulator's own system calls. The tests that need either skip.
#ifdef WIELOMIANY_EMULATOR
constexpr bool kPodEmulatorem = true;
#else
constexpr bool kPodEmulatorem = false;
#endif

const std::string kNieOdczytano = "Nie udalo sie odczytac standardowego wejscia.\n";
const std::string kPauza = "Aby kontynuowac, nacisnij dowolny klawisz . . .";

// Waits until `warunek` holds; false if it does not within `limit`.
bool czekaj_az(const std::function<bool()>& warunek, std::chrono::milliseconds limit) {
  for (const auto koniec = std::chrono::steady_clock::now() + limit; !warunek();) {
    if (std::chrono::steady_clock::now() >= koniec) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A read error is no end of input: what was read before it is reported, then the error.
struct przypadek_bledu_odczytu {
  std::string nazwa;
  opcje_procesu opcje;
  std::string przed_bledem;  // typed on the terminal before it hangs up
  std::string po_odczycie;   // the end of the output once that has been read
  std::string a;             // polynomial A as reported
};
void PrintTo(const przypadek_bledu_odczytu& c, std::ostream* os) { *os << c.nazwa; }

std::vector<przypadek_bledu_odczytu> bledy_odczytu() {
  std::vector<przypadek_bledu_odczytu> bledy(2);
  bledy[0].nazwa = "StandardInputADirectory";  // EISDIR
  bledy[0].opcje.wejscie_z_pliku = "/";
  bledy[1].nazwa = "TerminalHungUpAfterATerm";  // EIO
  bledy[1].opcje.terminal = true;
  bledy[1].opcje.jak_zadanie = true;  // not its controlling terminal, so no SIGHUP
  bledy[1].opcje.wyjscie_poza_terminalem = true;
  bledy[1].przed_bledem = "2 3\n";
  bledy[1].po_odczycie = "x^2: \nPodaj wykladnik: ";
  bledy[1].a = "(3x^2)";
  return bledy;
}

class ReadError : public testing::TestWithParam<przypadek_bledu_odczytu> {};

TEST_P(ReadError, IsReportedAfterWhatWasRead) {
  const przypadek_bledu_odczytu& c = GetParam();
  if (kPodEmulatorem && !c.przed_bledem.empty()) {
    GTEST_SKIP() << "under qemu-user, /proc does not show when the program reads";
  }
  proces p(kProgram, c.opcje);
  if (!c.przed_bledem.empty()) {
    p.pisz(c.przed_bledem);
    ASSERT_TRUE(p.czekaj_na(c.po_odczycie, kCierpliwosc)) << p.wyjscie();
    // A read under way when the terminal goes fails; one begun after it finds the end instead.
    ASSERT_TRUE(p.czekaj_na_odczyt(kCierpliwosc));
    p.rozlacz_terminal();
  }
  EXPECT_EQ(p.zakoncz(), 1);
  EXPECT_EQ(p.bledy(), kNieOdczytano);
  const std::string wyjscie = p.wyjscie();
  EXPECT_NE(wyjscie.find("\nWIELOMIAN A: " + c.a + "\n\nWIELOMIAN B: \n\nWIELOMIAN A+B: " + c.a +
                         "\n\nWIELOMIAN A*B: \n\n"),
            std::string::npos)
      << wyjscie;
  EXPECT_EQ(wyjscie.substr(wyjscie.size() - 2), "\n\n") << "something follows the report";
}

INSTANTIATE_TEST_SUITE_P(Table, ReadError, testing::ValuesIn(bledy_odczytu()),
                         testy::nazwa_przypadku());

// A non-blocking standard input with nothing in it yet is waited for, not taken for its end.
TEST(Executable, NonBlockingInputIsWaitedFor) {
  opcje_procesu opcje;
  opcje.wejscie_nieblokujace = true;
  proces p(kProgram, opcje);
  ASSERT_TRUE(p.czekaj_na("PODAJ WIELOMIAN A:\nPodaj wykladnik: ", kCierpliwosc)) << p.wyjscie();
  p.pisz("2 3\n");
  ASSERT_TRUE(p.czekaj_na("x^2: \nPodaj wykladnik: ", kCierpliwosc)) << p.wyjscie();
  p.pisz("0 0 1 1 0 0\n");
  EXPECT_EQ(p.zakoncz(), 0);
  EXPECT_NE(p.wyjscie().find("\nWIELOMIAN A: (3x^2)\n\nWIELOMIAN B: (1x^1)\n"), std::string::npos)
      << p.wyjscie();
  EXPECT_EQ(p.bledy(), "");
}

// A terminal in line mode passes on at most 4095 characters of a line and silently drops the
// rest, so a line that reaches 4095 may have been cut: it is rejected whole, before any of its
// words is used, and the question is asked again. A shorter line is read as usual.
TEST(Executable, LineTheTerminalMayHaveCutIsAskedForAgain) {
  const std::string skarga =
      "Linia ma 4095 lub wiecej znakow i terminal mogl ja uciac, wiec pominieto ja w calosci. "
      "Wpisz te wartosci w krotszych liniach.\n";
  const auto linia = [](std::string napisy, std::size_t znaki) {
    napisy.resize(znaki, ' ');
    return napisy + "\n";
  };
  std::string wklejone;  // 1500 pasted terms
  for (int i = 1; i <= 1500; ++i) wklejone += std::to_string(i) + " 1 ";
  opcje_procesu opcje;
  opcje.terminal = true;
  proces p(kProgram, opcje);
  ASSERT_TRUE(p.czekaj_na("Podaj wykladnik: ", kCierpliwosc)) << p.wyjscie();
  p.pisz(wklejone + "\n");
  ASSERT_TRUE(p.czekaj_na_bledy(skarga, kCierpliwosc)) << p.bledy();
  p.pisz(linia("5 1", 4094));
  p.pisz(linia("7 1", 4095));
  ASSERT_TRUE(p.czekaj_na_bledy(skarga + skarga, kCierpliwosc)) << p.bledy();
  p.pisz("0 0 0 0\n");
  ASSERT_TRUE(p.czekaj_na(kPauza, kCierpliwosc)) << p.wyjscie();
  p.pisz("x");
  EXPECT_EQ(p.zakoncz(), 0);
  EXPECT_EQ(p.bledy(), skarga + skarga);
  const std::string wyjscie = p.wyjscie();
  EXPECT_NE(wyjscie.find("\r\nWIELOMIAN A: (1x^5)\r\n"), std::string::npos) << wyjscie;
}

// On a terminal the program pauses by itself: it waits for one key, any key (Ctrl+C too), with
// no Enter, and leaves the terminal as it found it.
TEST(Executable, OnATerminalWaitsForOneKey) {
  opcje_procesu opcje;
  opcje.terminal = true;
  proces p(kProgram, opcje);
  ASSERT_TRUE(p.czekaj_na("Podaj wykladnik: ", kCierpliwosc)) << p.wyjscie();
  p.pisz("2 3 0 0 0 0\n");
  const std::string pauza = "Aby kontynuowac, nacisnij dowolny klawisz . . .";
  ASSERT_TRUE(p.czekaj_na(pauza, kCierpliwosc)) << p.wyjscie();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(p.dziala()) << "it did not wait for a key";
  p.pisz("\x03");
  for (auto koniec = std::chrono::steady_clock::now() + kCierpliwosc;
       p.dziala() && std::chrono::steady_clock::now() < koniec;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(p.terminal_w_trybie_liniowym());
  EXPECT_EQ(p.zakoncz(), 0);
  const std::string wyjscie = p.wyjscie();
  EXPECT_NE(wyjscie.find("WIELOMIAN A: (3x^2)\r\n"), std::string::npos) << wyjscie;
  EXPECT_EQ(wyjscie.substr(wyjscie.size() - pauza.size() - 2), pauza + "\r\n");
  EXPECT_EQ(p.bledy(), "");
}

// Typing at the terminal with the output going elsewhere: nobody would see the prompt to press
// a key, so nothing follows the report.
TEST(Executable, NoPauseWhenOutputIsNotTheTerminal) {
  opcje_procesu opcje;
  opcje.terminal = true;
  opcje.wyjscie_poza_terminalem = true;
  proces p(kProgram, opcje);
  p.pisz("2 3 0 0 0 0\n");
  ASSERT_TRUE(p.czekaj_na_koniec(kCierpliwosc)) << "it waited for a key";
  EXPECT_EQ(p.zakoncz(), 0);
  const std::string wyjscie = p.wyjscie();
  const std::string koniec = "\nWIELOMIAN A*B: \n\n";
  ASSERT_GE(wyjscie.size(), koniec.size()) << wyjscie;
  EXPECT_EQ(wyjscie.substr(wyjscie.size() - koniec.size()), koniec);
}

// Runs the dialogue on a terminal up to the pause, which has switched the terminal out of line
// mode by the time its prompt shows.
void do_pauzy(proces& p) {
  ASSERT_TRUE(p.czekaj_na("Podaj wykladnik: ", kCierpliwosc)) << p.wyjscie();
  p.pisz("2 3 0 0 0 0\n");
  ASSERT_TRUE(p.czekaj_na(kPauza, kCierpliwosc)) << p.wyjscie();
  ASSERT_FALSE(p.terminal_w_trybie_liniowym());
}

// A signal that ends the program during the pause, sent from outside (typed, Ctrl+C is a key):
// the terminal is put back as it was, and the signal itself ends the program, so that whoever
// started it sees which one.
class SignalInThePause : public testing::TestWithParam<int> {};

TEST_P(SignalInThePause, PutsTheTerminalBackAndEndsByIt) {
  opcje_procesu opcje;
  opcje.terminal = true;
  proces p(kProgram, opcje);
  do_pauzy(p);
  if (HasFatalFailure()) return;
  p.wyslij(GetParam());
  ASSERT_TRUE(p.czekaj_na_koniec(kCierpliwosc)) << "the signal did not end it";
  EXPECT_TRUE(p.terminal_w_trybie_liniowym());
  EXPECT_EQ(p.zakoncz(), 128 + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, SignalInThePause, testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGINT),
                         [](const auto& info) {
                           switch (info.param) {
                             case SIGTERM:
                               return std::string("Sigterm");
                             case SIGHUP:
                               return std::string("Sighup");
                             case SIGQUIT:
                               return std::string("Sigquit");
                             default:
                               return std::string("Sigint");
                           }
                         });

// Stopped during the pause, the program puts the terminal back; the shell then has its line
// mode while the job is stopped, and writes its own lines. Continued, the pause shows its prompt
// again, from the start of the line, and takes one key without Enter.
TEST(Executable, StopAndContinueInThePause) {
  opcje_procesu opcje;
  opcje.terminal = true;
  opcje.jak_zadanie = true;
  proces p(kProgram, opcje);
  do_pauzy(p);
  if (HasFatalFailure()) return;
  p.wyslij(SIGTSTP);
  ASSERT_TRUE(p.czekaj_na_zatrzymanie(kCierpliwosc)) << "it did not stop";
  EXPECT_TRUE(p.terminal_w_trybie_liniowym());
  p.przywroc_tryb_liniowy();
  p.wyslij(SIGCONT);
  ASSERT_TRUE(czekaj_az([&] { return !p.terminal_w_trybie_liniowym(); }, kCierpliwosc))
      << "continued in line mode";
  ASSERT_TRUE(p.czekaj_na(kPauza + "\r" + kPauza, kCierpliwosc))
      << "the prompt was not shown again: " << p.wyjscie();
  p.pisz("x");
  ASSERT_TRUE(p.czekaj_na_koniec(kCierpliwosc)) << "the key did not end the pause";
  EXPECT_TRUE(p.terminal_w_trybie_liniowym());
  EXPECT_EQ(p.zakoncz(), 0);
  EXPECT_EQ(p.bledy(), "");
}

#ifndef WIELOMIANY_ASAN
const char* const kBezLimitow = "qemu-user applies no memory or stack limit to the program";

// The program's buffers are not on the stack.
TEST(Executable, RunsOnASmallStack) {
  if (kPodEmulatorem) GTEST_SKIP() << kBezLimitow;
  opcje_procesu opcje;
  opcje.limit_stosu = 128u << 10;
  const wynik_programu p = uruchom_program(dialogue_cases()[0].wejscie, opcje);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.wyjscie, dialogue_cases()[0].wyjscie);
}

// Memory follows the distinct exponents, not the terms typed.
TEST(Executable, TenMillionTermsOnOneExponentInSixtyMebibytes) {
  if (kPodEmulatorem) GTEST_SKIP() << kBezLimitow;
  std::string wejscie;
  wejscie.reserve(40000004);
  for (int i = 0; i < 10000000; ++i) wejscie += "1 1\n";
  wejscie += "0 0\n";
  opcje_procesu opcje;
  opcje.limit_pamieci = 60u << 20;
  opcje.wyjscie_do_pliku = "/dev/null";  // half a gigabyte of prompts
  const wynik_programu p = uruchom_program(wejscie, opcje);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.bledy, "");
}

// Products that need far more memory than the limit, made each way: the fold (every pair its own
// exponent, over a span of two thousand million) and the transforms (six million positions).
struct przypadek_braku_pamieci {
  const char* nazwa;
  int krok_a, krok_b;  // 3000 terms each: the exponents i * krok
};
void PrintTo(const przypadek_braku_pamieci& c, std::ostream* os) { *os << c.nazwa; }

const przypadek_braku_pamieci kBrakPamieci[] = {{"ByTheFold", 700001, 1},
                                                {"ByTheTransforms", 1999, 1}};

class OutOfMemory : public testing::TestWithParam<przypadek_braku_pamieci> {};

TEST_P(OutOfMemory, IsReportedNotAborted) {
  if (kPodEmulatorem) GTEST_SKIP() << kBezLimitow;
  std::string wejscie;
  for (const int krok : {GetParam().krok_a, GetParam().krok_b}) {
    for (int i = 0; i < 3000; ++i) wejscie += std::to_string(i * krok) + " 1\n";
    wejscie += "0 0\n";
  }
  opcje_procesu opcje;
  opcje.limit_pamieci = 128u << 20;
  const wynik_programu p = uruchom_program(wejscie, opcje);
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(p.bledy, "Zabraklo pamieci: wielomianow nie da sie obliczyc.\n");
  EXPECT_EQ(p.wyjscie.find("*****"), std::string::npos) << "no report without the product";
}

INSTANTIATE_TEST_SUITE_P(Table, OutOfMemory, testing::ValuesIn(kBrakPamieci),
                         testy::nazwa_przypadku());
#endif
#endif

#ifdef _WIN32
// The .exe's Properties on Windows name what it is: its version resource, with the project's
// version.
TEST(Executable, NamesItsVersion) {
  const std::wstring plik(kProgram.begin(), kProgram.end());  // an ASCII path
  DWORD nic = 0;
  const DWORD rozmiar = GetFileVersionInfoSizeW(plik.c_str(), &nic);
  ASSERT_GT(rozmiar, 0u) << "no version resource";
  std::vector<char> zasob(rozmiar);
  ASSERT_TRUE(GetFileVersionInfoW(plik.c_str(), 0, rozmiar, zasob.data()));
  const auto tekst = [&](const std::wstring& nazwa) {
    const std::wstring sciezka = L"\\StringFileInfo\\040904B0\\" + nazwa;
    wchar_t* wartosc = nullptr;
    UINT dlugosc = 0;
    std::string ascii;
    if (VerQueryValueW(zasob.data(), sciezka.c_str(), reinterpret_cast<void**>(&wartosc),
                       &dlugosc)) {
      for (UINT i = 0; i < dlugosc && wartosc[i] != 0; ++i) ascii += static_cast<char>(wartosc[i]);
    }
    return ascii;
  };
  EXPECT_EQ(tekst(L"ProductVersion"), WIELOMIANY_VERSION);
  EXPECT_EQ(tekst(L"FileVersion"), WIELOMIANY_VERSION);
  EXPECT_EQ(tekst(L"ProductName"), "wielomiany");
  EXPECT_EQ(tekst(L"OriginalFilename"), "wielomiany.exe");
  EXPECT_NE(tekst(L"FileDescription").find("polynomials"), std::string::npos);
  EXPECT_NE(tekst(L"LegalCopyright").find("MIT License"), std::string::npos);
  VS_FIXEDFILEINFO* stale = nullptr;
  UINT dlugosc = 0;
  ASSERT_TRUE(VerQueryValueW(zasob.data(), L"\\", reinterpret_cast<void**>(&stale), &dlugosc));
  const std::string numery = std::to_string(HIWORD(stale->dwFileVersionMS)) + "." +
                             std::to_string(LOWORD(stale->dwFileVersionMS)) + "." +
                             std::to_string(HIWORD(stale->dwFileVersionLS));
  EXPECT_EQ(numery, WIELOMIANY_VERSION);
  EXPECT_EQ(stale->dwProductVersionMS, stale->dwFileVersionMS);
  EXPECT_EQ(stale->dwProductVersionLS, stale->dwFileVersionLS);
}
#endif

}  // namespace
