// Input that arrives in pieces, as from a pipe or a terminal, for in-process tests.
#ifndef WIELOMIANY_TESTS_PIECES_H
#define WIELOMIANY_TESTS_PIECES_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "input.h"

// Each new piece is a wait. An empty piece stands for a line dropped whole, as standard input
// drops a line that the terminal may have cut.
class wejscie_porcjami : public czytanie::zrodlo_wejscia {
 public:
  explicit wejscie_porcjami(std::vector<std::string> porcje) : porcje_(std::move(porcje)) {}
  int oczekiwania = 0;

 protected:
  int_type underflow() override {
    if (pominieta_linia_) return traits_type::eof();
    ++oczekiwania;
    if (nastepny_ == porcje_.size()) return traits_type::eof();
    std::string& k = porcje_[nastepny_++];
    if (k.empty()) {
      pominieta_linia_ = true;
      return traits_type::eof();
    }
    setg(k.data(), k.data(), k.data() + k.size());
    return traits_type::to_int_type(k[0]);
  }

 private:
  std::vector<std::string> porcje_;
  std::size_t nastepny_ = 0;
};

#endif  // WIELOMIANY_TESTS_PIECES_H
