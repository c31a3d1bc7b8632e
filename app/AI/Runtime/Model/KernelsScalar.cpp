// The reference variant: float activations, weights dequantized on the fly, std::exp. Also the run-time choice.

#include "Kernels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

namespace scalar_kernels {

#define KERNEL_EXACT_EXP
#include "KernelBodies.inc"
#undef KERNEL_EXACT_EXP

// sum_k x[k] * (scale_g * q[k] + bias_g) = sum_g (scale_g * sum_{k in g} q[k] x[k] + bias_g * sum_{k in g} x[k])
void matmul(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t tileBegin,
            std::size_t tileEnd)
{
    // A weight group spans g columns and shares one scale and one bias per row, and its quantized
    // values fill vpg vectors.
    const int g = w.groupSize(), groups = w.groups(), vpg = w.vectorsPerGroup();
    constexpr int kRows = QuantMatrix::kTileRows;
    for (std::size_t t = tileBegin; t < tileEnd; ++t) {
        // The last tile may be partly filled: with w.rows() equal to kRows + 3, tile 1 gets
        // rowCount 3. The sums below still run over all kRows lanes, and only the final copy to y
        // is cut to rowCount.
        const int rowCount = std::min<int>(kRows, w.rows() - static_cast<int>(t) * kRows);
        for (int m = 0; m < in.rows; ++m) {
            const float* x = in.x + static_cast<std::size_t>(m) * in.cols;
            float acc[kRows] = {};
            for (int grp = 0; grp < groups; ++grp) {
                float dot[kRows] = {};
                float xsum = 0;
                // The bias is constant within a group, so one sum of the inputs serves all rows of
                // the tile.
                for (int j = 0; j < g; ++j) xsum += x[grp * g + j];
                const std::uint8_t* vectors = w.groupData(t, grp);
                for (int v = 0; v < vpg; ++v) {
                    const std::uint8_t* bytes = vectors + v * QuantMatrix::kVectorBytes;
                    for (int r = 0; r < kRows; ++r)
                        for (int e = 0; e < 4; ++e) {
                            // Each vector stores 4 consecutive columns per row, row after row: v =
                            // 2, r = 3, e = 1 reads byte 13, which belongs to column 9 of the
                            // group.
                            const std::uint8_t b = bytes[4 * r + e];
                            if (w.storageBits() == 8) {
                                dot[r] += static_cast<float>(b) * x[grp * g + 4 * v + e];
                            } else {
                                // A 4-bit byte holds two columns that lie 4 * vpg apart, not side
                                // by side. With vpg = 4, byte 0xA3 at v = 1, e = 2 adds 3 * x[6]
                                // and 10 * x[22], counted from the start of the group.
                                dot[r] += static_cast<float>(b & 0x0f) * x[grp * g + 4 * v + e];
                                dot[r] += static_cast<float>(b >> 4) * x[grp * g + 4 * (v + vpg) + e];
                            }
                        }
                }
                const std::uint16_t* scales = QuantMatrix::scalesOf(vectors, vpg);
                const std::uint16_t* biases = QuantMatrix::biasesOf(vectors, vpg);
                // Scale and bias are applied once per group, after its dot products are complete,
                // as in the formula above.
                for (int r = 0; r < kRows; ++r)
                    acc[r] += bf16ToFloat(scales[r]) * dot[r] + bf16ToFloat(biases[r]) * xsum;
            }
            // Results overwrite y instead of adding to it. Row m starts at m * ldy and tile t at
            // column t * kRows, so calls with disjoint tile ranges write disjoint elements.
            float* out = y + static_cast<std::size_t>(m) * ldy + t * kRows;
            for (int r = 0; r < rowCount; ++r) out[r] = acc[r];
        }
    }
}

}  // namespace scalar_kernels

const char* kernelVariantName(KernelVariant variant)
{
    switch (variant) {
    case KernelVariant::scalar: return "scalar";
    case KernelVariant::avx2: return "avx2";
    case KernelVariant::avx512vnni: return "avx512vnni";
    case KernelVariant::avx512bf16: return "avx512bf16";
    }
    return "unknown";
}

const KernelSet& scalarKernelSet()
{
    static const KernelSet set{.variant = KernelVariant::scalar,
                               .matmul = scalar_kernels::matmul,
                               .attend = scalar_kernels::attend,
                               .attendSegment = scalar_kernels::attendSegment,
                               .mergeSegments = scalar_kernels::mergeSegments,
                               .swiglu = scalar_kernels::swiglu,
                               .rmsNorm = scalar_kernels::rmsNorm,
                               .quantizeRow = scalar_kernels::quantizeRow};
    return set;
}

namespace {

bool hasAvx512Vnni()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vnni");
}

}  // namespace

// Returns null when the CPU lacks a needed feature, so callers must test the result before use;
// scalar needs no feature and is never null.
const KernelSet* kernelSetFor(KernelVariant variant)
{
    // Fills the feature data that __builtin_cpu_supports reads, which matters if this runs during
    // static initialization.
    __builtin_cpu_init();
    switch (variant) {
    case KernelVariant::scalar: return &scalarKernelSet();
    case KernelVariant::avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? &avx2KernelSet() : nullptr;
    case KernelVariant::avx512vnni: return hasAvx512Vnni() ? &avx512KernelSet() : nullptr;
    case KernelVariant::avx512bf16:
        return hasAvx512Vnni() && __builtin_cpu_supports("avx512bf16") ? &avx512Bf16KernelSet() : nullptr;
    }
    return nullptr;
}

std::vector<KernelVariant> availableKernelVariants()
{
    std::vector<KernelVariant> out;
    for (const KernelVariant v :
         {KernelVariant::scalar, KernelVariant::avx2, KernelVariant::avx512vnni, KernelVariant::avx512bf16})
        if (kernelSetFor(v)) out.push_back(v);
    return out;
}

// Tries the variants from most to least demanding and takes the first the CPU supports. The scalar
// fallback lets it return a reference, with no null case.
const KernelSet& fastestKernelSet()
{
    for (const KernelVariant v : {KernelVariant::avx512bf16, KernelVariant::avx512vnni, KernelVariant::avx2})
        if (const KernelSet* set = kernelSetFor(v)) return *set;
    return scalarKernelSet();
}
