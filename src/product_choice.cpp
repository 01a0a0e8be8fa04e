#include "product_choice.h"

#include <algorithm>

double koszt_skladania(const ksztalt_iloczynu& k) {
  return kNsNaPareSkladania * static_cast<double>(k.n) * static_cast<double>(k.m);
}

double koszt_transformaty(const ksztalt_iloczynu& k) {
  double dlugosc = 16, log = 4;
  while (dlugosc < static_cast<double>(k.rozpietosc)) dlugosc *= 2, log += 1;
  const double slowa =
      std::min(static_cast<double>(k.m), static_cast<double>(k.rozpietosc_b) / 64 + 2);
  return kNsNaPozycjeTransformaty * dlugosc * log +
         kNsNaPozycjeRozpietosci * static_cast<double>(k.rozpietosc) +
         kNsNaSlowoPorzadku * static_cast<double>(k.n) * slowa;
}

sposob_mnozenia wybierz_mnozenie(const ksztalt_iloczynu& k) {
  if (transformata_mozliwa(k) && koszt_transformaty(k) < koszt_skladania(k)) {
    return sposob_mnozenia::transformata;
  }
  return sposob_mnozenia::skladanie;
}
