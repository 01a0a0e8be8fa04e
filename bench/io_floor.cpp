// The floor under the program's cost: reads the same values through the same questions and
// writes the same prompts and as many report terms as the program, with no arithmetic at all.
//   io_floor TERMS [--lists] < input > output
// TERMS is the number of terms the program's report holds for that input. With --lists the
// report's terms are also held as the program holds them, a list node each, made before the
// report and written from the list: the floor with the memory that the program's lists must take.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "console.h"
#include "console_streams.h"
#include "display_rule.h"
#include "output.h"
#include "polynomial.h"
#include "questions.h"

int main(int argc, char** argv) {
  const long long wyrazy_raportu = argc > 1 ? std::atoll(argv[1]) : 0;
  const bool listy = argc > 2 && std::strcmp(argv[2], "--lists") == 0;
  konsola::przygotuj();
  konsola::strumienie& strumienie = konsola::standardowe_strumienie();
  std::ostream& out = strumienie.wyjscie;

  // Terms typed lately stand in for the terms of the report, so that its numbers are as long as
  // the program's; a ring keeps memory bounded.
  std::vector<wyraz> typowane(4096, wyraz{1, 1});
  std::size_t ile = 0;
  {
    dialog::pytania pytania(strumienie.wejscie, out, std::cerr, konsola::zasada_pokazu());
    for (wyraz w{}; pytania.nastepny_wyraz(w);) {
      if (w.wspolczynnik != 0) typowane[ile++ % typowane.size()] = w;
    }
    pytania.zakoncz();
  }
  const auto wyraz_raportu = [&](long long i) -> const wyraz& {
    return typowane[static_cast<std::size_t>(i) % typowane.size()];
  };
  const wlasny_wielomian lista = nowy_wielomian();
  wielomian* ostatni = lista.get();
  for (long long i = 0; listy && i < wyrazy_raportu; ++i) {
    const wyraz& w = wyraz_raportu(i);
    ostatni->nastepny = new wielomian(w.wspolczynnik, w.wykladnik);
    ostatni = ostatni->nastepny;
  }
  {
    // As the program's report is written.
    pisanie::pisarz pisz(out);
    pisanie::pakiet linia(pisz);
    const wielomian* t = lista->nastepny;
    for (long long i = 0; i < wyrazy_raportu; ++i) {
      wyraz w = wyraz_raportu(i);
      if (t != nullptr) {
        w = {t->wykladnik, t->wspolczynnik};
        t = t->nastepny;
      }
      linia.na(2 * pisanie::kNajdluzszaLiczba + 7)
          << "(" << w.wspolczynnik << "x^" << w.wykladnik << ") + ";
    }
    linia.na(1) << "\n";
  }
  // As the program releases a list once it is written.
  zwolnij_wyrazy(lista.get(), ostatni, listy ? static_cast<std::size_t>(wyrazy_raportu) : 0);
  return out.flush() ? 0 : 1;
}
