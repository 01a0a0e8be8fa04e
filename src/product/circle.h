// The circle of exponents and the places of a product's sums on it. Sums of positions that differ
// by a multiple of M (czynniki_iloczynu::maska + 1) are one exponent, so the sums live on a circle
// of M points. Each piece of a product covers an interval of the circle. The segments are those
// intervals merged where they meet, laid one after another, each from the start of a 64-bit word,
// in one array of places. Where the intervals leave some point of the circle free, the circle is
// cut there and no segment crosses the cut; where they cover it all, the one segment is the whole
// circle, place p is point p, and an interval may wrap round it.
//
// Pieces with the sums [10, 20), [15, 30) and [2^32 - 5, 2^32 + 3), on a circle of 2^32: the third
// wraps round to cover [0, 3), and nothing covers 3, so the circle is cut there. Counted from the
// cut, the first two make one segment, [7, 27), at places 0 to 19; the third, [2^32 - 8, 2^32),
// is a segment at places 64 to 71.
#ifndef WIELOMIANY_PRODUCT_CIRCLE_H
#define WIELOMIANY_PRODUCT_CIRCLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace okrag {

// The place of a point that no segment covers.
inline constexpr std::uint64_t kPoza = ~std::uint64_t{0};

// Two intervals this close are one segment: the places between them cost less than a segment
// more.
inline constexpr std::uint64_t kSklejanie = 64;

// A piece's interval: from the point `poczatek` of the circle (below M), `dlugosc` sums (at most
// M); `ktory` says whose.
struct przedzial {
  std::uint64_t poczatek;
  std::uint64_t dlugosc;
  std::size_t ktory;
};

class segmenty {
 public:
  // For a circle of `maska` + 1 points (a power of two, at most 2^32). Sets miejsca[p.ktory] to
  // the place of the first sum of each interval p; `miejsca` has room for every `ktory`.
  segmenty(std::vector<przedzial> przedzialy, std::uint64_t maska,
           std::vector<std::uint64_t>& miejsca);

  // How many places, a whole number of words.
  std::uint64_t miejsc() const { return miejsc_; }
  // A place and a number of sums added to it, under this mask: the place of the sum so many
  // further on, within its interval.
  std::uint64_t maska_miejsc() const { return cale_kolo_ ? maska_ : ~std::uint64_t{0}; }
  bool cale_kolo() const { return cale_kolo_; }
  std::uint64_t okrag() const { return maska_ + 1; }

  // The place of a point of the circle, or kPoza where no segment covers it.
  std::uint64_t miejsce(std::uint64_t punkt) const;

 private:
  struct segment {
    std::uint64_t od, do_;  // points, counted from the cut
    std::uint64_t miejsce_od;
  };

  std::uint64_t maska_;
  bool cale_kolo_ = false;
  std::uint64_t ciecie_ = 0;
  std::vector<segment> s_;
  std::uint64_t miejsc_ = 0;
};

}  // namespace okrag

#endif  // WIELOMIANY_PRODUCT_CIRCLE_H
