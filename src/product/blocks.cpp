#include "product/blocks.h"

namespace bloki {

podzial podziel(const std::vector<wyraz_wzgledny>& w, std::uint64_t prog) {
  podzial p;
  przejdz(
      w, prog,
      [&](std::uint32_t od, std::uint32_t do_) {
        p.grupy.push_back({true, static_cast<std::uint32_t>(p.geste.size()), od, do_});
        p.geste.push_back({od, do_, w[od].poz, w[do_ - 1].poz});
        p.w_gestych += do_ - od;
      },
      [&](std::uint32_t od, std::uint32_t do_) {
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

zarys zarysuj(const std::vector<wyraz_wzgledny>& w, std::uint64_t prog) {
  zarys z;
  bool poprzednia_rzadka = false;
  przejdz(
      w, prog,
      [&](std::uint32_t od, std::uint32_t do_) {
        z.geste.push_back({od, do_, w[od].poz, w[do_ - 1].poz});
        z.w_gestych += do_ - od;
        ++z.grupy;
        poprzednia_rzadka = false;
      },
      [&](std::uint32_t od, std::uint32_t do_) {
        if (z.rzadkie == 0) z.pierwsza_rzadka = w[od].poz;
        z.ostatnia_rzadka = w[do_ - 1].poz;
        z.rzadkie += do_ - od;
        z.grupy += poprzednia_rzadka ? 0 : 1;
        poprzednia_rzadka = true;
      });
  return z;
}

}  // namespace bloki
