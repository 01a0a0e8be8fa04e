// The console on Windows: the C runtime's descriptors 0 and 1, and the command interpreter's
// pause.
#include "console.h"

#include <io.h>
#include <stdlib.h>

#include <cerrno>
#include <cstdlib>

namespace konsola {

namespace {
void nie_przerywaj(const wchar_t*, const wchar_t*, const wchar_t*, unsigned int, uintptr_t) {}
}  // namespace

void przygotuj() {
  // A closed standard stream is to make reads and writes fail, not to end the process.
  _set_invalid_parameter_handler(nie_przerywaj);
}

odczytane czytaj(char* bufor, std::size_t rozmiar) {
  // Text mode: CR LF arrives as LF, and Ctrl+Z ends the input.
  const int n = _read(0, bufor, static_cast<unsigned int>(rozmiar));
  if (n > 0) return {odczytane::rodzaj::dane, static_cast<std::size_t>(n)};
  // No standard input at all is the same as an empty one.
  if (n == 0 || errno == EBADF) return {odczytane::rodzaj::koniec};
  return {odczytane::rodzaj::blad};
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

}  // namespace konsola
