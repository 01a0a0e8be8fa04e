#include "product/blocks.h"

namespace bloki {

podzial podziel(const std::vector<wyraz_wzgledny>& w, std::uint64_t prog) {
  podzial p;
  przejdz(w, {prog}, [&](std::size_t, std::uint32_t od, std::uint32_t do_) {
    if (do_ - od >= kNajmniejszyBlok) {
      p.grupy.push_back({true, static_cast<std::uint32_t>(p.geste.size()), od, do_});
      p.geste.push_back({od, do_, w[od].poz, w[do_ - 1].poz});
      p.w_gestych += do_ - od;
      return;
    }
    // Sparse runs between two dense blocks are one group.
    if (!p.grupy.empty() && !p.grupy.back().gesta) {
      p.grupy.back().do_ = do_;
    } else {
      p.grupy.push_back({false, static_cast<std::uint32_t>(p.rzadkie.size()), od, do_});
    }
    for (std::uint32_t i = od; i < do_; ++i) p.rzadkie.push_back(i);
  });
  return p;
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
