#include <iostream>
#include <new>

#include "console.h"
#include "console_streams.h"
#include "dialogue.h"

int main() {
  konsola::przygotuj();
  wejscie_konsoli bufor_wejscia;
  wyjscie_konsoli bufor_wyjscia;
  std::istream wejscie(&bufor_wejscia);
  std::ostream wyjscie(&bufor_wyjscia);
  // Output waits in its buffer until the program has to wait for input.
  wejscie.tie(&wyjscie);

  try {
    prowadz_dialog(wejscie, wyjscie, std::cerr);
  } catch (const std::bad_alloc&) {
    wyjscie.flush();
    std::cerr << "Zabraklo pamieci: wielomianow nie da sie obliczyc.\n";
    return 1;
  }
  if (wyjscie.flush()) konsola::pauza(wyjscie);
  if (!wyjscie.flush()) {
    std::cerr << "Nie udalo sie zapisac wyniku na standardowe wyjscie.\n";
    return 1;
  }
  return 0;
}
