#include "node_pool.h"

#include <new>

#ifdef WIELOMIANY_ASAN
#include <sanitizer/asan_interface.h>
#define WIELOMIANY_ZAKAZ(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define WIELOMIANY_DOSTEP(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define WIELOMIANY_ZAKAZ(p, n) static_cast<void>(0)
#define WIELOMIANY_DOSTEP(p, n) static_cast<void>(0)
#endif

namespace pula_wezlow {

namespace szczegoly {

// At the start of every region: the regions form a list of their own, to be released at the end.
// Its size keeps the nodes after it aligned as nodes, and no node across two cache lines.
struct alignas(16) naglowek {
  naglowek* poprzedni;
  std::size_t rozmiar;
};

}  // namespace szczegoly

namespace {

using szczegoly::naglowek;

constexpr std::size_t kWezel = kRozmiarWezla;
static_assert(sizeof(naglowek) % kWyrownanieWezla == 0 && 64 % kWezel == 0,
              "nodes are carved at multiples of their size from the region's start");
static_assert(kMiejsceLacza + sizeof(void*) <= kWezel,
              "a released node holds the link to the next");

// The first region is small, for the many short polynomials of a short dialogue; each next one
// twice the last, up to the cap, so that a long list costs few allocations and at most one region
// stands partly unused. Blocks are carved a node at a time: their pages are touched only as the
// nodes are made.
constexpr std::size_t kPierwszyObszar = std::size_t{4} << 10;
constexpr std::size_t kNajwiekszyObszar = std::size_t{1} << 20;

using szczegoly::pula;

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
  pula = szczegoly::stan{};
  pula.rozmiar_obszaru = kPierwszyObszar;
  pula.zrobione_obszary = zrobione;
}

}  // namespace

szczegoly::stan szczegoly::pula{nullptr, nullptr, nullptr, nullptr, kPierwszyObszar};

void* szczegoly::przydziel_dalej() {
  void* wezel;
  if (pula.wolne != nullptr) {
    WIELOMIANY_DOSTEP(pula.wolne, kWezel);
    wezel = pula.wolne;
    pula.wolne = lacze(wezel);
  } else {
    if (pula.koniec - pula.nastepny < static_cast<std::ptrdiff_t>(kWezel)) nowy_obszar();
    wezel = pula.nastepny;
    pula.nastepny += kWezel;
    WIELOMIANY_DOSTEP(wezel, kWezel);
  }
  ++pula.wydane;
  return wezel;
}

void szczegoly::zwolnij_dalej(void* pierwszy, void* ostatni, std::size_t ile) noexcept {
  if (ile == 0) return;
  polacz(ostatni, pula.wolne);
#ifdef WIELOMIANY_ASAN
  // Each node is marked as it goes, once its link is read.
  for (void* w = pierwszy;;) {
    void* const nastepny = lacze(w);
    WIELOMIANY_ZAKAZ(w, kWezel);
    if (w == ostatni) break;
    w = nastepny;
  }
#endif
  pula.wolne = pierwszy;
  pula.wydane -= ile;
  if (pula.wydane == 0) oddaj_obszary();
}

std::size_t obszary() { return pula.trzymane_obszary; }
std::size_t zrobione_obszary() { return pula.zrobione_obszary; }

}  // namespace pula_wezlow
