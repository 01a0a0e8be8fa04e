// What the tests expect of a rejected word's display, on each platform.
#ifndef WIELOMIANY_TESTS_PLATFORM_DISPLAY_H
#define WIELOMIANY_TESTS_PLATFORM_DISPLAY_H

#include <string>

// On Windows, bytes from a file or a pipe, as the tests hand them over, are in no known code page,
// so there every byte of a rejected word that is not ASCII is shown as \xNN (typed at a console,
// text arrives as UTF-8 and is shown as elsewhere). The cases whose display differs there give
// both.
inline std::string windows_inaczej(const std::string& wszedzie_indziej,
                                   const std::string& na_windows) {
#ifdef _WIN32
  static_cast<void>(wszedzie_indziej);
  return na_windows;
#else
  static_cast<void>(na_windows);
  return wszedzie_indziej;
#endif
}

#endif  // WIELOMIANY_TESTS_PLATFORM_DISPLAY_H
