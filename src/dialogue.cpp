#include "dialogue.h"

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input.h"

namespace {

// Writes straight into the stream's buffer: with millions of terms the stream's own formatting
// would cost more than the arithmetic. A short write marks the stream bad, as the stream would.
class Wyjscie {
 public:
  explicit Wyjscie(std::ostream& out) : out_(out) {}

  Wyjscie& operator<<(std::string_view tekst) {
    std::streambuf* cel = out_.rdbuf();
    if (cel == nullptr) {
      out_.setstate(std::ios::badbit);
    } else if (out_.good() &&
               cel->sputn(tekst.data(), static_cast<std::streamsize>(tekst.size())) !=
                   static_cast<std::streamsize>(tekst.size())) {
      out_.setstate(std::ios::badbit);
    }
    return *this;
  }

  Wyjscie& liczba(std::int32_t wartosc) {
    char cyfry[16];
    const auto koniec = std::to_chars(cyfry, cyfry + sizeof cyfry, wartosc).ptr;
    return *this << std::string_view(cyfry, static_cast<std::size_t>(koniec - cyfry));
  }

 private:
  std::ostream& out_;
};

// Writes the prompt and reads one number. A rejected word is reported and the prompt written
// again; only that word is lost. Returns false when the input ends.
template <typename Zacheta>
bool zapytaj(std::istream& in, std::ostream& out, std::ostream& err, Zacheta zacheta,
             std::int32_t& wartosc) {
  for (;;) {
    zacheta();
    odczyt o = czytaj_liczbe(in);
    switch (o.co) {
      case odczyt::rodzaj::liczba:
        wartosc = o.wartosc;
        return true;
      case odczyt::rodzaj::koniec:
        return false;
      case odczyt::rodzaj::nie_liczba:
        // The prompt goes out first, so that on a terminal the complaint stands below it.
        out.flush();
        const std::string linia =
            "To nie jest liczba calkowita od -2147483648 do 2147483647: \"" + o.slowo + "\"\n";
        err.write(linia.data(), static_cast<std::streamsize>(linia.size()));
        err.flush();
        break;
    }
  }
}

}  // namespace

void wczytaj_wielomian(wielomian* w, std::istream& in, std::ostream& out, std::ostream& err) {
  if (!in.good()) return;
  Wyjscie pisz(out);
  // The terms are gathered and added in one call, which orders them all at once.
  std::vector<wyraz> wyrazy;
  for (;;) {
    std::int32_t wykladnik = 0;
    std::int32_t wspolczynnik = 0;
    const bool kompletny = zapytaj(
                               in, out, err, [&] { pisz << "Podaj wykladnik: "; }, wykladnik) &&
                           zapytaj(
                               in, out, err,
                               [&] {
                                 pisz << "Podaj wspolczynnik przy x^";
                                 pisz.liczba(wykladnik) << ": ";
                               },
                               wspolczynnik);
    pisz << "\n";
    // A coefficient of 0 ends the entry, whatever its exponent; so does the end of the input.
    if (!kompletny || wspolczynnik == 0) break;
    wyrazy.push_back({wykladnik, wspolczynnik});
  }
  dodaj_wyrazy(std::move(wyrazy), w);
}

void wczytaj_wielomian(wielomian* w) { wczytaj_wielomian(w, std::cin, std::cout, std::cerr); }

void wypisz(wielomian* w, std::ostream& out) {
  Wyjscie pisz(out);
  for (const wielomian* t = w->nastepny; t != nullptr; t = t->nastepny) {
    pisz << "(";
    pisz.liczba(t->wspolczynnik) << "x^";
    pisz.liczba(t->wykladnik) << (t->nastepny != nullptr ? ") + " : ")");
  }
  pisz << "\n";
}

void wypisz(wielomian* w) { wypisz(w, std::cout); }

void prowadz_dialog(std::istream& in, std::ostream& out, std::ostream& err) {
  Wyjscie pisz(out);
  pisz << "ABY ZAKONCZYC WPROWADZANIE DANYCH, PODAJ ZERA.\n\n";
  const wlasny_wielomian a = nowy_wielomian();
  pisz << "PODAJ WIELOMIAN A:\n";
  wczytaj_wielomian(a.get(), in, out, err);
  const wlasny_wielomian b = nowy_wielomian();
  pisz << "PODAJ WIELOMIAN B:\n";
  wczytaj_wielomian(b.get(), in, out, err);

  const wlasny_wielomian suma = nowy_wielomian();
  const wlasny_wielomian iloczyn = nowy_wielomian();
  dodaj_wielomiany(a.get(), b.get(), suma.get());
  mnoz_wielomiany(a.get(), b.get(), iloczyn.get());

  pisz << "**************************\n\n";
  const std::pair<std::string_view, wielomian*> raport[] = {
      {"WIELOMIAN A: ", a.get()},
      {"WIELOMIAN B: ", b.get()},
      {"WIELOMIAN A+B: ", suma.get()},
      {"WIELOMIAN A*B: ", iloczyn.get()},
  };
  for (const auto& [etykieta, w] : raport) {
    pisz << etykieta;
    wypisz(w, out);
    pisz << "\n";
  }
  out.flush();
}
