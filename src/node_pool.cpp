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

// At the start of every block: the blocks form a list of their own, to be released at the end.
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
              "nodes are carved at multiples of their size from the block's start");
static_assert(kMiejsceLacza + sizeof(void*) <= kWezel,
              "a released node holds the link to the next");

// The first block is small, for the many short polynomials of a short dialogue; each next one
// twice the last, up to the cap, so that a long list costs few allocations and at most one block
// stands partly unused. Blocks are carved a node at a time: their pages are touched only as the
// nodes are made.
constexpr std::size_t kPierwszyBlok = std::size_t{4} << 10;
constexpr std::size_t kNajwiekszyBlok = std::size_t{1} << 20;

using szczegoly::pula;

void nowy_blok() {
  // The global operator new, so that memory that has run out shows as it does for any other
  // allocation (and a test that makes allocations fail reaches this one too).
  void* pamiec = ::operator new(pula.rozmiar_bloku);
  auto* blok = new (pamiec) naglowek{pula.bloki, pula.rozmiar_bloku};
  pula.bloki = blok;
  pula.nastepny = reinterpret_cast<char*>(blok + 1);
  pula.koniec = static_cast<char*>(pamiec) + pula.rozmiar_bloku;
  WIELOMIANY_ZAKAZ(pula.nastepny, static_cast<std::size_t>(pula.koniec - pula.nastepny));
  if (pula.rozmiar_bloku < kNajwiekszyBlok) pula.rozmiar_bloku *= 2;
  ++pula.trzymane_bloki;
  ++pula.zrobione_bloki;
}

void oddaj_bloki() noexcept {
  while (pula.bloki != nullptr) {
    naglowek* blok = pula.bloki;
    pula.bloki = blok->poprzedni;
    WIELOMIANY_DOSTEP(blok, blok->rozmiar);
    ::operator delete(static_cast<void*>(blok));
  }
  const std::size_t zrobione = pula.zrobione_bloki;
  pula = szczegoly::stan{};
  pula.rozmiar_bloku = kPierwszyBlok;
  pula.zrobione_bloki = zrobione;
}

}  // namespace

szczegoly::stan szczegoly::pula{nullptr, nullptr, nullptr, nullptr, kPierwszyBlok};

void* szczegoly::przydziel_dalej() {
  void* wezel;
  if (pula.wolne != nullptr) {
    WIELOMIANY_DOSTEP(pula.wolne, kWezel);
    wezel = pula.wolne;
    pula.wolne = lacze(wezel);
  } else {
    if (pula.koniec - pula.nastepny < static_cast<std::ptrdiff_t>(kWezel)) nowy_blok();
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
  if (pula.wydane == 0) oddaj_bloki();
}

std::size_t bloki() { return pula.trzymane_bloki; }
std::size_t zrobione_bloki() { return pula.zrobione_bloki; }

}  // namespace pula_wezlow
