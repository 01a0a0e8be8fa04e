// The console on Linux and other POSIX systems: file descriptors 0 and 1, and a pause that
// waits for one key on the terminal itself.
#include "console.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace konsola {

void przygotuj() {
  std::signal(SIGPIPE, SIG_IGN);
#ifdef __GLIBC__
  // All the memory is asked for in one run of work and released at the end. Blocks up to the
  // largest limit come from the heap and, once released, stay there for the next ones, rather
  // than going back to the system and coming back as new pages, which cost more than the
  // allocations themselves.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 16 << 20);  // and the heap grows in steps of this much
#endif
}

namespace {

// A terminal in line mode passes on at most 4095 characters of a line (Linux drops the rest
// without a word and keeps the line end), so only a shorter line is sure to be whole.
constexpr std::size_t kNajdluzszaPewnaLinia = 4094;

// read(), retried when a signal interrupts it; on a non-blocking descriptor with nothing to read
// yet, it waits with poll() until there is something. Returns what read() last returned.
ssize_t czytaj_czekajac(int deskryptor, char* bufor, std::size_t rozmiar) {
  for (;;) {
    const ssize_t n = ::read(deskryptor, bufor, rozmiar);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return n;
    pollfd gotowy{deskryptor, POLLIN, 0};
    while (::poll(&gotowy, 1, -1) < 0) {
      if (errno != EINTR) return -1;
    }
  }
}

bool terminal_w_trybie_liniowym() {
  termios t{};
  return ::tcgetattr(0, &t) == 0 && (t.c_lflag & ICANON) != 0;
}

}  // namespace

odczytane czytaj(char* bufor, std::size_t rozmiar) {
  const ssize_t n = czytaj_czekajac(0, bufor, rozmiar);
  if (n < 0) {
    // No standard input at all is the same as an empty one.
    return {errno == EBADF ? odczytane::rodzaj::koniec : odczytane::rodzaj::blad};
  }
  if (n == 0) return {odczytane::rodzaj::koniec};
  const auto bajty = static_cast<std::size_t>(n);
  // A read from a terminal in line mode gives one line; only a long one needs a closer look.
  const std::size_t znaki = bajty - (bufor[bajty - 1] == '\n' ? 1 : 0);
  if (znaki > kNajdluzszaPewnaLinia && terminal_w_trybie_liniowym()) {
    return {odczytane::rodzaj::za_dluga_linia};
  }
  return {odczytane::rodzaj::dane, bajty};
}

bool zapisz(const char* dane, std::size_t rozmiar) {
  while (rozmiar > 0) {
    const ssize_t n = ::write(1, dane, rozmiar);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    dane += n;
    rozmiar -= static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

// The shell knows no "pause" and says so on standard error; the user is not to see that.
void pauza_interpretera() {
  const int zachowany = ::dup(2);
  const int nic = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const bool przekierowany = zachowany >= 0 && nic >= 0 && ::dup2(nic, 2) >= 0;
  [[maybe_unused]] const int wynik = std::system("pause");
  if (przekierowany) ::dup2(zachowany, 2);
  if (nic >= 0) ::close(nic);
  if (zachowany >= 0) ::close(zachowany);
}

// The terminal as the pause found it and as the pause sets it. Both are written before the
// handlers below are installed, and only read by them.
termios zastany_terminal;
termios surowy_terminal;
struct sigaction obsluga_zatrzymania;
// The pause's prompt, after the carriage return with which a continue writes it again; and
// whether it is on the screen yet.
constexpr char kZachetaOdPoczatkuLinii[] = "\rAby kontynuowac, nacisnij dowolny klawisz . . .";
constexpr const char* kZacheta = kZachetaOdPoczatkuLinii + 1;
volatile std::sig_atomic_t zacheta_na_ekranie = 0;

// The handlers make only async-signal-safe calls.

// Installed with SA_RESETHAND and SA_NODEFER: once the terminal is back, the same signal ends
// the program by its default action, so that whoever started it sees which signal that was.
void po_sygnale_konczacym(int sygnal) {
  ::tcsetattr(0, TCSANOW, &zastany_terminal);
  ::raise(sygnal);
}

// Puts the terminal back and stops by the default action of SIGTSTP, as the shell expects of a
// job; once continued (or not stopped at all, in an orphaned process group), the pause goes on.
void po_zatrzymaniu(int) {
  const int zachowany_errno = errno;
  ::tcsetattr(0, TCSANOW, &zastany_terminal);
  struct sigaction domyslna {};
  domyslna.sa_handler = SIG_DFL;
  sigemptyset(&domyslna.sa_mask);
  ::sigaction(SIGTSTP, &domyslna, nullptr);
  sigset_t zatrzymanie;
  sigemptyset(&zatrzymanie);
  sigaddset(&zatrzymanie, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &zatrzymanie, nullptr);
  ::raise(SIGTSTP);
  ::sigaction(SIGTSTP, &obsluga_zatrzymania, nullptr);
  ::tcsetattr(0, TCSANOW, &surowy_terminal);
  errno = zachowany_errno;
}

// While the job was stopped, the shell put its own line mode back (and SIGSTOP gives the pause
// no chance to do it): the pause is to take one key without Enter again. The shell has written
// its own lines meanwhile and `fg` leaves the cursor at the start of a line, so the prompt is
// written there again; from the line's start, so that a continue without a stop only writes it
// over itself.
void po_wznowieniu(int) {
  const int zachowany_errno = errno;
  ::tcsetattr(0, TCSANOW, &surowy_terminal);
  // zapisz() makes no call but write().
  if (zacheta_na_ekranie) zapisz(kZachetaOdPoczatkuLinii, sizeof kZachetaOdPoczatkuLinii - 1);
  errno = zachowany_errno;
}

// The signals that the pause handles. Those that end the program come from outside: with ISIG
// off, Ctrl+C and Ctrl+\ are keys like any other.
constexpr int kObslugiwane[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGTSTP, SIGCONT};
constexpr std::size_t kIleObslugiwanych = sizeof kObslugiwane / sizeof kObslugiwane[0];

sigset_t obslugiwane() {
  sigset_t zbior;
  sigemptyset(&zbior);
  for (const int s : kObslugiwane) sigaddset(&zbior, s);
  return zbior;
}

struct sigaction obsluga(int sygnal) {
  struct sigaction a {};
  // No handler runs inside another: one that ends the program must not be followed by one that
  // sets the raw mode again. Its own signal is the exception, which it re-raises.
  a.sa_mask = obslugiwane();
  a.sa_flags = SA_RESTART;
  if (sygnal == SIGTSTP) {
    a.sa_handler = po_zatrzymaniu;
  } else if (sygnal == SIGCONT) {
    a.sa_handler = po_wznowieniu;
  } else {
    a.sa_handler = po_sygnale_konczacym;
    a.sa_flags |= SA_RESETHAND | SA_NODEFER;
  }
  return a;
}

// Waits for one key, without Enter and without echo. Ctrl+C counts as a key like any other, so
// the terminal is always put back as it was found.
void czekaj_na_klawisz(std::ostream& out) {
  if (::tcgetattr(0, &zastany_terminal) != 0) return;
  surowy_terminal = zastany_terminal;
  surowy_terminal.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  surowy_terminal.c_cc[VMIN] = 1;
  surowy_terminal.c_cc[VTIME] = 0;
  obsluga_zatrzymania = obsluga(SIGTSTP);

  // The handlers go in, and later out, with their signals held back, so that none finds the
  // terminal half set up or half put back.
  const sigset_t wstrzymane = obslugiwane();
  sigset_t poprzednie;
  ::sigprocmask(SIG_BLOCK, &wstrzymane, &poprzednie);
  struct sigaction dawne[kIleObslugiwanych];
  for (std::size_t i = 0; i < kIleObslugiwanych; ++i) {
    ::sigaction(kObslugiwane[i], nullptr, &dawne[i]);
    // A signal ignored from the start (under nohup, say) stays ignored.
    if (dawne[i].sa_handler == SIG_IGN) continue;
    const struct sigaction nowa = obsluga(kObslugiwane[i]);
    ::sigaction(kObslugiwane[i], &nowa, nullptr);
  }
  // TCSAFLUSH drops keys typed before the prompt: the pause waits for a new one. The prompt
  // follows the switch, so that no key pressed after it can be dropped.
  const bool surowy = ::tcsetattr(0, TCSAFLUSH, &surowy_terminal) == 0;
  if (surowy) {
    ::sigprocmask(SIG_SETMASK, &poprzednie, nullptr);
    out << kZacheta << std::flush;
    zacheta_na_ekranie = 1;
    char klawisz;
    czytaj_czekajac(0, &klawisz, 1);
    ::sigprocmask(SIG_BLOCK, &wstrzymane, nullptr);
    // Flushing again drops the rest of a key that sends several bytes, such as an arrow.
    ::tcsetattr(0, TCSAFLUSH, &zastany_terminal);
  }
  for (std::size_t i = 0; i < kIleObslugiwanych; ++i) {
    ::sigaction(kObslugiwane[i], &dawne[i], nullptr);
  }
  ::sigprocmask(SIG_SETMASK, &poprzednie, nullptr);
  if (surowy) out << "\n" << std::flush;
}

}  // namespace

void pauza(std::ostream& out) {
  out.flush();
  // Where nobody is there to see the pause, the shell is not started either: it would only say
  // that it knows no "pause", unseen, at the cost of a process.
  if (!::isatty(0) || !::isatty(1)) return;
  pauza_interpretera();
  czekaj_na_klawisz(out);
}

}  // namespace konsola
