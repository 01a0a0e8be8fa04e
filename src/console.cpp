#include "console.h"

#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#include <stdlib.h>
#else
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace konsola {

#ifdef _WIN32

namespace {
void nie_przerywaj(const wchar_t*, const wchar_t*, const wchar_t*, unsigned int, uintptr_t) {}
}  // namespace

void przygotuj() {
  // A closed standard stream is to make reads and writes fail, not to end the process.
  _set_invalid_parameter_handler(nie_przerywaj);
}

std::size_t czytaj(char* bufor, std::size_t rozmiar) {
  // Text mode: CR LF arrives as LF, and Ctrl+Z ends the input.
  const int n = _read(0, bufor, static_cast<unsigned int>(rozmiar));
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool zapisz(const char* dane, std::size_t rozmiar) {
  while (rozmiar > 0) {
    const int n = _write(1, dane, static_cast<unsigned int>(rozmiar));
    if (n <= 0) return false;
    dane += n;
    rozmiar -= static_cast<std::size_t>(n);
  }
  return true;
}

void pauza(std::ostream& out) {
  out.flush();
  [[maybe_unused]] const int wynik = std::system("pause");
}

// The console's code page, whatever it is, is not taken for UTF-8: bytes that are not ASCII are
// shown as \xNN, which reads right in every code page.
bool tekst_w_utf8() { return false; }

#else

void przygotuj() { std::signal(SIGPIPE, SIG_IGN); }

std::size_t czytaj(char* bufor, std::size_t rozmiar) {
  for (;;) {
    const ssize_t n = ::read(0, bufor, rozmiar);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return 0;
  }
}

bool zapisz(const char* dane, std::size_t rozmiar) {
  while (rozmiar > 0) {
    const ssize_t n = ::write(1, dane, rozmiar);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    dane += n;
    rozmiar -= static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

// The shell knows no "pause" and says so on standard error; the user is not to see that.
void pauza_interpretera() {
  const int zachowany = ::dup(2);
  const int nic = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const bool przekierowany = zachowany >= 0 && nic >= 0 && ::dup2(nic, 2) >= 0;
  [[maybe_unused]] const int wynik = std::system("pause");
  if (przekierowany) ::dup2(zachowany, 2);
  if (nic >= 0) ::close(nic);
  if (zachowany >= 0) ::close(zachowany);
}

// Waits for one key, without Enter and without echo. Ctrl+C counts as a key like any other, so
// the terminal is always put back as it was found.
void czekaj_na_klawisz(std::ostream& out) {
  termios zastany{};
  if (::tcgetattr(0, &zastany) != 0) return;
  termios surowy = zastany;
  surowy.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  surowy.c_cc[VMIN] = 1;
  surowy.c_cc[VTIME] = 0;
  // TCSAFLUSH drops keys typed before the prompt: the pause waits for a new one. The prompt
  // follows the switch, so that no key pressed after it can be dropped.
  if (::tcsetattr(0, TCSAFLUSH, &surowy) != 0) return;
  out << "Aby kontynuowac, nacisnij dowolny klawisz . . ." << std::flush;
  char klawisz;
  while (::read(0, &klawisz, 1) < 0 && errno == EINTR) {
  }
  // Flushing again drops the rest of a key that sends several bytes, such as an arrow.
  ::tcsetattr(0, TCSAFLUSH, &zastany);
  out << "\n" << std::flush;
}

}  // namespace

void pauza(std::ostream& out) {
  out.flush();
  pauza_interpretera();
  if (::isatty(0)) czekaj_na_klawisz(out);
}

bool tekst_w_utf8() { return true; }

#endif

}  // namespace konsola
