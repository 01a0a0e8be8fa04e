// What the processor running the program can do, asked at run time, so that one build runs on
// every x86-64 processor and uses the wider instructions where they are there.
#ifndef WIELOMIANY_PROCESSOR_H
#define WIELOMIANY_PROCESSOR_H

// AVX2, with the operating system saving the wide registers. False off x86-64.
bool procesor_ma_avx2();

#endif  // WIELOMIANY_PROCESSOR_H
