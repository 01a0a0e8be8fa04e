// The console dialogue: the user enters polynomials A and B term by term and is shown A, B, A+B
// and A*B. Everything here works on streams, so that it runs the same on the console and in tests.
#ifndef WIELOMIANY_DIALOGUE_H
#define WIELOMIANY_DIALOGUE_H

#include <iosfwd>

#include "input.h"
#include "polynomial.h"

// Asks for terms (exponent, then coefficient) and adds them into `w` until a coefficient of 0 is
// entered, the input ends or a write to `out` fails. A word that is not a number, or a line that
// the input dropped whole, is reported on `err` and asked for again. Once the input has ended or
// `out` has failed, nothing more is asked or read. A rejected word is shown by `zasada`.
void wczytaj_wielomian(wielomian* w, std::istream& in, std::ostream& out, std::ostream& err,
                       czytanie::zasada_pokazu zasada);
// Standard input and output, with the platform's way of showing a rejected word.
void wczytaj_wielomian(wielomian* w);

// Writes the terms of `w` on one line, as in "(1x^0) + (-3x^2)", and a line end.
void wypisz(wielomian* w, std::ostream& out);
void wypisz(wielomian* w);  // standard output

namespace dialog {

// The whole dialogue, from the banner to the last line of the report, flushed. The caller checks
// `out` for a failed write.
void prowadz_dialog(std::istream& in, std::ostream& out, std::ostream& err,
                    czytanie::zasada_pokazu zasada);

}  // namespace dialog

#endif  // WIELOMIANY_DIALOGUE_H
