#include "node_pool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "polynomial.h"

namespace {

// Links `ile` new terms after the head.
void dolacz(wielomian* glowa, int ile) {
  wielomian* ostatni = glowa;
  while (ostatni->nastepny != nullptr) ostatni = ostatni->nastepny;
  for (int i = 0; i < ile; ++i) ostatni = ostatni->nastepny = new wielomian(i + 1, i);
}

TEST(NodePool, NoBlockOutlivesThePolynomials) {
  ASSERT_EQ(pula_wezlow::obszary(), 0u);
  {
    const wlasny_wielomian a = nowy_wielomian(), b = nowy_wielomian();
    dolacz(a.get(), 100000);
    dolacz(b.get(), 3);
    EXPECT_GT(pula_wezlow::obszary(), 0u);
    zwolnij_wyrazy(a.get());
    EXPECT_GT(pula_wezlow::obszary(), 0u) << "b and the heads still stand";
  }
  EXPECT_EQ(pula_wezlow::obszary(), 0u);
}

// A list of a million terms costs a few dozen allocations, not a million.
TEST(NodePool, AMillionNodesComeFromFewBlocks) {
  const wlasny_wielomian w = nowy_wielomian();
  const std::size_t przed = pula_wezlow::zrobione_obszary();
  dolacz(w.get(), 1 << 20);
  EXPECT_LT(pula_wezlow::zrobione_obszary() - przed, 40u);
}

TEST(NodePool, ReleasedNodesAreMadeAgainBeforeANewBlock) {
  const wlasny_wielomian stoi = nowy_wielomian();  // keeps the blocks in use
  const wlasny_wielomian w = nowy_wielomian();
  dolacz(w.get(), 50000);
  const std::size_t obszary = pula_wezlow::zrobione_obszary();
  for (int raz = 0; raz < 5; ++raz) {
    zwolnij_wyrazy(w.get());
    dolacz(w.get(), 50000);
  }
  EXPECT_EQ(pula_wezlow::zrobione_obszary(), obszary);
}

TEST(NodePool, NodesAreDistinctAndKeepTheirValues) {
  const wlasny_wielomian w = nowy_wielomian();
  dolacz(w.get(), 3000);
  // Release every other node, then make as many again: none may overlap one still in the list.
  for (wielomian* t = w->nastepny; t != nullptr && t->nastepny != nullptr; t = t->nastepny) {
    wielomian* usuwany = t->nastepny;
    t->nastepny = usuwany->nastepny;
    delete usuwany;
  }
  dolacz(w.get(), 1500);
  std::set<const wielomian*> adresy;
  std::int32_t i = 0;
  for (const wielomian* t = w->nastepny; t != nullptr; t = t->nastepny, ++i) {
    EXPECT_TRUE(adresy.insert(t).second);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t) % alignof(wielomian), 0u);
    // The first 1500 are the kept ones, 0, 2, 4, ...; then the new ones, 0, 1, 2, ...
    const std::int32_t wykladnik = i < 1500 ? 2 * i : i - 1500;
    EXPECT_EQ(t->wykladnik, wykladnik);
    EXPECT_EQ(t->wspolczynnik, wykladnik + 1);
  }
  EXPECT_EQ(i, 3000);
}

}  // namespace
