// Runs a program with its standard streams on pipes, for end-to-end tests.
#ifndef WIELOMIANY_TESTS_PROCESS_H
#define WIELOMIANY_TESTS_PROCESS_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct Opcje {
  bool bez_wejscia = false;         // standard input closed
  bool bez_wyjscia = false;         // standard output closed
  std::string wyjscie_do_pliku;     // standard output to this file instead of a pipe
  bool wyjscie_zerwane = false;     // standard output a pipe that nobody reads (POSIX only)
  bool terminal = false;            // standard input and output a terminal (POSIX only)
  std::uint64_t limit_pamieci = 0;  // bytes of address space, 0 for no limit (POSIX only)
};

class Proces {
 public:
  Proces(const std::string& program, const Opcje& opcje = {});
  ~Proces();
  Proces(const Proces&) = delete;
  Proces& operator=(const Proces&) = delete;

  void pisz(const std::string& dane);
  void zamknij_wejscie();
  // Waits until standard output ends with `koniec`; false if it does not within `limit`.
  bool czekaj_na(const std::string& koniec, std::chrono::milliseconds limit);
  // Closes standard input, waits for the program to end and returns its exit status.
  int zakoncz();
  bool dziala();  // the program has not ended yet
  // With a terminal (POSIX only): whether it is in line mode with echo, as a shell leaves it.
  bool terminal_w_trybie_liniowym();

  std::string wyjscie();
  std::string bledy();

 private:
  struct Systemowe;  // the platform's handles
  struct Strumien {
    std::string dane;
    bool zamkniety = false;
  };
  void czytaj(int ktory, Strumien& cel);

  std::unique_ptr<Systemowe> sys_;
  std::mutex mutex_;
  std::condition_variable zmiana_;
  Strumien wyjscie_, bledy_;
  std::thread czytelnik_wyjscia_, czytelnik_bledow_;
  int status_ = -1;
};

struct Wynik {
  std::string wyjscie;
  std::string bledy;
  int status;
};

// Runs the program on the given standard input, to its end.
Wynik uruchom(const std::string& program, const std::string& wejscie, const Opcje& opcje = {});

#endif  // WIELOMIANY_TESTS_PROCESS_H
