// Fast text output: with millions of terms, the stream's own formatting would cost more than the
// arithmetic, so text is put down in place, straight into the stream's buffer where it can be,
// numbers two digits at a time.
#ifndef WIELOMIANY_OUTPUT_H
#define WIELOMIANY_OUTPUT_H

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace pisanie {

// The most bytes that a number takes in decimal: "-2147483648".
inline constexpr std::size_t kNajdluzszaLiczba = 11;

// "00" to "99", for two digits at a time.
inline constexpr char kPary[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes `liczba` in plain decimal at `p`, which has room for kNajdluzszaLiczba bytes, and returns
// the end. Two digits at a time, from the end, once the length is known; the comparisons that find
// it are guessed right by the processor, as numbers in a row are much alike in size.
inline char* dziesietnie(char* p, std::int32_t liczba) {
  std::uint32_t u = static_cast<std::uint32_t>(liczba);
  if (liczba < 0) {
    *p++ = '-';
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
  char* const koniec = p + cyfry;
  char* q = koniec;
  for (; u >= 100; u /= 100) {
    q -= 2;
    std::memcpy(q, kPary + 2 * (u % 100), 2);
  }
  if (u >= 10) {
    std::memcpy(q - 2, kPary + 2 * u, 2);
  } else {
    q[-1] = static_cast<char>('0' + u);
  }
  return koniec;
}

// A stream buffer whose put area can be written in place, so that a prompt or a term is put down
// where it is written out from, with no copy on the way. Its overflow(eof) must empty the put
// area (or fail), as a buffer over a file does.
class cel_wyjscia : public std::streambuf {
 public:
  // Room for `n` bytes (at most `pojemnosc()`) at the put position, emptying the buffer first if
  // less is free; nullptr if it cannot be emptied: its write failed.
  char* miejsce(std::size_t n) {
    if (static_cast<std::size_t>(epptr() - pptr()) >= n) return pptr();
    if (traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof())) return nullptr;
    return static_cast<std::size_t>(epptr() - pptr()) >= n ? pptr() : nullptr;
  }
  std::size_t pojemnosc() const { return static_cast<std::size_t>(epptr() - pbase()); }
  // The bytes from the put position up to `koniec` are written.
  void zapisane_do(char* koniec) { pbump(static_cast<int>(koniec - pptr())); }
};

class pisarz;

// One piece of text, of at most the bytes asked for, put down by `<<` and handed to the stream
// when the piece ends: `pisz.na(n) << "x^" << 5;` writes at the semicolon.
class wpis {
 public:
  wpis(const wpis&) = delete;
  wpis& operator=(const wpis&) = delete;
  inline ~wpis();

  // A literal's length is known here, so copying it takes a move or two.
  template <std::size_t N>
  wpis& operator<<(const char (&tekst)[N]) {
    return *this << std::string_view(tekst, N - 1);
  }
  wpis& operator<<(std::string_view tekst) {
    assert(tekst.size() <= static_cast<std::size_t>(granica_ - koniec_));
    std::memcpy(koniec_, tekst.data(), tekst.size());
    koniec_ += tekst.size();
    return *this;
  }
  wpis& operator<<(std::int32_t liczba) {
    assert(static_cast<std::size_t>(granica_ - koniec_) >= kNajdluzszaLiczba);
    koniec_ = dziesietnie(koniec_, liczba);
    return *this;
  }

 private:
  friend class pisarz;
  wpis(pisarz& p, char* od, std::size_t n, bool w_miejscu)
      : pisarz_(p), poczatek_(od), koniec_(od), granica_(od + n), w_miejscu_(w_miejscu) {}

  pisarz& pisarz_;
  char* const poczatek_;
  char* koniec_;
  [[maybe_unused]] char* const granica_;  // for the asserts
  const bool w_miejscu_;                  // in the stream's buffer, or in the writer's own
};

// Writes into a stream's buffer: in place where the buffer allows it (`cel_wyjscia`), and
// otherwise a piece at a time through the buffer's sputn. A short write marks the stream bad, as
// the stream would; once it is bad, nothing more is written.
class pisarz {
 public:
  // The most bytes of one piece, where the stream's buffer cannot be written in place.
  static constexpr std::size_t kNajdluzszyWpis = 256;

  explicit pisarz(std::ostream& out)
      : out_(out), w_miejscu_(dynamic_cast<cel_wyjscia*>(out.rdbuf())) {}
  pisarz(const pisarz&) = delete;
  pisarz& operator=(const pisarz&) = delete;

  // A piece of at most `n` bytes (n <= kNajdluzszyWpis).
  wpis na(std::size_t n) {
    assert(n <= kNajdluzszyWpis);
    if (w_miejscu_ != nullptr && out_.rdstate() == std::ios::goodbit &&
        n <= w_miejscu_->pojemnosc()) {
      char* const miejsce = w_miejscu_->miejsce(n);
      if (miejsce != nullptr) return wpis(*this, miejsce, n, true);
      out_.setstate(std::ios::badbit);
    }
    return wpis(*this, zapas_, n, false);
  }

  // Text of any length.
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

  bool dobrze() const { return out_.good(); }

 private:
  friend class wpis;

  std::ostream& out_;
  cel_wyjscia* const w_miejscu_;
  char zapas_[kNajdluzszyWpis];  // a piece for a stream that cannot be written in place
};

inline wpis::~wpis() {
  if (w_miejscu_) {
    pisarz_.w_miejscu_->zapisane_do(koniec_);
  } else {
    pisarz_ << std::string_view(poczatek_, static_cast<std::size_t>(koniec_ - poczatek_));
  }
}

}  // namespace pisanie

#endif  // WIELOMIANY_OUTPUT_H
