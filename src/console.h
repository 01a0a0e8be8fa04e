// What the program needs from the operating system: standard input and output as plain bytes,
// and the pause before it ends. The only platform-specific code is in console.cpp.
#ifndef WIELOMIANY_CONSOLE_H
#define WIELOMIANY_CONSOLE_H

#include <cstddef>
#include <ostream>

namespace konsola {

// Once, before anything else: a write to a closed pipe is to fail, not to end the process; and
// memory that the program releases is kept for its next allocations.
void przygotuj();

// What one read of standard input gave.
struct odczytane {
  enum class rodzaj {
    dane,    // `bajty` bytes, at least one
    koniec,  // the input has ended, or there is no standard input at all
    blad,    // the input cannot be read, though it has not ended
    // A line from a terminal in line mode so long that the terminal may have cut it short
    // (Linux keeps at most 4095 characters of a line); its bytes are dropped.
    za_dluga_linia,
  };
  rodzaj co;
  std::size_t bajty = 0;
};

// Reads up to `rozmiar` bytes of standard input, waiting until there are some: an interrupted
// read is retried, and a non-blocking input is waited for. From a terminal in line mode, one read
// gives at most one line.
odczytane czytaj(char* bufor, std::size_t rozmiar);

// Writes all the bytes to standard output; false if that failed.
bool zapisz(const char* dane, std::size_t rozmiar);

// Whether typed text arrives as UTF-8, so that a rejected word can be shown as it was typed. A
// Windows console hands over bytes in its own code page, which the program does not know: there
// every byte that is not ASCII is shown as \xNN.
bool tekst_w_utf8();

// Hands "pause" to the command interpreter and ignores its result; on Windows that waits for a
// key. Elsewhere the interpreter has no such command, so the program waits for one key itself,
// without Enter, but only when both standard input and standard output are terminals: only then
// is someone there to see the prompt and to press a key, and only then is "pause" handed over. A
// signal that ends or stops the program meanwhile finds the terminal put back as it was; after a
// stop, the wait takes up again.
// `out` is standard output.
void pauza(std::ostream& out);

}  // namespace konsola

#endif  // WIELOMIANY_CONSOLE_H
