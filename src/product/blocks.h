// An ordered operand cut into blocks where its positions lie close together. A gap of more than
// `prog` positions between neighbouring terms ends a block. Blocks of at least kNajmniejszyBlok
// terms are dense, and are multiplied a block at a time; the terms of the other blocks are sparse,
// and are multiplied one at a time.
//
// Positions 0 1 2 3 4 10 50 51 with prog 2 and kNajmniejszyBlok 3: a dense block [0, 4], then
// the sparse terms 10 and 50, 51 (a block of two).
#ifndef WIELOMIANY_BLOCKS_H
#define WIELOMIANY_BLOCKS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "term.h"

namespace bloki {

inline constexpr std::size_t kNajmniejszyBlok = 16;

struct blok {
  std::uint32_t od, do_;             // its terms: [od, do_)
  std::uint32_t pierwsza, ostatnia;  // the positions of its first and last term
  std::uint64_t rozpietosc() const { return std::uint64_t{ostatnia} - pierwsza + 1; }
  std::size_t wyrazy() const { return do_ - od; }
  // Every position of its span a term's.
  bool pelny() const { return wyrazy() == rozpietosc(); }
};

// Whether the terms (ascending) stand at consecutive positions.
inline bool kolejne(const std::vector<wyraz_wzgledny>& w) {
  return !w.empty() && std::uint64_t{w.back().poz} - w.front().poz + 1 == w.size();
}

// The operand's terms in order, a group at a time: a dense block, or a run of sparse terms between
// two dense blocks.
struct grupa {
  bool gesta;
  std::uint32_t indeks;   // dense: which block; sparse: the rank of its first sparse term
  std::uint32_t od, do_;  // its terms: [od, do_)
};

struct podzial {
  std::vector<blok> geste;             // in order
  std::vector<std::uint32_t> rzadkie;  // the sparse terms' indices, ascending
  std::vector<grupa> grupy;            // in order
  std::size_t w_gestych = 0;           // terms in dense blocks
};

// The one walk of cuts, which all below take: the cuts at each of the thresholds `progi`
// (ascending) at once, in one pass over the terms. `seria(k, od, do_)` gets each run of the k-th
// cut, the terms [od, do_), in order: a gap of more than progi[k] ends a run. A run of at least
// kNajmniejszyBlok terms is a dense block; the terms of a shorter one are sparse.
template <typename Seria>
void przejdz(const std::vector<wyraz_wzgledny>& w, const std::vector<std::uint64_t>& progi,
             Seria&& seria) {
  const auto n = static_cast<std::uint32_t>(w.size());
  if (!progi.empty() && progi.front() >= 1 && kolejne(w)) {
    // Consecutive positions, no gap more than 1: one run at every cut, with no walk.
    for (std::size_t k = 0; k < progi.size(); ++k) seria(k, 0, n);
    return;
  }
  if (n == 0) return;
  std::vector<std::uint32_t> od(progi.size(), 0);
  if (!progi.empty()) {
    const std::uint64_t najmniejszy = progi.front();
    for (std::uint32_t i = 1;; ++i) {
      // On to the next gap that ends a run at some cut, in a loop of its own: most gaps end none,
      // and the walk is most of the time that the cuts take.
      while (i < n && std::uint64_t{w[i].poz} - w[i - 1].poz <= najmniejszy) ++i;
      if (i == n) break;
      const std::uint64_t odstep = std::uint64_t{w[i].poz} - w[i - 1].poz;
      for (std::size_t k = 0; k < progi.size() && progi[k] < odstep; ++k) {
        seria(k, od[k], i);
        od[k] = i;
      }
    }
  }
  for (std::size_t k = 0; k < progi.size(); ++k) seria(k, od[k], n);
}

// What the rule weighs of a cut: its dense blocks, and of its sparse terms only how many there are
// and where the first and the last stand; cheaper to make than the whole cut.
struct zarys {
  std::vector<blok> geste;
  std::size_t w_gestych = 0;
  std::size_t rzadkie = 0;
  std::uint32_t pierwsza_rzadka = 0, ostatnia_rzadka = 0;  // positions, where there are any
  std::size_t grupy = 0;
};

zarys zarysuj(const std::vector<wyraz_wzgledny>& w, std::uint64_t prog);

// The cut whole from its outline, of an operand of n terms, without a walk: its sparse terms are
// those that no block holds, a group between two blocks, or before the first or after the last.
podzial podziel(zarys z, std::size_t n);
podzial podziel(const std::vector<wyraz_wzgledny>& w, std::uint64_t prog);
// The outlines of the cuts at each of `progi`, ascending, from one walk.
std::vector<zarys> zarysuj(const std::vector<wyraz_wzgledny>& w,
                           const std::vector<std::uint64_t>& progi);

}  // namespace bloki

#endif  // WIELOMIANY_BLOCKS_H
