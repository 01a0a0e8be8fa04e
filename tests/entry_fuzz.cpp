// Arbitrary bytes as the user's typing: the entry must end, and what it builds must hold the
// invariants of an entered polynomial; the sum and the product must agree with the plain
// algorithms.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "dialogue.h"
#include "plain_polynomial.h"

namespace {

void sprawdz(bool warunek) {
  if (!warunek) std::abort();
}

void uporzadkowany(const wielomian* w) {
  for (const wielomian* t = w->nastepny; t != nullptr && t->nastepny != nullptr; t = t->nastepny) {
    sprawdz(t->wykladnik < t->nastepny->wykladnik);
  }
}

std::string wyrazy(const wielomian* w) {
  std::ostringstream out;
  wypisz(const_cast<wielomian*>(w), out);
  return out.str();
}

std::size_t dlugosc(const wielomian* w) {
  std::size_t n = 0;
  for (const wielomian* t = w->nastepny; t != nullptr; t = t->nastepny) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(dane), rozmiar));
  std::ostringstream out, err;
  const wlasny_wielomian a = nowy_wielomian(), b = nowy_wielomian();
  wczytaj_wielomian(a.get(), in, out, err);
  wczytaj_wielomian(b.get(), in, out, err);
  uporzadkowany(a.get());
  uporzadkowany(b.get());

  const wlasny_wielomian suma = nowy_wielomian(), suma_plain = nowy_wielomian();
  dodaj_wielomiany(a.get(), b.get(), suma.get());
  plain::dodaj_wielomiany(a.get(), b.get(), suma_plain.get());
  uporzadkowany(suma.get());
  sprawdz(wyrazy(suma.get()) == wyrazy(suma_plain.get()));

  if (dlugosc(a.get()) * dlugosc(b.get()) <= 20000) {
    const wlasny_wielomian iloczyn = nowy_wielomian(), iloczyn_plain = nowy_wielomian();
    mnoz_wielomiany(a.get(), b.get(), iloczyn.get());
    plain::mnoz_wielomiany(a.get(), b.get(), iloczyn_plain.get());
    sprawdz(wyrazy(iloczyn.get()) == wyrazy(iloczyn_plain.get()));
  }
  return 0;
}
