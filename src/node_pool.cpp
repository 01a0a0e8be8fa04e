#include "node_pool.h"

#include <cassert>
#include <new>

#include "polynomial.h"

// Under AddressSanitizer the pool marks what is not given out, so that a node used after its
// release, or memory past the last node carved, is still reported as it would be with one
// allocation per node.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIELOMIANY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WIELOMIANY_ASAN 1
#endif
#ifdef WIELOMIANY_ASAN
#include <sanitizer/asan_interface.h>
#define WIELOMIANY_ZAKAZ(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define WIELOMIANY_DOSTEP(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define WIELOMIANY_ZAKAZ(p, n) static_cast<void>(0)
#define WIELOMIANY_DOSTEP(p, n) static_cast<void>(0)
#endif

void* wielomian::operator new(std::size_t rozmiar) { return pula_wezlow::przydziel(rozmiar); }
void wielomian::operator delete(void* wezel) noexcept { pula_wezlow::zwolnij(wezel); }

namespace pula_wezlow {

namespace {

constexpr std::size_t kWezel = sizeof(wielomian);
// The first region is small, for the many short polynomials of a short dialogue; each next one
// twice the last, up to the cap, so that a long list costs few allocations and at most one region
// stands partly unused. Regions are carved a node at a time: their pages are touched only as the
// nodes are made.
constexpr std::size_t kPierwszyObszar = std::size_t{4} << 10;
constexpr std::size_t kNajwiekszyObszar = std::size_t{1} << 20;

// At the start of every region: the regions form a list of their own, to be released at the end.
// Its size keeps the nodes after it aligned as nodes, and no node across two cache lines.
struct alignas(16) naglowek {
  naglowek* poprzedni;
  std::size_t rozmiar;
};
static_assert(sizeof(naglowek) % alignof(wielomian) == 0 && 64 % kWezel == 0,
              "nodes are carved at multiples of their size from the region's start");

// A released node, until it is given out again.
struct wolny {
  wolny* nastepny;
};
static_assert(sizeof(wolny) <= kWezel && alignof(wolny) <= alignof(wielomian),
              "a released node holds the link to the next");

// The program has one thread, and so do the tests that make nodes: nothing here is guarded.
struct stan {
  wolny* wolne = nullptr;  // released nodes, the last released first
  char* nastepny = nullptr;
  char* koniec = nullptr;  // of the current region: nodes are carved from `nastepny` up to here
  naglowek* obszary = nullptr;
  std::size_t rozmiar_obszaru = kPierwszyObszar;  // of the next region
  std::size_t wydane = 0;                         // nodes given out and not released
  std::size_t trzymane_obszary = 0;
  std::size_t zrobione_obszary = 0;
};
stan pula;

void nowy_obszar() {
  // The global operator new, so that memory that has run out shows as it does for any other
  // allocation (and a test that makes allocations fail reaches this one too).
  void* pamiec = ::operator new(pula.rozmiar_obszaru);
  auto* obszar = new (pamiec) naglowek{pula.obszary, pula.rozmiar_obszaru};
  pula.obszary = obszar;
  pula.nastepny = reinterpret_cast<char*>(obszar + 1);
  pula.koniec = static_cast<char*>(pamiec) + pula.rozmiar_obszaru;
  WIELOMIANY_ZAKAZ(pula.nastepny, static_cast<std::size_t>(pula.koniec - pula.nastepny));
  if (pula.rozmiar_obszaru < kNajwiekszyObszar) pula.rozmiar_obszaru *= 2;
  ++pula.trzymane_obszary;
  ++pula.zrobione_obszary;
}

void oddaj_obszary() noexcept {
  while (pula.obszary != nullptr) {
    naglowek* obszar = pula.obszary;
    pula.obszary = obszar->poprzedni;
    WIELOMIANY_DOSTEP(obszar, obszar->rozmiar);
    ::operator delete(static_cast<void*>(obszar));
  }
  const std::size_t zrobione = pula.zrobione_obszary;
  pula = stan{};
  pula.zrobione_obszary = zrobione;
}

}  // namespace

void* przydziel([[maybe_unused]] std::size_t rozmiar) {
  assert(rozmiar == kWezel);
  void* wezel;
  if (pula.wolne != nullptr) {
    WIELOMIANY_DOSTEP(pula.wolne, kWezel);
    wezel = pula.wolne;
    pula.wolne = pula.wolne->nastepny;
  } else {
    if (pula.koniec - pula.nastepny < static_cast<std::ptrdiff_t>(kWezel)) nowy_obszar();
    wezel = pula.nastepny;
    pula.nastepny += kWezel;
    WIELOMIANY_DOSTEP(wezel, kWezel);
  }
  ++pula.wydane;
  return wezel;
}

void zwolnij(void* wezel) noexcept {
  if (wezel == nullptr) return;
  pula.wolne = new (wezel) wolny{pula.wolne};
  WIELOMIANY_ZAKAZ(wezel, kWezel);
  if (--pula.wydane == 0) oddaj_obszary();
}

std::size_t obszary() { return pula.trzymane_obszary; }
std::size_t zrobione_obszary() { return pula.zrobione_obszary; }

}  // namespace pula_wezlow
