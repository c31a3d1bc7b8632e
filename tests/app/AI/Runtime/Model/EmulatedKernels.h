#pragma once
// Plain C++ copies of the vector kernels' arithmetic: the same conversions (activations to int8 per group, queries
// to bf16 for pair products), the same fused multiply-adds, and every float sum in the variant's own order, lane by
// lane. On any processor they give the bits the variant gives where it runs, so each variant's rounding can be held
// against the float64 reference on machines that lack its instructions.

#include "Kernels.h"

// avx2, avx512vnni or avx512bf16; nullptr for scalar, which is plain C++ already.
const KernelSet* emulatedKernelSet(KernelVariant variant);
