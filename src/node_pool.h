// Where the nodes of term lists come from. A list of a million terms would otherwise make a
// million allocations, each with the allocator's own bookkeeping beside the node; here nodes are
// carved one after another from a few large regions, and a released node is kept for the next.
//
// `wielomian`'s class-level operator new and delete (src/polynomial.h) are the only users.
#ifndef WIELOMIANY_NODE_POOL_H
#define WIELOMIANY_NODE_POOL_H

#include <cstddef>

namespace pula_wezlow {

// Memory for one node of `rozmiar` bytes (always sizeof(wielomian)). Throws std::bad_alloc when
// a new region is needed and cannot be had; nothing changes then.
void* przydziel(std::size_t rozmiar);

// Takes back a node given by `przydziel`. Once no node is given out any more, every region goes
// back to the allocator: no region outlives the polynomials.
void zwolnij(void* wezel) noexcept;

// The regions held now, and those made so far; for tests, which check that a failure they inject
// falls where a region is made.
std::size_t obszary();
std::size_t zrobione_obszary();

}  // namespace pula_wezlow

#endif  // WIELOMIANY_NODE_POOL_H
