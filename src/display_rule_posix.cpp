#include "display_rule.h"

namespace konsola {

// Typed text arrives as UTF-8, from a terminal, a file or a pipe alike.
czytanie::zasada_pokazu zasada_pokazu() { return czytanie::zasada_pokazu::utf8; }

}  // namespace konsola
