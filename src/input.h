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

  // Nearly every word is a number already in the buffer with white space after it there: it is
  // read in place, past the white space before it. A sign perhaps, and one to ten digits of a
  // value in range; for anything else this is false and nothing is taken.
  bool liczba_w_miejscu(std::int32_t& wartosc) {
    const char* const od = gptr();
    const char* const koniec = egptr();
    const char* p = od;
    while (p < koniec && bialy(static_cast<unsigned char>(*p))) ++p;
    if (p == koniec) return false;
    const bool ujemna = *p == '-';
    const char* const cyfry = p + (ujemna || *p == '+' ? 1 : 0);
    const char* q = cyfry;
    std::uint64_t bez_znaku = 0;
    for (; q < koniec && q - cyfry < 10 && static_cast<unsigned char>(*q - '0') < 10; ++q) {
      bez_znaku = bez_znaku * 10 + static_cast<std::uint64_t>(*q - '0');
    }
    if (q == cyfry || q == koniec || !bialy(static_cast<unsigned char>(*q)) ||
        bez_znaku > (std::uint64_t{1} << 31) - (ujemna ? 0 : 1)) {
      return false;
    }
    gbump(static_cast<int>(q - od));
    wartosc = static_cast<std::int32_t>(ujemna ? -static_cast<std::int64_t>(bez_znaku)
                                               : static_cast<std::int64_t>(bez_znaku));
    return true;
  }

 protected:
  bool pominieta_linia_ = false;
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
// hands over typed text (konsola::zasada_pokazu, display_rule.h); the caller says.
enum class zasada_pokazu {
  utf8,          // well-formed UTF-8 as typed, any other such byte as \xNN
  szesnastkowo,  // every byte that is not ASCII as \xNN
};

// Reads the next word of `in`. A number is an optional '+' or '-' and one or more decimal digits
// (leading zeros allowed) whose value lies in -2147483648..2147483647; a word is rejected whole.
// Before the program would wait for more input, `in.tie()` is flushed, so that whatever asks for
// the value is on the screen; if that flush fails, nobody sees the question, so nothing more is
// read and the result is the end (a word begun is dropped). Once the input has ended, `in` keeps
// its eofbit and nothing more is read from it: on a terminal, reading past an end of input would
// wait for the user again. A dropped line ends the word before it, like white space.
odczyt czytaj_liczbe(std::istream& in, zasada_pokazu zasada);
// The same, faster where `in` reads from `w_miejscu` (a caller's dynamic_cast of `in.rdbuf()`,
// or nullptr): a word already in its buffer is read there.
odczyt czytaj_slowo(std::istream& in, zrodlo_wejscia* w_miejscu, zasada_pokazu zasada);
// The same again, with the usual number read inline.
inline odczyt czytaj_liczbe(std::istream& in, zrodlo_wejscia* w_miejscu, zasada_pokazu zasada) {
  std::int32_t wartosc;
  if (w_miejscu != nullptr && in.rdbuf() == w_miejscu && in.rdstate() == std::ios::goodbit &&
      w_miejscu->liczba_w_miejscu(wartosc)) {
    return {odczyt::rodzaj::liczba, wartosc, {}};
  }
  return czytaj_slowo(in, w_miejscu, zasada);
}

}  // namespace czytanie

#endif  // WIELOMIANY_INPUT_H
