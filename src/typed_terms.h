// The terms typed during the entry of one polynomial, gathered before they go into its list.
#ifndef WIELOMIANY_TYPED_TERMS_H
#define WIELOMIANY_TYPED_TERMS_H

#include <cstddef>
#include <vector>

#include "polynomial.h"

namespace dialog {

// The terms typed during the entry of one polynomial, into its list. A term whose exponent is
// greater than every one before it, as in a script that types them in order, goes straight to
// the end of the list, and one equal to the last joins it; so an ascending entry makes its nodes
// as it reads, with nothing gathered. The others come in batches: a batch is sorted and merged
// into the terms gathered before it, equal exponents summed, once it outnumbers them. So memory
// follows the distinct exponents, not the terms typed, and each merge costs no more than its batch
// and what came before, O(n log n) in all. At the end the last batch is sorted, and it and the
// terms gathered go into the list together in one ascending walk.
//   typed 2 1, 5 1, 3 1, 5 1: list 2 1, 5 2; gathered 3 1; at the end 2 1, 3 1, 5 2
// The list takes terms at its end only if it was empty to begin with; into one that holds terms
// already, every term is gathered.
class wpisane_wyrazy {
 public:
  // Batches hold at least this many terms.
  static constexpr std::size_t kNajmniejszaPaczka = std::size_t{1} << 16;

  explicit wpisane_wyrazy(wielomian* w)
      : glowa_(w), ostatni_(w->nastepny == nullptr ? w : nullptr) {}

  void dodaj(const wyraz& w) {
    if (ostatni_ != nullptr) {
      if (ostatni_ == glowa_ || w.wykladnik > ostatni_->wykladnik) {
        ostatni_->nastepny = new wielomian(w.wspolczynnik, w.wykladnik);
        ostatni_ = ostatni_->nastepny;
        return;
      }
      if (w.wykladnik == ostatni_->wykladnik) {
        ostatni_->wspolczynnik = suma32(ostatni_->wspolczynnik, w.wspolczynnik);
        return;
      }
    }
    paczka_.push_back(w);
    if (paczka_.size() > granica_) scal_paczke();
  }

  // Adds what is gathered into the list, as `dodaj_wyrazy` does, and leaves nothing gathered.
  void oddaj();

  // The terms gathered now, not yet in the list: merged, and in the batch.
  std::size_t trzymane() const { return zebrane_.size() + paczka_.size(); }

 private:
  void scal_paczke();

  wielomian* const glowa_;
  wielomian* ostatni_;          // the list's last node while terms may go to its end, else null
  std::vector<wyraz> zebrane_;  // ascending, one term per exponent
  std::vector<wyraz> paczka_;   // as typed
  std::vector<wyraz> zapas_;    // where a batch is sorted and the next merge goes
  std::size_t granica_ = kNajmniejszaPaczka;  // a batch longer than this is merged
};

}  // namespace dialog

#endif  // WIELOMIANY_TYPED_TERMS_H
