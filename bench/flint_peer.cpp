// The same calculator built on FLINT, as a peer for the benchmarks: it reads the same input and
// writes the same prompts and report format, but lists every polynomial by ascending exponent and
// leaves out the terms whose coefficient is 0 modulo 2^32, a lighter job than the program's.
//   flint_peer [fmpz_poly|nmod_poly|fmpz_mpoly|none] < input > output
//   flint_peer --version
// The product is FLINT's own, by one of three ways: fmpz_poly_mul on the operands as dense
// polynomials, where the product's span is at most half its pairs of terms; nmod_poly_mul modulo
// 2^32 there instead, where the exact coefficients would outgrow FLINT's one-word integers; and
// fmpz_mpoly_mul on them as sparse polynomials in one variable elsewhere (a span of up to 2^33,
// which no dense polynomial could hold). The argument forces a way, where the span allows it, for
// tuning the rule and checking the ways against each other; "none" leaves the product empty, to
// time reading and writing. --version names the FLINT that the peer runs on (see `opisz_flinta`).
// Reading and writing are at least as fast as the program's: read(2) and write(2) on large
// buffers, numbers parsed in place, eight digits at once, and written two digits at a time. Linux
// only, and only for well-formed input: 32-bit decimal integers separated by white space.
#include <dlfcn.h>
#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_mpoly.h>
#include <flint/fmpz_poly.h>
#include <flint/nmod_poly.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "output.h"

namespace {

// A term with its coefficient modulo 2^32.
struct wyraz {
  std::int32_t wykladnik;
  std::uint32_t wspolczynnik;
};

std::int32_t ze_znakiem(std::uint32_t u) { return static_cast<std::int32_t>(u); }

// The exponent x^t lands on when t is wrapped to 32 bits.
std::int32_t zawiniety(std::int64_t t) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(t)));
}

bool zapis_nieudany = false;

// Text is put together through a local pointer: through a member, every byte stored would make
// the compiler load the pointer again, as a char may alias it.
char* dopisz(char* p, std::string_view s) {
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

// In decimal, two digits at a time, as the program writes numbers: at most 11 bytes.
char* dopisz(char* p, std::int32_t liczba) { return pisanie::dziesietnie(p, liczba); }

// One buffer for everything written, handed to write(2) when full and before every read.
class pisarz {
 public:
  void oproznij() {
    const char* p = bufor_;
    while (p < koniec_ && !zapis_nieudany) {
      const ssize_t n = ::write(1, p, static_cast<std::size_t>(koniec_ - p));
      if (n > 0) {
        p += n;
      } else if (n == 0 || errno != EINTR) {
        zapis_nieudany = true;
      }
    }
    koniec_ = bufor_;
  }

  // Where the next `n` bytes go, `n` at most a few dozen; `zajete` then takes their end.
  char* na(std::size_t n) {
    if (static_cast<std::size_t>(bufor_ + sizeof bufor_ - koniec_) < n) oproznij();
    return koniec_;
  }
  void zajete(char* koniec) { koniec_ = koniec; }

  pisarz& operator<<(std::string_view s) {
    zajete(dopisz(na(s.size()), s));
    return *this;
  }

  // "(cx^e)", after " + " unless it is the first of its line.
  void wyraz_raportu(std::int32_t wykladnik, std::uint32_t wspolczynnik, bool pierwszy) {
    char* p = na(40);
    if (!pierwszy) p = dopisz(p, " + ");
    *p++ = '(';
    p = dopisz(p, ze_znakiem(wspolczynnik));
    p = dopisz(p, "x^");
    p = dopisz(p, wykladnik);
    *p++ = ')';
    zajete(p);
  }

 private:
  static char bufor_[1 << 18];
  char* koniec_ = bufor_;
};

char pisarz::bufor_[1 << 18];
pisarz wyjscie;

// Numbers parsed in place in a large buffer; a byte that is no digit and no white space stands
// after its end, so that the loops need no bounds check.
class czytnik {
 public:
  // The next number, or false at the end of the input. `tekst` gets the word as typed if it is
  // the number in plain decimal, or else stays empty.
  bool liczba(std::int32_t& wynik, std::string_view* tekst = nullptr) {
    const char* p = p_;
    for (;;) {
      while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
      if (p != koniec_) break;
      if (!dolej()) return false;
      p = p_;
    }
    const char* const poczatek = p;
    bool w_buforze = true;
    const bool ujemna = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* const cyfry = p;
    std::uint32_t u = 0;
    if (koniec_ - p >= 8) {  // up to eight digits at once, without a branch for each
      std::uint64_t v;
      std::memcpy(&v, p, 8);
      v ^= 0x3030303030303030u;  // a digit's byte becomes its value
      const std::uint64_t inne =
          (((v & 0x7F7F7F7F7F7F7F7Fu) + 0x7676767676767676u) | v) & 0x8080808080808080u;
      const int n = inne == 0 ? 8 : __builtin_ctzll(inne) / 8;
      if (n > 0) {
        // The digits moved up to end the word: eight digits, leading zeros before them.
        v = n == 8 ? v : v << (64 - 8 * n);
        v = v * 10 + (v >> 8);
        v = ((v & 0x000000FF000000FFu) * (100 + (std::uint64_t{1000000} << 32)) +
             (v >> 16 & 0x000000FF000000FFu) * (1 + (std::uint64_t{10000} << 32))) >>
            32;
        u = static_cast<std::uint32_t>(v);
        p += n;
      }
    }
    for (;;) {
      for (unsigned cyfra; (cyfra = static_cast<unsigned char>(*p - '0')) < 10; ++p) {
        u = u * 10 + cyfra;
      }
      if (p != koniec_) break;
      w_buforze = false;
      const bool dalej = dolej();
      p = p_;
      if (!dalej) break;
    }
    p_ = p;
    wynik = ze_znakiem(ujemna ? 0u - u : u);
    if (tekst != nullptr) {
      const bool zwykly = w_buforze && *poczatek != '+' && (*cyfry != '0' || p - poczatek == 1) &&
                          p - poczatek <= 11;
      *tekst = zwykly ? std::string_view(poczatek, static_cast<std::size_t>(p - poczatek))
                      : std::string_view();
    }
    return true;
  }

  // The end of the input has been met: a number it cut short was the last.
  bool koniec_wejscia() const { return koniec_wejscia_; }

 private:
  bool dolej() {
    wyjscie.oproznij();  // what is asked is shown before the wait for an answer
    ssize_t n;
    do {
      n = ::read(0, bufor_, sizeof bufor_ - 1);
    } while (n < 0 && errno == EINTR);
    if (n < 0) n = 0;
    p_ = bufor_;
    koniec_ = bufor_ + n;
    bufor_[n] = '\0';
    koniec_wejscia_ = n == 0;
    return n > 0;
  }

  static char bufor_[(1 << 18) + 1];
  bool koniec_wejscia_ = false;
  const char* p_ = bufor_;
  const char* koniec_ = bufor_;
};

char czytnik::bufor_[(1 << 18) + 1];

// The exponent as an unsigned key that orders as the exponents do.
std::uint32_t klucz(const wyraz& w) {
  return static_cast<std::uint32_t>(w.wykladnik) ^ 0x80000000u;
}

// By exponent: a radix sort of four 8-bit digits (faster than three of 11 bits, whose 2048
// buckets, written at once, miss in the TLB), skipping a digit that all terms share.
void sortuj(std::vector<wyraz>& w) {
  const auto wczesniej = [](const wyraz& x, const wyraz& y) { return x.wykladnik < y.wykladnik; };
  if (std::is_sorted(w.begin(), w.end(), wczesniej)) return;
  if (w.size() < 256) {
    std::sort(w.begin(), w.end(), wczesniej);
    return;
  }
  constexpr int kBity = 8, kCyfry = 4;
  constexpr std::uint32_t kMaska = (1u << kBity) - 1;
  std::array<std::array<std::size_t, kMaska + 1>, kCyfry> ile{};
  for (const wyraz& x : w) {
    for (int c = 0; c < kCyfry; ++c) ++ile[c][klucz(x) >> (kBity * c) & kMaska];
  }
  std::vector<wyraz> pomoc(w.size());
  for (int c = 0; c < kCyfry; ++c) {
    const int przesuniecie = kBity * c;
    std::array<std::size_t, kMaska + 1>& licznik = ile[c];
    if (licznik[klucz(w[0]) >> przesuniecie & kMaska] == w.size()) continue;
    std::size_t suma = 0;
    for (std::size_t& m : licznik) suma += std::exchange(m, suma);
    for (const wyraz& x : w) pomoc[licznik[klucz(x) >> przesuniecie & kMaska]++] = x;
    w.swap(pomoc);
  }
}

// The typed terms made a polynomial: ascending, one term per exponent, no zero coefficients.
void uporzadkuj(std::vector<wyraz>& w) {
  sortuj(w);
  std::size_t k = 0;
  for (std::size_t i = 0; i < w.size();) {
    wyraz t = w[i++];
    for (; i < w.size() && w[i].wykladnik == t.wykladnik; ++i) t.wspolczynnik += w[i].wspolczynnik;
    if (t.wspolczynnik != 0) w[k++] = t;
  }
  w.resize(k);
}

// Reads terms until a coefficient of 0 or the end of the input, and returns false at the end of
// the input, after which nothing more is asked.
bool wczytaj(czytnik& we, std::vector<wyraz>& w) {
  bool jest_wejscie = true;
  for (;;) {
    std::int32_t wykladnik = 0, wspolczynnik = 0;
    wyjscie << "Podaj wykladnik: ";
    std::string_view wpisany;
    jest_wejscie = we.liczba(wykladnik, &wpisany);
    if (jest_wejscie) {
      char* p = wyjscie.na(64);
      p = dopisz(p, "Podaj wspolczynnik przy x^");
      // The exponent as typed, where that is how it is written.
      p = wpisany.empty() ? dopisz(p, wykladnik) : dopisz(p, wpisany);
      wyjscie.zajete(dopisz(p, ": "));
      jest_wejscie = we.liczba(wspolczynnik);
    }
    wyjscie << "\n";
    if (!jest_wejscie || wspolczynnik == 0) break;
    w.push_back({wykladnik, static_cast<std::uint32_t>(wspolczynnik)});
  }
  uporzadkuj(w);
  return jest_wejscie && !we.koniec_wejscia();
}

// Two ascending lists merged, each term handed to `dalej`, coefficients of one exponent added and
// the zeros left out.
template <typename Dalej>
void scal(const wyraz* a, const wyraz* a_koniec, const wyraz* b, const wyraz* b_koniec,
          Dalej dalej) {
  while (a != a_koniec && b != b_koniec) {
    if (a->wykladnik < b->wykladnik) {
      dalej(*a++);
    } else if (b->wykladnik < a->wykladnik) {
      dalej(*b++);
    } else {
      const std::uint32_t c = a->wspolczynnik + b->wspolczynnik;
      if (c != 0) dalej(wyraz{a->wykladnik, c});
      ++a;
      ++b;
    }
  }
  for (; a != a_koniec; ++a) dalej(*a);
  for (; b != b_koniec; ++b) dalej(*b);
}

// One line of the report: its label, the terms handed to it, and the empty line after it.
class linia_raportu {
 public:
  explicit linia_raportu(std::string_view etykieta) { wyjscie << etykieta; }
  ~linia_raportu() { wyjscie << "\n\n"; }
  void operator()(const wyraz& w) {
    wyjscie.wyraz_raportu(w.wykladnik, w.wspolczynnik, pierwszy_);
    pierwszy_ = false;
  }

 private:
  bool pierwszy_ = true;
};

void wypisz(std::string_view etykieta, const std::vector<wyraz>& w) {
  linia_raportu linia(etykieta);
  for (const wyraz& t : w) linia(t);
}

void wypisz_sume(std::string_view etykieta, const std::vector<wyraz>& a,
                 const std::vector<wyraz>& b) {
  linia_raportu linia(etykieta);
  scal(a.data(), a.data() + a.size(), b.data(), b.data() + b.size(),
       [&](const wyraz& w) { linia(w); });
}

std::int64_t rozpietosc(const std::vector<wyraz>& w) {
  return std::int64_t{w.back().wykladnik} - w.front().wykladnik + 1;
}

// The ways of multiplying, and none: the product left empty, for timing the rest.
enum class sposob { fmpz_poly, nmod_poly, fmpz_mpoly, brak };

// The dense product holds every position of the product's span, 8 bytes each, and FLINT's
// transforms several times that: no more than this many.
constexpr std::int64_t kNajwiekszaRozpietosc = std::int64_t{1} << 26;

bool miesci_sie_gesto(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  return rozpietosc(a) + rozpietosc(b) - 1 <= kNajwiekszaRozpietosc;
}

int bity(std::uint64_t x) { return x == 0 ? 0 : 64 - __builtin_clzll(x); }

int bity_wspolczynnikow(const std::vector<wyraz>& w) {
  std::uint32_t najwiekszy = 0;
  for (const wyraz& t : w) {
    const std::int32_t c = ze_znakiem(t.wspolczynnik);
    najwiekszy = std::max(najwiekszy, c < 0 ? 0u - static_cast<std::uint32_t>(c) : t.wspolczynnik);
  }
  return bity(najwiekszy);
}

// Measured with `flint_peer WAY` on random operands of n and m terms whose product spans S
// positions: fmpz_poly_mul and fmpz_mpoly_mul (which then goes dense itself) take the same time up
// to S = nm/2, and fmpz_mpoly_mul wins from there on, by 2x at S = nm; nmod_poly_mul wins once
// the product's coefficients outgrow the 62 bits of FLINT's small integers (by 1.3x at 2^73,
// 100,000 x 100,000 consecutive), and loses below (by 1.5x at 2^31).
sposob wybierz(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  const std::int64_t s = rozpietosc(a) + rozpietosc(b) - 1;
  const double pary = static_cast<double>(a.size()) * static_cast<double>(b.size());
  if (!miesci_sie_gesto(a, b) || static_cast<double>(s) > pary / 2) return sposob::fmpz_mpoly;
  const int bity_iloczynu =
      bity_wspolczynnikow(a) + bity_wspolczynnikow(b) + bity(std::min(a.size(), b.size()));
  return bity_iloczynu > SMALL_FMPZ_BITCOUNT_MAX ? sposob::nmod_poly : sposob::fmpz_poly;
}

// The residue modulo 2^32 of a coefficient of FLINT's.
std::uint32_t reszta(const fmpz_t c) {
  if (!COEFF_IS_MPZ(*c)) return static_cast<std::uint32_t>(static_cast<ulong>(*c));
  return static_cast<std::uint32_t>(fmpz_fdiv_ui(c, UWORD(1) << 32));
}

// The terms of a dense product, whose position i is the exponent start + i, ascending once
// wrapped to 32 bits: the span is less than 2^32, so the positions that wrap form one end.
template <typename Wspolczynnik>
std::vector<wyraz> wyrazy_gestego(std::int64_t start, std::int64_t dlugosc,
                                  Wspolczynnik wspolczynnik) {
  std::int64_t od = 0;  // the position of the smallest exponent once wrapped
  if (start < INT32_MIN) {
    od = std::min(dlugosc, INT32_MIN - start);
  } else if (start + dlugosc - 1 > INT32_MAX) {
    od = std::max(std::int64_t{0}, std::int64_t{INT32_MAX} + 1 - start);
  }
  std::vector<wyraz> w;
  for (const auto& [i0, i1] : {std::pair{od, dlugosc}, std::pair{std::int64_t{0}, od}}) {
    for (std::int64_t i = i0; i < i1; ++i) {
      const std::uint32_t c = wspolczynnik(i);
      if (c != 0) w.push_back({zawiniety(start + i), c});
    }
  }
  return w;
}

std::vector<wyraz> iloczyn_fmpz_poly(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  fmpz_poly_t pa, pb, p;
  for (auto [poly, w] : {std::pair{pa, &a}, std::pair{pb, &b}}) {
    fmpz_poly_init(poly);
    const std::int64_t dlugosc = rozpietosc(*w);
    fmpz_poly_fit_length(poly, dlugosc);  // new coefficients are 0
    _fmpz_poly_set_length(poly, dlugosc);
    for (const wyraz& t : *w) {
      fmpz_set_si(poly->coeffs + (std::int64_t{t.wykladnik} - w->front().wykladnik),
                  ze_znakiem(t.wspolczynnik));
    }
  }
  fmpz_poly_init(p);
  fmpz_poly_mul(p, pa, pb);
  std::vector<wyraz> w =
      wyrazy_gestego(std::int64_t{a.front().wykladnik} + b.front().wykladnik, fmpz_poly_length(p),
                     [&](std::int64_t i) { return reszta(p->coeffs + i); });
  fmpz_poly_clear(pa);
  fmpz_poly_clear(pb);
  fmpz_poly_clear(p);
  return w;
}

std::vector<wyraz> iloczyn_nmod_poly(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  nmod_poly_t pa, pb, p;
  for (auto [poly, w] : {std::pair{pa, &a}, std::pair{pb, &b}}) {
    nmod_poly_init(poly, UWORD(1) << 32);
    const std::int64_t dlugosc = rozpietosc(*w);
    nmod_poly_fit_length(poly, dlugosc);
    std::fill(poly->coeffs, poly->coeffs + dlugosc, UWORD(0));
    poly->length = dlugosc;
    for (const wyraz& t : *w) {
      poly->coeffs[std::int64_t{t.wykladnik} - w->front().wykladnik] = t.wspolczynnik;
    }
  }
  nmod_poly_init(p, UWORD(1) << 32);
  nmod_poly_mul(p, pa, pb);
  std::vector<wyraz> w =
      wyrazy_gestego(std::int64_t{a.front().wykladnik} + b.front().wykladnik, nmod_poly_length(p),
                     [&](std::int64_t i) { return static_cast<std::uint32_t>(p->coeffs[i]); });
  nmod_poly_clear(pa);
  nmod_poly_clear(pb);
  nmod_poly_clear(p);
  return w;
}

// Ascending runs of terms, which start at `poczatki`, merged into one list, coefficients of one
// exponent added and the zeros left out.
std::vector<wyraz> scal_serie(std::vector<wyraz> w, std::vector<std::size_t> poczatki) {
  for (; poczatki.size() > 1; poczatki.pop_back()) {
    const wyraz* poczatek = w.data();
    const wyraz* od = poczatek + poczatki[poczatki.size() - 2];
    const wyraz* srodek = poczatek + poczatki.back();
    std::vector<wyraz> scalone;
    scalone.reserve(w.size());
    scalone.insert(scalone.end(), poczatek, od);
    scal(od, srodek, srodek, poczatek + w.size(), [&](const wyraz& t) { scalone.push_back(t); });
    w.swap(scalone);
  }
  return w;
}

// In one variable, with the exponents less each operand's smallest (below 2^32, so their sums
// are below 2^33). The product's terms wrapped to 32 bits form up to three ascending runs, as the
// span may cross the wrap twice, and two exponents 2^32 apart are one.
std::vector<wyraz> iloczyn_fmpz_mpoly(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  fmpz_mpoly_ctx_t ctx;
  fmpz_mpoly_ctx_init(ctx, 1, ORD_LEX);
  fmpz_mpoly_t pa, pb, p;
  for (auto [poly, w] : {std::pair{pa, &a}, std::pair{pb, &b}}) {
    fmpz_mpoly_init(poly, ctx);
    fmpz_mpoly_fit_length(poly, static_cast<slong>(w->size()), ctx);
    for (auto t = w->rbegin(); t != w->rend(); ++t) {  // the terms go in descending
      const ulong wykladnik = static_cast<ulong>(std::int64_t{t->wykladnik} - w->front().wykladnik);
      fmpz_mpoly_push_term_si_ui(poly, ze_znakiem(t->wspolczynnik), &wykladnik, ctx);
    }
  }
  fmpz_mpoly_init(p, ctx);
  fmpz_mpoly_mul(p, pa, pb, ctx);

  const std::int64_t start = std::int64_t{a.front().wykladnik} + b.front().wykladnik;
  const slong dlugosc = fmpz_mpoly_length(p, ctx);
  std::vector<wyraz> w;
  w.reserve(static_cast<std::size_t>(dlugosc));
  std::vector<std::size_t> poczatki{0};
  for (slong i = dlugosc - 1; i >= 0; --i) {
    ulong wykladnik;
    fmpz_mpoly_get_term_exp_ui(&wykladnik, p, i, ctx);
    const std::uint32_t c = reszta(p->coeffs + i);
    if (c == 0) continue;
    const std::int32_t e = zawiniety(start + static_cast<std::int64_t>(wykladnik));
    if (!w.empty() && e <= w.back().wykladnik) poczatki.push_back(w.size());
    w.push_back({e, c});
  }
  fmpz_mpoly_clear(pa, ctx);
  fmpz_mpoly_clear(pb, ctx);
  fmpz_mpoly_clear(p, ctx);
  fmpz_mpoly_ctx_clear(ctx);
  return scal_serie(std::move(w), std::move(poczatki));
}

// The way that the argument forces, if it names one; false for an argument that is no way.
bool wymuszony_sposob(int argc, char** argv, std::optional<sposob>& wynik) {
  if (argc < 2) return true;
  const std::string_view nazwa = argv[1];
  for (const auto& [n, s] :
       {std::pair{"fmpz_poly", sposob::fmpz_poly}, std::pair{"nmod_poly", sposob::nmod_poly},
        std::pair{"fmpz_mpoly", sposob::fmpz_mpoly}, std::pair{"none", sposob::brak}}) {
    if (nazwa == n) wynik = s;
  }
  return argc == 2 && wynik.has_value();
}

std::vector<wyraz> iloczyn(const std::vector<wyraz>& a, const std::vector<wyraz>& b,
                           std::optional<sposob> wymuszony) {
  if (a.empty() || b.empty()) return {};
  sposob s = wybierz(a, b);
  if (wymuszony) {
    // A dense way is forced only where the span fits.
    const bool gesty = *wymuszony == sposob::fmpz_poly || *wymuszony == sposob::nmod_poly;
    s = gesty && !miesci_sie_gesto(a, b) ? sposob::fmpz_mpoly : *wymuszony;
  }
  switch (s) {
    case sposob::fmpz_poly:
      return iloczyn_fmpz_poly(a, b);
    case sposob::nmod_poly:
      return iloczyn_nmod_poly(a, b);
    case sposob::fmpz_mpoly:
      return iloczyn_fmpz_mpoly(a, b);
    case sposob::brak:
      break;
  }
  return {};
}

}  // namespace

// One line on the FLINT that runs, as the library loaded says, not its headers at the build:
// "FLINT 3.1.0 with fft_small (/path/libflint.so.19)", or "without fft_small". The small-prime
// FFT is in where the library has that module's multiplication, mpn_ctx_mpn_mul (FLINT 3 built
// with it; FLINT 2 and FLINT 3 built without it lack the whole module). The library's file is
// found from a function of its own: data such as flint_version is copied into the program.
void opisz_flinta() {
  Dl_info biblioteka{};
  void* const funkcja = dlsym(RTLD_DEFAULT, "fmpz_poly_mul");
  const bool znana =
      funkcja != nullptr && dladdr(funkcja, &biblioteka) != 0 && biblioteka.dli_fname != nullptr;
  const bool fft_small = dlsym(RTLD_DEFAULT, "mpn_ctx_mpn_mul") != nullptr;
  std::printf("FLINT %s %s fft_small (%s)\n", flint_version, fft_small ? "with" : "without",
              znana ? biblioteka.dli_fname : "library not known");
}

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    opisz_flinta();
    return 0;
  }
  std::optional<sposob> wymuszony;
  if (!wymuszony_sposob(argc, argv, wymuszony)) {
    std::fputs(
        "usage: flint_peer [fmpz_poly|nmod_poly|fmpz_mpoly|none] < input\n"
        "       flint_peer --version\n",
        stderr);
    return 2;
  }
  // Memory released stays on the heap for the next allocations, rather than going back to the
  // system and coming back as new pages to fault in.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 16 << 20);
  czytnik we;
  std::vector<wyraz> a, b;
  // A term takes at least 4 bytes of the input: room for all that a file can hold, reserved and
  // not touched, so that the list does not move as it grows.
  struct stat o;
  if (fstat(0, &o) == 0 && S_ISREG(o.st_mode)) a.reserve(static_cast<std::size_t>(o.st_size) / 4);
  wyjscie << "ABY ZAKONCZYC WPROWADZANIE DANYCH, PODAJ ZERA.\n\n";
  wyjscie << "PODAJ WIELOMIAN A:\n";
  const bool jest_wejscie = wczytaj(we, a);
  wyjscie << "PODAJ WIELOMIAN B:\n";
  if (jest_wejscie) wczytaj(we, b);

  const std::vector<wyraz> p = iloczyn(a, b, wymuszony);

  wyjscie << "**************************\n\n";
  wypisz("WIELOMIAN A: ", a);
  wypisz("WIELOMIAN B: ", b);
  wypisz_sume("WIELOMIAN A+B: ", a, b);
  wypisz("WIELOMIAN A*B: ", p);
  wyjscie.oproznij();
  return zapis_nieudany ? 1 : 0;
}
