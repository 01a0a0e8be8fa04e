#include "display_rule.h"

#include <windows.h>

namespace konsola {

// A console is read as UTF-16 and handed on as UTF-8 (console_win32.cpp): where standard input is
// one, a word is shown as typed.
czytanie::zasada_pokazu zasada_pokazu() {
  DWORD tryb;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &tryb) != 0
             ? czytanie::zasada_pokazu::utf8
             : czytanie::zasada_pokazu::szesnastkowo;
}

}  // namespace konsola
