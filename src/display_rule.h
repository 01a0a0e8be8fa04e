// How a rejected word is shown on this platform. It is the one thing about the platform that the
// dialogue needs, so it has a library of its own, one file for each platform
// (display_rule_posix.cpp, display_rule_win32.cpp): the dialogue reaches it without the console,
// and the console does not need the dialogue.
#ifndef WIELOMIANY_DISPLAY_RULE_H
#define WIELOMIANY_DISPLAY_RULE_H

#include "input.h"

namespace konsola {

// As the platform hands over typed text: as UTF-8, shown as typed; or, on Windows from a file or
// a pipe, bytes in no known code page, every one that is not ASCII shown as \xNN, which reads
// right in every code page. A Windows console is read as UTF-16 and handed on as UTF-8
// (console_win32.cpp).
czytanie::zasada_pokazu zasada_pokazu();

}  // namespace konsola

#endif  // WIELOMIANY_DISPLAY_RULE_H
