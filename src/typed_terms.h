// The terms typed during the entry of one polynomial, gathered before they go into its list.
#ifndef WIELOMIANY_TYPED_TERMS_H
#define WIELOMIANY_TYPED_TERMS_H

#include <cstddef>
#include <vector>

#include "polynomial.h"

namespace dialog {

// Terms come in as typed, in batches: a batch is sorted and merged into the terms gathered
// before it, equal exponents summed, once it outnumbers them. So memory follows the distinct
// exponents, not the terms typed, and each merge costs no more than its batch and what came
// before, O(n log n) in all. At the end the last batch is sorted, and it and the terms gathered
// go into the list together in one ascending walk, which makes its nodes one after another in
// memory, in list order, as every later walk reads them.
//   typed 5 1, 2 1, 5 1 (a batch of three): gathered 2 1, 5 2
class wpisane_wyrazy {
 public:
  // Batches hold at least this many terms.
  static constexpr std::size_t kNajmniejszaPaczka = std::size_t{1} << 16;

  void dodaj(const wyraz& w) {
    paczka_.push_back(w);
    if (paczka_.size() > granica_) scal_paczke();
  }

  // Adds every term into `w`, as `dodaj_wyrazy` does, and leaves nothing gathered.
  void oddaj_do(wielomian* w);

  // The terms held now: gathered and in the batch.
  std::size_t trzymane() const { return zebrane_.size() + paczka_.size(); }

 private:
  void scal_paczke();

  std::vector<wyraz> zebrane_;                // ascending, one term per exponent
  std::vector<wyraz> paczka_;                 // as typed
  std::vector<wyraz> zapas_;                  // where a batch is sorted and the next merge goes
  std::size_t granica_ = kNajmniejszaPaczka;  // a batch longer than this is merged
};

}  // namespace dialog

#endif  // WIELOMIANY_TYPED_TERMS_H
