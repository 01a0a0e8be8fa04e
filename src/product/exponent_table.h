// Finding the term of an exponent among many: a hash of exponents that no typed input can aim at,
// and a table from exponents to the indices of their terms that grows as it fills.
#ifndef WIELOMIANY_EXPONENT_TABLE_H
#define WIELOMIANY_EXPONENT_TABLE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Simple tabulation hashing: a random word for each byte of the key, XORed together. With linear
// probing it keeps the expected probe count constant for any set of keys (Patrascu and Thorup),
// so no typed exponents can make the table slow, as long as they cannot know the words.
class haszowanie {
 public:
  // The same seed gives the same words, in every run and on every platform.
  explicit haszowanie(std::uint64_t ziarno);
  // Drawn once per run, from the system's entropy and the clock. The program's output never
  // depends on it: only where a table keeps a term does.
  static const haszowanie& na_to_uruchomienie();

  std::uint64_t operator()(std::uint32_t x) const {
    return losowe_[0][x & 0xFF] ^ losowe_[1][(x >> 8) & 0xFF] ^ losowe_[2][(x >> 16) & 0xFF] ^
           losowe_[3][x >> 24];
  }

 private:
  std::array<std::array<std::uint64_t, 256>, 4> losowe_;  // a random word for each byte value
};

// Maps exponents to indices by open addressing with linear probing; a slot holds the exponent
// itself, so a probe never has to look elsewhere. It doubles once half its slots are taken.
class tablica_wykladnikow {
 public:
  explicit tablica_wykladnikow(const haszowanie& h, std::size_t oczekiwane = 0);

  // The index stored for `wykladnik`; if there is none yet, stores `nowy` and returns it.
  // `hasz` is h(wykladnik).
  std::uint32_t znajdz_lub_dodaj(std::uint32_t wykladnik, std::uint64_t hasz, std::uint32_t nowy) {
    for (std::size_t i = pozycja(hasz);; i = (i + 1) & maska_) {
      komorka& m = komorki_[i];
      if (m.indeks_plus_1 == 0) {
        m = komorka{wykladnik, nowy + 1};
        if (2 * ++zajete_ > komorki_.size()) powieksz();
        return nowy;
      }
      if (m.wykladnik == wykladnik) return m.indeks_plus_1 - 1;
    }
  }
  std::uint32_t znajdz_lub_dodaj(std::uint32_t wykladnik, std::uint32_t nowy) {
    return znajdz_lub_dodaj(wykladnik, (*h_)(wykladnik), nowy);
  }

  std::size_t komorki() const { return komorki_.size(); }
  std::size_t zajete() const { return zajete_; }

 private:
  struct komorka {
    std::uint32_t wykladnik;
    std::uint32_t indeks_plus_1;  // 0: the slot is free
  };

  std::size_t pozycja(std::uint64_t hasz) const {
    return static_cast<std::size_t>(hasz >> (64 - bity_));
  }
  void powieksz();

  const haszowanie* h_;
  int bity_;
  std::size_t maska_;
  std::size_t zajete_ = 0;
  std::vector<komorka> komorki_;
};

#endif  // WIELOMIANY_EXPONENT_TABLE_H
