// Fast text output: with millions of terms, the stream's own formatting would cost more than the
// arithmetic, so text is assembled in place and handed to the stream's buffer in one call.
#ifndef WIELOMIANY_OUTPUT_H
#define WIELOMIANY_OUTPUT_H

#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>

// A short piece of text: a prompt or a term. Numbers go in as plain decimal.
class kawalek {
 public:
  kawalek& operator<<(std::string_view tekst) {
    assert(tekst.size() <= static_cast<std::size_t>(bufor_ + sizeof bufor_ - koniec_));
    std::memcpy(koniec_, tekst.data(), tekst.size());
    koniec_ += tekst.size();
    return *this;
  }
  kawalek& operator<<(std::int32_t liczba) {
    koniec_ = std::to_chars(koniec_, bufor_ + sizeof bufor_, liczba).ptr;
    return *this;
  }
  std::string_view tekst() const { return {bufor_, static_cast<std::size_t>(koniec_ - bufor_)}; }

 private:
  char bufor_[64];
  char* koniec_ = bufor_;
};

// Writes into the stream's buffer. A short write marks the stream bad, as the stream would; once
// it is bad, nothing more is written.
class wyjscie {
 public:
  explicit wyjscie(std::ostream& out) : out_(out) {}

  wyjscie& operator<<(std::string_view tekst) {
    std::streambuf* cel = out_.rdbuf();
    const auto n = static_cast<std::streamsize>(tekst.size());
    if (cel == nullptr) {
      out_.setstate(std::ios::badbit);
    } else if (out_.good() && cel->sputn(tekst.data(), n) != n) {
      out_.setstate(std::ios::badbit);
    }
    return *this;
  }
  wyjscie& operator<<(const kawalek& k) { return *this << k.tekst(); }

 private:
  std::ostream& out_;
};

#endif  // WIELOMIANY_OUTPUT_H
