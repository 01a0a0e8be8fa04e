// The same calculator written plainly on FLINT, as a peer for the benchmarks: it reads the same
// input and writes the same prompts and report format, but lists every polynomial by ascending
// exponent and leaves out the terms whose coefficient is 0.
//   flint_peer < input > output
// A polynomial is a dense fmpz_poly times x to its smallest exponent, so memory follows the span
// of the exponents rather than the number of terms (for the sum, the span of A and B together):
// it is meant for dense inputs. Numbers are read with scanf and expected to be well-formed 32-bit
// integers.
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// x^przesuniecie * wspolczynniki(x): exponents may be negative. Exponents are 64-bit here, so
// that the product's offset and positions cannot overflow; only printing wraps them to 32 bits.
struct wielomian_flint {
  fmpz_poly_t wspolczynniki;
  slong przesuniecie = 0;

  wielomian_flint() { fmpz_poly_init(wspolczynniki); }
  ~wielomian_flint() { fmpz_poly_clear(wspolczynniki); }
  wielomian_flint(const wielomian_flint&) = delete;
  wielomian_flint& operator=(const wielomian_flint&) = delete;
};

struct wyraz_wejscia {
  slong wykladnik;
  int wspolczynnik;
};

// Reads terms until a coefficient of 0 or the end of the input, and returns false at the end of
// the input, after which nothing more is asked. Terms of equal exponents add up.
bool wczytaj(wielomian_flint& w) {
  std::vector<wyraz_wejscia> wyrazy;
  bool jest_wejscie = true;
  for (;;) {
    int wykladnik = 0, wspolczynnik = 0;
    std::fputs("Podaj wykladnik: ", stdout);
    jest_wejscie = std::scanf("%d", &wykladnik) == 1;
    if (jest_wejscie) {
      std::printf("Podaj wspolczynnik przy x^%d: ", wykladnik);
      jest_wejscie = std::scanf("%d", &wspolczynnik) == 1;
    }
    std::fputs("\n", stdout);
    if (!jest_wejscie || wspolczynnik == 0) break;
    wyrazy.push_back({wykladnik, wspolczynnik});
  }
  if (wyrazy.empty()) return jest_wejscie;

  const auto [najmniejszy, najwiekszy] = std::minmax_element(
      wyrazy.begin(), wyrazy.end(),
      [](const wyraz_wejscia& x, const wyraz_wejscia& y) { return x.wykladnik < y.wykladnik; });
  w.przesuniecie = najmniejszy->wykladnik;
  const slong dlugosc = najwiekszy->wykladnik - w.przesuniecie + 1;
  fmpz_poly_fit_length(w.wspolczynniki, dlugosc);  // new coefficients are 0
  _fmpz_poly_set_length(w.wspolczynniki, dlugosc);
  for (const wyraz_wejscia& t : wyrazy) {
    fmpz* c = w.wspolczynniki->coeffs + (t.wykladnik - w.przesuniecie);
    fmpz_add_si(c, c, t.wspolczynnik);
  }
  _fmpz_poly_normalise(w.wspolczynniki);  // like terms may have cancelled at the top
  return jest_wejscie;
}

void dodaj(const wielomian_flint& a, const wielomian_flint& b, wielomian_flint& wynik) {
  // An empty operand has no offset to align with.
  if (fmpz_poly_is_zero(a.wspolczynniki) || fmpz_poly_is_zero(b.wspolczynniki)) {
    const wielomian_flint& jedyny = fmpz_poly_is_zero(a.wspolczynniki) ? b : a;
    fmpz_poly_set(wynik.wspolczynniki, jedyny.wspolczynniki);
    wynik.przesuniecie = jedyny.przesuniecie;
    return;
  }
  const bool a_nizej = a.przesuniecie <= b.przesuniecie;
  const wielomian_flint& nizszy = a_nizej ? a : b;
  const wielomian_flint& wyzszy = a_nizej ? b : a;
  fmpz_poly_t przesuniety;
  fmpz_poly_init(przesuniety);
  fmpz_poly_shift_left(przesuniety, wyzszy.wspolczynniki,
                       wyzszy.przesuniecie - nizszy.przesuniecie);
  fmpz_poly_add(wynik.wspolczynniki, nizszy.wspolczynniki, przesuniety);
  fmpz_poly_clear(przesuniety);
  wynik.przesuniecie = nizszy.przesuniecie;
}

void mnoz(const wielomian_flint& a, const wielomian_flint& b, wielomian_flint& wynik) {
  fmpz_poly_mul(wynik.wspolczynniki, a.wspolczynniki, b.wspolczynniki);
  wynik.przesuniecie = a.przesuniecie + b.przesuniecie;
}

// Coefficients modulo 2^32 as signed 32-bit values, exponents wrapped to 32 bits; the terms whose
// coefficient is 0 modulo 2^32 are left out.
void wypisz(const char* naglowek, const wielomian_flint& w) {
  std::fputs(naglowek, stdout);
  const char* odstep = "";
  const slong dlugosc = fmpz_poly_length(w.wspolczynniki);
  for (slong i = 0; i < dlugosc; ++i) {
    const auto reszta =
        static_cast<std::uint32_t>(fmpz_fdiv_ui(w.wspolczynniki->coeffs + i, UWORD(1) << 32));
    if (reszta == 0) continue;
    const auto wykladnik = static_cast<std::uint32_t>(w.przesuniecie + i);
    std::printf("%s(%" PRId32 "x^%" PRId32 ")", odstep, static_cast<std::int32_t>(reszta),
                static_cast<std::int32_t>(wykladnik));
    odstep = " + ";
  }
  std::fputs("\n\n", stdout);
}

}  // namespace

int main() {
  wielomian_flint a, b, suma, iloczyn;
  std::fputs("ABY ZAKONCZYC WPROWADZANIE DANYCH, PODAJ ZERA.\n\n", stdout);
  std::fputs("PODAJ WIELOMIAN A:\n", stdout);
  const bool jest_wejscie = wczytaj(a);
  std::fputs("PODAJ WIELOMIAN B:\n", stdout);
  if (jest_wejscie) wczytaj(b);

  dodaj(a, b, suma);
  mnoz(a, b, iloczyn);

  std::fputs("**************************\n\n", stdout);
  wypisz("WIELOMIAN A: ", a);
  wypisz("WIELOMIAN B: ", b);
  wypisz("WIELOMIAN A+B: ", suma);
  wypisz("WIELOMIAN A*B: ", iloczyn);
  return 0;
}
