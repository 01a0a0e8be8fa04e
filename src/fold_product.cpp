#include "fold_product.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <random>

namespace {

// Simple tabulation hashing: a random word for each byte of the key, XORed together. With linear
// probing it keeps the expected probe count constant for any set of keys (Patrascu and Thorup),
// and its tables are drawn anew in every run, so no typed exponents can aim at one slot. The
// output never depends on the draw: only where the table keeps a term does.
class Haszowanie {
 public:
  Haszowanie() {
    std::uint64_t stan = ziarno();
    for (auto& tablica : tablice_) {
      for (std::uint64_t& w : tablica) w = splitmix64(stan);
    }
  }

  std::uint64_t operator()(std::uint32_t x) const {
    return tablice_[0][x & 0xFF] ^ tablice_[1][(x >> 8) & 0xFF] ^ tablice_[2][(x >> 16) & 0xFF] ^
           tablice_[3][x >> 24];
  }

 private:
  static std::uint64_t ziarno() {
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

  static std::uint64_t splitmix64(std::uint64_t& stan) {
    std::uint64_t z = (stan += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  std::array<std::array<std::uint64_t, 256>, 4> tablice_;
};

const Haszowanie& haszowanie() {
  static const Haszowanie h;
  return h;
}

// Maps each exponent of a product to the index of its term, by open addressing with linear
// probing. A slot holds the exponent itself, so a probe never has to look at a term.
class IndeksWykladnikow {
 public:
  explicit IndeksWykladnikow(std::size_t oczekiwane) : h_(haszowanie()) {
    while ((std::size_t{1} << bity_) < 2 * oczekiwane) ++bity_;
    miejsca_.resize(std::size_t{1} << bity_);
  }

  // The index stored for `wykladnik`; if there is none yet, stores `nowy` and returns it.
  std::uint32_t znajdz_lub_dodaj(std::uint32_t wykladnik, std::uint32_t nowy) {
    const std::size_t maska = miejsca_.size() - 1;
    for (std::size_t i = pozycja(wykladnik);; i = (i + 1) & maska) {
      Miejsce& m = miejsca_[i];
      if (m.indeks_plus_1 == 0) {
        m = Miejsce{wykladnik, nowy + 1};
        if (2 * ++zajete_ > miejsca_.size()) powieksz();
        return nowy;
      }
      if (m.wykladnik == wykladnik) return m.indeks_plus_1 - 1;
    }
  }

 private:
  struct Miejsce {
    std::uint32_t wykladnik;
    std::uint32_t indeks_plus_1;  // 0: the slot is free
  };

  std::size_t pozycja(std::uint32_t wykladnik) const {
    return static_cast<std::size_t>(h_(wykladnik) >> (64 - bity_));
  }

  void powieksz() {
    std::vector<Miejsce> stare(std::size_t{1} << ++bity_);
    stare.swap(miejsca_);
    const std::size_t maska = miejsca_.size() - 1;
    for (const Miejsce& m : stare) {
      if (m.indeks_plus_1 == 0) continue;
      std::size_t i = pozycja(m.wykladnik);
      while (miejsca_[i].indeks_plus_1 != 0) i = (i + 1) & maska;
      miejsca_[i] = m;
    }
  }

  const Haszowanie& h_;
  int bity_ = 4;
  std::size_t zajete_ = 0;
  std::vector<Miejsce> miejsca_;
};

// At most as many exponents as pairs, and as positions between the smallest sum and the largest;
// the table and the terms are made that large at once (up to a bound), so that they need not
// grow, each growth touching all they hold again.
std::size_t najwiecej_wykladnikow(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  const auto rozpietosc = [](const std::vector<wyraz>& w) {
    const auto [od, do_] = std::minmax_element(
        w.begin(), w.end(),
        [](const wyraz& x, const wyraz& y) { return x.wykladnik < y.wykladnik; });
    return static_cast<std::uint64_t>(std::int64_t{do_->wykladnik} - od->wykladnik);
  };
  constexpr std::uint64_t kNajwiecejNaPoczatek = std::uint64_t{1} << 24;
  const std::uint64_t pary = std::uint64_t{a.size()} * b.size();
  return static_cast<std::size_t>(
      std::min({pary, rozpietosc(a) + rozpietosc(b) + 1, kNajwiecejNaPoczatek}));
}

}  // namespace

std::vector<wyraz> iloczyn_skladany(const std::vector<wyraz>& a, const std::vector<wyraz>& b) {
  std::vector<wyraz> iloczyn;
  if (a.empty() || b.empty()) return iloczyn;
  const std::size_t oczekiwane = najwiecej_wykladnikow(a, b);
  iloczyn.reserve(oczekiwane);
  IndeksWykladnikow indeks(oczekiwane);
  for (const wyraz& s : a) {
    for (const wyraz& t : b) {
      const std::int32_t wykladnik = suma32(s.wykladnik, t.wykladnik);
      const std::int32_t wspolczynnik = iloczyn32(s.wspolczynnik, t.wspolczynnik);
      const std::uint32_t i = indeks.znajdz_lub_dodaj(static_cast<std::uint32_t>(wykladnik),
                                                      static_cast<std::uint32_t>(iloczyn.size()));
      if (i == iloczyn.size()) {
        // Indices are 32-bit; a product with 2^32 - 1 distinct exponents would not fit in
        // memory anyway.
        if (iloczyn.size() == std::numeric_limits<std::uint32_t>::max() - 1) {
          throw std::bad_alloc();
        }
        iloczyn.push_back({wykladnik, wspolczynnik});
      } else {
        iloczyn[i].wspolczynnik = suma32(iloczyn[i].wspolczynnik, wspolczynnik);
      }
    }
  }
  return iloczyn;
}
