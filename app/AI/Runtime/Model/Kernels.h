#pragma once
// The numeric kernels, in variants chosen at run time from the CPU's features: scalar (float activations, the
// reference path), AVX2 and AVX-512 VNNI (activations quantized to int8 per group inside the matrix product).
// Each variant is compiled in its own file with its own target flags; nothing else assumes the CPU.

#include "QuantMatrix.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// avx512bf16: the AVX-512 VNNI kernels, with attention scores from bf16 pair products (vdpbf16ps) on queries
// rounded to bf16, as a bf16 model's queries are.
enum class KernelVariant { scalar, avx2, avx512vnni, avx512bf16 };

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

// Keys and values of one layer and one key/value head, in pages of pageTokens positions, float or bf16: see
// keyOffsetInPage and valueOffsetInPage for where each element sits.
struct KvView {
    const void* const* keyPages = nullptr;
    const void* const* valuePages = nullptr;
    int pageTokens = 256;  // a multiple of kAttentionKeyBlock
    int headDim = 0;
    int kvHead = 0;
    bool isBf16 = false;
};

// Keys are scored in blocks of this many consecutive positions, aligned on multiples of it from position 0.
constexpr int kAttentionKeyBlock = 16;
// A row's keys are attended in segments of this many positions from position 0: a softmax per segment, then the
// segments merged in order. A decode step spreads one row's segments over threads and merges them after; a prefill
// job runs them one after the other through the same merge, so both give the same bits.
constexpr int kAttentionSegment = 256;
static_assert(kAttentionSegment % kAttentionKeyBlock == 0);

// Where element e of position p's key sits in one key/value head's part of a page ([kvHead][pageTokens][headDim]
// elements each). Keys are transposed by blocks of kAttentionKeyBlock positions, so the same element of a block's
// keys is one vector and a run of keys one sequential stream: float [block][e][p], bf16 [block][e / 2][p][e % 2],
// two neighbouring elements in one 32-bit word, which widens to two floats with a shift and a mask and is one
// operand of a bf16 pair product. headDim is even.
inline std::size_t keyOffsetInPage(bool isBf16, int position, int e, int headDim)
{
    const std::size_t block = static_cast<std::size_t>(position / kAttentionKeyBlock) * kAttentionKeyBlock * headDim;
    const int inBlock = position % kAttentionKeyBlock;
    if (!isBf16) return block + static_cast<std::size_t>(e) * kAttentionKeyBlock + inBlock;
    return block + static_cast<std::size_t>(e / 2) * 2 * kAttentionKeyBlock + 2 * inBlock + e % 2;
}

// Values by position, float [p][e]; bf16 by pairs of positions, [p / 2][e][p % 2], so one word holds element e of
// both and a vector sixteen elements of two values.
inline std::size_t valueOffsetInPage(bool isBf16, int position, int e, int headDim)
{
    if (!isBf16) return static_cast<std::size_t>(position) * headDim + e;
    return static_cast<std::size_t>(position / 2) * 2 * headDim + 2 * static_cast<std::size_t>(e) + position % 2;
}

inline int attentionSegments(int keyCount) { return (keyCount + kAttentionSegment - 1) / kAttentionSegment; }

// Causal attention of consecutive tokens against one key/value head: every query head of those tokens that uses
// that key/value head (grouped-query attention), so each key and value is read once for all of them. Each row's
// arithmetic does not depend on the other rows of the job, so a token gets the same result whether it is scored
// alone (decode) or within a prefill chunk.
struct AttentionJob {
    static constexpr int kMaxRows = 64;
    static constexpr int kMaxHeadDim = 256;
    const float* query =
        nullptr;  // token t's heads at query + t * queryStride, headDim floats each, normed and rotated
    std::size_t queryStride = 0;
    float* out = nullptr;  // same layout as query
    std::size_t outStride = 0;
    int headsPerToken = 1;  // rows = headsPerToken * tokenCount <= kMaxRows
    int tokenCount = 1;
    int firstPosition = 0;  // token t sees keys 0 .. firstPosition + t
    float scale = 1.0f;
    KvView kv;
    float* scores = nullptr;  // scratch of attentionScratchFloats(rows, headDim) floats
};

// One segment's result for one row: the weighted sum of values (headDim floats), then the largest score and the
// sum of exp(score - largest).
inline std::size_t attentionPartialFloats(int headDim) { return static_cast<std::size_t>(headDim) + 2; }

inline std::size_t attentionScratchFloats(int rows, int headDim)
{
    return static_cast<std::size_t>(rows) * (kAttentionSegment + attentionPartialFloats(headDim));
}

struct KernelSet {
    KernelVariant variant = KernelVariant::scalar;
    int activationLimit4 = 0;  // int8 bound of activations against 4-bit storage; 0: float activations
    int activationLimit8 = 0;  // same against 8-bit storage
    // y[m * ldy + n] = sum_k x[m, k] * W[n, k] for every input row m and every row n of tiles [tileBegin, tileEnd).
    void (*matmul)(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t tileBegin,
                   std::size_t tileEnd) = nullptr;
    // One token (in.rows == 1) against tiles [aFirst, aFirst + tiles) of a and [bFirst, bFirst + tiles) of b, two
    // matrices of the same input, read side by side: y as in matmul, ya for a and yb for b. Gives the bits of two
    // matmul calls. false, having done nothing: not for these matrices. nullptr: the variant has none.
    bool (*gemvSideBySide)(const QuantMatrix& a, std::size_t aFirst, const QuantMatrix& b, std::size_t bFirst,
                           std::size_t tiles, const PreparedInput& in, float* ya, float* yb) = nullptr;
    // Causal softmax attention of the job's rows against one key/value head.
    void (*attend)(const AttentionJob& job) = nullptr;
    // The same split for a job whose rows all see every key (one token): segment `segment` alone into partials
    // [row][attentionPartialFloats], then every segment's partials ([segment][row][...]) merged into job.out.
    void (*attendSegment)(const AttentionJob& job, int segment, float* partials) = nullptr;
    void (*mergeSegments)(const AttentionJob& job, const float* partials, int segments) = nullptr;
    // gate[i] = silu(gate[i]) * up[i]
    void (*swiglu)(float* gate, const float* up, std::size_t n) = nullptr;
    // out[i] = x[i] / sqrt(mean of x^2 + eps) * weight[i]; out may be x.
    void (*rmsNorm)(const float* x, float* out, int n, const float* weight, double eps) = nullptr;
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
const KernelSet& avx512Bf16KernelSet();
