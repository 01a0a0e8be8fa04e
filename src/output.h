// Fast text output: with millions of terms, the stream's own formatting would cost more than the
// arithmetic, so text is assembled in place and handed to the stream's buffer in one call.
#ifndef WIELOMIANY_OUTPUT_H
#define WIELOMIANY_OUTPUT_H

#include <cassert>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>

namespace pisanie {

// The most bytes that a number takes in decimal: "-2147483648".
inline constexpr std::size_t kNajdluzszaLiczba = 11;

// "00" to "99", for two digits at a time.
inline constexpr char kPary[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Text assembled in place, in a buffer of N bytes. Numbers go in as plain decimal.
template <std::size_t N>
class tekst_w_miejscu {
 public:
  tekst_w_miejscu& operator<<(std::string_view tekst) {
    assert(tekst.size() <= wolne());
    std::memcpy(koniec_, tekst.data(), tekst.size());
    koniec_ += tekst.size();
    return *this;
  }
  // Two digits at a time, from the end, once the length is known; the comparisons that find it
  // are guessed right by the processor, as numbers in a row are much alike in size.
  tekst_w_miejscu& operator<<(std::int32_t liczba) {
    assert(wolne() >= kNajdluzszaLiczba);
    std::uint32_t u = static_cast<std::uint32_t>(liczba);
    if (liczba < 0) {
      *koniec_++ = '-';
      u = 0u - u;
    }
    const int cyfry = u < 10           ? 1
                      : u < 100        ? 2
                      : u < 1000       ? 3
                      : u < 10000      ? 4
                      : u < 100000     ? 5
                      : u < 1000000    ? 6
                      : u < 10000000   ? 7
                      : u < 100000000  ? 8
                      : u < 1000000000 ? 9
                                       : 10;
    koniec_ += cyfry;
    char* p = koniec_;
    for (; u >= 100; u /= 100) {
      p -= 2;
      std::memcpy(p, kPary + 2 * (u % 100), 2);
    }
    if (u >= 10) {
      std::memcpy(p - 2, kPary + 2 * u, 2);
    } else {
      p[-1] = static_cast<char>('0' + u);
    }
    return *this;
  }
  std::string_view tekst() const { return {bufor_, static_cast<std::size_t>(koniec_ - bufor_)}; }
  std::size_t wolne() const { return static_cast<std::size_t>(bufor_ + N - koniec_); }
  void wyczysc() { koniec_ = bufor_; }

 private:
  char bufor_[N];
  char* koniec_ = bufor_;
};

// A short piece of text: a prompt or a term.
using krotki_tekst = tekst_w_miejscu<64>;

// Writes into the stream's buffer. A short write marks the stream bad, as the stream would; once
// it is bad, nothing more is written.
class pisarz {
 public:
  explicit pisarz(std::ostream& out) : out_(out) {}

  pisarz& operator<<(std::string_view tekst) {
    std::streambuf* cel = out_.rdbuf();
    const auto n = static_cast<std::streamsize>(tekst.size());
    if (cel == nullptr) {
      out_.setstate(std::ios::badbit);
    } else if (out_.good() && cel->sputn(tekst.data(), n) != n) {
      out_.setstate(std::ios::badbit);
    }
    return *this;
  }
  pisarz& operator<<(const krotki_tekst& k) { return *this << k.tekst(); }

 private:
  std::ostream& out_;
};

// Pieces for one stream, handed to it a few kilobytes at a time: for the long lines of the
// report, a call per term would cost more than the term. Whatever else writes to the stream must
// wait until the pieces are handed over (`oddaj`, or the end of the pakiet's life).
class pakiet {
 public:
  explicit pakiet(pisarz& cel) : cel_(cel) {}
  ~pakiet() { oddaj(); }
  pakiet(const pakiet&) = delete;
  pakiet& operator=(const pakiet&) = delete;

  // Where the next piece, of at most `n` bytes, goes.
  tekst_w_miejscu<4096>& na(std::size_t n) {
    if (tekst_.wolne() < n) oddaj();
    return tekst_;
  }
  void oddaj() {
    cel_ << tekst_.tekst();
    tekst_.wyczysc();
  }

 private:
  pisarz& cel_;
  tekst_w_miejscu<4096> tekst_;
};

}  // namespace pisanie

#endif  // WIELOMIANY_OUTPUT_H
