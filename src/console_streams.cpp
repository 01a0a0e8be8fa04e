/*
 * Input is read a block at a time through czytaj(), and its outcome becomes either characters or
 * the end of the stream. Output gathers in a fixed buffer, which overflow(), sync(), the
 * destructor and writes too long for the free space empty through oproznij().
 */
#include "console_streams.h"

#include <cstring>

namespace konsola {

wejscie_konsoli::int_type wejscie_konsoli::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // A plain end of input sets neither flag, so a later call asks czytaj() again.
  if (blad_ || pominieta_linia_) return traits_type::eof();
  const odczytane o = czytaj(bufor_.data(), bufor_.size());
  switch (o.co) {
    case odczytane::rodzaj::dane:
      setg(bufor_.data(), bufor_.data(), bufor_.data() + o.bajty);
      return traits_type::to_int_type(*gptr());
    case odczytane::rodzaj::koniec:
      break;
    case odczytane::rodzaj::blad:
      blad_ = true;
      break;
    case odczytane::rodzaj::za_dluga_linia:
      pominieta_linia_ = true;
      break;
  }
  return traits_type::eof();
}

// Nothing is known to be waiting beyond the buffer: reading on may have to wait.
std::streamsize wejscie_konsoli::showmanyc() { return 0; }

wyjscie_konsoli::wyjscie_konsoli(ujscie zapis) : zapis_(zapis) {
  setp(bufor_.data(), bufor_.data() + bufor_.size());
}

wyjscie_konsoli::~wyjscie_konsoli() { oproznij(); }

bool wyjscie_konsoli::oproznij() {
  const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
  // The pointers go back before the write, so bytes that fail to go out are dropped, not sent
  // twice.
  setp(bufor_.data(), bufor_.data() + bufor_.size());
  if (n > 0 && !zepsute_ && !zapis_(bufor_.data(), n)) zepsute_ = true;
  return !zepsute_;
}

wyjscie_konsoli::int_type wyjscie_konsoli::overflow(int_type c) {
  if (!oproznij()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize wyjscie_konsoli::xsputn(const char* dane, std::streamsize n) {
  if (zepsute_) return 0;
  const auto wolne = epptr() - pptr();
  if (n <= wolne) {
    std::memcpy(pptr(), dane, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  if (!oproznij()) return 0;
  // The buffer is empty here: 262143 bytes are still copied in, while 262144 go straight to
  // zapis_.
  if (n < static_cast<std::streamsize>(bufor_.size())) {
    std::memcpy(pptr(), dane, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  if (!zapis_(dane, static_cast<std::size_t>(n))) {
    zepsute_ = true;
    return 0;
  }
  return n;
}

int wyjscie_konsoli::sync() { return oproznij() ? 0 : -1; }

// Built on the first call; at normal exit its destruction writes out what is still buffered.
strumienie& standardowe_strumienie() {
  static strumienie standardowe;
  return standardowe;
}

}  // namespace konsola
