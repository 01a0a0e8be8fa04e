#include "product/blocks.h"

#include <utility>

namespace bloki {

podzial podziel(zarys z, std::size_t n) {
  podzial p;
  p.geste = std::move(z.geste);
  p.w_gestych = z.w_gestych;
  p.rzadkie.reserve(z.rzadkie);
  p.grupy.reserve(z.grupy);
  // The sparse terms [od, do_) between two blocks, or before the first or after the last: a group.
  const auto rzadkie = [&](std::uint32_t od, std::uint32_t do_) {
    if (od == do_) return;
    p.grupy.push_back({false, static_cast<std::uint32_t>(p.rzadkie.size()), od, do_});
    for (std::uint32_t i = od; i < do_; ++i) p.rzadkie.push_back(i);
  };
  std::uint32_t za_blokiem = 0;
  for (std::size_t k = 0; k < p.geste.size(); ++k) {
    const blok& b = p.geste[k];
    rzadkie(za_blokiem, b.od);
    p.grupy.push_back({true, static_cast<std::uint32_t>(k), b.od, b.do_});
    za_blokiem = b.do_;
  }
  rzadkie(za_blokiem, static_cast<std::uint32_t>(n));
  return p;
}

podzial podziel(const std::vector<wyraz_wzgledny>& w, std::uint64_t prog) {
  return podziel(zarysuj(w, prog), w.size());
}

std::vector<zarys> zarysuj(const std::vector<wyraz_wzgledny>& w,
                           const std::vector<std::uint64_t>& progi) {
  // The walk keeps only the dense blocks: the sparse terms are the rest, and what an outline says
  // of them follows from the blocks, at a cost of the blocks rather than of every run of every cut.
  std::vector<zarys> z(progi.size());
  przejdz(w, progi, [&](std::size_t k, std::uint32_t od, std::uint32_t do_) {
    if (do_ - od >= kNajmniejszyBlok) z[k].geste.push_back({od, do_, w[od].poz, w[do_ - 1].poz});
  });
  const auto n = static_cast<std::uint32_t>(w.size());
  for (zarys& c : z) {
    // The sparse terms [od, do_), a group, between two blocks or at either end.
    const auto rzadkie = [&](std::uint32_t od, std::uint32_t do_) {
      if (od == do_) return;
      if (c.rzadkie == 0) c.pierwsza_rzadka = w[od].poz;
      c.ostatnia_rzadka = w[do_ - 1].poz;
      c.rzadkie += do_ - od;
      ++c.grupy;
    };
    std::uint32_t za_blokiem = 0;
    for (const blok& b : c.geste) {
      rzadkie(za_blokiem, b.od);
      c.w_gestych += b.wyrazy();
      ++c.grupy;
      za_blokiem = b.do_;
    }
    rzadkie(za_blokiem, n);
  }
  return z;
}

zarys zarysuj(const std::vector<wyraz_wzgledny>& w, std::uint64_t prog) {
  return std::move(zarysuj(w, std::vector<std::uint64_t>{prog}).front());
}

}  // namespace bloki
