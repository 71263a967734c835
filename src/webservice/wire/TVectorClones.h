#pragma once
// Marks a hot loop to be compiled twice, plainly and for AVX2, with the
// right one picked when the program loads: vector speed where the processor
// has it, and a program that still runs everywhere.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define BRISKO_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define BRISKO_VECTOR_CLONES
#endif
