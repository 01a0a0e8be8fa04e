#include "input.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

bool bialy(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A rejected word as the user is shown it: printable ASCII as it is, other bytes as \xNN, cut
// after kNajdluzszePokazaneSlowo characters and then marked with "...". A word of megabytes costs
// no more memory than a short one.
class Pokaz {
 public:
  void dodaj(unsigned char c) {
    if (uciety_) return;
    const bool widoczny = c >= 0x20 && c < 0x7F;
    const std::size_t dlugosc = widoczny ? 1 : 4;
    if (dlugosc_ + dlugosc > kNajdluzszePokazaneSlowo) {
      uciety_ = true;
      return;
    }
    if (widoczny) {
      tekst_[dlugosc_++] = static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      tekst_[dlugosc_++] = '\\';
      tekst_[dlugosc_++] = 'x';
      tekst_[dlugosc_++] = kHex[c >> 4];
      tekst_[dlugosc_++] = kHex[c & 0xF];
    }
  }

  std::string tekst() const {
    return std::string(tekst_.data(), dlugosc_) + (uciety_ ? "..." : "");
  }

 private:
  // Kept in place: every word goes through here, and most are numbers that are never shown.
  std::array<char, kNajdluzszePokazaneSlowo> tekst_;
  std::size_t dlugosc_ = 0;
  bool uciety_ = false;
};

}  // namespace

odczyt czytaj_liczbe(std::istream& in) {
  std::streambuf* zrodlo = in.rdbuf();
  if (zrodlo == nullptr || !in.good()) {
    in.setstate(std::ios::eofbit);
    return {odczyt::rodzaj::koniec, 0, {}};
  }
  constexpr int kKoniec = std::char_traits<char>::eof();
  bool bez_odbiorcy = false;
  zrodlo_wejscia* pominieta = nullptr;
  const auto podejrzyj = [&]() -> int {
    // Flush only here: this is where the program would wait.
    if (zrodlo->in_avail() <= 0 && in.tie() != nullptr) {
      in.tie()->flush();
      if (!in.tie()->good()) {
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
        in.setstate(std::ios::eofbit);
      }
    }
    return c;
  };

  int c = podejrzyj();
  while (c != kKoniec && bialy(c)) {
    zrodlo->sbumpc();
    c = podejrzyj();
  }
  if (c == kKoniec) {
    if (bez_odbiorcy || pominieta == nullptr) return {odczyt::rodzaj::koniec, 0, {}};
    pominieta->czytaj_dalej();
    return {odczyt::rodzaj::pominieta_linia, 0, {}};
  }

  // The value saturates just past the range, so that any number of digits fits.
  constexpr std::uint64_t kPozaZakresem = (std::uint64_t{1} << 31) + 1;
  std::uint64_t wartosc = 0;
  bool ujemna = false;
  bool poprawna = true;
  std::size_t cyfry = 0;
  std::size_t dlugosc = 0;
  Pokaz pokaz;
  while (c != kKoniec && !bialy(c)) {
    const auto znak = static_cast<unsigned char>(c);
    pokaz.dodaj(znak);
    if (dlugosc == 0 && (znak == '+' || znak == '-')) {
      ujemna = znak == '-';
    } else if (znak >= '0' && znak <= '9') {
      ++cyfry;
      wartosc = wartosc * 10 + (znak - '0');
      if (wartosc > kPozaZakresem) wartosc = kPozaZakresem;
    } else {
      poprawna = false;
    }
    ++dlugosc;
    zrodlo->sbumpc();
    c = podejrzyj();
  }

  if (bez_odbiorcy) return {odczyt::rodzaj::koniec, 0, {}};
  const std::uint64_t najwieksza = ujemna ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (!poprawna || cyfry == 0 || wartosc > najwieksza) {
    return {odczyt::rodzaj::nie_liczba, 0, pokaz.tekst()};
  }
  const auto modul = static_cast<std::int64_t>(wartosc);
  return {odczyt::rodzaj::liczba, static_cast<std::int32_t>(ujemna ? -modul : modul), {}};
}
