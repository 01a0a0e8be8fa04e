/*
 * Stretches a seed into the hash's words, and sizes and regrows the probing table. The run's
 * shared hash draws its seed once, at first use. A hash's top bity_ bits pick the first slot and
 * maska_ wraps the probe, so komorki_, bity_ and maska_ must change together.
 */
#include "product/exponent_table.h"

#include <chrono>
#include <exception>
#include <random>

namespace {

std::uint64_t splitmix64(std::uint64_t& stan) {
  std::uint64_t z = (stan += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t ziarno_uruchomienia() {
  std::uint64_t z =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  try {
    std::random_device los;
    z ^= (std::uint64_t{los()} << 32) ^ los();
  } catch (const std::exception&) {
    // No source of entropy: the clock alone still differs from run to run.
  }
  return z;
}

}  // namespace

haszowanie::haszowanie(std::uint64_t ziarno) {
  for (auto& losowe : losowe_) {
    for (std::uint64_t& w : losowe) w = splitmix64(ziarno);
  }
}

const haszowanie& haszowanie::na_to_uruchomienie() {
  static const haszowanie h(ziarno_uruchomienia());
  return h;
}

// At least 16 slots, and at least twice `oczekiwane`: 9 expected exponents give 32, and fit
// without growing.
tablica_wykladnikow::tablica_wykladnikow(const haszowanie& h, std::size_t oczekiwane)
    : h_(&h), bity_(4) {
  while ((std::size_t{1} << bity_) < 2 * oczekiwane && bity_ < 63) ++bity_;
  komorki_.resize(std::size_t{1} << bity_);
  maska_ = komorki_.size() - 1;
}

void tablica_wykladnikow::powieksz() {
  std::vector<komorka> stare(std::size_t{1} << ++bity_);
  stare.swap(komorki_);
  maska_ = komorki_.size() - 1;
  for (const komorka& m : stare) {
    if (m.indeks_plus_1 == 0) continue;
    // With one more bit the first slot changes, so entries are placed anew; their exponents are
    // distinct, so the probe only seeks a free slot.
    std::size_t i = pozycja((*h_)(m.wykladnik));
    while (komorki_[i].indeks_plus_1 != 0) i = (i + 1) & maska_;
    komorki_[i] = m;
  }
}
