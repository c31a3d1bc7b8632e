// AVX-512 VNNI variant (compiled with -mavx512f -mavx512bw -mavx512vl -mavx512vnni -mfma). One vpdpbusd
// multiplies four weight bytes of each of the 16 rows of a tile by the same four int8 activations, so a tile's
// partial sums stay in one register per token with no horizontal reduction; the float work (scales, biases) is
// done once per group.

#include "Kernels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <limits>
#include <type_traits>

namespace avx512_kernels {

// Scores from bf16 pair products: each 32-bit word of a key block holds elements e and e + 1 of one key, and the
// query's word the same two elements rounded to bf16, so one vdpbf16ps adds both products for sixteen keys. Two
// accumulators per row (even and odd pairs).
template <int Rows>
[[gnu::target("avx512bf16")]] void scoreBlockBf16Pairs(const std::uint32_t* const* q, const std::uint16_t* keys, int d,
                                                       float scale, float* const* out)
{
    static_assert(kAttentionKeyBlock == 16);
    __m512 even[Rows], odd[Rows];
#pragma GCC unroll 8
    for (int r = 0; r < Rows; ++r) even[r] = odd[r] = _mm512_setzero_ps();
    const auto pairs = [&](int p) {
        return reinterpret_cast<__m512bh>(
            _mm512_loadu_si512(keys + static_cast<std::size_t>(p) * 2 * kAttentionKeyBlock));
    };
    const auto query = [&](int r, int p) {
        return reinterpret_cast<__m512bh>(_mm512_set1_epi32(static_cast<int>(q[r][p])));
    };
    const int pairCount = d / 2;
    int p = 0;
    for (; p + 2 <= pairCount; p += 2) {
        const __m512bh k0 = pairs(p), k1 = pairs(p + 1);
#pragma GCC unroll 8
        for (int r = 0; r < Rows; ++r) {
            even[r] = _mm512_dpbf16_ps(even[r], query(r, p), k0);
            odd[r] = _mm512_dpbf16_ps(odd[r], query(r, p + 1), k1);
        }
    }
    if (p < pairCount) {
        const __m512bh k0 = pairs(p);
        for (int r = 0; r < Rows; ++r) even[r] = _mm512_dpbf16_ps(even[r], query(r, p), k0);
    }
    for (int r = 0; r < Rows; ++r)
        _mm512_storeu_ps(out[r], _mm512_mul_ps(_mm512_add_ps(even[r], odd[r]), _mm512_set1_ps(scale)));
}

// Two accumulators per row (even and odd elements, headDim being even): up to sixteen independent FMA chains share
// each key load. A bf16 word of two elements widens with a shift (the even one) and a mask (the odd one).
#define KERNEL_OWN_SCORE_BLOCK
template <class T, int Rows, class Q>
void scoreBlock(const Q* const* q, const T* keys, int d, float scale, float* const* out)
{
    static_assert(kAttentionKeyBlock == 16);
    if constexpr (std::is_same_v<Q, std::uint32_t>) {
        static_assert(std::is_same_v<T, std::uint16_t>);
        scoreBlockBf16Pairs<Rows>(q, keys, d, scale, out);
    } else {
        __m512 even[Rows], odd[Rows];
#pragma GCC unroll 8
        for (int r = 0; r < Rows; ++r) even[r] = odd[r] = _mm512_setzero_ps();
        const __m512i oddMask = _mm512_set1_epi32(static_cast<int>(0xffff0000u));
        for (int e = 0; e + 2 <= d; e += 2) {
            __m512 k0, k1;
            if constexpr (std::is_same_v<T, float>) {
                k0 = _mm512_loadu_ps(keys + static_cast<std::size_t>(e) * kAttentionKeyBlock);
                k1 = _mm512_loadu_ps(keys + static_cast<std::size_t>(e + 1) * kAttentionKeyBlock);
            } else {
                const __m512i words = _mm512_loadu_si512(keys + static_cast<std::size_t>(e) * kAttentionKeyBlock);
                k0 = _mm512_castsi512_ps(_mm512_slli_epi32(words, 16));
                k1 = _mm512_castsi512_ps(_mm512_and_si512(words, oddMask));
            }
#pragma GCC unroll 8
            for (int r = 0; r < Rows; ++r) {
                even[r] = _mm512_fmadd_ps(_mm512_set1_ps(q[r][e]), k0, even[r]);
                odd[r] = _mm512_fmadd_ps(_mm512_set1_ps(q[r][e + 1]), k1, odd[r]);
            }
        }
        for (int r = 0; r < Rows; ++r)
            _mm512_storeu_ps(out[r], _mm512_mul_ps(_mm512_add_ps(even[r], odd[r]), _mm512_set1_ps(scale)));
    }
}

// exp(x) = 2^n * exp(r) as in kernelExp, sixteen lanes at a time; vscalefps applies 2^n.
inline __m512 exp16(__m512 x)
{
    x = _mm512_min_ps(_mm512_set1_ps(88.0f), _mm512_max_ps(_mm512_set1_ps(-87.0f), x));
    const __m512 n = _mm512_roundscale_ps(_mm512_fmadd_ps(x, _mm512_set1_ps(1.44269504f), _mm512_set1_ps(0.5f)),
                                          _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m512 r =
        _mm512_fmadd_ps(n, _mm512_set1_ps(2.12194440e-4f), _mm512_fnmadd_ps(n, _mm512_set1_ps(0.693359375f), x));
    __m512 p = _mm512_set1_ps(1.0f / 720);
    for (const float c : {1.0f / 120, 1.0f / 24, 1.0f / 6, 0.5f, 1.0f, 1.0f})
        p = _mm512_fmadd_ps(p, r, _mm512_set1_ps(c));
    return _mm512_scalef_ps(p, n);
}

inline __mmask16 firstLanes(int n) { return n >= 16 ? __mmask16(0xffff) : static_cast<__mmask16>((1u << n) - 1); }

#define KERNEL_OWN_SOFTMAX_ROW
inline float softmaxRow(float* row, int n, float& largest)
{
    __m512 maxv = _mm512_set1_ps(-std::numeric_limits<float>::infinity());
    for (int p = 0; p < n; p += 16)
        maxv = _mm512_mask_max_ps(maxv, firstLanes(n - p), maxv, _mm512_maskz_loadu_ps(firstLanes(n - p), row + p));
    largest = _mm512_reduce_max_ps(maxv);
    const __m512 maxScore = _mm512_set1_ps(largest);
    __m512 sum = _mm512_setzero_ps();
    for (int p = 0; p < n; p += 16) {
        const __mmask16 mask = firstLanes(n - p);
        const __m512 e = exp16(_mm512_sub_ps(_mm512_maskz_loadu_ps(mask, row + p), maxScore));
        _mm512_mask_storeu_ps(row + p, mask, e);
        sum = _mm512_mask_add_ps(sum, mask, sum, e);
    }
    return _mm512_reduce_add_ps(sum);
}

// Each row's output stays in registers over the block's keys (Vectors * 16 = headDim); values come from the
// converted block.
template <int Rows, int Vectors>
void addValuesFixed(float* const* out, const float* const* weights, const float* values, int count)
{
    __m512 acc[Rows][Vectors];
#pragma GCC unroll 2
    for (int r = 0; r < Rows; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < Vectors; ++v) acc[r][v] = _mm512_loadu_ps(out[r] + 16 * v);
    for (int j = 0; j < count; ++j) {
        const float* row = values + static_cast<std::size_t>(j) * Vectors * 16;
#pragma GCC unroll 2
        for (int r = 0; r < Rows; ++r) {
            const __m512 w = _mm512_set1_ps(weights[r][j]);
#pragma GCC unroll 8
            for (int v = 0; v < Vectors; ++v) acc[r][v] = _mm512_fmadd_ps(w, _mm512_loadu_ps(row + 16 * v), acc[r][v]);
        }
    }
#pragma GCC unroll 2
    for (int r = 0; r < Rows; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < Vectors; ++v) _mm512_storeu_ps(out[r] + 16 * v, acc[r][v]);
}

#define KERNEL_OWN_ADD_VALUES
template <int Rows>
void addValues(float* const* out, const float* const* weights, const float* values, int count, int d)
{
    switch (d % 16 == 0 ? d / 16 : 0) {
    case 8: addValuesFixed<Rows, 8>(out, weights, values, count); return;
    case 7: addValuesFixed<Rows, 7>(out, weights, values, count); return;
    case 6: addValuesFixed<Rows, 6>(out, weights, values, count); return;
    case 5: addValuesFixed<Rows, 5>(out, weights, values, count); return;
    case 4: addValuesFixed<Rows, 4>(out, weights, values, count); return;
    case 3: addValuesFixed<Rows, 3>(out, weights, values, count); return;
    case 2: addValuesFixed<Rows, 2>(out, weights, values, count); return;
    case 1: addValuesFixed<Rows, 1>(out, weights, values, count); return;
    default: break;
    }
    for (int j = 0; j < count; ++j)
        for (int r = 0; r < Rows; ++r) {
            const float w = weights[r][j];
            float* __restrict o = out[r];
            const float* __restrict v = values + static_cast<std::size_t>(j) * d;
            for (int i = 0; i < d; ++i) o[i] += w * v[i];
        }
}

// Rows heads of a token, straight from the stored values (no converted copy of the block), each whole row in
// registers. Per row the same multiply-adds in the same order as addValuesFixed (key by key); a
// bf16 word holds one element of two neighbouring values, widened with a shift and a mask.
template <class T, int Rows, int Vectors>
void addRowsDirect(const T* source, float* const* out, const float* const* weights, int count)
{
    constexpr int d = 16 * Vectors;
    __m512 acc[Rows][Vectors];
#pragma GCC unroll 2
    for (int r = 0; r < Rows; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < Vectors; ++v) acc[r][v] = _mm512_loadu_ps(out[r] + 16 * v);
    if constexpr (std::is_same_v<T, float>) {
        for (int j = 0; j < count; ++j) {
            __m512 w[Rows];
#pragma GCC unroll 2
            for (int r = 0; r < Rows; ++r) w[r] = _mm512_set1_ps(weights[r][j]);
#pragma GCC unroll 8
            for (int v = 0; v < Vectors; ++v) {
                const __m512 value = _mm512_loadu_ps(source + static_cast<std::size_t>(j) * d + 16 * v);
#pragma GCC unroll 2
                for (int r = 0; r < Rows; ++r) acc[r][v] = _mm512_fmadd_ps(w[r], value, acc[r][v]);
            }
        }
    } else {
        const __m512i oddMask = _mm512_set1_epi32(static_cast<int>(0xffff0000u));
        for (int j = 0; j < count; j += 2) {
            // A lone last key of an odd count: its neighbour's weight is not read, its products not added.
            const bool hasSecond = j + 1 < count;
            __m512 first[Rows], second[Rows];
#pragma GCC unroll 2
            for (int r = 0; r < Rows; ++r) {
                first[r] = _mm512_set1_ps(weights[r][j]);
                second[r] = hasSecond ? _mm512_set1_ps(weights[r][j + 1]) : _mm512_setzero_ps();
            }
#pragma GCC unroll 8
            for (int v = 0; v < Vectors; ++v) {
                const __m512i words = _mm512_loadu_si512(source + static_cast<std::size_t>(j) * d + 32 * v);
                const __m512 even = _mm512_castsi512_ps(_mm512_slli_epi32(words, 16));
                const __m512 odd = _mm512_castsi512_ps(_mm512_and_si512(words, oddMask));
#pragma GCC unroll 2
                for (int r = 0; r < Rows; ++r) {
                    acc[r][v] = _mm512_fmadd_ps(first[r], even, acc[r][v]);
                    if (hasSecond) acc[r][v] = _mm512_fmadd_ps(second[r], odd, acc[r][v]);
                }
            }
        }
    }
#pragma GCC unroll 2
    for (int r = 0; r < Rows; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < Vectors; ++v) _mm512_storeu_ps(out[r] + 16 * v, acc[r][v]);
}

template <class T, int Vectors>
void addTokenRowsDirect(const T* source, float* const* out, const float* const* weights, int heads, int count)
{
    int h = 0;
    for (; h + 2 <= heads; h += 2) addRowsDirect<T, 2, Vectors>(source, out + h, weights + h, count);
    if (h < heads) addRowsDirect<T, 1, Vectors>(source, out + h, weights + h, count);
}

// A token's heads two at a time over the block's values, whole rows (up to 128 elements) in registers: the block
// is read in order, once from memory and then from the first-level cache, which keeps the read one sequential
// stream (half rows at a time measured slower from memory).
#define KERNEL_OWN_DIRECT_VALUES
template <class T>
bool addTokenValuesDirect(const T* source, float* const* out, const float* const* weights, int heads, int count, int d)
{
    switch (d % 16 == 0 ? d / 16 : 0) {
    case 8: addTokenRowsDirect<T, 8>(source, out, weights, heads, count); return true;
    case 6: addTokenRowsDirect<T, 6>(source, out, weights, heads, count); return true;
    case 4: addTokenRowsDirect<T, 4>(source, out, weights, heads, count); return true;
    case 2: addTokenRowsDirect<T, 2>(source, out, weights, heads, count); return true;
    default: return false;
    }
}

// GCC leaves the scalar loop unvectorized (the float to int conversion in kernelExp); sixteen lanes at a time, the
// tail masked, so an element's result does not depend on where it sits.
#define KERNEL_OWN_SWIGLU
void swiglu(float* gate, const float* up, std::size_t n)
{
    const __m512 one = _mm512_set1_ps(1.0f);
    for (std::size_t i = 0; i < n; i += 16) {
        const __mmask16 mask = firstLanes(static_cast<int>(std::min<std::size_t>(16, n - i)));
        const __m512 g = _mm512_maskz_loadu_ps(mask, gate + i);
        const __m512 sigmoidDenominator = _mm512_add_ps(one, exp16(_mm512_sub_ps(_mm512_setzero_ps(), g)));
        const __m512 result = _mm512_mul_ps(_mm512_div_ps(g, sigmoidDenominator), _mm512_maskz_loadu_ps(mask, up + i));
        _mm512_mask_storeu_ps(gate + i, mask, result);
    }
}

// Sixteen lanes at a time: a decode step quantizes every product's input on one thread while the others wait.
// Same rounding as the scalar form (to nearest even); the float sum of a group goes through sixteen partial sums.
#define KERNEL_OWN_QUANTIZE_ROW
void quantizeRow(const float* x, int cols, int groupSize, int limit, std::int8_t* xq, float* dx, float* xsum,
                 std::int32_t* xqsum)
{
    const __m512 signBit = _mm512_set1_ps(-0.0f);
    for (int g = 0; g < cols / groupSize; ++g) {
        const float* v = x + g * groupSize;
        __m512 amax = _mm512_setzero_ps(), sum = _mm512_setzero_ps();
        for (int j = 0; j < groupSize; j += 16) {
            const __m512 values = _mm512_loadu_ps(v + j);
            amax = _mm512_max_ps(amax, _mm512_andnot_ps(signBit, values));
            sum = _mm512_add_ps(sum, values);
        }
        const float step = _mm512_reduce_max_ps(amax) / static_cast<float>(limit);
        const __m512 inverse = _mm512_set1_ps(step > 0 ? 1.0f / step : 0.0f);
        __m512i integerSum = _mm512_setzero_si512();
        for (int j = 0; j < groupSize; j += 16) {
            const __m512i q = _mm512_cvtps_epi32(_mm512_mul_ps(_mm512_loadu_ps(v + j), inverse));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(xq + g * groupSize + j), _mm512_cvtepi32_epi8(q));
            integerSum = _mm512_add_epi32(integerSum, q);
        }
        dx[g] = step;
        xsum[g] = _mm512_reduce_add_ps(sum);
        xqsum[g] = _mm512_reduce_add_epi32(integerSum);
    }
}

#include "KernelBodies.inc"

// Query rows rounded to bf16 (to nearest even), two elements to a word, for scoreBlockBf16Pairs.
template <> struct QueryRows<true> {
    using Element = std::uint32_t;
    const std::uint32_t* rows[AttentionJob::kMaxRows];
    alignas(64) std::uint32_t pairs[AttentionJob::kMaxRows][AttentionJob::kMaxHeadDim / 2];
    void set(int r, const float* query, int d)
    {
        toBf16Pairs(query, pairs[r], d);
        rows[r] = pairs[r];
    }
    [[gnu::target("avx512bf16")]] static void toBf16Pairs(const float* query, std::uint32_t* out, int d)
    {
        const auto lanes = [](int n) { return n <= 0 ? __mmask16(0) : firstLanes(n); };
        for (int i = 0; i < d; i += 32) {
            const __mmask16 low = lanes(d - i), high = lanes(d - i - 16);
            const __m512bh words =
                _mm512_cvtne2ps_pbh(_mm512_maskz_loadu_ps(high, query + i + 16), _mm512_maskz_loadu_ps(low, query + i));
            _mm512_mask_storeu_epi32(out + i / 2, firstLanes((d - i) / 2), reinterpret_cast<__m512i>(words));
        }
    }
};

void attendBf16Queries(const AttentionJob& job)
{
    if (job.kv.isBf16)
        attendTyped<std::uint16_t, true>(job);
    else
        attendTyped<float, false>(job);
}

void attendSegmentBf16Queries(const AttentionJob& job, int segment, float* partials)
{
    if (job.kv.isBf16)
        segmentPartials<std::uint16_t, true>(job, segment, partials);
    else
        segmentPartials<float, false>(job, segment, partials);
}

#undef KERNEL_OWN_QUANTIZE_ROW
#undef KERNEL_OWN_DIRECT_VALUES
#undef KERNEL_OWN_SCORE_BLOCK
#undef KERNEL_OWN_SOFTMAX_ROW
#undef KERNEL_OWN_ADD_VALUES
#undef KERNEL_OWN_SWIGLU

namespace {

constexpr int kTokensPerPass = 8;
constexpr int kPrefetchBytes = 4096;

inline __m512 loadBf16x16(const std::uint16_t* p)
{
    const __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    return _mm512_castsi512_ps(_mm512_slli_epi32(_mm512_cvtepu16_epi32(raw), 16));
}

constexpr std::size_t groupBytesFor(int vectorsPerGroup)
{
    return static_cast<std::size_t>(vectorsPerGroup) * QuantMatrix::kVectorBytes +
           2 * QuantMatrix::kTileRows * sizeof(std::uint16_t);
}

inline __m512i broadcast4(const std::int8_t* p) { return _mm512_broadcastd_epi32(_mm_loadu_si32(p)); }

// Rows of one tile for tokens m0 .. m0+T-1.
template <int T, int Bits>
void tileTokens(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t t, int m0)
{
    const int g = w.groupSize(), groups = w.groups(), vpg = w.vectorsPerGroup();
    const __m512i lowNibbles = _mm512_set1_epi8(0x0f);
    const std::int8_t* xq[T];
    const float* dx[T];
    const float* xsum[T];
    const std::int32_t* xqsum[T];
    const int centre = 1 << (w.bits() - 1);  // middle of q's range
#pragma GCC unroll 8
    for (int j = 0; j < T; ++j) {
        xq[j] = in.xq + static_cast<std::size_t>(m0 + j) * in.cols;
        dx[j] = in.dx + static_cast<std::size_t>(m0 + j) * groups;
        xsum[j] = in.xsum + static_cast<std::size_t>(m0 + j) * groups;
        xqsum[j] = in.xqsum + static_cast<std::size_t>(m0 + j) * groups;
    }
    // Every loop over tokens is unrolled so the accumulators live in registers, not on the stack.
    __m512 acc[T];
#pragma GCC unroll 8
    for (int j = 0; j < T; ++j) acc[j] = _mm512_setzero_ps();
    for (int grp = 0; grp < groups; ++grp) {
        // Two accumulators per token (low and high nibbles) halve the dependency chain of vpdpbusd.
        __m512i dot[T], dotHigh[T];
#pragma GCC unroll 8
        for (int j = 0; j < T; ++j) dot[j] = dotHigh[j] = _mm512_setzero_si512();
        const int base = grp * g;
        const std::uint8_t* block = w.groupData(t, grp);
        const std::uint8_t* data = block;
        for (int v = 0; v < vpg; ++v) {
            const __m512i packed = _mm512_load_si512(data);
            // A token's decode streams every weight once; hardware prefetch alone leaves one core at a third of
            // its read bandwidth.
            _mm_prefetch(reinterpret_cast<const char*>(data) + kPrefetchBytes, _MM_HINT_T0);
            data += QuantMatrix::kVectorBytes;
            if constexpr (Bits == 4) {
                const __m512i lo = _mm512_and_si512(packed, lowNibbles);
                const __m512i hi = _mm512_and_si512(_mm512_srli_epi16(packed, 4), lowNibbles);
#pragma GCC unroll 8
                for (int j = 0; j < T; ++j) {
                    dot[j] = _mm512_dpbusd_epi32(dot[j], lo, broadcast4(xq[j] + base + 4 * v));
                    dotHigh[j] = _mm512_dpbusd_epi32(dotHigh[j], hi, broadcast4(xq[j] + base + 4 * (v + vpg)));
                }
            } else {
#pragma GCC unroll 8
                for (int j = 0; j < T; ++j) {
                    if (v % 2 == 0)
                        dot[j] = _mm512_dpbusd_epi32(dot[j], packed, broadcast4(xq[j] + base + 4 * v));
                    else
                        dotHigh[j] = _mm512_dpbusd_epi32(dotHigh[j], packed, broadcast4(xq[j] + base + 4 * v));
                }
            }
        }
        const __m512 scale = loadBf16x16(QuantMatrix::scalesOf(block, vpg));
        // bias + c * scale: the centre's share of sum q*x, applied to the exact float sum of the group
        const __m512 bias = _mm512_fmadd_ps(_mm512_set1_ps(static_cast<float>(centre)), scale,
                                            loadBf16x16(QuantMatrix::biasesOf(block, vpg)));
#pragma GCC unroll 8
        for (int j = 0; j < T; ++j) {
            const __m512i sum = _mm512_add_epi32(dot[j], dotHigh[j]);
            const __m512i centred = _mm512_sub_epi32(sum, _mm512_set1_epi32(centre * xqsum[j][grp]));
            acc[j] =
                _mm512_fmadd_ps(_mm512_cvtepi32_ps(centred), _mm512_mul_ps(scale, _mm512_set1_ps(dx[j][grp])), acc[j]);
            acc[j] = _mm512_fmadd_ps(bias, _mm512_set1_ps(xsum[j][grp]), acc[j]);
        }
    }
    const int rowCount = std::min<int>(QuantMatrix::kTileRows, w.rows() - static_cast<int>(t) * QuantMatrix::kTileRows);
    const __mmask16 mask = static_cast<__mmask16>((1u << rowCount) - 1);
#pragma GCC unroll 8
    for (int j = 0; j < T; ++j)
        _mm512_mask_storeu_ps(y + static_cast<std::size_t>(m0 + j) * ldy + t * QuantMatrix::kTileRows, mask, acc[j]);
}

// T tokens against a pair of 4-bit tiles (32 rows): each broadcast activation feeds two vpdpbusd, and low and high
// nibbles share one integer accumulator, so fewer instructions go to each product than in tileTokens. Per tile and
// token the arithmetic is that of tileTokens<T, 4> (integer sums are exact in any order).
template <int T, int Vpg>
void tilePairTokens4(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t t, int m0)
{
    constexpr std::size_t kGroupBytes = groupBytesFor(Vpg);
    const int groups = w.groups();
    const std::uint8_t* data0 = w.tileData(t);
    const std::uint8_t* data1 = w.tileData(t + 1);
    const __m512i lowNibbles = _mm512_set1_epi8(0x0f);
    const int centre = 1 << (w.bits() - 1);
    const std::int8_t* xq = in.xq + static_cast<std::size_t>(m0) * in.cols;
    const std::size_t xqStride = static_cast<std::size_t>(in.cols);
    __m512 acc0[T], acc1[T];
#pragma GCC unroll 8
    for (int j = 0; j < T; ++j) acc0[j] = acc1[j] = _mm512_setzero_ps();
    for (int grp = 0; grp < groups; ++grp) {
        __m512i dot0[T], dot1[T];
#pragma GCC unroll 8
        for (int j = 0; j < T; ++j) dot0[j] = dot1[j] = _mm512_setzero_si512();
        const std::int8_t* x = xq + grp * Vpg * 8;
#pragma GCC unroll 4
        for (int v = 0; v < Vpg; ++v) {
            const __m512i packed0 = _mm512_load_si512(data0 + v * QuantMatrix::kVectorBytes);
            const __m512i packed1 = _mm512_load_si512(data1 + v * QuantMatrix::kVectorBytes);
            const __m512i lo0 = _mm512_and_si512(packed0, lowNibbles), lo1 = _mm512_and_si512(packed1, lowNibbles);
            const __m512i hi0 = _mm512_and_si512(_mm512_srli_epi16(packed0, 4), lowNibbles);
            const __m512i hi1 = _mm512_and_si512(_mm512_srli_epi16(packed1, 4), lowNibbles);
#pragma GCC unroll 8
            for (int j = 0; j < T; ++j) {
                const __m512i xLow = broadcast4(x + j * xqStride + 4 * v);
                dot0[j] = _mm512_dpbusd_epi32(dot0[j], lo0, xLow);
                dot1[j] = _mm512_dpbusd_epi32(dot1[j], lo1, xLow);
                const __m512i xHigh = broadcast4(x + j * xqStride + 4 * (v + Vpg));
                dot0[j] = _mm512_dpbusd_epi32(dot0[j], hi0, xHigh);
                dot1[j] = _mm512_dpbusd_epi32(dot1[j], hi1, xHigh);
            }
        }
        const __m512 scale0 = loadBf16x16(QuantMatrix::scalesOf(data0, Vpg));
        const __m512 scale1 = loadBf16x16(QuantMatrix::scalesOf(data1, Vpg));
        const __m512 centreF = _mm512_set1_ps(static_cast<float>(centre));
        const __m512 bias0 = _mm512_fmadd_ps(centreF, scale0, loadBf16x16(QuantMatrix::biasesOf(data0, Vpg)));
        const __m512 bias1 = _mm512_fmadd_ps(centreF, scale1, loadBf16x16(QuantMatrix::biasesOf(data1, Vpg)));
        data0 += kGroupBytes;
        data1 += kGroupBytes;
#pragma GCC unroll 8
        for (int j = 0; j < T; ++j) {
            const std::size_t row = static_cast<std::size_t>(m0 + j) * groups + grp;
            const __m512i centreSum = _mm512_set1_epi32(centre * in.xqsum[row]);
            const __m512 dx = _mm512_set1_ps(in.dx[row]), xsum = _mm512_set1_ps(in.xsum[row]);
            acc0[j] = _mm512_fmadd_ps(_mm512_cvtepi32_ps(_mm512_sub_epi32(dot0[j], centreSum)),
                                      _mm512_mul_ps(scale0, dx), acc0[j]);
            acc0[j] = _mm512_fmadd_ps(bias0, xsum, acc0[j]);
            acc1[j] = _mm512_fmadd_ps(_mm512_cvtepi32_ps(_mm512_sub_epi32(dot1[j], centreSum)),
                                      _mm512_mul_ps(scale1, dx), acc1[j]);
            acc1[j] = _mm512_fmadd_ps(bias1, xsum, acc1[j]);
        }
    }
    const int rows1 =
        std::min<int>(QuantMatrix::kTileRows, w.rows() - static_cast<int>(t + 1) * QuantMatrix::kTileRows);
#pragma GCC unroll 8
    for (int j = 0; j < T; ++j) {
        float* out = y + static_cast<std::size_t>(m0 + j) * ldy + t * QuantMatrix::kTileRows;
        _mm512_storeu_ps(out, acc0[j]);
        _mm512_mask_storeu_ps(out + QuantMatrix::kTileRows, static_cast<__mmask16>((1u << rows1) - 1), acc1[j]);
    }
}

template <int Vpg>
void tilePairAllTokens4(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t t, int m0,
                        int mEnd)
{
    constexpr int kPass = 6;
    int m = m0;
    for (; m + kPass <= mEnd; m += kPass) tilePairTokens4<kPass, Vpg>(w, in, y, ldy, t, m);
    switch (mEnd - m) {
    case 5: tilePairTokens4<5, Vpg>(w, in, y, ldy, t, m); break;
    case 4: tilePairTokens4<4, Vpg>(w, in, y, ldy, t, m); break;
    case 3: tilePairTokens4<3, Vpg>(w, in, y, ldy, t, m); break;
    case 2: tilePairTokens4<2, Vpg>(w, in, y, ldy, t, m); break;
    case 1: tilePairTokens4<1, Vpg>(w, in, y, ldy, t, m); break;
    default: break;
    }
}

template <int Bits>
void tileAllTokens(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t t, int m0,
                   int mEnd)
{
    int m = m0;
    for (; m + kTokensPerPass <= mEnd; m += kTokensPerPass) tileTokens<kTokensPerPass, Bits>(w, in, y, ldy, t, m);
    switch (mEnd - m) {
    case 7: tileTokens<7, Bits>(w, in, y, ldy, t, m); break;
    case 6: tileTokens<6, Bits>(w, in, y, ldy, t, m); break;
    case 5: tileTokens<5, Bits>(w, in, y, ldy, t, m); break;
    case 4: tileTokens<4, Bits>(w, in, y, ldy, t, m); break;
    case 3: tileTokens<3, Bits>(w, in, y, ldy, t, m); break;
    case 2: tileTokens<2, Bits>(w, in, y, ldy, t, m); break;
    case 1: tileTokens<1, Bits>(w, in, y, ldy, t, m); break;
    default: break;
    }
}

// One token against runs of `tiles` 4-bit tiles, one run per stream, of matrices that read the same input, the
// streams side by side. A core that follows one stream of 4-bit tiles leaves part of its read bandwidth unused while
// it unpacks nibbles; with two streams (and the broadcast activations shared) it reads about a tenth faster. A
// prefetch into L1 4 KiB ahead in each stream adds a few percent more (nearer, farther, or into L2 measured slower).
// Per tile the arithmetic is that of tileTokens<1, 4> (integer sums are exact in any order), so a decoded token
// matches the same token in a prefill.
template <int Vpg, int Streams>
void gemvStreams(const QuantMatrix* const (&matrix)[Streams], const std::size_t (&first)[Streams], std::size_t tiles,
                 const PreparedInput& in, float* const (&out)[Streams])
{
    constexpr std::size_t kGroupBytes = groupBytesFor(Vpg);
    constexpr std::size_t kAhead = 4096;
    const int groups = matrix[0]->groups();
    const __m512i lowNibbles = _mm512_set1_epi8(0x0f), highNibbles = _mm512_set1_epi8(static_cast<char>(0xf0));
    const std::uint8_t* block[Streams];
    __m512 centreF[Streams];
    int centre[Streams];
#pragma GCC unroll 2
    for (int s = 0; s < Streams; ++s) {
        block[s] = matrix[s]->tileData(first[s]);
        centre[s] = 1 << (matrix[s]->bits() - 1);  // middle of q's range
        centreF[s] = _mm512_set1_ps(static_cast<float>(centre[s]));
    }
    for (std::size_t t = 0; t < tiles; ++t) {
        __m512 acc[Streams];
#pragma GCC unroll 2
        for (int s = 0; s < Streams; ++s) acc[s] = _mm512_setzero_ps();
        for (int grp = 0; grp < groups; ++grp) {
            const std::int8_t* xq = in.xq + grp * Vpg * 8;
#pragma GCC unroll 2
            for (int s = 0; s < Streams; ++s)
                for (std::size_t line = 0; line < kGroupBytes; line += 64)
                    _mm_prefetch(reinterpret_cast<const char*>(block[s]) + kAhead + line, _MM_HINT_T0);
            __m512i dot[Streams], dotHigh[Streams];
#pragma GCC unroll 2
            for (int s = 0; s < Streams; ++s) dot[s] = dotHigh[s] = _mm512_setzero_si512();
#pragma GCC unroll 16
            for (int v = 0; v < Vpg; ++v) {
                const __m512i xLow = broadcast4(xq + 4 * v), xHigh = broadcast4(xq + 4 * (v + Vpg));
#pragma GCC unroll 2
                for (int s = 0; s < Streams; ++s) {
                    __m512i packed = _mm512_load_si512(block[s] + v * QuantMatrix::kVectorBytes);
                    // Kept in a register: GCC otherwise folds the load into both masks and reads each vector twice,
                    // which measured a fifth slower.
                    __asm__("" : "+v"(packed));
                    dot[s] = _mm512_dpbusd_epi32(dot[s], _mm512_and_si512(packed, lowNibbles), xLow);
                    // High nibbles left in place: sixteen times their sum, shifted back once per group. One
                    // instruction less per vector than shifting each; vpdpbusd does not saturate, so the sum is
                    // exact.
                    dotHigh[s] = _mm512_dpbusd_epi32(dotHigh[s], _mm512_and_si512(packed, highNibbles), xHigh);
                }
            }
            const __m512 dx = _mm512_set1_ps(in.dx[grp]), xsum = _mm512_set1_ps(in.xsum[grp]);
#pragma GCC unroll 2
            for (int s = 0; s < Streams; ++s) {
                const __m512i centreSum = _mm512_set1_epi32(centre[s] * in.xqsum[grp]);
                const __m512 scale = loadBf16x16(QuantMatrix::scalesOf(block[s], Vpg));
                const __m512 bias =
                    _mm512_fmadd_ps(centreF[s], scale, loadBf16x16(QuantMatrix::biasesOf(block[s], Vpg)));
                const __m512i centred =
                    _mm512_sub_epi32(_mm512_add_epi32(dot[s], _mm512_srai_epi32(dotHigh[s], 4)), centreSum);
                acc[s] = _mm512_fmadd_ps(_mm512_cvtepi32_ps(centred), _mm512_mul_ps(scale, dx), acc[s]);
                acc[s] = _mm512_fmadd_ps(bias, xsum, acc[s]);
                block[s] += kGroupBytes;
            }
        }
#pragma GCC unroll 2
        for (int s = 0; s < Streams; ++s) {
            const std::size_t tile = first[s] + t;
            const int rowCount = std::min<int>(QuantMatrix::kTileRows,
                                               matrix[s]->rows() - static_cast<int>(tile) * QuantMatrix::kTileRows);
            _mm512_mask_storeu_ps(out[s] + tile * QuantMatrix::kTileRows, static_cast<__mmask16>((1u << rowCount) - 1),
                                  acc[s]);
        }
    }
}

// One token against a run of 4-bit tiles, one stream (a decode step reads two side by side where it can, see
// gemvSideBySide).
template <int Vpg>
void gemv4(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t tileBegin, std::size_t tileEnd)
{
    gemvStreams<Vpg, 1>({&w}, {tileBegin}, tileEnd - tileBegin, in, {y});
}

template <int Bits>
void matmulBits(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t tileBegin,
                std::size_t tileEnd)
{
    if constexpr (Bits == 4) {
        if (in.rows == 1) {
            switch (w.vectorsPerGroup()) {
            case 4: gemv4<4>(w, in, y, tileBegin, tileEnd); return;
            case 8: gemv4<8>(w, in, y, tileBegin, tileEnd); return;
            case 16: gemv4<16>(w, in, y, tileBegin, tileEnd); return;
            default: break;
            }
        }
    }
    // Several tiles share each pass over a block of tokens, so the int8 activations are fetched once per block of
    // tiles while that block's weights stay in the 1 MiB L2.
    const std::size_t tilesPerBlock = std::clamp<std::size_t>((512u << 10) / w.bytesPerTile(), 1, 8);
    constexpr int kTokensPerBlock = 48;  // whole passes of tilePairTokens4 (6) and tileTokens (8)
    for (std::size_t tb = tileBegin; tb < tileEnd; tb += tilesPerBlock) {
        const std::size_t te = std::min(tileEnd, tb + tilesPerBlock);
        for (int m0 = 0; m0 < in.rows; m0 += kTokensPerBlock) {
            const int mEnd = std::min(in.rows, m0 + kTokensPerBlock);
            std::size_t t = tb;
            if constexpr (Bits == 4) {
                for (; t + 2 <= te; t += 2) {
                    switch (w.vectorsPerGroup()) {
                    case 4: tilePairAllTokens4<4>(w, in, y, ldy, t, m0, mEnd); break;
                    case 8: tilePairAllTokens4<8>(w, in, y, ldy, t, m0, mEnd); break;
                    default: tilePairAllTokens4<16>(w, in, y, ldy, t, m0, mEnd); break;
                    }
                }
            }
            for (; t < te; ++t) tileAllTokens<Bits>(w, in, y, ldy, t, m0, mEnd);
        }
    }
}

void matmul(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t tileBegin,
            std::size_t tileEnd)
{
    if (w.storageBits() == 4)
        matmulBits<4>(w, in, y, ldy, tileBegin, tileEnd);
    else
        matmulBits<8>(w, in, y, ldy, tileBegin, tileEnd);
}

bool gemvSideBySide(const QuantMatrix& a, std::size_t aFirst, const QuantMatrix& b, std::size_t bFirst,
                    std::size_t tiles, const PreparedInput& in, float* ya, float* yb)
{
    if (in.rows != 1 || a.storageBits() != 4 || b.storageBits() != 4 || a.groupSize() != b.groupSize() ||
        a.cols() != b.cols())
        return false;
    switch (a.vectorsPerGroup()) {
    case 4: gemvStreams<4, 2>({&a, &b}, {aFirst, bFirst}, tiles, in, {ya, yb}); return true;
    case 8: gemvStreams<8, 2>({&a, &b}, {aFirst, bFirst}, tiles, in, {ya, yb}); return true;
    case 16: gemvStreams<16, 2>({&a, &b}, {aFirst, bFirst}, tiles, in, {ya, yb}); return true;
    default: return false;
    }
}

}  // namespace
}  // namespace avx512_kernels

const KernelSet& avx512KernelSet()
{
    static const KernelSet set{.variant = KernelVariant::avx512vnni,
                               .activationLimit4 = 127,
                               .activationLimit8 = 127,
                               .matmul = avx512_kernels::matmul,
                               .gemvSideBySide = avx512_kernels::gemvSideBySide,
                               .attend = avx512_kernels::attend,
                               .attendSegment = avx512_kernels::attendSegment,
                               .mergeSegments = avx512_kernels::mergeSegments,
                               .swiglu = avx512_kernels::swiglu,
                               .rmsNorm = avx512_kernels::rmsNorm,
                               .quantizeRow = avx512_kernels::quantizeRow};
    return set;
}

const KernelSet& avx512Bf16KernelSet()
{
    static const KernelSet set = [] {
        KernelSet bf16 = avx512KernelSet();
        bf16.variant = KernelVariant::avx512bf16;
        bf16.attend = avx512_kernels::attendBf16Queries;
        bf16.attendSegment = avx512_kernels::attendSegmentBf16Queries;
        return bf16;
    }();
    return set;
}
