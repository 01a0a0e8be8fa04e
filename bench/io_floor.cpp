// The floor under the program's cost: reads the same values through the same questions and
// writes the same prompts and as many report terms as the program, with no arithmetic at all.
//   io_floor TERMS < input > output
// TERMS is the number of terms the program's report holds for that input.
#include <cstdint>
#include <cstdlib>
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
  {
    // As the program's report is written.
    pisanie::pisarz pisz(out);
    pisanie::pakiet linia(pisz);
    for (long long i = 0; i < wyrazy_raportu; ++i) {
      const wyraz& w = typowane[static_cast<std::size_t>(i) % typowane.size()];
      linia.na(2 * pisanie::kNajdluzszaLiczba + 7)
          << "(" << w.wspolczynnik << "x^" << w.wykladnik << ") + ";
    }
    linia.na(1) << "\n";
  }
  return out.flush() ? 0 : 1;
}
