#include "product/circle.h"

#include <algorithm>

namespace okrag {

namespace {

std::uint64_t w_gore_do_slowa(std::uint64_t x) { return (x + 63) / 64 * 64; }

void po_poczatkach(std::vector<przedzial>& przedzialy) {
  std::sort(przedzialy.begin(), przedzialy.end(),
            [](const przedzial& x, const przedzial& y) { return x.poczatek < y.poczatek; });
}

// A point of the circle that no interval covers, if there is one. The intervals are sorted by
// their starts, which lie on the circle, and may run past its end into its beginning: what runs
// past covers [0, zawiniete), so the search for a free point starts there, not at 0.
bool wolny_punkt(const std::vector<przedzial>& przedzialy, std::uint64_t okrag,
                 std::uint64_t& punkt) {
  std::uint64_t zawiniete = 0;
  for (const przedzial& p : przedzialy) {
    if (p.dlugosc >= okrag) return false;
    zawiniete =
        std::max(zawiniete, p.poczatek + p.dlugosc > okrag ? p.poczatek + p.dlugosc - okrag : 0);
  }
  std::uint64_t u = zawiniete;
  for (const przedzial& p : przedzialy) {
    if (p.poczatek > u) break;
    u = std::max(u, p.poczatek + p.dlugosc);
  }
  punkt = u;
  return u < okrag;
}

}  // namespace

segmenty::segmenty(std::vector<przedzial> przedzialy, std::uint64_t maska,
                   std::vector<std::uint64_t>& miejsca)
    : maska_(maska) {
  if (przedzialy.empty()) return;
  const std::uint64_t okrag = maska + 1;
  po_poczatkach(przedzialy);
  cale_kolo_ = !wolny_punkt(przedzialy, okrag, ciecie_);
  if (cale_kolo_) {
    for (const przedzial& p : przedzialy) miejsca[p.ktory] = p.poczatek;
    miejsc_ = w_gore_do_slowa(okrag);
    return;
  }
  for (przedzial& p : przedzialy) p.poczatek = (p.poczatek - ciecie_) & maska;
  po_poczatkach(przedzialy);
  for (const przedzial& p : przedzialy) {
    if (s_.empty() || p.poczatek > s_.back().do_ + kSklejanie) {
      const std::uint64_t miejsce =
          s_.empty() ? 0 : w_gore_do_slowa(s_.back().miejsce_od + (s_.back().do_ - s_.back().od));
      s_.push_back({p.poczatek, p.poczatek + p.dlugosc, miejsce});
    } else {
      s_.back().do_ = std::max(s_.back().do_, p.poczatek + p.dlugosc);
    }
    miejsca[p.ktory] = s_.back().miejsce_od + (p.poczatek - s_.back().od);
  }
  miejsc_ = w_gore_do_slowa(s_.back().miejsce_od + (s_.back().do_ - s_.back().od));
}

std::uint64_t segmenty::miejsce(std::uint64_t punkt) const {
  if (cale_kolo_) return punkt & maska_;
  const std::uint64_t v = (punkt - ciecie_) & maska_;
  auto s = std::upper_bound(s_.begin(), s_.end(), v,
                            [](std::uint64_t x, const segment& y) { return x < y.od; });
  if (s == s_.begin()) return kPoza;
  --s;
  return v < s->do_ ? s->miejsce_od + (v - s->od) : kPoza;
}

}  // namespace okrag
