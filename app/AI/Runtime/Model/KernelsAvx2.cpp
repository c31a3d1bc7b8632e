// AVX2 variant (compiled with -mavx2 -mfma -mf16c). Without vpdpbusd, vpmaddubsw + vpmaddwd give each row's sum of
// four products; vpmaddubsw saturates at 32,767, which u4 x s8 (15 * 127 * 2, twice) never reaches. u8 x s8 would
// (255 * 127 * 2), so 8-bit weights are centred to q - 128 and multiplied as |q - 128| by the activation carrying
// the sign (128 * 127 * 2 = 32,512): activations keep the full int8 range at both widths.

#include "Kernels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <limits>
#include <type_traits>

namespace avx2_kernels {

// Lanes [0, n) of eight set, for masked loads and stores of a row's tail.
inline __m256i firstLanes(int n)
{
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Scores of up to four query rows against one block of sixteen keys (two vectors of eight): one accumulator per row
// and half, elements in order, so eight independent FMA chains share each key load. A bf16 word of two elements
// widens with a shift (the even one) and a mask (the odd one).
template <class T, int Rows> void scoreRows(const float* const* q, const T* keys, int d, float scale, float* const* out)
{
    static_assert(kAttentionKeyBlock == 16 && Rows <= 4);
    __m256 acc[Rows][2];
#pragma GCC unroll 4
    for (int r = 0; r < Rows; ++r) acc[r][0] = acc[r][1] = _mm256_setzero_ps();
    const __m256i oddMask = _mm256_set1_epi32(static_cast<int>(0xffff0000u));
    for (int e = 0; e + 2 <= d; e += 2) {
        __m256 k0[2], k1[2];
#pragma GCC unroll 2
        for (int h = 0; h < 2; ++h) {
            if constexpr (std::is_same_v<T, float>) {
                k0[h] = _mm256_loadu_ps(keys + static_cast<std::size_t>(e) * kAttentionKeyBlock + 8 * h);
                k1[h] = _mm256_loadu_ps(keys + static_cast<std::size_t>(e + 1) * kAttentionKeyBlock + 8 * h);
            } else {
                const __m256i words = _mm256_loadu_si256(
                    reinterpret_cast<const __m256i*>(keys + static_cast<std::size_t>(e) * kAttentionKeyBlock + 16 * h));
                k0[h] = _mm256_castsi256_ps(_mm256_slli_epi32(words, 16));
                k1[h] = _mm256_castsi256_ps(_mm256_and_si256(words, oddMask));
            }
        }
#pragma GCC unroll 4
        for (int r = 0; r < Rows; ++r) {
            const __m256 q0 = _mm256_set1_ps(q[r][e]), q1 = _mm256_set1_ps(q[r][e + 1]);
#pragma GCC unroll 2
            for (int h = 0; h < 2; ++h) acc[r][h] = _mm256_fmadd_ps(q1, k1[h], _mm256_fmadd_ps(q0, k0[h], acc[r][h]));
        }
    }
#pragma GCC unroll 4
    for (int r = 0; r < Rows; ++r)
#pragma GCC unroll 2
        for (int h = 0; h < 2; ++h) _mm256_storeu_ps(out[r] + 8 * h, _mm256_mul_ps(acc[r][h], _mm256_set1_ps(scale)));
}

#define KERNEL_OWN_SCORE_BLOCK
template <class T, int Rows>
void scoreBlock(const float* const* q, const T* keys, int d, float scale, float* const* out)
{
    int r = 0;
    for (; r + 4 <= Rows; r += 4) scoreRows<T, 4>(q + r, keys, d, scale, out + r);
    switch (Rows - r) {
    case 3: scoreRows<T, 3>(q + r, keys, d, scale, out + r); break;
    case 2: scoreRows<T, 2>(q + r, keys, d, scale, out + r); break;
    case 1: scoreRows<T, 1>(q + r, keys, d, scale, out + r); break;
    default: break;
    }
}

// exp(x) = 2^n * exp(r) as in kernelExp, eight lanes at a time; 2^n built in the exponent field (n is within the
// normal range once x is clamped).
inline __m256 exp8(__m256 x)
{
    x = _mm256_min_ps(_mm256_set1_ps(88.0f), _mm256_max_ps(_mm256_set1_ps(-87.0f), x));
    const __m256 n = _mm256_floor_ps(_mm256_fmadd_ps(x, _mm256_set1_ps(1.44269504f), _mm256_set1_ps(0.5f)));
    const __m256 r =
        _mm256_fmadd_ps(n, _mm256_set1_ps(2.12194440e-4f), _mm256_fnmadd_ps(n, _mm256_set1_ps(0.693359375f), x));
    __m256 p = _mm256_set1_ps(1.0f / 720);
    for (const float c : {1.0f / 120, 1.0f / 24, 1.0f / 6, 0.5f, 1.0f, 1.0f})
        p = _mm256_fmadd_ps(p, r, _mm256_set1_ps(c));
    const __m256i power = _mm256_slli_epi32(_mm256_add_epi32(_mm256_cvtps_epi32(n), _mm256_set1_epi32(127)), 23);
    return _mm256_mul_ps(p, _mm256_castsi256_ps(power));
}

inline float horizontalMax(__m256 v)
{
    __m128 m = _mm_max_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
    m = _mm_max_ps(m, _mm_movehl_ps(m, m));
    m = _mm_max_ss(m, _mm_movehdup_ps(m));
    return _mm_cvtss_f32(m);
}

inline float horizontalSum(__m256 v)
{
    __m128 s = _mm_add_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
    s = _mm_add_ps(s, _mm_movehl_ps(s, s));
    s = _mm_add_ss(s, _mm_movehdup_ps(s));
    return _mm_cvtss_f32(s);
}

// row[p] = exp(row[p] - max) for p < n, eight lanes at a time with the tail masked (a lane's result does not depend
// on where it sits); returns their sum, and max in largest.
#define KERNEL_OWN_SOFTMAX_ROW
inline float softmaxRow(float* row, int n, float& largest)
{
    __m256 maxv = _mm256_set1_ps(-std::numeric_limits<float>::infinity());
    for (int p = 0; p < n; p += 8) {
        const __m256i mask = firstLanes(n - p);
        maxv =
            _mm256_blendv_ps(maxv, _mm256_max_ps(maxv, _mm256_maskload_ps(row + p, mask)), _mm256_castsi256_ps(mask));
    }
    largest = horizontalMax(maxv);
    const __m256 maxScore = _mm256_set1_ps(largest);
    __m256 sum = _mm256_setzero_ps();
    for (int p = 0; p < n; p += 8) {
        const __m256i mask = firstLanes(n - p);
        const __m256 e =
            _mm256_and_ps(exp8(_mm256_sub_ps(_mm256_maskload_ps(row + p, mask), maxScore)), _mm256_castsi256_ps(mask));
        _mm256_maskstore_ps(row + p, mask, e);
        sum = _mm256_add_ps(sum, e);
    }
    return horizontalSum(sum);
}

// A token's heads straight from the stored bf16 values, sixteen elements of every head at a time over the block's
// keys (each broadcast weight serves two vectors): a word holds one element of two neighbouring values, widened once
// with a shift and a mask for all the heads. Per element the multiply-adds run key by key. Every loop over heads and
// halves is unrolled: GCC otherwise keeps the accumulators in memory, which measured three times slower.
template <int Heads>
void addHeadsDirect(const std::uint16_t* source, float* const* out, const float* const* weights, int count, int d)
{
    const __m256i oddMask = _mm256_set1_epi32(static_cast<int>(0xffff0000u));
    for (int e = 0; e < d; e += 16) {
        const int halves = e + 16 <= d ? 2 : 1;
        __m256 acc[Heads][2];
#pragma GCC unroll 4
        for (int h = 0; h < Heads; ++h) {
            acc[h][0] = _mm256_loadu_ps(out[h] + e);
            acc[h][1] = halves == 2 ? _mm256_loadu_ps(out[h] + e + 8) : _mm256_setzero_ps();
        }
        for (int j = 0; j < count; j += 2) {
            // A lone last key of an odd count: its neighbour's weight is not read, its products not added.
            const bool hasSecond = j + 1 < count;
            __m256 first[2], second[2];
#pragma GCC unroll 2
            for (int v = 0; v < 2; ++v) {
                const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(
                    source + static_cast<std::size_t>(j) * d + 2 * (e + 8 * std::min(v, halves - 1))));
                first[v] = _mm256_castsi256_ps(_mm256_slli_epi32(words, 16));
                second[v] = _mm256_castsi256_ps(_mm256_and_si256(words, oddMask));
            }
#pragma GCC unroll 4
            for (int h = 0; h < Heads; ++h) {
                const __m256 w = _mm256_set1_ps(weights[h][j]);
#pragma GCC unroll 2
                for (int v = 0; v < 2; ++v) acc[h][v] = _mm256_fmadd_ps(w, first[v], acc[h][v]);
                if (hasSecond) {
                    const __m256 w2 = _mm256_set1_ps(weights[h][j + 1]);
#pragma GCC unroll 2
                    for (int v = 0; v < 2; ++v) acc[h][v] = _mm256_fmadd_ps(w2, second[v], acc[h][v]);
                }
            }
        }
#pragma GCC unroll 4
        for (int h = 0; h < Heads; ++h) {
            _mm256_storeu_ps(out[h] + e, acc[h][0]);
            if (halves == 2) _mm256_storeu_ps(out[h] + e + 8, acc[h][1]);
        }
    }
}

#define KERNEL_OWN_DIRECT_VALUES
template <class T>
bool addTokenValuesDirect(const T* source, float* const* out, const float* const* weights, int heads, int count, int d)
{
    if constexpr (!std::is_same_v<T, std::uint16_t>) {
        return false;
    } else {
        if (d % 8 != 0) return false;
        switch (heads) {
        case 4: addHeadsDirect<4>(source, out, weights, count, d); return true;
        case 3: addHeadsDirect<3>(source, out, weights, count, d); return true;
        case 2: addHeadsDirect<2>(source, out, weights, count, d); return true;
        case 1: addHeadsDirect<1>(source, out, weights, count, d); return true;
        default: return false;
        }
    }
}

// Eight lanes at a time with the tail masked, so an element's result does not depend on where it sits (GCC leaves
// the scalar loop unvectorized: the float to int conversion in kernelExp).
#define KERNEL_OWN_SWIGLU
void swiglu(float* gate, const float* up, std::size_t n)
{
    const __m256 one = _mm256_set1_ps(1.0f);
    for (std::size_t i = 0; i < n; i += 8) {
        const __m256i mask = firstLanes(static_cast<int>(std::min<std::size_t>(8, n - i)));
        const __m256 g = _mm256_maskload_ps(gate + i, mask);
        const __m256 sigmoidDenominator = _mm256_add_ps(one, exp8(_mm256_sub_ps(_mm256_setzero_ps(), g)));
        _mm256_maskstore_ps(gate + i, mask,
                            _mm256_mul_ps(_mm256_div_ps(g, sigmoidDenominator), _mm256_maskload_ps(up + i, mask)));
    }
}

// Eight lanes at a time: a decode step quantizes every product's input on one thread while the others wait. Same
// rounding as the scalar form (to nearest even); the float sum of a group goes through eight partial sums.
#define KERNEL_OWN_QUANTIZE_ROW
void quantizeRow(const float* x, int cols, int groupSize, int limit, std::int8_t* xq, float* dx, float* xsum,
                 std::int32_t* xqsum)
{
    const __m256 signBit = _mm256_set1_ps(-0.0f);
    const int vectorEnd = groupSize / 8 * 8;
    for (int g = 0; g < cols / groupSize; ++g) {
        const float* v = x + g * groupSize;
        __m256 amax = _mm256_setzero_ps(), sum = _mm256_setzero_ps();
        for (int j = 0; j < vectorEnd; j += 8) {
            const __m256 values = _mm256_loadu_ps(v + j);
            amax = _mm256_max_ps(amax, _mm256_andnot_ps(signBit, values));
            sum = _mm256_add_ps(sum, values);
        }
        float largest = horizontalMax(amax), total = horizontalSum(sum);
        for (int j = vectorEnd; j < groupSize; ++j) {
            largest = std::max(largest, std::fabs(v[j]));
            total += v[j];
        }
        const float step = largest / static_cast<float>(limit);
        const float inverse = step > 0 ? 1.0f / step : 0.0f;
        std::int8_t* out = xq + g * groupSize;
        __m256i integerSum = _mm256_setzero_si256();
        for (int j = 0; j < vectorEnd; j += 8) {
            const __m256i q = _mm256_cvtps_epi32(_mm256_mul_ps(_mm256_loadu_ps(v + j), _mm256_set1_ps(inverse)));
            integerSum = _mm256_add_epi32(integerSum, q);
            // Within +-limit, so the saturating packs keep every value.
            const __m128i words = _mm_packs_epi32(_mm256_castsi256_si128(q), _mm256_extracti128_si256(q, 1));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), _mm_packs_epi16(words, words));
        }
        __m128i halves = _mm_add_epi32(_mm256_castsi256_si128(integerSum), _mm256_extracti128_si256(integerSum, 1));
        halves = _mm_add_epi32(halves, _mm_shuffle_epi32(halves, 0x4e));
        halves = _mm_add_epi32(halves, _mm_shuffle_epi32(halves, 0xb1));
        std::int32_t integerTotal = _mm_cvtsi128_si32(halves);
        for (int j = vectorEnd; j < groupSize; ++j) {
            const auto q = static_cast<std::int8_t>(std::nearbyint(v[j] * inverse));
            out[j] = q;
            integerTotal += q;
        }
        dx[g] = step;
        xsum[g] = total;
        xqsum[g] = integerTotal;
    }
}

#include "KernelBodies.inc"

#undef KERNEL_OWN_QUANTIZE_ROW
#undef KERNEL_OWN_SWIGLU
#undef KERNEL_OWN_DIRECT_VALUES
#undef KERNEL_OWN_SCORE_BLOCK
#undef KERNEL_OWN_SOFTMAX_ROW

namespace {

// Tokens per pass over a tile in a prefill. The 8-bit product centres each weight vector and takes its magnitude
// before the tokens' products: a third token shares that work, and still fits the registers.
template <int Bits> constexpr int kTokensPerPass = Bits == 4 ? 2 : 3;
// 4-bit products are summed in 16 bits over this many vectors before widening: a vpmaddubsw lane of u4 x s8 is at
// most 15 * 127 * 2 = 3,810, low and high nibbles together 7,620, and four of those 30,480 (below 32,767).
constexpr int kVectorsPer16BitSum = 4;

inline __m256 loadBf16x8(const std::uint16_t* p)
{
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm256_castsi256_ps(_mm256_slli_epi32(_mm256_cvtepu16_epi32(raw), 16));
}

inline __m256i broadcast4(const std::int8_t* p)
{
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return _mm256_set1_epi32(v);
}

template <int T, int Bits>
void tileTokens(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t t, int m0)
{
    const int g = w.groupSize(), groups = w.groups(), vpg = w.vectorsPerGroup();
    const __m256i lowNibbles = _mm256_set1_epi8(0x0f);
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i signBits = _mm256_set1_epi8(static_cast<char>(0x80));
    const int centre = 1 << (w.bits() - 1);  // middle of q's range
    // The 8-bit product is centred as it goes; the 4-bit one takes the centre's share out per group.
    const int centreInDot = Bits == 4 ? centre : 0;
    __m256 acc[T][2];
#pragma GCC unroll 8
    for (int j = 0; j < T; ++j) acc[j][0] = acc[j][1] = _mm256_setzero_ps();
    for (int grp = 0; grp < groups; ++grp) {
        __m256i dot[T][2];
#pragma GCC unroll 8
        for (int j = 0; j < T; ++j) dot[j][0] = dot[j][1] = _mm256_setzero_si256();
        const int base = grp * g;
        const std::uint8_t* block = w.groupData(t, grp);
        if constexpr (Bits == 4) {
            for (int v0 = 0; v0 < vpg; v0 += kVectorsPer16BitSum) {
                __m256i sums[T][2];
#pragma GCC unroll 8
                for (int j = 0; j < T; ++j) sums[j][0] = sums[j][1] = _mm256_setzero_si256();
                for (int v = v0; v < std::min(vpg, v0 + kVectorsPer16BitSum); ++v) {
#pragma GCC unroll 2
                    for (int h = 0; h < 2; ++h) {
                        const __m256i packed = _mm256_load_si256(
                            reinterpret_cast<const __m256i*>(block + v * QuantMatrix::kVectorBytes + 32 * h));
                        const __m256i lo = _mm256_and_si256(packed, lowNibbles);
                        const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(packed, 4), lowNibbles);
#pragma GCC unroll 8
                        for (int j = 0; j < T; ++j) {
                            const std::int8_t* xq = in.xq + static_cast<std::size_t>(m0 + j) * in.cols + base;
                            sums[j][h] = _mm256_add_epi16(
                                sums[j][h], _mm256_add_epi16(_mm256_maddubs_epi16(lo, broadcast4(xq + 4 * v)),
                                                             _mm256_maddubs_epi16(hi, broadcast4(xq + 4 * (v + vpg)))));
                        }
                    }
                }
#pragma GCC unroll 8
                for (int j = 0; j < T; ++j)
#pragma GCC unroll 2
                    for (int h = 0; h < 2; ++h)
                        dot[j][h] = _mm256_add_epi32(dot[j][h], _mm256_madd_epi16(sums[j][h], ones));
            }
        } else {
            for (int v = 0; v < vpg; ++v) {
#pragma GCC unroll 2
                for (int h = 0; h < 2; ++h) {
                    // q - 128 as a signed byte, its magnitude (at most 128) and sign: |q - 128| * (x * sign)
                    // is (q - 128) * x with both factors within vpmaddubsw's range, and a pair of them at most
                    // 2 * 128 * 127 = 32,512, so activations keep the full int8 range.
                    const __m256i centred = _mm256_xor_si256(_mm256_load_si256(reinterpret_cast<const __m256i*>(
                                                                 block + v * QuantMatrix::kVectorBytes + 32 * h)),
                                                             signBits);
                    const __m256i magnitude = _mm256_abs_epi8(centred);
#pragma GCC unroll 8
                    for (int j = 0; j < T; ++j) {
                        const std::int8_t* xq = in.xq + static_cast<std::size_t>(m0 + j) * in.cols + base;
                        const __m256i pairs =
                            _mm256_maddubs_epi16(magnitude, _mm256_sign_epi8(broadcast4(xq + 4 * v), centred));
                        dot[j][h] = _mm256_add_epi32(dot[j][h], _mm256_madd_epi16(pairs, ones));
                    }
                }
            }
        }
        const std::uint16_t* scales = QuantMatrix::scalesOf(block, vpg);
        const std::uint16_t* biases = QuantMatrix::biasesOf(block, vpg);
        for (int h = 0; h < 2; ++h) {
            const __m256 scale = loadBf16x8(scales + 8 * h);
            // bias + c * scale: the centre's share of sum q*x, applied to the exact float sum of the group
            const __m256 bias =
                _mm256_fmadd_ps(_mm256_set1_ps(static_cast<float>(centre)), scale, loadBf16x8(biases + 8 * h));
#pragma GCC unroll 8
            for (int j = 0; j < T; ++j) {
                const std::size_t row = static_cast<std::size_t>(m0 + j) * groups + grp;
                const __m256i centred = _mm256_sub_epi32(dot[j][h], _mm256_set1_epi32(centreInDot * in.xqsum[row]));
                acc[j][h] = _mm256_fmadd_ps(_mm256_cvtepi32_ps(centred),
                                            _mm256_mul_ps(scale, _mm256_set1_ps(in.dx[row])), acc[j][h]);
                acc[j][h] = _mm256_fmadd_ps(bias, _mm256_set1_ps(in.xsum[row]), acc[j][h]);
            }
        }
    }
    const int rowCount = std::min<int>(QuantMatrix::kTileRows, w.rows() - static_cast<int>(t) * QuantMatrix::kTileRows);
#pragma GCC unroll 8
    for (int j = 0; j < T; ++j) {
        alignas(32) float rows[QuantMatrix::kTileRows];
        _mm256_store_ps(rows, acc[j][0]);
        _mm256_store_ps(rows + 8, acc[j][1]);
        float* out = y + static_cast<std::size_t>(m0 + j) * ldy + t * QuantMatrix::kTileRows;
        std::copy(rows, rows + rowCount, out);
    }
}

// One token against runs of `tiles` tiles, one run per stream, of matrices of the same storage width that read the
// same input, the streams side by side: with two, each core follows two streams instead of one and each broadcast
// activation serves both. Prefetched into L1 4 KiB ahead in each stream. Per tile the arithmetic is that of
// tileTokens<1, Bits>, so a decoded token matches the same token in a prefill.
template <int Streams, int Bits>
void gemvStreams(const QuantMatrix* const (&matrix)[Streams], const std::size_t (&first)[Streams], std::size_t tiles,
                 const PreparedInput& in, float* const (&out)[Streams])
{
    constexpr std::size_t kAhead = 4096;
    const int groups = matrix[0]->groups(), vpg = matrix[0]->vectorsPerGroup();
    const std::size_t groupBytes = matrix[0]->groupBytes();
    const __m256i lowNibbles = _mm256_set1_epi8(0x0f);
    const __m256i signBits = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i ones = _mm256_set1_epi16(1);
    const std::uint8_t* block[Streams];
    int centre[Streams], centreInDot[Streams];
#pragma GCC unroll 2
    for (int s = 0; s < Streams; ++s) {
        block[s] = matrix[s]->tileData(first[s]);
        centre[s] = 1 << (matrix[s]->bits() - 1);  // middle of q's range
        centreInDot[s] = Bits == 4 ? centre[s] : 0;
    }
    for (std::size_t t = 0; t < tiles; ++t) {
        __m256 acc[Streams][2];
#pragma GCC unroll 2
        for (int s = 0; s < Streams; ++s) acc[s][0] = acc[s][1] = _mm256_setzero_ps();
        for (int grp = 0; grp < groups; ++grp) {
            const std::int8_t* xq = in.xq + grp * in.groupSize;
#pragma GCC unroll 2
            for (int s = 0; s < Streams; ++s)
                for (std::size_t line = 0; line < groupBytes; line += 64)
                    _mm_prefetch(reinterpret_cast<const char*>(block[s]) + kAhead + line, _MM_HINT_T0);
            __m256i dot[Streams][2];
#pragma GCC unroll 2
            for (int s = 0; s < Streams; ++s) dot[s][0] = dot[s][1] = _mm256_setzero_si256();
            if constexpr (Bits == 4) {
                for (int v0 = 0; v0 < vpg; v0 += kVectorsPer16BitSum) {
                    __m256i sums[Streams][2];
#pragma GCC unroll 2
                    for (int s = 0; s < Streams; ++s) sums[s][0] = sums[s][1] = _mm256_setzero_si256();
                    for (int v = v0; v < std::min(vpg, v0 + kVectorsPer16BitSum); ++v) {
                        const __m256i xLow = broadcast4(xq + 4 * v), xHigh = broadcast4(xq + 4 * (v + vpg));
#pragma GCC unroll 2
                        for (int s = 0; s < Streams; ++s)
#pragma GCC unroll 2
                            for (int h = 0; h < 2; ++h) {
                                const __m256i packed = _mm256_load_si256(reinterpret_cast<const __m256i*>(
                                    block[s] + v * QuantMatrix::kVectorBytes + 32 * h));
                                const __m256i lo = _mm256_and_si256(packed, lowNibbles);
                                const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(packed, 4), lowNibbles);
                                sums[s][h] =
                                    _mm256_add_epi16(sums[s][h], _mm256_add_epi16(_mm256_maddubs_epi16(lo, xLow),
                                                                                  _mm256_maddubs_epi16(hi, xHigh)));
                            }
                    }
#pragma GCC unroll 2
                    for (int s = 0; s < Streams; ++s)
#pragma GCC unroll 2
                        for (int h = 0; h < 2; ++h)
                            dot[s][h] = _mm256_add_epi32(dot[s][h], _mm256_madd_epi16(sums[s][h], ones));
                }
            } else {
                // Centred as it goes, as in tileTokens: |q - 128| times the activation with the sign of q - 128.
                for (int v = 0; v < vpg; ++v) {
                    const __m256i x = broadcast4(xq + 4 * v);
#pragma GCC unroll 2
                    for (int s = 0; s < Streams; ++s)
#pragma GCC unroll 2
                        for (int h = 0; h < 2; ++h) {
                            const __m256i centred =
                                _mm256_xor_si256(_mm256_load_si256(reinterpret_cast<const __m256i*>(
                                                     block[s] + v * QuantMatrix::kVectorBytes + 32 * h)),
                                                 signBits);
                            const __m256i pairs =
                                _mm256_maddubs_epi16(_mm256_abs_epi8(centred), _mm256_sign_epi8(x, centred));
                            dot[s][h] = _mm256_add_epi32(dot[s][h], _mm256_madd_epi16(pairs, ones));
                        }
                }
            }
#pragma GCC unroll 2
            for (int s = 0; s < Streams; ++s) {
                const std::uint16_t* scales = QuantMatrix::scalesOf(block[s], vpg);
                const std::uint16_t* biases = QuantMatrix::biasesOf(block[s], vpg);
#pragma GCC unroll 2
                for (int h = 0; h < 2; ++h) {
                    const __m256 scale = loadBf16x8(scales + 8 * h);
                    const __m256 bias = _mm256_fmadd_ps(_mm256_set1_ps(static_cast<float>(centre[s])), scale,
                                                        loadBf16x8(biases + 8 * h));
                    const __m256i centred =
                        _mm256_sub_epi32(dot[s][h], _mm256_set1_epi32(centreInDot[s] * in.xqsum[grp]));
                    acc[s][h] = _mm256_fmadd_ps(_mm256_cvtepi32_ps(centred),
                                                _mm256_mul_ps(scale, _mm256_set1_ps(in.dx[grp])), acc[s][h]);
                    acc[s][h] = _mm256_fmadd_ps(bias, _mm256_set1_ps(in.xsum[grp]), acc[s][h]);
                }
                block[s] += groupBytes;
            }
        }
#pragma GCC unroll 2
        for (int s = 0; s < Streams; ++s) {
            const std::size_t tile = first[s] + t;
            const int rowCount = std::min<int>(QuantMatrix::kTileRows,
                                               matrix[s]->rows() - static_cast<int>(tile) * QuantMatrix::kTileRows);
            alignas(32) float rows[QuantMatrix::kTileRows];
            _mm256_store_ps(rows, acc[s][0]);
            _mm256_store_ps(rows + 8, acc[s][1]);
            std::copy(rows, rows + rowCount, out[s] + tile * QuantMatrix::kTileRows);
        }
    }
}

template <int Bits>
void matmulBits(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t tileBegin,
                std::size_t tileEnd)
{
    if (in.rows == 1) {
        gemvStreams<1, Bits>({&w}, {tileBegin}, tileEnd - tileBegin, in, {y});
        return;
    }
    for (std::size_t t = tileBegin; t < tileEnd; ++t) {
        int m = 0;
        for (; m + kTokensPerPass<Bits> <= in.rows; m += kTokensPerPass<Bits>)
            tileTokens<kTokensPerPass<Bits>, Bits>(w, in, y, ldy, t, m);
        if (in.rows - m == 2)
            tileTokens<2, Bits>(w, in, y, ldy, t, m);
        else if (in.rows - m == 1)
            tileTokens<1, Bits>(w, in, y, ldy, t, m);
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
    if (in.rows != 1 || a.storageBits() != b.storageBits() || a.groupSize() != b.groupSize() || a.cols() != b.cols())
        return false;
    if (a.storageBits() == 4)
        gemvStreams<2, 4>({&a, &b}, {aFirst, bFirst}, tiles, in, {ya, yb});
    else
        gemvStreams<2, 8>({&a, &b}, {aFirst, bFirst}, tiles, in, {ya, yb});
    return true;
}

}  // namespace
}  // namespace avx2_kernels

const KernelSet& avx2KernelSet()
{
    static const KernelSet set{.variant = KernelVariant::avx2,
                               .activationLimit4 = 127,
                               .activationLimit8 = 127,
                               .matmul = avx2_kernels::matmul,
                               .gemvSideBySide = avx2_kernels::gemvSideBySide,
                               .attend = avx2_kernels::attend,
                               .attendSegment = avx2_kernels::attendSegment,
                               .mergeSegments = avx2_kernels::mergeSegments,
                               .swiglu = avx2_kernels::swiglu,
                               .rmsNorm = avx2_kernels::rmsNorm,
                               .quantizeRow = avx2_kernels::quantizeRow};
    return set;
}
