// How a rejected word is shown on this platform. It is the one thing about the platform that the
// dialogue needs, so it has a header of its own: the dialogue reaches it without the console
// (src/console.cpp), and the console does not need the dialogue.
#ifndef WIELOMIANY_DISPLAY_RULE_H
#define WIELOMIANY_DISPLAY_RULE_H

#include "input.h"

namespace konsola {

// A Windows console hands over typed bytes in its own code page, which the program does not
// know, so there every byte that is not ASCII is shown as \xNN, which reads right in every code
// page. Elsewhere typed text arrives as UTF-8, and a word is shown as it was typed.
constexpr czytanie::zasada_pokazu zasada_pokazu() {
#ifdef _WIN32
  return czytanie::zasada_pokazu::szesnastkowo;
#else
  return czytanie::zasada_pokazu::utf8;
#endif
}

}  // namespace konsola

#endif  // WIELOMIANY_DISPLAY_RULE_H
