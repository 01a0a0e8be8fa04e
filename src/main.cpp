/*
 * Runs the dialogue over the standard streams and turns its outcome into the exit status: 0 only
 * if memory sufficed, input had no read error and all output was flushed.
 */
#include <iostream>
#include <new>

#include "console.h"
#include "console_streams.h"
#include "dialogue.h"
#include "display_rule.h"

int main() {
  konsola::przygotuj();
  konsola::strumienie& strumienie = konsola::standardowe_strumienie();
  std::istream& wejscie = strumienie.wejscie;
  std::ostream& wyjscie = strumienie.wyjscie;

  try {
    dialog::prowadz_dialog(wejscie, wyjscie, std::cerr, konsola::zasada_pokazu());
  } catch (const std::bad_alloc&) {
    wyjscie.flush();
    std::cerr << "Zabraklo pamieci: wielomianow nie da sie obliczyc.\n";
    return 1;
  }
  // After a read error there is nobody to read a key from either.
  const bool blad_odczytu = strumienie.bufor_wejscia.blad_odczytu();
  if (wyjscie.flush() && !blad_odczytu) konsola::pauza(wyjscie);
  int status = 0;
  // Flushes whatever the pause left in the stream; a failure of the earlier flush shows here too,
  // since the stream stays bad.
  if (!wyjscie.flush()) {
    std::cerr << "Nie udalo sie zapisac wyniku na standardowe wyjscie.\n";
    status = 1;
  }
  if (blad_odczytu) {
    std::cerr << "Nie udalo sie odczytac standardowego wejscia.\n";
    status = 1;
  }
  return status;
}
