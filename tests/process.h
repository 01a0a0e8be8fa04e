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

struct opcje_procesu {
  bool bez_wejscia = false;            // standard input closed
  bool bez_wyjscia = false;            // standard output closed
  std::string wyjscie_do_pliku;        // standard output to this file instead of a pipe
  std::size_t czytelnik_odchodzi = 0;  // standard output read up to this many bytes and then
                                       // closed, as by `head -c`; 0 to read it all
  bool wyjscie_zerwane = false;        // standard output a pipe that nobody reads (POSIX only)
  // The rest: POSIX only.
  std::string wejscie_z_pliku;           // standard input from this file (or directory)
  bool wejscie_nieblokujace = false;     // standard input a pipe in non-blocking mode
  bool terminal = false;                 // standard input and output a terminal
  bool wyjscie_poza_terminalem = false;  // with a terminal: standard output a pipe all the same
  // With a terminal: started as a shell starts a job, in a process group of its own within the
  // test's session, rather than as the leader of a session of its own, whose stop signals the
  // system would discard.
  bool jak_zadanie = false;
  std::uint64_t limit_pamieci = 0;  // bytes of address space, 0 for no limit
  std::uint64_t limit_stosu = 0;    // bytes of stack, 0 for the usual
};

class proces {
 public:
  proces(const std::string& program, const opcje_procesu& opcje = {});
  ~proces();
  proces(const proces&) = delete;
  proces& operator=(const proces&) = delete;

  // Writes to standard input; stops early once the program has stopped reading.
  void pisz(const std::string& dane);
  void zamknij_wejscie();
  // Waits until standard output ends with `koniec`; false if it does not within `limit`.
  bool czekaj_na(const std::string& koniec, std::chrono::milliseconds limit);
  // The same for standard error.
  bool czekaj_na_bledy(const std::string& koniec, std::chrono::milliseconds limit);
  // Waits for the program to end by itself, with standard input left open; false if it does not
  // within `limit`.
  bool czekaj_na_koniec(std::chrono::milliseconds limit);
  // Closes standard input, waits for the program to end and returns its exit status: 128 plus
  // the signal's number if a signal ended it. A program still running when the object goes is
  // killed, so that a failed test cannot hang.
  int zakoncz();
  bool dziala();  // the program has not ended yet

#ifndef _WIN32
  void wyslij(int sygnal);
  // Waits until the program has stopped; false if it does not within `limit`.
  bool czekaj_na_zatrzymanie(std::chrono::milliseconds limit);
  // With a terminal: whether it is in line mode with echo, as a shell leaves it.
  bool terminal_w_trybie_liniowym();
  // Puts the terminal in line mode with echo, as a shell does when a job has stopped.
  void przywroc_tryb_liniowy();
  // Hangs the terminal up, as closing its window does; with `wyjscie_poza_terminalem` only, since
  // otherwise the output keeps it open.
  void rozlacz_terminal();
  // POSIX only: waits until the program is blocked reading its standard input, so that what
  // happens to the input next finds it there; false if it is not within `limit`.
  bool czekaj_na_odczyt(std::chrono::milliseconds limit);
#endif

  std::string wyjscie();
  std::string bledy();

 private:
  struct systemowe;  // the platform's handles
  struct strumien_procesu {
    std::string dane;
    bool zamkniety = false;
  };
  void czytaj(int ktory, strumien_procesu& cel);
  void zabij_jesli_dziala();
  bool czekaj_na_koniec_strumienia(const strumien_procesu& strumien, const std::string& koniec,
                                   std::chrono::milliseconds limit);

  std::size_t czytelnik_odchodzi_ = 0;
  std::unique_ptr<systemowe> sys_;
  std::mutex mutex_;
  std::condition_variable zmiana_;
  strumien_procesu wyjscie_, bledy_;
  std::thread czytelnik_wyjscia_, czytelnik_bledow_;
  int status_ = -1;
};

struct wynik_procesu {
  std::string wyjscie;
  std::string bledy;
  int status;
};

// Runs the program on the given standard input, to its end.
wynik_procesu uruchom(const std::string& program, const std::string& wejscie,
                      const opcje_procesu& opcje = {});

#endif  // WIELOMIANY_TESTS_PROCESS_H
