// Reads the numbers that the user types: words of standard input, separated by white space.
#ifndef WIELOMIANY_INPUT_H
#define WIELOMIANY_INPUT_H

#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>

namespace czytanie {

// White space, which separates words: blanks, tabs, line ends, vertical tabs and form feeds.
inline bool bialy(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Input that may drop a whole line, as standard input does with a line that a terminal may have
// cut short. Where it dropped one, it gives the end of the input until the reader has taken note
// with `czytaj_dalej`; reading then goes on with the next line.
// Its buffer can be read in place.
class zrodlo_wejscia : public std::streambuf {
 public:
  bool pominieta_linia() const { return pominieta_linia_; }
  void czytaj_dalej() { pominieta_linia_ = false; }

  // What is buffered and not read yet, and taking `n` bytes of it as read.
  const char* gotowe_od() const { return gptr(); }
  const char* gotowe_do() const { return egptr(); }
  void przeczytane(std::size_t n) { gbump(static_cast<int>(n)); }

 protected:
  bool pominieta_linia_ = false;
};

// The grammar of a number, the one rule that both ways of reading a word go by: an optional '+'
// or '-', then one or more decimal digits (leading zeros allowed), of a value in
// -2147483648..2147483647. The word's bytes come in order, one at a time or as runs of digits;
// the value saturates just past the range, so that any number of digits fits.
class liczba_slowa {
 public:
  // The word's first byte: true if it is a sign, which is then taken; otherwise nothing is taken
  // and the byte goes to `dodaj` like any other. Without a branch, since signs in a row are as
  // good as random.
  bool znak(unsigned char pierwszy) {
    ujemna_ = pierwszy == '-';
    return ujemna_ | (pierwszy == '+');
  }
  // The word's next byte, after its sign if it has one.
  void dodaj(unsigned char c) {
    if (static_cast<unsigned char>(c - '0') < 10) {
      dodaj_cyfry(static_cast<std::uint32_t>(c - '0'), 1);
    } else {
      poprawna_ = false;
    }
  }
  // The next `ile` bytes (0 to 8), all digits, whose value is `wartosc`.
  void dodaj_cyfry(std::uint32_t wartosc, int ile) {
    static constexpr std::uint64_t kPotegi[] = {1,      10,      100,      1000,     10000,
                                                100000, 1000000, 10000000, 100000000};
    const std::uint64_t modul = modul_ * kPotegi[ile] + wartosc;
    modul_ = modul < kPozaZakresem ? modul : kPozaZakresem;
    cyfry_ += static_cast<std::size_t>(ile);
  }

  // Whether the word is a number, and its value.
  bool wartosc(std::int32_t& wynik) const {
    if (!poprawna_ || cyfry_ == 0 || modul_ > kNajwiekszyModul + (ujemna_ ? 1 : 0)) return false;
    const auto u = static_cast<std::uint32_t>(modul_);
    wynik = static_cast<std::int32_t>(ujemna_ ? 0u - u : u);
    return true;
  }

 private:
  static constexpr std::uint64_t kNajwiekszyModul = (std::uint64_t{1} << 31) - 1;
  static constexpr std::uint64_t kPozaZakresem = kNajwiekszyModul + 2;
  std::uint64_t modul_ = 0;
  std::size_t cyfry_ = 0;
  bool ujemna_ = false;
  bool poprawna_ = true;
};

struct odczyt {
  enum class rodzaj {
    liczba,           // a word that is a 32-bit signed decimal integer; its value is `wartosc`
    nie_liczba,       // any other word; `slowo` shows it, escaped and shortened
    pominieta_linia,  // a line was dropped whole (see `zrodlo_wejscia`); reading can go on
    koniec,           // the input has ended, cannot be read any more, or nobody sees the questions
  };
  rodzaj co;
  std::int32_t wartosc = 0;
  std::string slowo;
};

// At most this many characters of a rejected word are shown, after escaping: a character of UTF-8
// counts as one, an escape such as \xNN as its length.
inline constexpr std::size_t kNajdluzszePokazaneSlowo = 40;

// How a rejected word's bytes beyond ASCII are shown. Which one fits depends on how the platform
// hands over typed text (konsola::tekst_w_utf8); the caller says.
enum class zasada_pokazu {
  utf8,          // well-formed UTF-8 as typed, any other such byte as \xNN
  szesnastkowo,  // every byte that is not ASCII as \xNN
};

// Reads the words of one stream, one at a time. A number is as `liczba_slowa` has it; any other
// word is rejected whole and shown by the rule given. Before the program would wait for more
// input, `in.tie()` is flushed, so that whatever asks for the value is on the screen; if that
// flush fails, nobody sees the question, so nothing more is read and the result is the end (a
// word begun is dropped). Once the input has ended, `in` keeps its eofbit and nothing more is
// read from it: on a terminal, reading past an end of input would wait for the user again. A
// dropped line ends the word before it, like white space.
//
// Where the stream reads from a `zrodlo_wejscia`, a word already in its buffer with white space
// after it there, which is nearly every word, is read in place; the others a byte at a time.
class czytnik {
 public:
  czytnik(std::istream& in, zasada_pokazu zasada)
      : in_(in), zrodlo_(dynamic_cast<zrodlo_wejscia*>(in.rdbuf())), zasada_(zasada) {}

  odczyt czytaj() {
    std::int32_t wartosc;
    if (liczby_w_miejscu(&wartosc, 1)) return {odczyt::rodzaj::liczba, wartosc, {}};
    return slowo();
  }

  // The next `ile` words (1 or 2) if they are all numbers that the usual way takes (below); then
  // they are read, and otherwise nothing is. For the caller that has nothing to do between them
  // that anyone could see.
  bool liczby_w_miejscu(std::int32_t* wartosci, int ile) {
    if (zrodlo_ == nullptr || in_.rdbuf() != zrodlo_ || in_.rdstate() != std::ios::goodbit) {
      return false;
    }
    const char* const od = zrodlo_->gotowe_od();
    const char* const koniec = zrodlo_->gotowe_do();
    const char* p = od;
    for (int i = 0; i < ile; ++i) {
      p = liczba_od(p, koniec, wartosci[i]);
      if (p == nullptr) return false;
    }
    zrodlo_->przeczytane(static_cast<std::size_t>(p - od));
    return true;
  }

 private:
  // The usual word, read in place inline: a number of at most 16 digits, with white space after
  // it in the buffer, and room enough after it there to look at 8 bytes at a time. Returns the
  // end of the number, or nullptr for anything else.
  static const char* liczba_od(const char* p, const char* koniec, std::int32_t& wartosc) {
    while (p < koniec && bialy(static_cast<unsigned char>(*p))) ++p;
    if (koniec - p < kZapasWMiejscu) return nullptr;
    liczba_slowa liczba;
    p += liczba.znak(static_cast<unsigned char>(*p)) ? 1 : 0;
    int cyfry = osiem_cyfr(p, liczba);
    if (cyfry == 8) {
      p += 8;
      cyfry = osiem_cyfr(p, liczba);
      if (cyfry == 8) return nullptr;
    }
    p += cyfry;
    if (!bialy(static_cast<unsigned char>(*p)) || !liczba.wartosc(wartosc)) return nullptr;
    return p;
  }

  // How many of the 8 bytes at `p` are digits before any other byte; `liczba` takes them.
  static int osiem_cyfr(const char* p, liczba_slowa& liczba) {
    // The first byte lowest, whatever the processor's byte order; compilers make this one load.
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    // A digit's byte becomes its value; any other byte keeps its top bit or, at 10 or more, gets
    // it once 0x76 is added. No byte carries into the next.
    v ^= 0x3030303030303030u;
    const std::uint64_t inne =
        (((v & 0x7F7F7F7F7F7F7F7Fu) + 0x7676767676767676u) | v) & 0x8080808080808080u;
    const int n = inne == 0 ? 8 : najnizszy_bit(inne) / 8;
    if (n == 0) return 0;
    // The digits moved up to the top, so that the bytes below them stand for leading zeros, then
    // joined into pairs, fours and eights: the first byte is the most significant digit.
    v <<= 64 - 8 * n;
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;
    v = (v * (1 + (std::uint64_t{100} << 16))) >> 16 & 0x0000FFFF0000FFFFu;
    v = (v * (1 + (std::uint64_t{10000} << 32))) >> 32;
    liczba.dodaj_cyfry(static_cast<std::uint32_t>(v), n);
    return n;
  }

  static int najnizszy_bit(std::uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_ctzll(x);
#else
    int n = 0;
    for (; (x & 1) == 0; x >>= 1) ++n;
    return n;
#endif
  }

  // Any other word, and a number that the usual way does not take.
  odczyt slowo();
  bool slowo_w_miejscu(odczyt& wynik);
  odczyt slowo_po_bajcie();

  // A sign, 16 digits and the byte after them.
  static constexpr std::ptrdiff_t kZapasWMiejscu = 24;

  std::istream& in_;
  zrodlo_wejscia* const zrodlo_;  // where `in` was built on one, to be read in place
  const zasada_pokazu zasada_;
};

}  // namespace czytanie

#endif  // WIELOMIANY_INPUT_H
