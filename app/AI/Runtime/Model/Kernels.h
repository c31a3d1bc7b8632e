#pragma once
// The numeric kernels, in variants chosen at run time from the CPU's features: scalar (float activations, the
// reference path), AVX2 and AVX-512 VNNI (activations quantized to int8 per group inside the matrix product).
// Each variant is compiled in its own file with its own target flags; nothing else assumes the CPU.

#include "QuantMatrix.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum class KernelVariant { scalar, avx2, avx512vnni };

const char* kernelVariantName(KernelVariant variant);

// Activations of a matrix product: rows x cols floats, and for the integer kernels their int8 form per group of
// groupSize (x ≈ dx * xq, |xq| <= limit) with the exact float sum of each group (for the bias term). The integer
// kernels compute sum q*x as sum (q - c)*x + c*sum x with c the middle of q's range: the rounding error of xq then
// meets centred weights, which halves the error of the product.
struct PreparedInput {
    const float* x = nullptr;
    int rows = 0;
    int cols = 0;
    int groupSize = 0;
    int limit = 0;  // 0: float activations only
    const std::int8_t* xq = nullptr;
    const float* dx = nullptr;            // [rows, cols/groupSize]
    const float* xsum = nullptr;          // [rows, cols/groupSize]
    const std::int32_t* xqsum = nullptr;  // [rows, cols/groupSize]: sum of xq per group
};

// Keys and values of one layer and one key/value head: pages of pageTokens positions, each page laid out
// [kvHead][pageTokens][headDim], in float or bf16.
struct KvView {
    const void* const* keyPages = nullptr;
    const void* const* valuePages = nullptr;
    int pageTokens = 256;
    int headDim = 0;
    int kvHead = 0;
    bool isBf16 = false;
};

// Query heads that share one key/value head (grouped-query attention) are done together, so each key and value
// is read once for all of them.
struct AttentionJob {
    static constexpr int kMaxQueries = 64;
    const float* query = nullptr;  // queryCount heads of headDim floats, one after the other, normed and rotated
    float* out = nullptr;          // same layout
    int queryCount = 1;            // 1 .. kMaxQueries
    int keyCount = 0;              // positions 0 .. keyCount-1 are visible
    float scale = 1.0f;
    KvView kv;
    float* scores = nullptr;  // scratch of queryCount * keyCount floats
};

struct KernelSet {
    KernelVariant variant = KernelVariant::scalar;
    int activationLimit4 = 0;  // int8 bound of activations against 4-bit storage; 0: float activations
    int activationLimit8 = 0;  // same against 8-bit storage
    // y[m * ldy + n] = sum_k x[m, k] * W[n, k] for every input row m and every row n of tiles [tileBegin, tileEnd).
    void (*matmul)(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t tileBegin,
                   std::size_t tileEnd) = nullptr;
    // Causal softmax attention of the job's query heads against one key/value head.
    void (*attend)(const AttentionJob& job) = nullptr;
    // gate[i] = silu(gate[i]) * up[i]
    void (*swiglu)(float* gate, const float* up, std::size_t n) = nullptr;
    // One row of activations to int8 per group (see PreparedInput); only called when the limit is not 0.
    void (*quantizeRow)(const float* x, int cols, int groupSize, int limit, std::int8_t* xq, float* dx, float* xsum,
                        std::int32_t* xqsum) = nullptr;
};

// nullptr when this CPU lacks the instructions of the variant.
const KernelSet* kernelSetFor(KernelVariant variant);
std::vector<KernelVariant> availableKernelVariants();
const KernelSet& fastestKernelSet();

// Per-variant tables, defined in the variant's own file.
const KernelSet& scalarKernelSet();
const KernelSet& avx2KernelSet();
const KernelSet& avx512KernelSet();
