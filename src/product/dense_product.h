// The product of two dense blocks by transforms: the coefficients of every position of a block's
// product at once, by exact convolution (number-theoretic transforms modulo as few primes as keep
// every coefficient exact, put together by the Chinese remainder theorem), in O(S log S) for S
// positions, however many pairs meet at each.
#ifndef WIELOMIANY_DENSE_PRODUCT_H
#define WIELOMIANY_DENSE_PRODUCT_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "product/ntt.h"
#include "term.h"

namespace transformaty {

// The longest transform, and so the most positions a block's product may span.
inline constexpr std::uint64_t kNajdluzsza = std::uint64_t{1} << ntt::kNajdluzszyLog;

// A sum of squares that bounds nothing.
inline constexpr double kBezOgraniczen = std::numeric_limits<double>::infinity();

// What the coefficients of an operand are like, for the bounds on its products: their largest
// magnitude, the sum of their squares, and whether they all have one sign (none of them 0), so
// that their products with those of another such operand all have one sign too.
struct wspolczynniki {
  std::uint64_t najwiekszy = 0;
  std::uint64_t suma = 0;  // of the magnitudes
  double kwadraty = 0;
  bool jednego_znaku = true;
  bool dodatnie = false;  // of one sign, and that positive
};
wspolczynniki opisz(const wyraz_wzgledny* x, std::size_t n);
// What the coefficients of two runs of terms, neither empty, are like together.
wspolczynniki polacz(const wspolczynniki& x, const wspolczynniki& y);

// How many of the primes (the first one, two or three of ntt::kModuly) give every coefficient of a
// product exactly, as a signed number: each is a sum of at most `pary_na_pozycje` products of
// coefficients no larger than `najwiekszy_x` and `najwiekszy_y` in magnitude, and, by Cauchy and
// Schwarz, no larger than the square root of kwadraty_x * kwadraty_y, the operands' sums of
// squares. Where the operands' coefficients each have one sign (`jednego_znaku`), so that the
// product's all have one known sign, the primes need hold its magnitude alone: twice as much. 0
// if even three do not.
//
// 200,000 coefficients from -99 to 99 each: at most 200,000 * 99 * 99 = 1.96e9 by the first
// bound, beyond one prime's 1.0e9; 200,000 * 3317 = 6.6e8 by the second, within it. 320,000 from
// 1 to 99: 1.06e9 by the second, within one prime's 2.0e9 for a product of one sign.
int ile_modulow(std::uint64_t pary_na_pozycje, std::uint64_t najwiekszy_x,
                std::uint64_t najwiekszy_y, double kwadraty_x = kBezOgraniczen,
                double kwadraty_y = kBezOgraniczen, bool jednego_znaku = false);
int ile_modulow(std::uint64_t pary_na_pozycje, const wspolczynniki& x, const wspolczynniki& y);

// The bound on the magnitude of a product's coefficients that ile_modulow takes: the lesser of
// the two.
double najwiekszy_wspolczynnik(std::uint64_t pary_na_pozycje, std::uint64_t najwiekszy_x,
                               std::uint64_t najwiekszy_y, double kwadraty_x, double kwadraty_y);
double najwiekszy_wspolczynnik(std::uint64_t pary_na_pozycje, const wspolczynniki& x,
                               const wspolczynniki& y);

// How the convolution of operands spanning `rozpietosc_x` and `rozpietosc_y` positions (last less
// first, plus one) is cut: whole, in one transform of the product's length; or the longer a part
// at a time against the shorter, transformed once, in transforms longer than the shorter's span.
// The cut is whichever makes less work: parts pay where one spans far less than the other, or
// where the product's span lies just past a power of two.
//
// Spans of 100000 and 1000: whole, 3 transforms of 2^17 (work 3 * 2^17 * 17 = 6.7M); in parts,
// at best 14 parts of 8192 - 1000 + 1 = 7193 positions, 1 + 2 * 14 transforms of 8192 (3.1M; 2048,
// 4096 and 16384 make more): in parts. Spans of 600000 each: whole, 3 transforms of 2^21 (132M);
// in 2 parts of 2^20 - 600000 + 1 positions, 5 transforms of 2^20 (105M): in parts.
struct plan_splotu {
  std::size_t dlugosc;  // of each transform
  std::size_t czesc;    // positions of the longer operand a part; 0: whole
  std::size_t czesci;   // how many parts
};
plan_splotu zaplanuj(std::uint64_t rozpietosc_x, std::uint64_t rozpietosc_y);

// The work of one prime's transforms under the plan: their number times their length times its
// logarithm.
double praca(const plan_splotu& plan);

// The most bytes that the convolution holds at once, beside its result: the two sequences being
// transformed and the roots, and the residues of `moduly` primes a position.
std::uint64_t pamiec(const plan_splotu& plan, std::uint64_t pozycje, int moduly);

// Blocks at a period. Where every run of consecutive positions of x starts a multiple of P past
// x's first position, x is the sum of k polynomials in x^P, the i-th of them shifted by i and
// holding the terms i past a run's start (k its longest run, at most P); and where y's runs
// start at multiples of P too, x * y is the sum of those polynomials' products pair by pair, each
// of 1/P the span: k + l forward transforms, k l products position by position and k + l - 1
// inverse transforms, for the three of the whole span. 25,000 blocks of 8 terms at period 20 a
// side: 31 transforms of 2^16 and 64 products, for three transforms of 2^20.
struct plan_klas {
  std::uint64_t okres = 0;                 // P; 0 where the runs' starts share no period
  std::uint32_t klasy_x = 0, klasy_y = 0;  // k and l
  std::size_t dlugosc = 0;                 // of each transform
};
plan_klas zaplanuj_klasy(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y,
                         std::size_t m);
// The split is taken where its work is at most this share of the whole span's (or the parts'),
// in no more memory: its products position by position are priced from the kernel alone, and
// 20,000 blocks of 16 at period 33 a side, which the split would make in 0.95 of the parts' work
// by that price, took 0.98 to 1.06 of their time.
inline constexpr double kZyskKlas = 0.8;
// The same measure of work as for plan_splotu, the products position by position included.
double praca(const plan_klas& plan);
// The most bytes that the split holds at once, beside its result, as pamiec(plan_splotu) counts.
std::uint64_t pamiec(const plan_klas& plan, std::uint64_t pozycje, int moduly);

// Buffers and roots, kept from one pair of blocks to the next.
class warsztat {
 public:
  explicit warsztat(const ntt::jadro& j) : jadro_(j) {}
  const ntt::jadro& jadro() const { return jadro_; }

  // Adds the coefficients of x * y, modulo 2^32, into cel: the coefficient of position i (the
  // positions of both operands counted from their first) to cel[(poczatek + i) & maska], for i
  // from 0 to the product's span. Both operands ascend strictly and are not empty; their product
  // spans at most kNajdluzsza positions and its coefficients are exact in three primes.
  // Where `osiagniete` is given, sets bit p % 64 of its word p / 64 for the place p of every
  // position that some pair reaches, and for no other. `wx` and `wy`, where given, are
  // opisz(x, n) and opisz(y, m).
  void dodaj_iloczyn(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y, std::size_t m,
                     std::uint32_t* cel, std::uint64_t poczatek, std::uint64_t maska,
                     std::uint64_t* osiagniete = nullptr, const wspolczynniki* wx = nullptr,
                     const wspolczynniki* wy = nullptr);
  // The same into a cel of `miejsc` zeros (at least the product's span) from position 0 under no
  // mask, given back: the coefficients of x * y, in memory that the transforms have touched
  // already, where a cel of its own would be as much new memory again.
  std::vector<std::uint32_t> iloczyn(const wyraz_wzgledny* x, std::size_t n,
                                     const wyraz_wzgledny* y, std::size_t m, std::size_t miejsc,
                                     std::uint64_t* osiagniete = nullptr,
                                     const wspolczynniki* wx = nullptr,
                                     const wspolczynniki* wy = nullptr);

 private:
  // fx_ and fy_ at least `dlugosc` long.
  void bufory(std::size_t dlugosc) {
    if (fx_.size() >= dlugosc) return;
    fx_.resize(dlugosc);
    fy_.resize(dlugosc);
  }
  // Either of the two: into cel, or, where `wynik` is given, into it, `miejsc` long.
  void policz(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y, std::size_t m,
              std::uint32_t* cel, std::uint64_t poczatek, std::uint64_t maska,
              std::uint64_t* osiagniete, const wspolczynniki* wx, const wspolczynniki* wy,
              std::vector<std::uint32_t>* wynik, std::size_t miejsc);
  // The residues of x * y modulo the k-th prime at the product's positions, into reszty; with
  // `wskaznik`, those of the product of x's and y's indicators (every coefficient 1): how many
  // pairs reach each position.
  void reszty(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y, std::size_t m,
              const plan_splotu& plan, int k, std::uint32_t* reszty, std::size_t pozycje,
              bool wskaznik = false);
  // The same by the classes of klasy_.
  void reszty_klasami(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y,
                      std::size_t m, int k, std::uint32_t* reszty, std::size_t pozycje,
                      bool wskaznik);
  // The positions among zera_ (each with a sum of exactly 0, where products of both signs meet)
  // that some pair reaches, marked in osiagniete; by looking at the pairs where that costs less
  // than the indicators' product.
  void osiagniete_z_zerami(const wyraz_wzgledny* x, std::size_t n, const wyraz_wzgledny* y,
                           std::size_t m, const plan_splotu& plan, std::size_t pozycje,
                           std::uint64_t poczatek, std::uint64_t maska, std::uint64_t* osiagniete);

  // The roots of one prime at a time, made again only for another prime or a longer transform
  // (those of a length serve every shorter one): where a product needs several primes, they take
  // turns, as a table for each would hold more memory than the transforms themselves.
  class pierwiastki_modulu {
   public:
    ntt::pierwiastki& dla(int k, std::size_t dlugosc);

   private:
    ntt::pierwiastki w_;
    int modul_ = -1;
    std::size_t dlugosc_ = 0;
  };

  const ntt::jadro& jadro_;
  pierwiastki_modulu pierwiastki_;
  std::vector<std::uint32_t> fx_, fy_, r_[3];
  // The split of the product being made, where it is split by classes, and the classes'
  // transforms: x's, y's and their products', one after another.
  plan_klas klasy_;
  std::vector<std::uint32_t> klasy_bufor_;
  // The positions whose sum is exactly 0: no pair's at all, or a cancellation.
  std::vector<std::uint32_t> zera_;
};

}  // namespace transformaty

#endif  // WIELOMIANY_DENSE_PRODUCT_H
