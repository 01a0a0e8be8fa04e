// The questions of the entry, one value at a time: the prompt for a term's exponent or
// coefficient, and the answer read. What the user sees of one term:
//   Podaj wykladnik: 2
//   Podaj wspolczynnik przy x^2: 3
// and the line end after it, which goes out with the next prompt, in one piece.
#ifndef WIELOMIANY_QUESTIONS_H
#define WIELOMIANY_QUESTIONS_H

#include <cstdint>
#include <istream>
#include <ostream>

#include "input.h"
#include "output.h"

namespace dialog {

class pytania {
 public:
  // Asks on `out` and reads from `in`; a rejected word, or a line the input dropped, is reported
  // on `err` (a rejected word shown by `zasada`) and the same question asked again.
  pytania(std::istream& in, std::ostream& out, std::ostream& err, czytanie::zasada_pokazu zasada);

  // Each writes its prompt and reads the value into `wartosc`. False when the input has ended,
  // and once a write has failed: nobody sees the questions, so nothing more is read.
  bool wykladnik(std::int32_t& wartosc);
  bool wspolczynnik(std::int32_t wykladnik, std::int32_t& wartosc);

  // The line end after the last question.
  void zakoncz();

 private:
  enum class pytanie { wykladnik, wspolczynnik };
  bool zapytaj(pytanie co, std::int32_t wykladnik, std::int32_t& wartosc);

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  const czytanie::zasada_pokazu zasada_;
  czytanie::zrodlo_wejscia* const w_miejscu_;
  pisanie::pisarz pisz_;
  bool po_wyrazie_ = false;  // a term's line end is still to be written
};

}  // namespace dialog

#endif  // WIELOMIANY_QUESTIONS_H
