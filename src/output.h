// Fast text output: with millions of terms, the stream's own formatting would cost more than the
// arithmetic, so text is put down in place, straight into the stream's buffer where it can be,
// numbers four digits at a time.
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

// Every group of four digits, "0000" to "9999", one after another, and how many digits each has
// without its leading zeros ("0" has one): made by the compiler.
struct tablica_cyfr {
  char czworki[4 * 10000 + 4];  // and 4 bytes more, so that 4 bytes can be copied from any digit
  std::uint8_t dlugosci[10000];
};
inline constexpr tablica_cyfr kCyfry = [] {
  tablica_cyfr t{};
  for (int i = 0; i < 10000; ++i) {
    t.czworki[4 * i] = static_cast<char>('0' + i / 1000);
    t.czworki[4 * i + 1] = static_cast<char>('0' + i / 100 % 10);
    t.czworki[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
    t.czworki[4 * i + 3] = static_cast<char>('0' + i % 10);
    t.dlugosci[i] = static_cast<std::uint8_t>(i < 10 ? 1 : i < 100 ? 2 : i < 1000 ? 3 : 4);
  }
  return t;
}();

// Puts down the last `n` digits of the group `g` (0 to 9999) at `p`, and returns their end. Four
// bytes are copied whatever `n` is: those past the digits are written over by what follows.
inline char* czworka(char* p, std::uint32_t g, int n) {
  std::memcpy(p, kCyfry.czworki + 4 * g + (4 - n), 4);
  return p + n;
}

// Writes `liczba` in plain decimal at `p`, which has room for kNajdluzszaLiczba bytes, and returns
// the end. Four digits at a time from a table, with no branch on the sign or on the number of
// digits within a group: signs and short numbers in a row are as good as random.
inline char* dziesietnie(char* p, std::int32_t liczba) {
  // A '-' that the digits write over unless the number is negative.
  *p = '-';
  p += liczba < 0 ? 1 : 0;
  const std::uint32_t u =
      liczba < 0 ? 0u - static_cast<std::uint32_t>(liczba) : static_cast<std::uint32_t>(liczba);
  if (u < 10000) return czworka(p, u, kCyfry.dlugosci[u]);
  if (u < 100000000) {
    const std::uint32_t g = u / 10000;
    p = czworka(p, g, kCyfry.dlugosci[g]);
    return czworka(p, u - g * 10000, 4);
  }
  const std::uint32_t g = u / 100000000;  // at most 21
  const std::uint32_t reszta = u - g * 100000000;
  const std::uint32_t s = reszta / 10000;
  p = czworka(p, g, kCyfry.dlugosci[g]);
  p = czworka(p, s, 4);
  return czworka(p, reszta - s * 10000, 4);
}

// Copies a literal to `p` and returns its end, for text put down by hand (pioro::wolne_od).
template <std::size_t N>
inline char* dopisz(char* p, const char (&tekst)[N]) {
  std::memcpy(p, tekst, N - 1);
  return p + N - 1;
}

// A stream buffer whose put area can be written in place, so that a prompt or a term is put down
// where it is written out from, with no copy on the way. Its overflow(eof) must empty the put
// area (or fail), as a buffer over a file does.
class cel_wyjscia : public std::streambuf {
 public:
  // Room for `n` bytes (at most `pojemnosc()`) at the put position, emptying the buffer first if
  // less is free; nullptr if it cannot be emptied: its write failed.
  char* na(std::size_t n) {
    if (static_cast<std::size_t>(epptr() - pptr()) >= n) return pptr();
    if (traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof())) return nullptr;
    return static_cast<std::size_t>(epptr() - pptr()) >= n ? pptr() : nullptr;
  }
  std::size_t pojemnosc() const { return static_cast<std::size_t>(epptr() - pbase()); }
  // The end of the room at the put position.
  char* wolne_do() const { return epptr(); }
  // The bytes from the put position up to `koniec` are written.
  void zapisane_do(char* koniec) { pbump(static_cast<int>(koniec - pptr())); }
};

// Text put down by `<<` at a place with room enough for it.
class pioro {
 public:
  pioro(const pioro&) = delete;
  pioro& operator=(const pioro&) = delete;

  // A literal's length is known here, so copying it takes a move or two.
  template <std::size_t N>
  pioro& operator<<(const char (&tekst)[N]) {
    return *this << std::string_view(tekst, N - 1);
  }
  pioro& operator<<(std::string_view tekst) {
    assert(tekst.size() <= wolne());
    std::memcpy(koniec_, tekst.data(), tekst.size());
    koniec_ += tekst.size();
    return *this;
  }
  pioro& operator<<(std::int32_t liczba) {
    assert(wolne() >= kNajdluzszaLiczba);
    koniec_ = dziesietnie(koniec_, liczba);
    return *this;
  }

  // Text put down by hand through a local pointer, which the compiler keeps in a register (a
  // member it cannot, since any byte written might be that member): it goes from `wolne_od`, in
  // the room asked for, and `zajete_do` takes its end.
  char* wolne_od() const { return koniec_; }
  void zajete_do(char* koniec) {
    assert(koniec >= koniec_ && koniec <= granica_);
    koniec_ = koniec;
  }

 protected:
  pioro(char* od, char* granica) : koniec_(od), granica_(granica) {}
  std::size_t wolne() const { return static_cast<std::size_t>(granica_ - koniec_); }

  char* koniec_;
  char* granica_;
};

class pisarz;

// One piece of text, of at most the bytes asked for, handed to the stream when the piece ends:
// `pisz.na(n) << "x^" << 5;` writes at the semicolon.
class wpis : public pioro {
 public:
  inline ~wpis();

  // Whether the piece goes straight into the stream's buffer, where nothing can fail any more.
  bool w_buforze() const { return w_miejscu_; }

 private:
  friend class pisarz;
  wpis(pisarz& p, char* od, std::size_t n, bool w_miejscu)
      : pioro(od, od + n), pisarz_(p), poczatek_(od), w_miejscu_(w_miejscu) {}

  pisarz& pisarz_;
  char* const poczatek_;
  const bool w_miejscu_;  // in the stream's buffer, or in the writer's own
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
    char* const od = w_buforze(n);
    return od != nullptr ? wpis(*this, od, n, true) : wpis(*this, zapas_, n, false);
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
  friend class pakiet;

  // Room for `n` bytes in the stream's own buffer, or nullptr where there is none to be had: a
  // buffer that cannot be written in place, or is smaller, or a stream gone bad (its write failed,
  // which makes it so).
  char* w_buforze(std::size_t n) {
    if (w_miejscu_ == nullptr || out_.rdstate() != std::ios::goodbit ||
        n > w_miejscu_->pojemnosc()) {
      return nullptr;
    }
    char* const od = w_miejscu_->na(n);
    if (od == nullptr) out_.setstate(std::ios::badbit);
    return od;
  }

  std::ios& out_;  // the stream's state and buffer, reached once rather than at every piece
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

// Many pieces in a row, for the long lines of the report: they are put down one after another in
// whatever room the stream's buffer has (or in a buffer of the pakiet's own), which is handed
// over only when it runs out, so that a piece costs no more than its text. Nothing else may write
// to the stream until the pieces are handed over (`oddaj`, or the end of the pakiet's life).
class pakiet {
 public:
  explicit pakiet(pisarz& p) : pisarz_(p) {}
  ~pakiet() { oddaj(); }
  pakiet(const pakiet&) = delete;
  pakiet& operator=(const pakiet&) = delete;

  // Where the next piece, of at most `n` bytes (n <= kNajdluzszyWpis), goes.
  pioro& na(std::size_t n) {
    if (pioro_.wolne() < n) odnow(n);
    return pioro_;
  }

  void oddaj() {
    if (pioro_.koniec_ != poczatek_) {
      if (w_miejscu_) {
        pisarz_.w_miejscu_->zapisane_do(pioro_.koniec_);
      } else {
        pisarz_ << std::string_view(poczatek_,
                                    static_cast<std::size_t>(pioro_.koniec_ - poczatek_));
      }
    }
    poczatek_ = pioro_.koniec_ = pioro_.granica_ = nullptr;
  }

 private:
  struct pioro_pakietu : pioro {
    pioro_pakietu() : pioro(nullptr, nullptr) {}
    friend class pakiet;
  };

  void odnow(std::size_t n) {
    assert(n <= pisarz::kNajdluzszyWpis);
    oddaj();
    char* const w_buforze = pisarz_.w_buforze(n);
    w_miejscu_ = w_buforze != nullptr;
    poczatek_ = pioro_.koniec_ = w_miejscu_ ? w_buforze : zapas_;
    pioro_.granica_ = w_miejscu_ ? pisarz_.w_miejscu_->wolne_do() : zapas_ + sizeof zapas_;
  }

  pisarz& pisarz_;
  pioro_pakietu pioro_;
  char* poczatek_ = nullptr;
  bool w_miejscu_ = false;
  char zapas_[4096];  // where the stream's buffer cannot be written in place
};

}  // namespace pisanie

#endif  // WIELOMIANY_OUTPUT_H
