// What the program needs from the operating system: standard input and output as plain bytes,
// and the pause before it ends. Each platform has its own file: console_win32.cpp for Windows,
// console_posix.cpp for the rest; CMake builds the one that fits. Of the platform, the dialogue
// needs only how a rejected word is shown, which has a header of its own (display_rule.h).
#ifndef WIELOMIANY_CONSOLE_H
#define WIELOMIANY_CONSOLE_H

#include <cstddef>
#include <ostream>

namespace konsola {

// Once, before anything else: a write to a closed pipe is to fail, not to end the process;
// memory that the program releases is kept for its next allocations; and on Windows, standard
// error on a console shows the letters of a quoted word as they were typed.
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

// The pause, for a key pressed after it shows: keys typed ahead do not end it. On Windows the
// command interpreter's "pause", whose result is ignored, and only when standard output is a
// console. Elsewhere the interpreter has no such command, so the program waits for one key
// itself, without Enter, but only when both standard input and standard output are terminals.
// Only then is someone there to see the prompt and to press a key, and only then is "pause"
// handed to the interpreter too (with nothing shown of its complaint). A signal that ends or
// stops the program meanwhile finds the terminal put back as it was; after a stop, the wait takes
// up again. `out` is standard output.
void pauza(std::ostream& out);

}  // namespace konsola

#endif  // WIELOMIANY_CONSOLE_H
