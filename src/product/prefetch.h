// Asking the processor to fetch memory that will be needed soon, on every compiler; where there
// is no way to ask, nothing.
#ifndef WIELOMIANY_PRODUCT_PREFETCH_H
#define WIELOMIANY_PRODUCT_PREFETCH_H

#if defined(_MSC_VER) && !defined(__clang__) && (defined(_M_X64) || defined(_M_IX86))
#include <xmmintrin.h>
#endif

inline void pobierz_zawczasu(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
  _mm_prefetch(static_cast<const char*>(p), _MM_HINT_T0);
#else
  static_cast<void>(p);
#endif
}

#endif  // WIELOMIANY_PRODUCT_PREFETCH_H
