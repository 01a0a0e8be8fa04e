// Reads the numbers that the user types: words of standard input, separated by white space.
#ifndef WIELOMIANY_INPUT_H
#define WIELOMIANY_INPUT_H

#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

namespace czytanie {

// White space, which separates words: blanks, tabs, line ends, vertical tabs and form feeds (bits
// 32 and 9 to 13 of the mask).
inline bool bialy(unsigned char c) {
  return c <= ' ' && ((std::uint64_t{0x100003E00} >> c) & 1) != 0;
}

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
// -2147483648..2147483647. Taken a byte at a time, the value saturates just past the range, so
// that any number of digits fits. The reader that takes the digits of a word in place 8 at a time
// goes by the same sign, digits and range (the static members).
class liczba_napisu {
 public:
  // How many bytes a sign takes at the start of a word (0 or 1), and whether it is a minus.
  // Without a branch, since signs in a row are as good as random.
  static int dlugosc_znaku(unsigned char pierwszy) { return pierwszy == '-' || pierwszy == '+'; }
  static bool minus(unsigned char pierwszy) { return pierwszy == '-'; }
  static bool cyfra(unsigned char c) { return static_cast<unsigned char>(c - '0') < 10; }
  // Whether digits of the value `bez_znaku`, after the sign, make a number in range, and which.
  static bool w_zakresie(std::uint64_t bez_znaku, bool ujemna, std::int32_t& wynik) {
    if (bez_znaku > kNajwiekszaBezZnaku + (ujemna ? 1 : 0)) return false;
    const auto u = static_cast<std::uint32_t>(bez_znaku);
    wynik = static_cast<std::int32_t>(ujemna ? 0u - u : u);
    return true;
  }

  // The word's next byte.
  void dodaj(unsigned char c) {
    if (bajty_++ == 0 && dlugosc_znaku(c) != 0) {
      ujemna_ = minus(c);
    } else if (cyfra(c)) {
      const std::uint64_t bez_znaku = bez_znaku_ * 10 + static_cast<std::uint64_t>(c - '0');
      bez_znaku_ = bez_znaku < kPozaZakresem ? bez_znaku : kPozaZakresem;
      ++cyfry_;
    } else {
      poprawna_ = false;
    }
  }

  // Whether the word is a number, and its value.
  bool wartosc(std::int32_t& wynik) const {
    return poprawna_ && cyfry_ > 0 && w_zakresie(bez_znaku_, ujemna_, wynik);
  }

 private:
  static constexpr std::uint64_t kNajwiekszaBezZnaku = (std::uint64_t{1} << 31) - 1;
  static constexpr std::uint64_t kPozaZakresem = kNajwiekszaBezZnaku + 2;
  std::uint64_t bez_znaku_ = 0;
  std::size_t bajty_ = 0;
  std::size_t cyfry_ = 0;
  bool ujemna_ = false;
  bool poprawna_ = true;
};

struct odczyt {
  enum class rodzaj {
    liczba,           // a word that is a 32-bit signed decimal integer; its value is `wartosc`
    nie_liczba,       // any other word; `napis` shows it, escaped and shortened
    pominieta_linia,  // a line was dropped whole (see `zrodlo_wejscia`); reading can go on
    koniec,           // the input has ended, cannot be read any more, or nobody sees the questions
  };
  rodzaj co;
  std::int32_t wartosc = 0;
  std::string napis;
};

// At most this many characters of a rejected word are shown, after escaping: a character of UTF-8
// counts as one, an escape such as \xNN as its length.
inline constexpr std::size_t kNajdluzszyPokazanyNapis = 40;

// How a rejected word's bytes beyond ASCII are shown. Which one fits depends on how the platform
// hands over typed text (konsola::zasada_pokazu, display_rule.h); the caller says.
enum class zasada_pokazu {
  utf8,          // well-formed UTF-8 as typed, any other such byte as \xNN
  szesnastkowo,  // every byte that is not ASCII as \xNN
};

// Reads the words of one stream, one at a time. A number is as `liczba_napisu` has it; any other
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
      : in_(in), stan_(in), zrodlo_(dynamic_cast<zrodlo_wejscia*>(in.rdbuf())), zasada_(zasada) {}

  odczyt czytaj() {
    std::int32_t wartosc;
    if (w_miejscu()) {
      const char* const od = zrodlo_->gotowe_od();
      const char* poczatek = od;
      const char* const p = liczba_od(poczatek, zrodlo_->gotowe_do(), wartosc);
      if (p != nullptr) {
        zrodlo_->przeczytane(static_cast<std::size_t>(p - od));
        return {odczyt::rodzaj::liczba, wartosc, {}};
      }
    }
    return napis();
  }

  // The next two words if both are numbers that the usual way takes (below); then both are read,
  // and otherwise neither is. For a caller that has nothing to do between them that anyone could
  // see. `tekst` gets the first word as typed where that is how the number is written (no '+',
  // no leading zero, no "-0"), with kCzytelneOdNapisu bytes readable from its start; otherwise it
  // is empty. It stands in the input's buffer until the next read.
  bool dwie_liczby(std::int32_t& pierwsza, std::int32_t& druga, std::string_view& tekst) {
    if (!w_miejscu()) return false;
    const char* const od = zrodlo_->gotowe_od();
    const char* const koniec = zrodlo_->gotowe_do();
    const char* poczatek = od;
    const char* p = liczba_od(poczatek, koniec, pierwsza);
    if (p == nullptr) return false;
    const auto dlugosc = static_cast<std::size_t>(p - 1 - poczatek);
    p = liczba_od(p, koniec, druga);
    if (p == nullptr) return false;
    zrodlo_->przeczytane(static_cast<std::size_t>(p - od));
    const auto pierwszy = static_cast<unsigned char>(poczatek[0]);
    const bool jak_pisana =
        pierwszy != '+' &&
        (poczatek[liczba_napisu::dlugosc_znaku(pierwszy)] != '0' || dlugosc == 1);
    tekst = jak_pisana ? std::string_view(poczatek, dlugosc) : std::string_view();
    return true;
  }
  // A sign, 16 digits and the byte after them: what the usual way looks at, at most.
  static constexpr std::size_t kCzytelneOdNapisu = 24;

 private:
  // The usual word, read in place inline: a number of at most 16 digits, with white space after
  // it in the buffer, and room enough after it there to look at 8 bytes at a time; its digits are
  // taken 8 at a time, by the sign and range of `liczba_napisu`. Returns where the next word may
  // start, past the number and the byte of white space after it, or nullptr for anything else.
  // `poczatek` goes from where to look to the word's first byte.
  static const char* liczba_od(const char*& poczatek, const char* koniec, std::int32_t& wartosc) {
    const char* p = poczatek;
    while (p < koniec && bialy(static_cast<unsigned char>(*p))) ++p;
    if (koniec - p < static_cast<std::ptrdiff_t>(kCzytelneOdNapisu)) return nullptr;
    poczatek = p;
    const auto pierwszy = static_cast<unsigned char>(*p);
    p += liczba_napisu::dlugosc_znaku(pierwszy);
    std::uint64_t bez_znaku;
    int cyfry = osiem_cyfr(p, bez_znaku);
    if (cyfry == 0) return nullptr;
    if (cyfry == 8) {
      static constexpr std::uint64_t kPotegi[] = {1,      10,      100,      1000,     10000,
                                                  100000, 1000000, 10000000, 100000000};
      std::uint64_t dalej;
      const int wiecej = osiem_cyfr(p + 8, dalej);
      if (wiecej == 8) return nullptr;
      bez_znaku = bez_znaku * kPotegi[wiecej] + dalej;
      cyfry += wiecej;
    }
    p += cyfry;
    if (!bialy(static_cast<unsigned char>(*p)) ||
        !liczba_napisu::w_zakresie(bez_znaku, liczba_napisu::minus(pierwszy), wartosc)) {
      return nullptr;
    }
    return p + 1;
  }

  // How many of the 8 bytes at `p` are digits before any other byte, and their value (none, 0).
  static int osiem_cyfr(const char* p, std::uint64_t& wartosc) {
    // The first byte lowest, whatever the processor's byte order; compilers make this one load.
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    // A digit's byte becomes its value. Adding 0x76 then sets the top bit of a byte of 10 or
    // more, and one that has it keeps it; a carry out of such a byte only reaches later ones.
    v ^= 0x3030303030303030u;
    const std::uint64_t inne = ((v + 0x7676767676767676u) | v) & 0x8080808080808080u;
    const int n = inne == 0 ? 8 : najnizszy_bit(inne) / 8;
    wartosc = 0;
    if (n == 0) return 0;
    // The digits moved up to the top, so that the bytes below them stand for leading zeros, then
    // joined into pairs, fours and eights: the first byte is the most significant digit. Four
    // digits or fewer, as most coefficients have, need no eights.
    if (n <= 4) {
      auto x = static_cast<std::uint32_t>(v) << (32 - 8 * n);
      x = (x * 10 + (x >> 8)) & 0x00FF00FFu;
      wartosc = (x * (1 + (std::uint32_t{100} << 16))) >> 16;
      return n;
    }
    v <<= 64 - 8 * n;
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;
    v = (v * (1 + (std::uint64_t{100} << 16))) >> 16 & 0x0000FFFF0000FFFFu;
    wartosc = (v * (1 + (std::uint64_t{10000} << 32))) >> 32;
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

  // Whether the stream still reads from the source it was built on, which can be read in place,
  // and can be read at all.
  bool w_miejscu() const {
    return zrodlo_ != nullptr && stan_.rdbuf() == zrodlo_ && stan_.rdstate() == std::ios::goodbit;
  }

  // Any other word, and a number that the usual way does not take.
  odczyt napis();
  bool napis_w_miejscu(odczyt& wynik);
  odczyt napis_po_bajcie();

  std::istream& in_;
  const std::ios& stan_;          // the same stream's state, reached once rather than at every word
  zrodlo_wejscia* const zrodlo_;  // where `in` was built on one, to be read in place
  const zasada_pokazu zasada_;
};

}  // namespace czytanie

#endif  // WIELOMIANY_INPUT_H
