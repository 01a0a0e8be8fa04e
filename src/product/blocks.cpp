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
  // Each cut's outline, and whether its last run was sparse.
  struct w_toku {
    zarys z;
    bool rzadka = false;
  };
  std::vector<w_toku> t(progi.size());
  przejdz(w, progi, [&](std::size_t k, std::uint32_t od, std::uint32_t do_) {
    w_toku& c = t[k];
    if (do_ - od >= kNajmniejszyBlok) {
      c.z.geste.push_back({od, do_, w[od].poz, w[do_ - 1].poz});
      c.z.w_gestych += do_ - od;
      ++c.z.grupy;
      c.rzadka = false;
      return;
    }
    if (c.z.rzadkie == 0) c.z.pierwsza_rzadka = w[od].poz;
    c.z.ostatnia_rzadka = w[do_ - 1].poz;
    c.z.rzadkie += do_ - od;
    c.z.grupy += c.rzadka ? 0 : 1;
    c.rzadka = true;
  });
  std::vector<zarys> z;
  z.reserve(t.size());
  for (w_toku& c : t) z.push_back(std::move(c.z));
  return z;
}

zarys zarysuj(const std::vector<wyraz_wzgledny>& w, std::uint64_t prog) {
  return std::move(zarysuj(w, std::vector<std::uint64_t>{prog}).front());
}

}  // namespace bloki
