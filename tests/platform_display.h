// What the tests expect of a rejected word's display, on each platform.
#ifndef WIELOMIANY_TESTS_PLATFORM_DISPLAY_H
#define WIELOMIANY_TESTS_PLATFORM_DISPLAY_H

#include <string>

// A Windows console hands over bytes in its own code page, so there every byte of a rejected word
// that is not ASCII is shown as \xNN. The cases whose display differs there give both.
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
