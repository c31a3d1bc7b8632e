// AVX2 variant (compiled with -mavx2 -mfma -mf16c). Without vpdpbusd, vpmaddubsw + vpmaddwd give each row's sum of
// four products; vpmaddubsw saturates at 32,767, which u4 x s8 (15 * 127 * 2, twice) never reaches and u8 x s8 does
// not reach with activations bounded by 63 (255 * 63 * 2 = 32,130).

#include "Kernels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <limits>
#include <type_traits>

namespace avx2_kernels {

#include "KernelBodies.inc"

namespace {

constexpr int kTokensPerPass = 2;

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
    const int centre = 1 << (w.bits() - 1);  // middle of q's range
    __m256 acc[T][2];
#pragma GCC unroll 8
    for (int j = 0; j < T; ++j) acc[j][0] = acc[j][1] = _mm256_setzero_ps();
    for (int grp = 0; grp < groups; ++grp) {
        __m256i dot[T][2];
#pragma GCC unroll 8
        for (int j = 0; j < T; ++j) dot[j][0] = dot[j][1] = _mm256_setzero_si256();
        const int base = grp * g;
        const std::uint8_t* block = w.groupData(t, grp);
        const std::uint8_t* data = block;
        for (int v = 0; v < vpg; ++v) {
            for (int h = 0; h < 2; ++h) {
                const __m256i packed = _mm256_load_si256(reinterpret_cast<const __m256i*>(data + 32 * h));
                if constexpr (Bits == 4) {
                    const __m256i lo = _mm256_and_si256(packed, lowNibbles);
                    const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(packed, 4), lowNibbles);
#pragma GCC unroll 8
                    for (int j = 0; j < T; ++j) {
                        const std::int8_t* xq = in.xq + static_cast<std::size_t>(m0 + j) * in.cols + base;
                        const __m256i pairs =
                            _mm256_add_epi16(_mm256_maddubs_epi16(lo, broadcast4(xq + 4 * v)),
                                             _mm256_maddubs_epi16(hi, broadcast4(xq + 4 * (v + vpg))));
                        dot[j][h] = _mm256_add_epi32(dot[j][h], _mm256_madd_epi16(pairs, ones));
                    }
                } else {
#pragma GCC unroll 8
                    for (int j = 0; j < T; ++j) {
                        const std::int8_t* xq = in.xq + static_cast<std::size_t>(m0 + j) * in.cols + base;
                        const __m256i pairs = _mm256_maddubs_epi16(packed, broadcast4(xq + 4 * v));
                        dot[j][h] = _mm256_add_epi32(dot[j][h], _mm256_madd_epi16(pairs, ones));
                    }
                }
            }
            data += QuantMatrix::kVectorBytes;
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
                const __m256i centred = _mm256_sub_epi32(dot[j][h], _mm256_set1_epi32(centre * in.xqsum[row]));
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

template <int Bits>
void matmulBits(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t tileBegin,
                std::size_t tileEnd)
{
    for (std::size_t t = tileBegin; t < tileEnd; ++t) {
        int m = 0;
        for (; m + kTokensPerPass <= in.rows; m += kTokensPerPass)
            tileTokens<kTokensPerPass, Bits>(w, in, y, ldy, t, m);
        if (m < in.rows) tileTokens<1, Bits>(w, in, y, ldy, t, m);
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

}  // namespace
}  // namespace avx2_kernels

const KernelSet& avx2KernelSet()
{
    static const KernelSet set{.variant = KernelVariant::avx2,
                               .activationLimit4 = 127,
                               .activationLimit8 = 63,
                               .matmul = avx2_kernels::matmul,
                               .attend = avx2_kernels::attend,
                               .attendSegment = avx2_kernels::attendSegment,
                               .mergeSegments = avx2_kernels::mergeSegments,
                               .swiglu = avx2_kernels::swiglu,
                               .rmsNorm = avx2_kernels::rmsNorm,
                               .quantizeRow = avx2_kernels::quantizeRow};
    return set;
}
