// Arbitrary bytes as the user's typing: the entry must end, and what it builds must hold the
// invariants of an entered polynomial; the sum and the product must agree with the plain
// algorithms, and the product by transforms with the fold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "fold_product.h"
#include "ntt.h"
#include "plain_polynomial.h"
#include "product.h"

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

  // Blocks cut anywhere, with every kernel, against the fold, wherever the cut is one that the
  // rule could make.
  const std::vector<wyraz> wa = wyrazy_wielomianu(a.get()), wb = wyrazy_wielomianu(b.get());
  if (!wa.empty() && !wb.empty()) {
    const std::vector<wyraz> skladany = iloczyn_skladany(wa, wb);
    for (const ntt::jadro* j : ntt::dostepne_jadra()) {
      for (const std::uint64_t prog : {0ull, 2ull, 64ull, 1ull << 33}) {
        for (const gestych_par g : {gestych_par::transformatami, gestych_par::wyrazami}) {
          const plan_iloczynu p = plan_blokami(wa, wb, prog, *j, g);
          if (p.koszt == kNigdy || p.pamiec > (1u << 24)) continue;
          const std::vector<wyraz> w = iloczyn_wedlug(wa, wb, p, *j);
          sprawdz(w.size() == skladany.size());
          for (std::size_t i = 0; i < skladany.size(); ++i) {
            sprawdz(w[i].wykladnik == skladany[i].wykladnik &&
                    w[i].wspolczynnik == skladany[i].wspolczynnik);
          }
        }
      }
    }
  }
  return 0;
}
