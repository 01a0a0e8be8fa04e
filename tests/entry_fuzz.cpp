// The fuzz target: arbitrary bytes as the user's typing, checked as entry_check.h says.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "entry_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
  const std::string blad = sprawdz_wpisywanie(dane, rozmiar);
  if (!blad.empty()) {
    std::fprintf(stderr, "%s\n", blad.c_str());
    std::abort();
  }
  return 0;
}
