#include "questions.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace dialog {

namespace {

// A complaint about what was typed, on a line of its own below the prompt it answers.
void poskarz(std::ostream& out, std::ostream& err, const std::string& linia) {
  // The prompt goes out first, so that on a terminal the complaint stands below it.
  out.flush();
  err.write(linia.data(), static_cast<std::streamsize>(linia.size()));
  err.flush();
}

}  // namespace

pytania::pytania(std::istream& in, std::ostream& out, std::ostream& err,
                 czytanie::zasada_pokazu zasada)
    : czytnik_(in, zasada), out_(out), err_(err), pisz_(out) {}

bool pytania::wykladnik(std::int32_t& wartosc) { return zapytaj(pytanie::wykladnik, 0, wartosc); }

bool pytania::wspolczynnik(std::int32_t wykladnik, std::int32_t& wartosc) {
  const bool odpowiedz = zapytaj(pytanie::wspolczynnik, wykladnik, wartosc);
  po_wyrazie_ = true;
  return odpowiedz;
}

void pytania::zakoncz() {
  pisz_.na(1) << "\n";
  po_wyrazie_ = false;
}

// A rejected word is reported and the question asked again, without the line end that went out
// before it; only that word is lost. So is a line dropped whole.
bool pytania::zapytaj(pytanie co, std::int32_t wykladnik, std::int32_t& wartosc) {
  using czytanie::odczyt;
  for (;;) {
    if (co == pytanie::wykladnik) {
      constexpr std::size_t n = sizeof kWykladnikPoWyrazie - 1;
      if (po_wyrazie_) {
        pisz_.na(n) << kWykladnikPoWyrazie;
        po_wyrazie_ = false;
      } else {
        pisz_.na(n - 1) << std::string_view(kWykladnikPoWyrazie + 1, n - 1);
      }
    } else {
      pisz_.na(sizeof kWspolczynnik - 1 + pisanie::kNajdluzszaLiczba + 2)
          << kWspolczynnik << wykladnik << ": ";
    }
    if (!pisz_.dobrze()) return false;
    const odczyt o = czytnik_.czytaj();
    switch (o.co) {
      case odczyt::rodzaj::liczba:
        wartosc = o.wartosc;
        return true;
      case odczyt::rodzaj::koniec:
        return false;
      case odczyt::rodzaj::nie_liczba:
        poskarz(out_, err_,
                "To nie jest liczba calkowita od -2147483648 do 2147483647: \"" + o.napis + "\"\n");
        break;
      case odczyt::rodzaj::pominieta_linia:
        poskarz(out_, err_,
                "Linia ma 4095 lub wiecej znakow i terminal mogl ja uciac, wiec pominieto ja w "
                "calosci. Wpisz te wartosci w krotszych liniach.\n");
        break;
    }
  }
}

}  // namespace dialog
