/*
 * Computes, one element at a time, what the AVX2 and two AVX-512 kernel sets compute, and hands
 * the functions out as one KernelSet per variant. quantizeRow writes the int8 activations and
 * group sums that matmul reads. For attention, segmentPartials scores one run of key positions,
 * and mergeSegment and finishMerge fold those runs into the output. attend does all of this
 * itself, while mergeSegments folds partials that were computed beforehand. Results pass through
 * buffers of the caller, and no call leaves state for the next.
 */
#include "EmulatedKernels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using enum KernelVariant;

// Float lanes of the variant's vectors: partial sums are kept per lane and folded in this order at the end.
template <KernelVariant V> constexpr int kLanes = V == avx2 ? 8 : 16;

// The horizontal sum of the variant's vector: halves added lane to lane down to four lanes, then (0 + 2) + (1 + 3).
template <int Lanes> float sumLanes(const float* lane)
{
    // Float addition is not associative, so the pairing is part of the result. Of 16 lanes, 0, 8,
    // 4 and 12 end up together in quarter[0].
    if constexpr (Lanes == 16) {
        float half[8];
        for (int i = 0; i < 8; ++i) half[i] = lane[i + 8] + lane[i];
        return sumLanes<8>(half);
    } else {
        static_assert(Lanes == 8);
        float quarter[4];
        for (int i = 0; i < 4; ++i) quarter[i] = lane[i + 4] + lane[i];
        return (quarter[0] + quarter[2]) + (quarter[1] + quarter[3]);
    }
}

// Lane j % Lanes of a group sums its elements in order; the maximum does not depend on the order.
template <int Lanes>
void quantizeRow(const float* x, int cols, int groupSize, int limit, std::int8_t* xq, float* dx, float* xsum,
                 std::int32_t* xqsum)
{
    // Elements past the last whole vector are added one by one after the lanes are folded. With 16
    // lanes and a group of 40, the lanes take 32 elements and the loop below the other 8.
    const int vectorEnd = groupSize / Lanes * Lanes;
    for (int g = 0; g < cols / groupSize; ++g) {
        const float* v = x + g * groupSize;
        float lane[Lanes] = {};
        float largest = 0;
        for (int j = 0; j < vectorEnd; ++j) {
            lane[j % Lanes] += v[j];
            largest = std::max(largest, std::fabs(v[j]));
        }
        float total = sumLanes<Lanes>(lane);
        for (int j = vectorEnd; j < groupSize; ++j) {
            largest = std::max(largest, std::fabs(v[j]));
            total += v[j];
        }
        // The largest magnitude maps to limit: 2.54 with limit 127 gives a step of 0.02, and an
        // element of -1 becomes -50. A group of zeros has step 0, and the zero inverse then avoids
        // a division by zero and makes every q zero. limit must not exceed 127, or q would not fit
        // in int8.
        const float step = largest / static_cast<float>(limit);
        const float inverse = step > 0 ? 1.0f / step : 0.0f;
        std::int32_t integerSum = 0;
        for (int j = 0; j < groupSize; ++j) {
            // In the default rounding mode ties go to the even integer, so 2.5 becomes 2 and 3.5
            // becomes 4.
            const auto q = static_cast<std::int32_t>(std::nearbyint(v[j] * inverse));
            xq[g * groupSize + j] = static_cast<std::int8_t>(q);
            integerSum += q;
        }
        dx[g] = step;
        xsum[g] = total;
        xqsum[g] = integerSum;
    }
}

// Every variant: per group the exact integer sum of (q - c) * xq, then two fused multiply-adds into the row's
// accumulator, the product's (scale * dx) and the bias's ((bias + c * scale) against the float sum of the group).
void matmul(const QuantMatrix& w, const PreparedInput& in, float* y, std::size_t ldy, std::size_t tileBegin,
            std::size_t tileEnd)
{
    const int g = w.groupSize(), groups = w.groups(), vpg = w.vectorsPerGroup();
    // Half of q's range: 8 for 4 bits, which turns 0..15 into -8..7. The amount taken off here
    // comes back through the bias term below.
    const int centre = 1 << (w.bits() - 1);
    constexpr int kRows = QuantMatrix::kTileRows;
    for (std::size_t t = tileBegin; t < tileEnd; ++t) {
        // The last tile may be partly filled, and only rows that exist are written to y. If
        // kTileRows is 16, a matrix of 40 rows has 8 in tile 2.
        const int rowCount = std::min<int>(kRows, w.rows() - static_cast<int>(t) * kRows);
        for (int m = 0; m < in.rows; ++m) {
            const std::int8_t* xq = in.xq + static_cast<std::size_t>(m) * in.cols;
            for (int r = 0; r < rowCount; ++r) {
                float acc = 0;
                for (int grp = 0; grp < groups; ++grp) {
                    const std::uint8_t* block = w.groupData(t, grp);
                    const std::int8_t* x = xq + grp * g;
                    std::int32_t dot = 0;
                    for (int v = 0; v < vpg; ++v)
                        for (int e = 0; e < 4; ++e) {
                            // Each vector of a block holds four consecutive elements for every row
                            // of the tile, so row r owns bytes 4 * r to 4 * r + 3.
                            const int b = block[v * QuantMatrix::kVectorBytes + 4 * r + e];
                            if (w.storageBits() == 8) {
                                dot += (b - centre) * x[4 * v + e];
                            } else {
                                // A byte packs two elements that lie vpg vectors apart. With vpg
                                // 4, the low nibbles hold elements 0 to 15 and the high ones 16 to
                                // 31. With centre 8, a byte 0xA3 stands for 3 - 8 = -5 and 10 - 8
                                // = 2.
                                dot += ((b & 0x0f) - centre) * x[4 * v + e];
                                dot += ((b >> 4) - centre) * x[4 * (v + vpg) + e];
                            }
                        }
                    const float scale = bf16ToFloat(QuantMatrix::scalesOf(block, vpg)[r]);
                    const float bias = bf16ToFloat(QuantMatrix::biasesOf(block, vpg)[r]);
                    const std::size_t row = static_cast<std::size_t>(m) * groups + grp;
                    // The sum of (q * scale + bias) * x over a group equals scale * sum((q - c) *
                    // x) + (bias + c * scale) * sum(x). The integer part is exact, so rounding
                    // enters only in these steps, and their order decides the last bits.
                    acc = std::fma(static_cast<float>(dot), scale * in.dx[row], acc);
                    acc = std::fma(std::fma(static_cast<float>(centre), scale, bias), in.xsum[row], acc);
                }
                y[static_cast<std::size_t>(m) * ldy + t * kRows + r] = acc;
            }
        }
    }
}

// One lane of the vector exponential: 2^n * exp(r), a degree-6 polynomial in fused multiply-adds.
float vectorExp(float x)
{
    // The clamp keeps n between -126 and 127, so the biased exponent below stays within 1..254 and
    // the bit pattern is a normal float, never infinity or a denormal.
    x = std::min(88.0f, std::max(-87.0f, x));
    const float n = std::floor(std::fma(x, 1.44269504f, 0.5f));
    // ln 2 is split in two: 0.693359375 has few significant bits, so n times it is exact, and the
    // small constant corrects the excess. For x = 1, n is 1 and r is about 0.30685, which is 1 -
    // ln 2.
    const float r = std::fma(n, 2.12194440e-4f, std::fma(-n, 0.693359375f, x));
    float p = 1.0f / 720;
    for (const float c : {1.0f / 120, 1.0f / 24, 1.0f / 6, 0.5f, 1.0f, 1.0f}) p = std::fma(p, r, c);
    return p * std::bit_cast<float>((static_cast<std::int32_t>(n) + 127) << 23);
}

// The exponential the segment merge uses, written as separate products and sums.
float mergeExp(float x)
{
    // Same clamp, constants and polynomial as vectorExp, but each product is rounded before its
    // sum, so the two can differ in the last bits and must not be swapped. This relies on the
    // compiler not contracting a * b + c into one fused step.
    x = std::min(88.0f, std::max(-87.0f, x));
    const float n = std::floor(x * 1.44269504f + 0.5f);
    const float r = (x - n * 0.693359375f) + n * 2.12194440e-4f;
    float p = 1.0f / 720;
    p = p * r + 1.0f / 120;
    p = p * r + 1.0f / 24;
    p = p * r + 1.0f / 6;
    p = p * r + 0.5f;
    p = p * r + 1.0f;
    p = p * r + 1.0f;
    return p * std::bit_cast<float>(static_cast<std::int32_t>(n + 127.0f) << 23);
}

// Overwrites gate with gate * sigmoid(gate) * up. Each element depends on its own index alone, so
// cutting a row into pieces gives the same bits.
void swiglu(float* gate, const float* up, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const float g = gate[i];
        gate[i] = g / (1.0f + vectorExp(0.0f - g)) * up[i];
    }
}

// Squares are summed in double over eight lanes. The leftovers are added up first and the folded
// lanes then join them: with n = 19, elements 16 to 18 are leftovers. A positive eps keeps the
// inverse finite for a row of zeros. x is fully summed before out is written, so both may be the
// same buffer.
void rmsNorm(const float* x, float* out, int n, const float* weight, double eps)
{
    double partial[8] = {};
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (int l = 0; l < 8; ++l) partial[l] += static_cast<double>(x[i + l]) * x[i + l];
    double sumSquares = 0;
    for (; i < n; ++i) sumSquares += static_cast<double>(x[i]) * x[i];
    sumSquares += ((partial[0] + partial[4]) + (partial[2] + partial[6])) +
                  ((partial[1] + partial[5]) + (partial[3] + partial[7]));
    const float inverse = static_cast<float>(1.0 / std::sqrt(sumSquares / n + eps));
    for (int j = 0; j < n; ++j) out[j] = x[j] * inverse * weight[j];
}

// bf16 pair products (vdpbf16ps) treat denormal inputs as zero and flush denormal results.
float flushed(float v) { return std::fpclassify(v) == FP_SUBNORMAL ? std::copysign(0.0f, v) : v; }

// vcvtne2ps2bf16: to nearest even, denormals to zero.
float roundedToBf16(float v) { return bf16ToFloat(floatToBf16(flushed(v))); }

// One key/value head's keys and values, element by element, wherever the page layout puts them.
struct HeadReader {
    // Held by reference: the view must outlive the reader.
    const KvView& view;
    // Elements, not bytes, from the start of a page to this head's part.
    std::size_t headOffset;

    // Position p lives in page p / pageTokens: with 256 tokens per page, position 297 is slot 41
    // of page 1. The page is cast to its element type before indexing because offsets count
    // elements.
    float at(const void* const* pages, int p, std::size_t offset) const
    {
        const void* page = pages[p / view.pageTokens];
        return view.isBf16 ? bf16ToFloat(static_cast<const std::uint16_t*>(page)[headOffset + offset])
                           : static_cast<const float*>(page)[headOffset + offset];
    }
    // Keys and values have separate offset functions, so an offset for one must not be used for
    // the other.
    float key(int p, int e) const
    {
        return at(view.keyPages, p, keyOffsetInPage(view.isBf16, p % view.pageTokens, e, view.headDim));
    }
    float value(int p, int e) const
    {
        return at(view.valuePages, p, valueOffsetInPage(view.isBf16, p % view.pageTokens, e, view.headDim));
    }
};

// Per lane: the odd element's product added first, then the even one's, each with its own rounding.
float pairProducts(float acc, const float* rounded, const HeadReader& kv, int p, int pair)
{
    // Pair 3 is elements 6 and 7. The accumulator is flushed after both steps, so a denormal is
    // not carried on.
    const int e = 2 * pair;
    acc = flushed(std::fma(flushed(rounded[e + 1]), flushed(kv.key(p, e + 1)), flushed(acc)));
    return flushed(std::fma(flushed(rounded[e]), flushed(kv.key(p, e)), acc));
}

// AVX2: one chain of fused multiply-adds over the elements in order. AVX-512: two chains (even and odd elements,
// or even and odd pairs of bf16 pair products), added at the end.
template <KernelVariant V> float score(const float* q, const float* rounded, const HeadReader& kv, int p, float scale)
{
    // The loops take elements two at a time, so headDim must be even. rounded is read only for
    // bf16 pages under avx512bf16; the other paths score the query as given.
    const int d = kv.view.headDim;
    if constexpr (V == avx2) {
        float acc = 0;
        for (int e = 0; e + 2 <= d; e += 2)
            acc = std::fma(q[e + 1], kv.key(p, e + 1), std::fma(q[e], kv.key(p, e), acc));
        return acc * scale;
    } else {
        float even = 0, odd = 0;
        if (V == avx512bf16 && kv.view.isBf16) {
            const int pairs = d / 2;
            int i = 0;
            // Pairs alternate between the chains, and an unpaired last one goes to even: with d =
            // 6, pairs 0 and 2 go to even and pair 1 to odd.
            for (; i + 2 <= pairs; i += 2) {
                even = pairProducts(even, rounded, kv, p, i);
                odd = pairProducts(odd, rounded, kv, p, i + 1);
            }
            if (i < pairs) even = pairProducts(even, rounded, kv, p, i);
        } else {
            for (int e = 0; e + 2 <= d; e += 2) {
                even = std::fma(q[e], kv.key(p, e), even);
                odd = std::fma(q[e + 1], kv.key(p, e + 1), odd);
            }
        }
        return (even + odd) * scale;
    }
}

// Whether the variant adds weighted values with fused multiply-adds for this shape (its vector paths) or as a
// product then a sum (the plain loop it falls back to).
template <KernelVariant V> bool fusedValues(const KvView& kv, int heads)
{
    // For four heads of 128, AVX2 fuses on bf16 pages but not on float ones, while AVX-512 fuses
    // on both.
    if constexpr (V == avx2)
        return kv.isBf16 && kv.headDim % 8 == 0 && heads <= 4;
    else
        return kv.headDim % 16 == 0 && kv.headDim <= 128;
}

// Turns scores into exponentials in place and returns their sum. Subtracting the largest score
// keeps every exponent at or below zero, so nothing overflows. The weights are not divided by the
// sum yet, because other segments of the same row still have to be merged.
template <int Lanes> float softmaxRow(float* row, int n, float& largest)
{
    largest = -std::numeric_limits<float>::infinity();
    for (int p = 0; p < n; ++p) largest = std::max(largest, row[p]);
    float lane[Lanes] = {};
    for (int p = 0; p < n; ++p) {
        row[p] = vectorExp(row[p] - largest);
        lane[p % Lanes] += row[p];
    }
    return sumLanes<Lanes>(lane);
}

// The rows of the job that see segment `segment`: their weighted values, largest score and sum of exponentials,
// into partials[row][attentionPartialFloats]. Other rows are left alone.
template <KernelVariant V> void segmentPartials(const AttentionJob& job, int segment, float* partials)
{
    const KvView& view = job.kv;
    const int d = view.headDim, heads = job.headsPerToken, rows = heads * job.tokenCount;
    const int keyBegin = segment * kAttentionSegment;
    const int keyEnd = std::min(job.firstPosition + job.tokenCount, keyBegin + kAttentionSegment);
    const HeadReader kv{view, static_cast<std::size_t>(view.kvHead) * view.pageTokens * d};
    const bool fused = fusedValues<V>(view, heads);
    std::vector<float> weights(kAttentionSegment), rounded(static_cast<std::size_t>(d));
    // Tokens placed before keyBegin see none of this segment. With firstPosition 250 and keyBegin
    // 256, the first row belongs to token 6, and its n below is 1, so n is never zero for a
    // visited row.
    for (int r = std::max(0, keyBegin - job.firstPosition) * heads; r < rows; ++r) {
        const float* q =
            job.query + static_cast<std::size_t>(r / heads) * job.queryStride + static_cast<std::size_t>(r % heads) * d;
        for (int e = 0; e < d; ++e) rounded[e] = roundedToBf16(q[e]);
        const int n = std::min(keyEnd, job.firstPosition + r / heads + 1) - keyBegin;
        for (int p = 0; p < n; ++p) weights[p] = score<V>(q, rounded.data(), kv, keyBegin + p, job.scale);
        float* partial = partials + static_cast<std::size_t>(r) * attentionPartialFloats(d);
        // A partial is d weighted values, then the largest score at d and the sum of exponentials
        // at d + 1.
        partial[d + 1] = softmaxRow<kLanes<V>>(weights.data(), n, partial[d]);
        for (int i = 0; i < d; ++i) {
            float acc = 0;
            for (int p = 0; p < n; ++p) {
                const float value = kv.value(keyBegin + p, i);
                acc = fused ? std::fma(weights[p], value, acc) : acc + weights[p] * value;
            }
            partial[i] = acc;
        }
    }
}

// The running softmax of one row: sum is relative to largest, and the weighted values themselves
// accumulate in the row's out.
struct SegmentMerge {
    float largest = 0;
    float sum = 0;
};

// Each segment's exponentials are relative to its own largest score, so both sides are rescaled to
// the larger one before adding. Merging (largest 2, sum 1.5) with (3, 1.2) scales the first by
// exp(-1), about 0.368, and gives (3, 1.752). The first segment overwrites out, whatever it held,
// so it must come before all others.
void mergeSegment(SegmentMerge& state, float* out, const float* partial, int d, bool isFirst)
{
    const float largest = partial[d], sum = partial[d + 1];
    if (isFirst) {
        std::copy(partial, partial + d, out);
        state = {largest, sum};
        return;
    }
    const float merged = std::max(state.largest, largest);
    const float before = mergeExp(state.largest - merged), now = mergeExp(largest - merged);
    for (int i = 0; i < d; ++i) out[i] = out[i] * before + partial[i] * now;
    state = {merged, state.sum * before + sum * now};
}

// Runs once per row, after its last segment. The largest score contributes exp(0) = 1, so the sum
// is not zero.
void finishMerge(const SegmentMerge& state, float* out, int d)
{
    const float inverse = 1.0f / state.sum;
    for (int i = 0; i < d; ++i) out[i] *= inverse;
}

// Rows count heads within a token first: with 4 heads, row 6 is head 2 of token 1. Any gap that
// outStride leaves between tokens is not written.
float* outRow(const AttentionJob& job, int r)
{
    const int heads = job.headsPerToken;
    return job.out + static_cast<std::size_t>(r / heads) * job.outStride +
           static_cast<std::size_t>(r % heads) * job.kv.headDim;
}

// One buffer of partials serves every segment in turn. Rows that a later segment skips still hold
// old values, so the merge loop must start at the same row as segmentPartials. Its stride of d + 2
// must likewise equal attentionPartialFloats(d).
template <KernelVariant V> void attend(const AttentionJob& job)
{
    const int d = job.kv.headDim, rows = job.headsPerToken * job.tokenCount;
    std::vector<float> partials(static_cast<std::size_t>(rows) * attentionPartialFloats(d));
    std::vector<SegmentMerge> merges(static_cast<std::size_t>(rows));
    for (int segment = 0; segment < attentionSegments(job.firstPosition + job.tokenCount); ++segment) {
        segmentPartials<V>(job, segment, partials.data());
        const int keyBegin = segment * kAttentionSegment;
        for (int r = std::max(0, keyBegin - job.firstPosition) * job.headsPerToken; r < rows; ++r)
            mergeSegment(merges[r], outRow(job, r), partials.data() + static_cast<std::size_t>(r) * (d + 2), d,
                         segment == 0);
    }
    for (int r = 0; r < rows; ++r) finishMerge(merges[r], outRow(job, r), d);
}

// Here partials holds all segments at once, indexed by segment, then row: with 8 rows, row 3 of
// segment 2 is partial 19. Segments are folded in ascending order as in attend, since the rounding
// depends on that order.
void mergeSegments(const AttentionJob& job, const float* partials, int segments)
{
    const int d = job.kv.headDim, rows = job.headsPerToken * job.tokenCount;
    for (int r = 0; r < rows; ++r) {
        SegmentMerge merge;
        for (int segment = 0; segment < segments; ++segment)
            mergeSegment(merge, outRow(job, r),
                         partials + (static_cast<std::size_t>(segment) * rows + r) * attentionPartialFloats(d), d,
                         segment == 0);
        finishMerge(merge, outRow(job, r), d);
    }
}

// The set is built on the first call and lives until the program ends, so callers may keep its
// address and must not free it. The two AVX-512 sets differ only in how score handles bf16 pages.
// Members not named here keep their defaults.
template <KernelVariant V> const KernelSet& emulated()
{
    static const KernelSet set{.variant = V,
                               .activationLimit4 = 127,
                               .activationLimit8 = 127,
                               .matmul = matmul,
                               .attend = attend<V>,
                               .attendSegment = segmentPartials<V>,
                               .mergeSegments = mergeSegments,
                               .swiglu = swiglu,
                               .rmsNorm = rmsNorm,
                               .quantizeRow = quantizeRow<kLanes<V>>};
    return set;
}

}  // namespace

const KernelSet* emulatedKernelSet(KernelVariant variant)
{
    // With no default case, a compiler can warn when a new variant is not handled; the return
    // after the switch covers values outside the enumerators.
    switch (variant) {
    case scalar: return nullptr;
    case avx2: return &emulated<avx2>();
    case avx512vnni: return &emulated<avx512vnni>();
    case avx512bf16: return &emulated<avx512bf16>();
    }
    return nullptr;
}
