// Buffered stream buffers over standard input and output. They take the place of the standard
// streams, which would make a system call for every prompt.
#ifndef WIELOMIANY_CONSOLE_STREAMS_H
#define WIELOMIANY_CONSOLE_STREAMS_H

#include <array>
#include <streambuf>

class wejscie_konsoli : public std::streambuf {
 protected:
  int_type underflow() override;
  std::streamsize showmanyc() override;

 private:
  std::array<char, 1 << 16> bufor_;
};

// After a failed write every further write fails too, so the loss cannot go unnoticed.
class wyjscie_konsoli : public std::streambuf {
 public:
  wyjscie_konsoli();
  ~wyjscie_konsoli() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* dane, std::streamsize n) override;
  int sync() override;

 private:
  bool oproznij();

  std::array<char, 1 << 16> bufor_;
  bool zepsute_ = false;
};

#endif  // WIELOMIANY_CONSOLE_STREAMS_H
