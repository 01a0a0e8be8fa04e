// Whole dialogues: what the user types, and what the program must write on standard output and
// standard error. The same table drives the dialogue in-process and the real executable.
#ifndef WIELOMIANY_TESTS_DIALOGUE_CASES_H
#define WIELOMIANY_TESTS_DIALOGUE_CASES_H

#include <ostream>
#include <string>
#include <vector>

struct przypadek_dialogu {
  std::string nazwa;
  std::string wejscie;
  std::string wyjscie;
  std::string bledy;
};
// Test names say which case failed; the case is not to be printed byte by byte.
inline void PrintTo(const przypadek_dialogu& c, std::ostream* os) { *os << c.nazwa; }

const std::vector<przypadek_dialogu>& dialogue_cases();

#endif  // WIELOMIANY_TESTS_DIALOGUE_CASES_H
