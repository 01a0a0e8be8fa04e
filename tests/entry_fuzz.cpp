// Arbitrary bytes as the user's typing: the entry must end, and what it builds must hold the
// invariants of an entered polynomial; the sum and the product must agree with the plain
// algorithms, and the product by transforms with the fold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dense_product.h"
#include "dialogue.h"
#include "fold_product.h"
#include "ntt.h"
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
  wczytaj_wielomian(a.get(), in, out, err, czytanie::zasada_pokazu::utf8);
  wczytaj_wielomian(b.get(), in, out, err, czytanie::zasada_pokazu::utf8);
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

  // The transforms, with every kernel, against the fold, wherever they can multiply these.
  const std::vector<wyraz> wa = wyrazy_wielomianu(a.get()), wb = wyrazy_wielomianu(b.get());
  const ksztalt_iloczynu k = ksztalt(wa, wb);
  if (transformata_mozliwa(k) && k.rozpietosc <= (1u << 20)) {
    const std::vector<wyraz> skladany = iloczyn_skladany(wa, wb);
    for (const ntt::jadro* j : ntt::dostepne_jadra()) {
      const std::vector<wyraz> z_transformat = iloczyn_transformata(wa, wb, *j);
      sprawdz(z_transformat.size() == skladany.size());
      for (std::size_t i = 0; i < skladany.size(); ++i) {
        sprawdz(z_transformat[i].wykladnik == skladany[i].wykladnik &&
                z_transformat[i].wspolczynnik == skladany[i].wspolczynnik);
      }
    }
  }
  return 0;
}
