// Buffered stream buffers over standard input and output. They take the place of the standard
// streams, which would make a system call for every prompt.
#ifndef WIELOMIANY_CONSOLE_STREAMS_H
#define WIELOMIANY_CONSOLE_STREAMS_H

#include <array>
#include <cstddef>
#include <istream>
#include <ostream>
#include <streambuf>

#include "console.h"
#include "input.h"
#include "output.h"

namespace konsola {

inline constexpr std::size_t kBuforKonsoli = 1 << 18;

// A read error gives the end of the input, as the end does, and is remembered: nothing more is
// read after it. A line that a terminal may have cut short is dropped (see `zrodlo_wejscia`).
class wejscie_konsoli : public czytanie::zrodlo_wejscia {
 public:
  bool blad_odczytu() const { return blad_; }

 protected:
  int_type underflow() override;
  std::streamsize showmanyc() override;

 private:
  std::array<char, kBuforKonsoli> bufor_;
  bool blad_ = false;
};

// Where the output buffer's bytes go: a function that writes them all, or says that it could not.
using ujscie = bool (*)(const char* dane, std::size_t rozmiar);

// After a failed write every further write fails too, so the loss cannot go unnoticed. Text that
// does not fit in what is left of the buffer empties it first; a piece as long as the whole
// buffer goes out directly, after what was buffered.
class wyjscie_konsoli : public pisanie::cel_wyjscia {
 public:
  // To standard output (konsola::zapisz), unless a test gives another place.
  explicit wyjscie_konsoli(ujscie zapis = zapisz);
  ~wyjscie_konsoli() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* dane, std::streamsize n) override;
  int sync() override;

 private:
  bool oproznij();

  const ujscie zapis_;
  std::array<char, kBuforKonsoli> bufor_;
  bool zepsute_ = false;
};

// Standard input and output as streams over the buffers above. Output waits in its buffer until
// the program has to wait for input.
struct strumienie {
  wejscie_konsoli bufor_wejscia;
  wyjscie_konsoli bufor_wyjscia;
  std::istream wejscie{&bufor_wejscia};
  std::ostream wyjscie{&bufor_wyjscia};

  strumienie() { wejscie.tie(&wyjscie); }
};

// The one pair, in static storage: its buffers are not on the stack, which may be small, nor on
// the heap, where releasing them at the end would make the allocator go through every node
// released before them.
strumienie& standardowe_strumienie();

}  // namespace konsola

#endif  // WIELOMIANY_CONSOLE_STREAMS_H
