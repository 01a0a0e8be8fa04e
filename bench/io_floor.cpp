// The floor under the program's cost: reads the same values through the same input and writes
// the same prompts and as many report terms as the program, with no arithmetic at all.
//   io_floor TERMS < input > output
// TERMS is the number of terms the program's report holds for that input.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "console.h"
#include "console_streams.h"
#include "input.h"

namespace {

void pisz(std::streambuf& out, std::string_view s) {
  out.sputn(s.data(), static_cast<std::streamsize>(s.size()));
}

void pisz(std::streambuf& out, std::int32_t v) {
  char cyfry[16];
  const char* koniec = std::to_chars(cyfry, cyfry + sizeof cyfry, v).ptr;
  out.sputn(cyfry, koniec - cyfry);
}

}  // namespace

int main(int argc, char** argv) {
  const long long wyrazy_raportu = argc > 1 ? std::atoll(argv[1]) : 0;
  konsola::przygotuj();
  wejscie_konsoli bufor_wejscia;
  wyjscie_konsoli bufor_wyjscia;
  std::istream in(&bufor_wejscia);
  std::ostream out(&bufor_wyjscia);
  in.tie(&out);

  // The last values read stand in for the terms of the report.
  std::int32_t ostatnie[2] = {1, 1};
  for (bool wykladnik = true;; wykladnik = !wykladnik) {
    if (wykladnik) {
      pisz(bufor_wyjscia, "Podaj wykladnik: ");
    } else {
      pisz(bufor_wyjscia, "Podaj wspolczynnik przy x^");
      pisz(bufor_wyjscia, ostatnie[0]);
      pisz(bufor_wyjscia, ": ");
    }
    const odczyt o = czytaj_liczbe(in);
    if (o.co == odczyt::rodzaj::koniec) break;
    ostatnie[wykladnik ? 0 : 1] = o.wartosc;
    if (!wykladnik) pisz(bufor_wyjscia, "\n");
  }
  for (long long i = 0; i < wyrazy_raportu; ++i) {
    pisz(bufor_wyjscia, "(");
    pisz(bufor_wyjscia, ostatnie[1]);
    pisz(bufor_wyjscia, "x^");
    pisz(bufor_wyjscia, ostatnie[0]);
    pisz(bufor_wyjscia, ") + ");
  }
  pisz(bufor_wyjscia, "\n");
  return out.flush() ? 0 : 1;
}
