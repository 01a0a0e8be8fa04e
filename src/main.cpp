#include <iostream>
#include <new>

#include "console.h"
#include "console_streams.h"
#include "dialogue.h"

int main() {
  konsola::przygotuj();
  konsola_standardowa strumienie;
  std::istream& wejscie = strumienie.wejscie;
  std::ostream& wyjscie = strumienie.wyjscie;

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
