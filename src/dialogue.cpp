#include "dialogue.h"

#include <cstddef>
#include <iostream>
#include <string_view>
#include <utility>
#include <vector>

#include "display_rule.h"
#include "input.h"
#include "output.h"
#include "questions.h"
#include "typed_terms.h"

void wczytaj_wielomian(wielomian* w, std::istream& in, std::ostream& out, std::ostream& err,
                       czytanie::zasada_pokazu zasada) {
  if (!in.good() || !out.good()) return;
  dialog::wpisane_wyrazy wyrazy(w);
  dialog::pytania pytania(in, out, err, zasada);
  // A coefficient of 0 ends the entry, whatever its exponent; so does the end of the input.
  for (wyraz t{}; pytania.nastepny_wyraz(t) && t.wspolczynnik != 0;) wyrazy.dodaj(t);
  pytania.zakoncz();
  wyrazy.oddaj();
}

void wczytaj_wielomian(wielomian* w) {
  wczytaj_wielomian(w, std::cin, std::cout, std::cerr, konsola::zasada_pokazu());
}

namespace {

// What writing a list found out on the way: its last node and how many terms it has.
struct wypisana_lista {
  wielomian* ostatni;
  std::size_t ile;
};

wypisana_lista wypisz_wyrazy(wielomian* w, std::ostream& out) {
  pisanie::pisarz pisz(out);
  pisanie::pakiet linia(pisz);
  constexpr std::size_t kNajdluzszyWyraz = 2 * pisanie::kNajdluzszaLiczba + 7;  // "(", "x^", ") + "
  wypisana_lista lista{w, 0};
  for (wielomian* t = w->nastepny; t != nullptr; t = t->nastepny) {
    pisanie::pioro& wyraz = linia.na(kNajdluzszyWyraz);
    const wielomian* const nastepny = t->nastepny;
    char* p = wyraz.wolne_od();
    *p++ = '(';
    p = pisanie::dziesietnie(p, t->wspolczynnik);
    p = pisanie::dopisz(p, "x^");
    p = pisanie::dziesietnie(p, t->wykladnik);
    *p++ = ')';
    if (nastepny != nullptr) p = pisanie::dopisz(p, " + ");
    wyraz.zajete_do(p);
    lista = {t, lista.ile + 1};
  }
  linia.na(1) << "\n";
  return lista;
}

}  // namespace

void wypisz(wielomian* w, std::ostream& out) { wypisz_wyrazy(w, out); }

void wypisz(wielomian* w) { wypisz(w, std::cout); }

void dialog::prowadz_dialog(std::istream& in, std::ostream& out, std::ostream& err,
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
    const wypisana_lista lista = wypisz_wyrazy(w, out);
    pisz << "\n";
    // The report is the polynomial's last use, and the walk that wrote it found what releasing
    // it needs: a walk of its own over millions of nodes would cost milliseconds.
    zwolnij_wyrazy(w, lista.ostatni, lista.ile);
  }
  out.flush();
}
