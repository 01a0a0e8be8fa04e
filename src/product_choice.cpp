/*
 * Estimates what the fold and the transforms would each cost for one product's shape, and picks
 * the transforms only where they are allowed and strictly cheaper.
 */
#include "product_choice.h"

#include <algorithm>

double koszt_skladania(const ksztalt_iloczynu& k) {
  const double pary = static_cast<double>(k.n) * static_cast<double>(k.m);
  // Without the span, as many exponents as pairs.
  const double wykladniki =
      k.uporzadkowane ? std::min(pary, static_cast<double>(k.rozpietosc)) : pary;
  // The table size sets the price of every pair: 300 by 300 terms without the span give 90000
  // exponents, so 25 each; an ordered span of 1000 brings that down to 10.
  const double na_pare = wykladniki <= 65536    ? kNsNaPareMalejTablicy
                         : wykladniki <= 524288 ? kNsNaPareSredniejTablicy
                                                : kNsNaPareDuzejTablicy;
  return na_pare * pary;
}

double koszt_transformaty(const ksztalt_iloczynu& k) {
  // With a span of 640 the bound is 12 words, or m if that is smaller.
  const double slowa =
      std::min(static_cast<double>(k.m), static_cast<double>(k.rozpietosc_b) / 64 + 2);
  return kNsNaPozycjeTransformaty * praca_transformat(k) + kNsNaIloczynTransformata +
         kNsNaSlowoPorzadku * static_cast<double>(k.n) * slowa;
}

sposob_mnozenia wybierz_mnozenie(const ksztalt_iloczynu& k) {
  // Cheapest refusal first: costs are compared only once the transforms are possible and within
  // memory, and a tie goes to the fold.
  if (transformata_mozliwa(k) &&
      pamiec_transformaty(k) <= kNajwiecejBajtowNaPozycje * k.rozpietosc &&
      koszt_transformaty(k) < koszt_skladania(k)) {
    return sposob_mnozenia::transformata;
  }
  return sposob_mnozenia::skladanie;
}
