#include "input.h"

#include <array>
#include <cstddef>
#include <utility>

namespace czytanie {

namespace {

// A rejected word as the user is shown it, so that it reads as typed and cannot be mistaken:
// well-formed UTF-8 as it is; a backslash as \\ and a double quote as \"; control characters and
// bytes that are not well-formed UTF-8 as \xNN. It is cut after kNajdluzszyPokazanyNapis
// characters as shown (a character of UTF-8 counts as one, an escape as its length, and neither is
// split) and then marked with "...". A word of megabytes costs no more memory than a short one.
class pokaz_napisu {
 public:
  explicit pokaz_napisu(zasada_pokazu zasada) : utf8_(zasada == zasada_pokazu::utf8) {}

  void dodaj(unsigned char c) {
    if (uciety_) return;
    if (brakuje_ > 0) {
      if (c >= od_ && c <= do_) {
        znak_[zebrane_++] = static_cast<char>(c);
        od_ = 0x80;
        do_ = 0xBF;
        if (--brakuje_ == 0) zakoncz_znak();
        return;
      }
      // The character breaks off: its bytes so far are not UTF-8, and `c` starts afresh.
      porzuc_znak();
      if (uciety_) return;
    }
    if (c >= 0x20 && c < 0x7F) {
      if (c == '\\' || c == '"') {
        const char ucieczka[] = {'\\', static_cast<char>(c)};
        wstaw(ucieczka, 2, 2);
      } else {
        const char znak = static_cast<char>(c);
        wstaw(&znak, 1, 1);
      }
    } else if (c < 0x80 || !zacznij_znak(c)) {
      wstaw_bajt(c);
    }
  }

  std::string tekst() {
    porzuc_znak();  // cut short by the end of the word
    return std::string(tekst_.data(), dlugosc_) + (uciety_ ? "..." : "");
  }

 private:
  // Takes `c` as the first byte of a character of two to four bytes, and the range its next byte
  // must lie in: that leaves out overlong forms, surrogates and anything above U+10FFFF.
  bool zacznij_znak(unsigned char c) {
    if (!utf8_) return false;
    if (c >= 0xC2 && c <= 0xDF) {
      brakuje_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      brakuje_ = 2;
      if (c == 0xE0) od_ = 0xA0;
      if (c == 0xED) do_ = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      brakuje_ = 3;
      if (c == 0xF0) od_ = 0x90;
      if (c == 0xF4) do_ = 0x8F;
    } else {
      return false;
    }
    znak_[0] = static_cast<char>(c);
    zebrane_ = 1;
    return true;
  }

  void zakoncz_znak() {
    const std::size_t bajty = zebrane_;
    zebrane_ = 0;
    // U+0080..U+009F are control characters too.
    if (bajty == 2 && static_cast<unsigned char>(znak_[0]) == 0xC2 &&
        static_cast<unsigned char>(znak_[1]) < 0xA0) {
      for (std::size_t i = 0; i < bajty; ++i) wstaw_bajt(static_cast<unsigned char>(znak_[i]));
    } else {
      wstaw(znak_.data(), bajty, 1);
    }
  }

  void porzuc_znak() {
    const std::size_t bajty = zebrane_;
    brakuje_ = 0;
    zebrane_ = 0;
    od_ = 0x80;
    do_ = 0xBF;
    for (std::size_t i = 0; i < bajty; ++i) wstaw_bajt(static_cast<unsigned char>(znak_[i]));
  }

  void wstaw_bajt(unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char ucieczka[] = {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
    wstaw(ucieczka, 4, 4);
  }

  // Shows `bajty` bytes that the user reads as `znaki` characters, if they fit whole.
  void wstaw(const char* dane, std::size_t bajty, std::size_t znaki) {
    if (uciety_) return;
    if (znaki_ + znaki > kNajdluzszyPokazanyNapis) {
      uciety_ = true;
      return;
    }
    for (std::size_t i = 0; i < bajty; ++i) tekst_[dlugosc_++] = dane[i];
    znaki_ += znaki;
  }

  // Kept in place: every word goes through here, and most are numbers that are never shown. A
  // shown character takes at most four bytes.
  bool utf8_;
  std::array<char, 4 * kNajdluzszyPokazanyNapis> tekst_;
  std::size_t dlugosc_ = 0;  // bytes
  std::size_t znaki_ = 0;    // characters as the user reads them
  bool uciety_ = false;
  // The character of UTF-8 being gathered, and the range its next byte must lie in.
  std::array<char, 4> znak_;
  std::size_t zebrane_ = 0;
  std::size_t brakuje_ = 0;
  unsigned char od_ = 0x80;
  unsigned char do_ = 0xBF;
};

// A word taken a byte at a time, in place or from the stream: whether it is a number, and its
// value or its display.
class napis_wejscia {
 public:
  void dodaj(unsigned char znak) {
    if (dlugosc_ < poczatek_.size()) poczatek_[dlugosc_] = znak;
    ++dlugosc_;
    liczba_.dodaj(znak);
  }

  odczyt wynik(zasada_pokazu zasada) const {
    std::int32_t wartosc;
    if (liczba_.wartosc(wartosc)) return {odczyt::rodzaj::liczba, wartosc, {}};
    pokaz_napisu pokaz(zasada);
    for (std::size_t i = 0; i < dlugosc_ && i < poczatek_.size(); ++i) pokaz.dodaj(poczatek_[i]);
    return {odczyt::rodzaj::nie_liczba, 0, pokaz.tekst()};
  }

 private:
  liczba_napisu liczba_;
  std::size_t dlugosc_ = 0;
  // The word's first bytes, from which its display is made should it be rejected: a shown
  // character takes at most four of them, so these are enough to reach the cut.
  std::array<unsigned char, 4 * kNajdluzszyPokazanyNapis + 4> poczatek_;
};

}  // namespace

odczyt czytnik::napis() {
  if (in_.rdbuf() == nullptr || !in_.good()) {
    in_.setstate(std::ios::eofbit);
    return {odczyt::rodzaj::koniec, 0, {}};
  }
  odczyt wynik;
  if (napis_w_miejscu(wynik)) return wynik;
  return napis_po_bajcie();
}

// Where the whole word and the white space after it are in the buffer already, it is read there.
bool czytnik::napis_w_miejscu(odczyt& wynik) {
  if (zrodlo_ == nullptr || in_.rdbuf() != zrodlo_) return false;
  const char* const od = zrodlo_->gotowe_od();
  const char* const koniec = zrodlo_->gotowe_do();
  const char* p = od;
  while (p < koniec && bialy(static_cast<unsigned char>(*p))) ++p;
  if (p == koniec) return false;
  napis_wejscia napis;
  for (; p < koniec && !bialy(static_cast<unsigned char>(*p)); ++p) {
    napis.dodaj(static_cast<unsigned char>(*p));
  }
  if (p == koniec) return false;
  zrodlo_->przeczytane(static_cast<std::size_t>(p - od));
  wynik = napis.wynik(zasada_);
  return true;
}

// From the word's first byte, waiting for more where the buffer runs out.
odczyt czytnik::napis_po_bajcie() {
  std::streambuf* const zrodlo = in_.rdbuf();
  constexpr int kKoniec = std::char_traits<char>::eof();
  bool bez_odbiorcy = false;
  zrodlo_wejscia* pominieta = nullptr;
  const auto podejrzyj = [&]() -> int {
    // Flush only here: this is where the program would wait.
    if (zrodlo->in_avail() <= 0 && in_.tie() != nullptr) {
      in_.tie()->flush();
      if (!in_.tie()->good()) {
        bez_odbiorcy = true;
        return kKoniec;
      }
    }
    const int c = zrodlo->sgetc();
    if (c == kKoniec) {
      // Looked into only here, at what seems the end: most words never get there.
      auto* linie = dynamic_cast<zrodlo_wejscia*>(zrodlo);
      if (linie != nullptr && linie->pominieta_linia()) {
        pominieta = linie;
      } else {
        in_.setstate(std::ios::eofbit);
      }
    }
    return c;
  };

  int c = podejrzyj();
  while (c != kKoniec && bialy(static_cast<unsigned char>(c))) {
    zrodlo->sbumpc();
    c = podejrzyj();
  }
  if (c == kKoniec) {
    if (bez_odbiorcy || pominieta == nullptr) return {odczyt::rodzaj::koniec, 0, {}};
    pominieta->czytaj_dalej();
    return {odczyt::rodzaj::pominieta_linia, 0, {}};
  }

  napis_wejscia napis;
  while (c != kKoniec && !bialy(static_cast<unsigned char>(c))) {
    napis.dodaj(static_cast<unsigned char>(c));
    zrodlo->sbumpc();
    c = podejrzyj();
  }
  if (bez_odbiorcy) return {odczyt::rodzaj::koniec, 0, {}};
  return napis.wynik(zasada_);
}

}  // namespace czytanie
