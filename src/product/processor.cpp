/*
 * Detects AVX2 through the compiler's builtin, or by querying CPUID by hand under MSVC.
 */
#include "product/processor.h"

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_AMD64))
#include <immintrin.h>
#include <intrin.h>
#endif

bool procesor_ma_avx2() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  // Checks the operating system's support for the registers too.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_AMD64))
  int r[4];
  __cpuid(r, 0);
  // Leaf 7, read below, is meaningful only if leaf 0 reports it.
  if (r[0] < 7) return false;
  __cpuid(r, 1);
  const bool osxsave = (r[2] & (1 << 27)) != 0, avx = (r[2] & (1 << 28)) != 0;
  // Without OSXSAVE, _xgetbv would fault, hence the order; 6 is bits 1 and 2, XMM and YMM state.
  if (!osxsave || !avx || (_xgetbv(0) & 6) != 6) return false;
  __cpuidex(r, 7, 0);
  return (r[1] & (1 << 5)) != 0;
#else
  return false;
#endif
}
