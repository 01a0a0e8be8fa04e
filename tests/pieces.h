// Input that arrives in pieces, as from a pipe or a terminal, for in-process tests.
#ifndef WIELOMIANY_TESTS_PIECES_H
#define WIELOMIANY_TESTS_PIECES_H

#include <cstddef>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

// Each new piece is a wait.
class Kawalki : public std::streambuf {
 public:
  explicit Kawalki(std::vector<std::string> kawalki) : kawalki_(std::move(kawalki)) {}
  int oczekiwania = 0;

 protected:
  int_type underflow() override {
    ++oczekiwania;
    if (nastepny_ == kawalki_.size()) return traits_type::eof();
    std::string& k = kawalki_[nastepny_++];
    setg(k.data(), k.data(), k.data() + k.size());
    return traits_type::to_int_type(k[0]);
  }

 private:
  std::vector<std::string> kawalki_;
  std::size_t nastepny_ = 0;
};

#endif  // WIELOMIANY_TESTS_PIECES_H
