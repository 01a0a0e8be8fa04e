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
  std::vector<zarys> z(progi.size());
  std::vector<bool> poprzednia_rzadka(progi.size(), false);
  przejdz(w, progi, [&](std::size_t k, std::uint32_t od, std::uint32_t do_) {
    zarys& t = z[k];
    if (do_ - od >= kNajmniejszyBlok) {
      t.geste.push_back({od, do_, w[od].poz, w[do_ - 1].poz});
      t.w_gestych += do_ - od;
      ++t.grupy;
      poprzednia_rzadka[k] = false;
      return;
    }
    if (t.rzadkie == 0) t.pierwsza_rzadka = w[od].poz;
    t.ostatnia_rzadka = w[do_ - 1].poz;
    t.rzadkie += do_ - od;
    t.grupy += poprzednia_rzadka[k] ? 0 : 1;
    poprzednia_rzadka[k] = true;
  });
  return z;
}

zarys zarysuj(const std::vector<wyraz_wzgledny>& w, std::uint64_t prog) {
  return std::move(zarysuj(w, std::vector<std::uint64_t>{prog}).front());
}

}  // namespace bloki
