// What the program needs from the operating system: standard input and output as plain bytes,
// and the pause before it ends. The only platform-specific code is in console.cpp.
#ifndef WIELOMIANY_CONSOLE_H
#define WIELOMIANY_CONSOLE_H

#include <cstddef>
#include <ostream>

namespace konsola {

// Once, before anything else: a write to a closed pipe is to fail, not to end the process.
void przygotuj();

// Reads up to `rozmiar` bytes of standard input; 0 means that it has ended or cannot be read.
std::size_t czytaj(char* bufor, std::size_t rozmiar);

// Writes all the bytes to standard output; false if that failed.
bool zapisz(const char* dane, std::size_t rozmiar);

// Whether typed text arrives as UTF-8, so that a rejected word can be shown as it was typed. A
// Windows console hands over bytes in its own code page, which the program does not know: there
// every byte that is not ASCII is shown as \xNN.
bool tekst_w_utf8();

// Hands "pause" to the command interpreter and ignores its result. Where the interpreter has no
// such command, the program waits for a key itself, but only when a person is at the keyboard.
// `out` is standard output.
void pauza(std::ostream& out);

}  // namespace konsola

#endif  // WIELOMIANY_CONSOLE_H
