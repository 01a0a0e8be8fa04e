// Numbers drawn from a seed by a fixed mapping from the Mersenne Twister's output, not by the
// standard distributions, whose results differ between standard libraries: every run, every
// program and every platform draws the same numbers.
#ifndef WIELOMIANY_SEEDED_DRAW_H
#define WIELOMIANY_SEEDED_DRAW_H

#include <cstdint>
#include <random>

namespace losowanie {

// Uniform in [od, do_), do_ > od; the bias of the modulo over 64 random bits is negligible.
inline std::int64_t z_przedzialu(std::mt19937& los, std::int64_t od, std::int64_t do_) {
  const std::uint64_t wysokie = los();  // two statements: the order of the draws is fixed
  const std::uint64_t bity = wysokie << 32 | los();
  return od + static_cast<std::int64_t>(bity % static_cast<std::uint64_t>(do_ - od));
}

}  // namespace losowanie

#endif  // WIELOMIANY_SEEDED_DRAW_H
