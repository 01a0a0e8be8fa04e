#include "product/blocks.h"

namespace bloki {

podzial podziel(const std::vector<wyraz_wzgledny>& w, std::uint64_t prog) {
  podzial p;
  const auto n = static_cast<std::uint32_t>(w.size());
  const auto rzadkie_do = [&](std::uint32_t do_) {
    grupa* ostatnia = p.grupy.empty() ? nullptr : &p.grupy.back();
    if (ostatnia != nullptr && !ostatnia->gesta) {
      ostatnia->do_ = do_;
    } else {
      const auto od = ostatnia == nullptr ? 0 : ostatnia->do_;
      p.grupy.push_back({false, static_cast<std::uint32_t>(p.rzadkie.size()), od, do_});
    }
  };
  for (std::uint32_t od = 0; od < n;) {
    std::uint32_t do_ = od + 1;
    while (do_ < n && std::uint64_t{w[do_].poz} - w[do_ - 1].poz <= prog) ++do_;
    if (do_ - od >= kNajmniejszyBlok) {
      p.grupy.push_back({true, static_cast<std::uint32_t>(p.geste.size()), od, do_});
      p.geste.push_back({od, do_, w[od].poz, w[do_ - 1].poz});
      p.w_gestych += do_ - od;
    } else {
      rzadkie_do(do_);
      for (std::uint32_t i = od; i < do_; ++i) p.rzadkie.push_back(i);
    }
    od = do_;
  }
  return p;
}

zarys zarysuj(const std::vector<wyraz_wzgledny>& w, std::uint64_t prog) {
  zarys z;
  const auto n = static_cast<std::uint32_t>(w.size());
  bool poprzednia_rzadka = false;
  for (std::uint32_t od = 0; od < n;) {
    std::uint32_t do_ = od + 1;
    while (do_ < n && std::uint64_t{w[do_].poz} - w[do_ - 1].poz <= prog) ++do_;
    if (do_ - od >= kNajmniejszyBlok) {
      z.geste.push_back({od, do_, w[od].poz, w[do_ - 1].poz});
      z.w_gestych += do_ - od;
      ++z.grupy;
      poprzednia_rzadka = false;
    } else {
      if (z.rzadkie == 0) z.pierwsza_rzadka = w[od].poz;
      z.ostatnia_rzadka = w[do_ - 1].poz;
      z.rzadkie += do_ - od;
      z.grupy += poprzednia_rzadka ? 0 : 1;
      poprzednia_rzadka = true;
    }
    od = do_;
  }
  return z;
}

}  // namespace bloki
