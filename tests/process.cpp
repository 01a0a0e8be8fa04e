/*
 * Starts a child program with its standard streams redirected, on Win32 or POSIX, and lets a test
 * feed it, wait on it and collect its output and exit status. Two threads per object run czytaj,
 * appending what arrives to the stream buffers under mutex_ and signalling zmiana_, on which the
 * waits for text sleep. Draining in the background keeps the child from blocking on a full pipe
 * while the test writes or waits. zakoncz does the teardown in a fixed order: input closed, child
 * waited for, readers joined, then the remaining handles closed. The platform halves define the
 * same core methods over their own systemowe; the methods after them are shared.
 */
#include "process.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#ifdef _WIN32

// A null handle means closed or not open, and the methods test for it, so closing twice does no
// harm.
struct proces::systemowe {
  HANDLE proces = nullptr;
  HANDLE wejscie = nullptr;  // our end of the child's standard input
  HANDLE wyjscia[2] = {};    // our ends of its standard output and error
};

namespace {
// Makes one pipe and deals out its ends: with jego_czyta true the child gets the reading end and
// we keep the writing one, otherwise the reverse.
void potok(HANDLE& nasz, HANDLE& jego, bool jego_czyta) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE czyt, pis;
  if (!CreatePipe(&czyt, &pis, &sa, 0)) throw std::runtime_error("CreatePipe");
  nasz = jego_czyta ? pis : czyt;
  jego = jego_czyta ? czyt : pis;
  // Both ends are created inheritable. Ours must not be: a child holding the writing end of its
  // own input would never see that input end.
  SetHandleInformation(nasz, HANDLE_FLAG_INHERIT, 0);
}
}  // namespace

proces::proces(const std::string& program, const opcje_procesu& opcje)
    : czytelnik_odchodzi_(opcje.czytelnik_odchodzi), sys_(new systemowe) {
  HANDLE jego_wejscie, jego_wyjscie, jego_bledy;
  potok(sys_->wejscie, jego_wejscie, true);
  potok(sys_->wyjscia[0], jego_wyjscie, false);
  potok(sys_->wyjscia[1], jego_bledy, false);
  HANDLE plik = INVALID_HANDLE_VALUE;
  if (!opcje.wyjscie_do_pliku.empty()) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    plik = CreateFileA(opcje.wyjscie_do_pliku.c_str(), GENERIC_WRITE, 0, &sa, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = opcje.bez_wejscia ? nullptr : jego_wejscie;
  si.hStdOutput = opcje.bez_wyjscia ? nullptr : plik != INVALID_HANDLE_VALUE ? plik : jego_wyjscie;
  si.hStdError = jego_bledy;
  // With no application name given, the system takes the program from the start of the command
  // line, so the quotes keep a path with spaces in one piece.
  std::string linia = "\"" + program + "\"";
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, linia.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                      &pi)) {
    throw std::runtime_error("CreateProcess " + program);
  }
  CloseHandle(pi.hThread);
  sys_->proces = pi.hProcess;
  // The child has its own copies by now. While ours stayed open, the readers would not see the end
  // of its output after it had gone.
  CloseHandle(jego_wejscie);
  CloseHandle(jego_wyjscie);
  CloseHandle(jego_bledy);
  if (plik != INVALID_HANDLE_VALUE) CloseHandle(plik);
  // Started last, since the readers use the handles in sys_ from their first step.
  czytelnik_wyjscia_ = std::thread([this] { czytaj(0, wyjscie_); });
  czytelnik_bledow_ = std::thread([this] { czytaj(1, bledy_); });
}

void proces::czytaj(int ktory, strumien_procesu& cel) {
  char bufor[4096];
  DWORD n;
  // The read blocks without the lock, so waiting tests and the other reader can go on; only the
  // append is locked.
  while (ReadFile(sys_->wyjscia[ktory], bufor, sizeof bufor, &n, nullptr) && n > 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    cel.dane.append(bufor, n);
    zmiana_.notify_all();
    // Tested after a whole chunk is appended, so more than the limit may be kept: with a limit of
    // 10, a first read of 4096 bytes keeps them all. Closing our end then makes the child's later
    // writes fail.
    if (ktory == 0 && czytelnik_odchodzi_ != 0 && cel.dane.size() >= czytelnik_odchodzi_) {
      CloseHandle(sys_->wyjscia[0]);
      sys_->wyjscia[0] = nullptr;
      break;
    }
  }
  // The lock taken inside the loop has gone with its scope, on break too, so this one cannot
  // deadlock. The flag wakes a test waiting for text that can no longer come.
  std::lock_guard<std::mutex> lock(mutex_);
  cel.zamkniety = true;
  zmiana_.notify_all();
}

void proces::pisz(const std::string& dane) {
  DWORD n;
  if (sys_->wejscie != nullptr)
    WriteFile(sys_->wejscie, dane.data(), (DWORD)dane.size(), &n, nullptr);
}

void proces::zamknij_wejscie() {
  if (sys_->wejscie != nullptr) CloseHandle(sys_->wejscie);
  sys_->wejscie = nullptr;
}

bool proces::dziala() {
  // A timeout of zero only polls: WAIT_TIMEOUT means that the process has not ended yet.
  return sys_->proces != nullptr && WaitForSingleObject(sys_->proces, 0) == WAIT_TIMEOUT;
}

void proces::zabij_jesli_dziala() {
  if (dziala()) TerminateProcess(sys_->proces, 1);
}

// May be called again: the handles are null by then and the stored status is returned. The wait
// has no limit, so the program must end by itself once its input closes, or be killed first.
int proces::zakoncz() {
  zamknij_wejscie();
  if (sys_->proces != nullptr) {
    WaitForSingleObject(sys_->proces, INFINITE);
    DWORD kod = 0;
    GetExitCodeProcess(sys_->proces, &kod);
    status_ = static_cast<int>(kod);
    CloseHandle(sys_->proces);
    sys_->proces = nullptr;
  }
  if (czytelnik_wyjscia_.joinable()) czytelnik_wyjscia_.join();
  if (czytelnik_bledow_.joinable()) czytelnik_bledow_.join();
  for (HANDLE& h : sys_->wyjscia) {
    if (h != nullptr) CloseHandle(h);
    h = nullptr;
  }
  return status_;
}

#else

// -1 marks a descriptor that is not open. With a terminal, wejscie is the same descriptor as
// terminal, not a copy, so it must not be closed separately.
struct proces::systemowe {
  pid_t pid = -1;
  int terminal = -1;  // the controlling side of a pseudo-terminal
  int wejscie = -1;
  int wyjscia[2] = {-1, -1};
};

proces::proces(const std::string& program, const opcje_procesu& opcje)
    : czytelnik_odchodzi_(opcje.czytelnik_odchodzi), sys_(new systemowe) {
  // A program that stops reading must not end the test with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  int we[2], wy[2], bl[2];
  // Close-on-exec keeps the original descriptors out of the program; the copies that dup2 puts on
  // 0, 1 and 2 do not carry the flag. Were the program left with we[1], it would never see its
  // input end.
  if (pipe2(we, O_CLOEXEC) || pipe2(wy, O_CLOEXEC) || pipe2(bl, O_CLOEXEC)) {
    throw std::runtime_error("pipe2");
  }
  const int plik =
      opcje.wyjscie_do_pliku.empty()
          ? -1
          : open(opcje.wyjscie_do_pliku.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int plik_wejscia = opcje.wejscie_z_pliku.empty()
                               ? -1
                               : open(opcje.wejscie_z_pliku.c_str(), O_RDONLY | O_CLOEXEC);
  int terminal = -1;
  if (opcje.terminal) {
    // O_NOCTTY keeps the terminal from becoming the test's own controlling one. The other side can
    // be opened only after grantpt and unlockpt.
    sys_->terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (sys_->terminal < 0 || grantpt(sys_->terminal) != 0 || unlockpt(sys_->terminal) != 0 ||
        (terminal = open(ptsname(sys_->terminal), O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0) {
      throw std::runtime_error("pseudo-terminal");
    }
  }
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    if (terminal >= 0 && opcje.jak_zadanie) {
      // Its parent, the test, is in the same session but another process group: the group is
      // not orphaned, so a stop signal stops it. The terminal only carries its streams.
      setpgid(0, 0);
    } else if (terminal >= 0) {
      // A session of its own with the terminal as its controlling one, as a shell would start
      // it: Ctrl+C would then interrupt it, unless it says otherwise.
      setsid();
      // Has to follow setsid: only a session leader without a controlling terminal can take one.
      ioctl(terminal, TIOCSCTTY, 0);
    }
    // Input comes from the file if there is one, else the terminal, else the pipe. For output the
    // terminal comes first, unless it is to stay off it, then the file, then the pipe. Errors go
    // to a pipe in every case.
    dup2(plik_wejscia >= 0 ? plik_wejscia : terminal >= 0 ? terminal : we[0], 0);
    dup2(terminal >= 0 && !opcje.wyjscie_poza_terminalem ? terminal : plik >= 0 ? plik : wy[1], 1);
    dup2(bl[1], 2);
    // Affects the reading side only: the writing end of a pipe has its own status flags, so pisz
    // still blocks when the pipe is full.
    if (opcje.wejscie_nieblokujace) fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
    if (opcje.bez_wejscia) close(0);
    if (opcje.bez_wyjscia) close(1);
    // The ignored SIGPIPE is inherited through exec, so unless the program changes that, writing
    // here fails with EPIPE instead of killing it.
    if (opcje.wyjscie_zerwane) {
      int zerwany[2];
      if (pipe(zerwany) == 0) {
        close(zerwany[0]);
        dup2(zerwany[1], 1);
        close(zerwany[1]);
      }
    }
    if (opcje.limit_pamieci != 0) {
      const rlimit limit{opcje.limit_pamieci, opcje.limit_pamieci};
      setrlimit(RLIMIT_AS, &limit);
    }
    if (opcje.limit_stosu != 0) {
      const rlimit limit{opcje.limit_stosu, opcje.limit_stosu};
      setrlimit(RLIMIT_STACK, &limit);
    }
    // A test may end the program with SIGQUIT: no core file.
    const rlimit bez_zrzutu{0, 0};
    setrlimit(RLIMIT_CORE, &bez_zrzutu);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    // Reached only if exec failed; 127 is what a shell reports for a command not found. _exit
    // skips the exit handlers and stdio buffers copied from the test, which would otherwise run or
    // be flushed twice.
    _exit(127);
  }
  sys_->pid = pid;
  // As long as the test held wy[1] or bl[1], the readers would never reach the end of the output.
  close(we[0]);
  close(wy[1]);
  close(bl[1]);
  if (plik >= 0) close(plik);
  if (plik_wejscia >= 0) close(plik_wejscia);
  sys_->wejscie = we[1];
  sys_->wyjscia[0] = wy[0];
  if (terminal >= 0) {
    // Both ways through the terminal; it reports an error on reading once the program is gone.
    close(terminal);
    close(we[1]);
    sys_->wejscie = sys_->terminal;
    if (!opcje.wyjscie_poza_terminalem) {
      close(wy[0]);
      // A duplicate, so that the reader can close its descriptor early while the terminal stays
      // usable for input.
      sys_->wyjscia[0] = dup(sys_->terminal);
    }
  }
  sys_->wyjscia[1] = bl[0];
  czytelnik_wyjscia_ = std::thread([this] { czytaj(0, wyjscie_); });
  czytelnik_bledow_ = std::thread([this] { czytaj(1, bledy_); });
}

void proces::czytaj(int ktory, strumien_procesu& cel) {
  char bufor[65536];
  for (;;) {
    const ssize_t n = read(sys_->wyjscia[ktory], bufor, sizeof bufor);
    if (n < 0 && errno == EINTR) continue;
    // 0 is the end of a pipe; an error, such as a terminal gives once its other side is closed,
    // ends the stream in the same way.
    if (n <= 0) break;
    std::lock_guard<std::mutex> lock(mutex_);
    cel.dane.append(bufor, static_cast<std::size_t>(n));
    zmiana_.notify_all();
    if (ktory == 0 && czytelnik_odchodzi_ != 0 && cel.dane.size() >= czytelnik_odchodzi_) {
      // Set to -1 so that zakoncz, which looks at it only after joining this thread, does not
      // close it again.
      close(sys_->wyjscia[0]);
      sys_->wyjscia[0] = -1;
      break;
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  cel.zamkniety = true;
  zmiana_.notify_all();
}

void proces::pisz(const std::string& dane) {
  std::size_t zapisane = 0;
  while (sys_->wejscie >= 0 && zapisane < dane.size()) {
    const ssize_t n = write(sys_->wejscie, dane.data() + zapisane, dane.size() - zapisane);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the program has stopped reading
    // A write may take only part: if 60 of 100 bytes go, the next turn offers the other 40.
    zapisane += static_cast<std::size_t>(n);
  }
}

void proces::zamknij_wejscie() {
  // Closing a terminal would hang it up: the program's end closes it instead.
  if (sys_->wejscie >= 0 && sys_->wejscie != sys_->terminal) close(sys_->wejscie);
  sys_->wejscie = -1;
}

bool proces::dziala() {
  if (sys_->pid <= 0) return false;
  int s = 0;
  // Without WUNTRACED a stopped program counts as running. Once the program has ended, this call
  // reaps it, so its status must be stored here: it cannot be asked for again.
  const pid_t p = waitpid(sys_->pid, &s, WNOHANG);
  if (p == 0) return true;
  if (p == sys_->pid) {
    status_ = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
    // The system may reuse the number after reaping; -1 keeps later signals and waits from
    // reaching a stranger.
    sys_->pid = -1;
  }
  return false;
}

bool proces::terminal_w_trybie_liniowym() {
  termios t{};
  return sys_->terminal >= 0 && tcgetattr(sys_->terminal, &t) == 0 && (t.c_lflag & ICANON) &&
         (t.c_lflag & ECHO) && (t.c_lflag & ISIG);
}

void proces::przywroc_tryb_liniowy() {
  termios t{};
  if (sys_->terminal < 0 || tcgetattr(sys_->terminal, &t) != 0) return;
  t.c_lflag |= ICANON | ECHO | ISIG;
  tcsetattr(sys_->terminal, TCSANOW, &t);
}

void proces::rozlacz_terminal() {
  if (sys_->terminal < 0) return;
  // wejscie shares the descriptor about to be closed; left as it was, pisz could write to whatever
  // gets that number next.
  if (sys_->wejscie == sys_->terminal) sys_->wejscie = -1;
  close(sys_->terminal);
  sys_->terminal = -1;
}

void proces::wyslij(int sygnal) {
  if (sys_->pid > 0) kill(sys_->pid, sygnal);
}

bool proces::czekaj_na_odczyt(std::chrono::milliseconds limit) {
  // Linux says which system call a process is blocked in, and its first argument: read, fd 0.
  const std::string plik = "/proc/" + std::to_string(sys_->pid) + "/syscall";
  // On x86-64, where read is call number 0, the line must start with "0 0x0 ". The trailing space
  // rules out other arguments that merely begin alike.
  const std::string odczyt = std::to_string(SYS_read) + " 0x0 ";
  for (const auto koniec = std::chrono::steady_clock::now() + limit;;) {
    std::ifstream in(plik);
    std::string linia;
    if (!in || !std::getline(in, linia)) {
      // No such file here: a while, which is usually enough.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return true;
    }
    // Looked at before the clock, so even a zero limit gets one check.
    if (linia.compare(0, odczyt.size(), odczyt) == 0) return true;
    if (std::chrono::steady_clock::now() >= koniec) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool proces::czekaj_na_zatrzymanie(std::chrono::milliseconds limit) {
  for (const auto koniec = std::chrono::steady_clock::now() + limit;
       sys_->pid > 0 && std::chrono::steady_clock::now() < koniec;) {
    int s = 0;
    const pid_t p = waitpid(sys_->pid, &s, WUNTRACED | WNOHANG);
    if (p == sys_->pid) {
      // waitpid reports a given stop once, so a second call waits for a new one.
      if (WIFSTOPPED(s)) return true;
      // The program ended instead of stopping. It is reaped now, so its status is kept for
      // zakoncz, and the cleared pid ends the loop with false.
      status_ = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
      sys_->pid = -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void proces::zabij_jesli_dziala() {
  if (dziala()) kill(sys_->pid, SIGKILL);
}

int proces::zakoncz() {
  zamknij_wejscie();
  if (sys_->pid > 0) {
    int s = 0;
    // Does not return for a program that is merely stopped: that one has to be continued or killed
    // first.
    while (waitpid(sys_->pid, &s, 0) < 0 && errno == EINTR) {
    }
    // Death by SIGKILL, signal 9, gives 137; a plain exit(3) gives 3.
    status_ = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
    sys_->pid = -1;
  }
  // The readers still use the descriptors, so these are closed only after the joins. A join
  // returns once that stream has ended, which needs every holder of its writing end gone, the
  // program's own children included.
  if (czytelnik_wyjscia_.joinable()) czytelnik_wyjscia_.join();
  if (czytelnik_bledow_.joinable()) czytelnik_bledow_.join();
  for (int& fd : sys_->wyjscia) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  if (sys_->terminal >= 0) close(sys_->terminal);
  sys_->terminal = -1;
  return status_;
}

#endif

// After an explicit zakoncz both calls find nothing left to do. Otherwise the kill comes first, so
// that the wait cannot hang on a program that ignores the end of its input.
proces::~proces() {
  zabij_jesli_dziala();
  zakoncz();
}

bool proces::czekaj_na_koniec(std::chrono::milliseconds limit) {
  // dziala does the polling; on POSIX it also stores the status of an ended program, which zakoncz
  // then returns.
  for (const auto koniec = std::chrono::steady_clock::now() + limit; dziala();) {
    if (std::chrono::steady_clock::now() >= koniec) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

bool proces::czekaj_na(const std::string& koniec, std::chrono::milliseconds limit) {
  return czekaj_na_koniec_strumienia(wyjscie_, koniec, limit);
}

bool proces::czekaj_na_bledy(const std::string& koniec, std::chrono::milliseconds limit) {
  return czekaj_na_koniec_strumienia(bledy_, koniec, limit);
}

// Compares only the tail of what has arrived so far, so the text must be the last output at the
// moment of a check: "> " matches "ok\n> " but not "> ok". An empty koniec matches at once.
bool proces::czekaj_na_koniec_strumienia(const strumien_procesu& strumien,
                                         const std::string& koniec,
                                         std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto jest = [&] {
    const std::string& d = strumien.dane;
    return d.size() >= koniec.size() &&
           d.compare(d.size() - koniec.size(), koniec.size(), koniec) == 0;
  };
  // A closed stream ends the wait early, since nothing more can come; the final jest() then tells
  // a match from an end or a timeout.
  zmiana_.wait_for(lock, limit, [&] { return jest() || strumien.zamkniety; });
  return jest();
}

// Returns a copy made under the lock, since the reader may still be appending; before zakoncz it
// holds only what has arrived so far.
std::string proces::wyjscie() {
  std::lock_guard<std::mutex> lock(mutex_);
  return wyjscie_.dane;
}

std::string proces::bledy() {
  std::lock_guard<std::mutex> lock(mutex_);
  return bledy_.dane;
}

wynik_procesu uruchom(const std::string& program, const std::string& wejscie,
                      const opcje_procesu& opcje) {
  proces p(program, opcje);
  p.pisz(wejscie);  // the program's output is drained meanwhile, so this cannot deadlock
  // The status is taken before the texts: zakoncz has joined the readers by then, so both copies
  // are complete.
  const int status = p.zakoncz();
  return {p.wyjscie(), p.bledy(), status};
}
