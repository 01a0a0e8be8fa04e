// What the tests of the arithmetic share: terms drawn from a seed, lists built from terms, and
// lists compared and shown as the program prints them.
#ifndef WIELOMIANY_TESTS_TERMS_H
#define WIELOMIANY_TESTS_TERMS_H

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "case_names.h"
#include "polynomial.h"
#include "seeded_draw.h"

namespace testy {

// Uniform in [od, do_], both ends included (seeded_draw.h).
inline std::int64_t z_przedzialu(std::mt19937& los, std::int64_t od, std::int64_t do_) {
  return losowanie::z_przedzialu(los, od, do_ + 1);
}

// Coefficients of every kind: any 32-bit value, 65536 (whose square wraps to 0), and small ones,
// zeros and opposites among them.
inline std::int32_t wspolczynnik(std::mt19937& los) {
  switch (los() % 4) {
    case 0:
      return static_cast<std::int32_t>(los());
    case 1:
      return 65536;
    default:
      return static_cast<std::int32_t>(z_przedzialu(los, -3, 3));
  }
}

// "(1x^0) + (-3x^2)", as the program prints a polynomial.
inline std::string tekst(const std::vector<wyraz>& wyrazy) {
  std::string wynik;
  for (const wyraz& t : wyrazy) {
    if (!wynik.empty()) wynik += " + ";
    wynik += "(" + std::to_string(t.wspolczynnik) + "x^" + std::to_string(t.wykladnik) + ")";
  }
  return wynik;
}
inline std::string tekst(const wielomian* w) { return tekst(wyrazy_wielomianu(w)); }

// Empty if the lists are equal; otherwise where they first differ.
inline std::string roznica(const std::vector<wyraz>& x, const std::vector<wyraz>& y) {
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    if (x[i].wykladnik != y[i].wykladnik || x[i].wspolczynnik != y[i].wspolczynnik) {
      return "term " + std::to_string(i) + ": " + tekst({x[i]}) + " against " + tekst({y[i]});
    }
  }
  if (x.size() != y.size()) {
    return std::to_string(x.size()) + " terms against " + std::to_string(y.size());
  }
  return "";
}

// The terms linked in the order given, unordered or with repeated exponents as they may be.
inline wlasny_wielomian polaczone(const std::vector<wyraz>& wyrazy) {
  wlasny_wielomian w = nowy_wielomian();
  wielomian* ostatni = w.get();
  for (const wyraz& t : wyrazy) {
    ostatni->nastepny = new wielomian(t.wspolczynnik, t.wykladnik);
    ostatni = ostatni->nastepny;
  }
  return w;
}

// The polynomial that typing these terms makes: ascending, one term per exponent.
inline wlasny_wielomian wprowadzony(const std::vector<wyraz>& wyrazy) {
  wlasny_wielomian w = nowy_wielomian();
  dodaj_wyrazy(wyrazy, w.get());
  return w;
}

}  // namespace testy

#endif  // WIELOMIANY_TESTS_TERMS_H
