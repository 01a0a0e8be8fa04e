// The floor under the program's cost: reads the same values through the same input and writes
// the same prompts and as many report terms as the program, with no arithmetic at all.
//   io_floor TERMS < input > output
// TERMS is the number of terms the program's report holds for that input.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "console.h"
#include "console_streams.h"
#include "input.h"
#include "output.h"
#include "polynomial.h"

int main(int argc, char** argv) {
  const long long wyrazy_raportu = argc > 1 ? std::atoll(argv[1]) : 0;
  konsola::przygotuj();
  konsola::strumienie& strumienie = konsola::standardowe_strumienie();
  std::istream& in = strumienie.wejscie;
  std::ostream& out = strumienie.wyjscie;

  // Terms typed lately stand in for the terms of the report, so that its numbers are as long as
  // the program's; a ring keeps memory bounded.
  pisanie::pisarz pisz(out);
  std::vector<wyraz> typowane(4096, wyraz{1, 1});
  std::size_t ile = 0;
  std::int32_t wykladnik = 0;
  for (bool pyta_o_wykladnik = true;; pyta_o_wykladnik = !pyta_o_wykladnik) {
    pisanie::krotki_tekst pytanie;
    if (pyta_o_wykladnik) {
      pytanie << "Podaj wykladnik: ";
    } else {
      pytanie << "Podaj wspolczynnik przy x^" << wykladnik << ": ";
    }
    pisz << pytanie;
    const czytanie::odczyt o =
        czytanie::czytaj_liczbe(in, &strumienie.bufor_wejscia, konsola::zasada_pokazu());
    if (o.co == czytanie::odczyt::rodzaj::koniec) break;
    if (pyta_o_wykladnik) {
      wykladnik = o.wartosc;
    } else {
      pisz << "\n";
      if (o.wartosc != 0) typowane[ile++ % typowane.size()] = {wykladnik, o.wartosc};
    }
  }
  for (long long i = 0; i < wyrazy_raportu; ++i) {
    const wyraz& w = typowane[static_cast<std::size_t>(i) % typowane.size()];
    pisanie::krotki_tekst k;
    k << "(" << w.wspolczynnik << "x^" << w.wykladnik << ") + ";
    pisz << k;
  }
  pisz << "\n";
  return out.flush() ? 0 : 1;
}
