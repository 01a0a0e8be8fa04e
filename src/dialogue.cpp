#include "dialogue.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console_streams.h"
#include "input.h"
#include "output.h"

namespace {

// A complaint about what was typed, on a line of its own below the prompt it answers.
void poskarz(std::ostream& out, std::ostream& err, const std::string& linia) {
  // The prompt goes out first, so that on a terminal the complaint stands below it.
  out.flush();
  err.write(linia.data(), static_cast<std::streamsize>(linia.size()));
  err.flush();
}

// Writes the prompt and reads one number. A rejected word is reported and the prompt written
// again, without its first `wstep` bytes (what was still to be written before it); only that word
// is lost. So is a line dropped whole. Returns false when the input ends, and once a write has
// failed: nobody sees the questions, so nothing more is read.
bool zapytaj(std::istream& in, czytanie::zrodlo_wejscia* w_miejscu, czytanie::zasada_pokazu zasada,
             std::ostream& out, std::ostream& err, std::string_view pytanie, std::size_t wstep,
             std::int32_t& wartosc) {
  using czytanie::odczyt;
  pisanie::pisarz pisz(out);
  for (;; pytanie.remove_prefix(std::exchange(wstep, 0))) {
    pisz << pytanie;
    if (!out.good()) return false;
    const odczyt o = czytanie::czytaj_liczbe(in, w_miejscu, zasada);
    switch (o.co) {
      case odczyt::rodzaj::liczba:
        wartosc = o.wartosc;
        return true;
      case odczyt::rodzaj::koniec:
        return false;
      case odczyt::rodzaj::nie_liczba:
        poskarz(out, err,
                "To nie jest liczba calkowita od -2147483648 do 2147483647: \"" + o.slowo + "\"\n");
        break;
      case odczyt::rodzaj::pominieta_linia:
        poskarz(out, err,
                "Linia ma 4095 lub wiecej znakow i terminal mogl ja uciac, wiec pominieto ja w "
                "calosci. Wpisz te wartosci w krotszych liniach.\n");
        break;
    }
  }
}

std::size_t liczba_wyrazow(const wielomian* w) {
  std::size_t n = 0;
  for (const wielomian* t = w->nastepny; t != nullptr; t = t->nastepny) ++n;
  return n;
}

// Typed terms are added in batches of at least this many.
constexpr std::size_t kNajmniejszaPaczka = std::size_t{1} << 16;

}  // namespace

void wczytaj_wielomian(wielomian* w, std::istream& in, std::ostream& out, std::ostream& err,
                       czytanie::zasada_pokazu zasada) {
  if (!in.good() || !out.good()) return;
  pisanie::pisarz pisz(out);
  // The terms are gathered and added a batch at a time, each ordered at once. A batch goes in
  // once it outnumbers the terms of the list, so memory follows the distinct exponents, not the
  // terms typed; and each addition's walk along the list costs no more than its own batch, so the
  // whole entry stays O(n log n).
  std::vector<wyraz> wyrazy;
  std::size_t w_liscie = liczba_wyrazow(w);
  auto* const w_miejscu = dynamic_cast<czytanie::zrodlo_wejscia*>(in.rdbuf());
  // The line end after a term goes out with the next prompt, in one piece.
  constexpr std::string_view kPytanieOWykladnik = "\nPodaj wykladnik: ";
  for (bool pierwszy = true;; pierwszy = false) {
    std::int32_t wykladnik = 0;
    std::int32_t wspolczynnik = 0;
    bool kompletny =
        pierwszy
            ? zapytaj(in, w_miejscu, zasada, out, err, kPytanieOWykladnik.substr(1), 0, wykladnik)
            : zapytaj(in, w_miejscu, zasada, out, err, kPytanieOWykladnik, 1, wykladnik);
    if (kompletny) {
      pisanie::krotki_tekst pytanie;
      pytanie << "Podaj wspolczynnik przy x^" << wykladnik << ": ";
      kompletny = zapytaj(in, w_miejscu, zasada, out, err, pytanie.tekst(), 0, wspolczynnik);
    }
    // A coefficient of 0 ends the entry, whatever its exponent; so does the end of the input.
    if (!kompletny || wspolczynnik == 0) {
      pisz << "\n";
      break;
    }
    wyrazy.push_back({wykladnik, wspolczynnik});
    if (wyrazy.size() > std::max(w_liscie, kNajmniejszaPaczka)) {
      dodaj_wyrazy(std::move(wyrazy), w);
      wyrazy.clear();
      w_liscie = liczba_wyrazow(w);
    }
  }
  dodaj_wyrazy(std::move(wyrazy), w);
}

void wczytaj_wielomian(wielomian* w) {
  wczytaj_wielomian(w, std::cin, std::cout, std::cerr, konsola::zasada_pokazu());
}

void wypisz(wielomian* w, std::ostream& out) {
  pisanie::pisarz pisz(out);
  pisanie::pakiet linia(pisz);
  constexpr std::size_t kNajdluzszyWyraz = 2 * pisanie::kNajdluzszaLiczba + 7;  // "(", "x^", ") + "
  for (const wielomian* t = w->nastepny; t != nullptr; t = t->nastepny) {
    linia.na(kNajdluzszyWyraz) << "(" << t->wspolczynnik << "x^" << t->wykladnik
                               << (t->nastepny ? ") + " : ")");
  }
  linia.na(1) << "\n";
}

void wypisz(wielomian* w) { wypisz(w, std::cout); }

void prowadz_dialog(std::istream& in, std::ostream& out, std::ostream& err,
                    czytanie::zasada_pokazu zasada) {
  pisanie::pisarz pisz(out);
  pisz << "ABY ZAKONCZYC WPROWADZANIE DANYCH, PODAJ ZERA.\n\n";
  const wlasny_wielomian a = nowy_wielomian();
  pisz << "PODAJ WIELOMIAN A:\n";
  wczytaj_wielomian(a.get(), in, out, err, zasada);
  const wlasny_wielomian b = nowy_wielomian();
  pisz << "PODAJ WIELOMIAN B:\n";
  wczytaj_wielomian(b.get(), in, out, err, zasada);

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
