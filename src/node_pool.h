// Where the nodes of term lists come from. A list of a million terms would otherwise make a
// million allocations, each with the allocator's own bookkeeping beside the node; here nodes are
// carved one after another from a few large regions, and a released node is kept for the next.
// The usual node, carved or taken back, costs a few instructions, inline; only a new region and
// the release of the last ones go further.
//
// The pool knows nodes by their size alone; the term list's node (src/polynomial.h) is the one
// kind there is, and its class-level operator new and delete are the only users.
#ifndef WIELOMIANY_NODE_POOL_H
#define WIELOMIANY_NODE_POOL_H

#include <cassert>
#include <cstddef>
#include <cstring>

// Under AddressSanitizer every node goes the long way, which marks what is not given out, so that
// a node used after its release, or memory past the last node carved, is still reported as it
// would be with one allocation per node.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIELOMIANY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WIELOMIANY_ASAN 1
#endif

namespace pula_wezlow {

// The size of every node, and the alignment that it needs at most.
inline constexpr std::size_t kRozmiarWezla = 16;
inline constexpr std::size_t kWyrownanieWezla = 8;

// A released node keeps the link to the next released one in its second word, where a list node
// keeps its next node (src/polynomial.h checks that): so a whole list goes back at once, as it
// stands (zwolnij_ciag).
inline constexpr std::size_t kMiejsceLacza = 8;

// The program has one thread, and so do the tests that make nodes: nothing here is guarded.
namespace szczegoly {

struct naglowek;

struct stan {
  void* wolne = nullptr;  // released nodes, the last released first
  char* nastepny = nullptr;
  char* koniec = nullptr;  // of the current region: nodes are carved from `nastepny` up to here
  naglowek* obszary = nullptr;
  std::size_t rozmiar_obszaru;  // of the next region
  std::size_t wydane = 0;       // nodes given out and not released
  std::size_t trzymane_obszary = 0;
  std::size_t zrobione_obszary = 0;
};
extern stan pula;

// The link of a released node, read and written as bytes: the node may have been anything.
inline void* lacze(void* wezel) {
  void* nastepny;
  std::memcpy(&nastepny, static_cast<char*>(wezel) + kMiejsceLacza, sizeof nastepny);
  return nastepny;
}
inline void polacz(void* wezel, void* nastepny) {
  std::memcpy(static_cast<char*>(wezel) + kMiejsceLacza, &nastepny, sizeof nastepny);
}

void* przydziel_dalej();
void zwolnij_dalej(void* pierwszy, void* ostatni, std::size_t ile) noexcept;

}  // namespace szczegoly

// Memory for one node of `rozmiar` bytes (always kRozmiarWezla). Throws std::bad_alloc when a new
// region is needed and cannot be had; nothing changes then.
inline void* przydziel([[maybe_unused]] std::size_t rozmiar) {
  assert(rozmiar == kRozmiarWezla);
#ifndef WIELOMIANY_ASAN
  szczegoly::stan& p = szczegoly::pula;
  if (p.wolne == nullptr && p.koniec - p.nastepny >= static_cast<std::ptrdiff_t>(kRozmiarWezla)) {
    void* const wezel = p.nastepny;
    p.nastepny += kRozmiarWezla;
    ++p.wydane;
    return wezel;
  }
#endif
  return szczegoly::przydziel_dalej();
}

// Takes back `ile` nodes given by `przydziel`, linked from `pierwszy` to `ostatni` through their
// second words (kMiejsceLacza), as a list's nodes are. Once no node is given out any more, every
// region goes back to the allocator: no region outlives the polynomials.
inline void zwolnij_ciag(void* pierwszy, void* ostatni, std::size_t ile) noexcept {
#ifndef WIELOMIANY_ASAN
  szczegoly::stan& p = szczegoly::pula;
  if (p.wydane > ile) {
    szczegoly::polacz(ostatni, p.wolne);
    p.wolne = pierwszy;
    p.wydane -= ile;
    return;
  }
#endif
  szczegoly::zwolnij_dalej(pierwszy, ostatni, ile);
}

// One node alone.
inline void zwolnij(void* wezel) noexcept {
  if (wezel != nullptr) zwolnij_ciag(wezel, wezel, 1);
}

// The regions held now, and those made so far; for tests, which check that a failure they inject
// falls where a region is made.
std::size_t obszary();
std::size_t zrobione_obszary();

}  // namespace pula_wezlow

#endif  // WIELOMIANY_NODE_POOL_H
