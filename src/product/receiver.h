// Where a product's terms go as the ways find them: in order, a run at a time, so that a long
// product need not be held whole beside the list that takes it.
#ifndef WIELOMIANY_PRODUCT_RECEIVER_H
#define WIELOMIANY_PRODUCT_RECEIVER_H

#include <cstddef>
#include <vector>

#include "term.h"

class odbiorca_wyrazow {
 public:
  // The next `ile` terms of the product. May throw std::bad_alloc.
  virtual void przyjmij(const wyraz* wyrazy, std::size_t ile) = 0;

 protected:
  odbiorca_wyrazow() = default;
  odbiorca_wyrazow(const odbiorca_wyrazow&) = default;
  odbiorca_wyrazow& operator=(const odbiorca_wyrazow&) = default;
  ~odbiorca_wyrazow() = default;
};

// The terms gathered in a vector.
class do_wektora final : public odbiorca_wyrazow {
 public:
  explicit do_wektora(std::vector<wyraz>& cel) : cel_(cel) {}
  void przyjmij(const wyraz* wyrazy, std::size_t ile) override {
    cel_.insert(cel_.end(), wyrazy, wyrazy + ile);
  }

 private:
  std::vector<wyraz>& cel_;
};

#endif  // WIELOMIANY_PRODUCT_RECEIVER_H
