// The console on Windows: standard input and output through the C runtime's descriptors 0 and 1,
// or, where standard input is a console, typed text as the console holds it; and the command
// interpreter's pause.
#include "console.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace konsola {

namespace {

void nie_przerywaj(const wchar_t*, const wchar_t*, const wchar_t*, unsigned int, uintptr_t) {}

// Whether a standard handle is a console: GetConsoleMode fails for a file, a pipe or NUL.
bool na_konsoli(DWORD ktory) {
  DWORD tryb;
  return GetConsoleMode(GetStdHandle(ktory), &tryb) != 0;
}

bool wejscie_z_konsoli() {
  static const bool z_konsoli = na_konsoli(STD_INPUT_HANDLE);
  return z_konsoli;
}

constexpr wchar_t kCtrlZ = 0x1A;

// Typed text as the console holds it, UTF-16, handed on as UTF-8: the letters arrive as typed,
// whatever the console's code page, which would have turned them into its own bytes or into
// others. The console ends every line with CR LF, which the word reader takes as white space.
// Ctrl+Z ends the input as the C runtime's text mode has it: the text before it is read, and
// nothing after it.
odczytane czytaj_z_konsoli(char* bufor, std::size_t rozmiar) {
  static bool po_ctrl_z = false;
  // The first half of a surrogate pair whose second half comes with the next read.
  static wchar_t zaczete = 0;
  // A unit of UTF-16 takes at most 3 bytes of UTF-8 (a pair, 4 for the two).
  static wchar_t znaki[8192];
  if (po_ctrl_z) return {odczytane::rodzaj::koniec};
  std::size_t ile = 0;
  if (zaczete != 0) znaki[ile++] = zaczete;
  zaczete = 0;
  const std::size_t pojemnosc = std::min(sizeof znaki / sizeof znaki[0], rozmiar / 3);
  if (pojemnosc <= ile) return {odczytane::rodzaj::blad};  // no room for a character
  DWORD przeczytane = 0;
  if (!ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), znaki + ile,
                    static_cast<DWORD>(pojemnosc - ile), &przeczytane, nullptr)) {
    return {odczytane::rodzaj::blad};
  }
  // Nothing read without an error: the read was cut off (by Ctrl+C, say), as the end would.
  if (przeczytane == 0) return {odczytane::rodzaj::koniec};
  ile += przeczytane;
  const wchar_t* const ctrl_z = std::find(znaki, znaki + ile, kCtrlZ);
  if (ctrl_z != znaki + ile) {
    po_ctrl_z = true;
    ile = static_cast<std::size_t>(ctrl_z - znaki);
  } else if (znaki[ile - 1] >= 0xD800 && znaki[ile - 1] < 0xDC00) {
    zaczete = znaki[--ile];
  }
  if (ile == 0) {
    return po_ctrl_z ? odczytane{odczytane::rodzaj::koniec} : czytaj_z_konsoli(bufor, rozmiar);
  }
  // A lone half of a pair becomes U+FFFD, which the display rule shows as it is.
  const int bajty = WideCharToMultiByte(CP_UTF8, 0, znaki, static_cast<int>(ile), bufor,
                                        static_cast<int>(rozmiar), nullptr, nullptr);
  if (bajty <= 0) return {odczytane::rodzaj::blad};
  return {odczytane::rodzaj::dane, static_cast<std::size_t>(bajty)};
}

// Standard error on a console. The program's text is UTF-8, a rejected word quoted as typed, but
// the console would take the bytes for its own code page; turned into UTF-16, they show as they
// are. A character cut by the end of the buffer waits for the rest.
class bledy_na_konsoli : public std::streambuf {
 public:
  explicit bledy_na_konsoli(HANDLE konsola) : konsola_(konsola), dawny_(std::cerr.rdbuf(this)) {
    setp(bufor_, bufor_ + sizeof bufor_);
  }
  // The standard streams are flushed once more after the static objects have gone.
  ~bledy_na_konsoli() override {
    oproznij();
    std::cerr.rdbuf(dawny_);
  }

 protected:
  int_type overflow(int_type c) override {
    if (!oproznij()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override { return oproznij() ? 0 : -1; }

 private:
  bool oproznij() {
    const auto n = static_cast<int>(pptr() - pbase());
    // The bytes up to a last character that is not yet whole.
    int cale = n;
    for (int i = n - 1; i >= 0 && i >= n - 3; --i) {
      const auto b = static_cast<unsigned char>(bufor_[i]);
      if ((b & 0xC0) == 0x80) continue;
      const int dlugosc = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      if (i + dlugosc > n) cale = i;
      break;
    }
    bool dobrze = true;
    if (cale > 0) {
      wchar_t znaki[sizeof bufor_];
      const int ile = MultiByteToWideChar(CP_UTF8, 0, bufor_, cale, znaki, sizeof bufor_);
      for (int zapisane = 0; dobrze && zapisane < ile;) {
        DWORD teraz = 0;
        dobrze = WriteConsoleW(konsola_, znaki + zapisane, static_cast<DWORD>(ile - zapisane),
                               &teraz, nullptr) &&
                 teraz > 0;
        zapisane += static_cast<int>(teraz);
      }
    }
    std::memmove(bufor_, bufor_ + cale, static_cast<std::size_t>(n - cale));
    setp(bufor_, bufor_ + sizeof bufor_);
    pbump(n - cale);
    return dobrze;
  }

  HANDLE konsola_;
  std::streambuf* dawny_;
  char bufor_[256];
};

}  // namespace

void przygotuj() {
  // A closed standard stream is to make reads and writes fail, not to end the process.
  _set_invalid_parameter_handler(nie_przerywaj);
  if (na_konsoli(STD_ERROR_HANDLE)) {
    static bledy_na_konsoli bledy(GetStdHandle(STD_ERROR_HANDLE));
  }
}

odczytane czytaj(char* bufor, std::size_t rozmiar) {
  if (wejscie_z_konsoli()) return czytaj_z_konsoli(bufor, rozmiar);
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
  // With standard output in a file, a pipe or NUL, nobody sees the prompt: the program would
  // seem to hang, and the prompt would end up in the file.
  if (!na_konsoli(STD_OUTPUT_HANDLE)) return;
  // Keys typed ahead, such as a second Enter after the last zeros, are not to end the pause
  // before anyone has seen the report: it waits for a key pressed after it.
  if (wejscie_z_konsoli()) FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
  [[maybe_unused]] const int wynik = std::system("pause");
}

// From a console, typed text arrives as UTF-8 (czytaj_z_konsoli). From a file or a pipe the
// bytes are whatever wrote them, in no known encoding: there every byte that is not ASCII is
// shown as \xNN, which reads right in every code page.
}  // namespace konsola
