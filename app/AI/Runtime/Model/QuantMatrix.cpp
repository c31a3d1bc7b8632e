/*
 * Repacks MLX-quantized weights into tiles of group blocks and reads elements and rows back out of
 * them. fromMlx checks the layout, allocates one buffer and fills it tile by tile, unpacking a row
 * to bytes before scattering it over its blocks. quantAt, scaleAt and biasAt invert that
 * placement, and dequantizeRow combines them. Writer and readers repeat the same offset
 * arithmetic, so a change of layout has to reach both, and the kernels too.
 */
#include "QuantMatrix.h"

#include "ThreadPool.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Bf16 input passes through bit for bit, the other float types are rounded. The u32 case yields 0,
// but fromMlx refuses that type before any element is read.
std::uint16_t toBf16(const void* data, TensorType type, std::size_t i)
{
    switch (type) {
    case TensorType::bf16: return static_cast<const std::uint16_t*>(data)[i];
    case TensorType::f16: return floatToBf16(f16ToFloat(static_cast<const std::uint16_t*>(data)[i]));
    case TensorType::f32: return floatToBf16(static_cast<const float*>(data)[i]);
    case TensorType::u32: break;
    }
    return 0;
}

}  // namespace

void unpackMlxRow(const std::uint32_t* words, int bits, int count, std::uint8_t* out)
{
    // Eight nibbles fill a word exactly, so no division per element is needed: the word 0x87654321
    // unpacks to 1, 2, 3 up to 8.
    if (bits == 4 && count % 8 == 0) {
        for (int w = 0; w < count / 8; ++w)
            for (int j = 0; j < 8; ++j) out[8 * w + j] = static_cast<std::uint8_t>((words[w] >> (4 * j)) & 0xf);
        return;
    }
    // With 2 bits a word holds 16 elements, so element 19 comes from word 1, shifted right by 3 *
    // 2 = 6.
    const int perWord = 32 / bits;
    const std::uint32_t mask = (1u << bits) - 1;
    for (int k = 0; k < count; ++k)
        out[k] = static_cast<std::uint8_t>((words[k / perWord] >> ((k % perWord) * bits)) & mask);
}

ModelResult<QuantMatrix> QuantMatrix::fromMlx(const std::string& name, const std::uint32_t* weight, const void* scales,
                                              const void* biases, TensorType scaleType, int rows, int cols, int bits,
                                              int groupSize, ThreadPool* pool)
{
    if (bits != 2 && bits != 4 && bits != 8)
        return ModelError{ModelErrorCode::unsupported, name + ": " + std::to_string(bits) + "-bit quantization"};
    if (groupSize != 32 && groupSize != 64 && groupSize != 128)
        return ModelError{ModelErrorCode::unsupported, name + ": group size " + std::to_string(groupSize)};
    if (rows <= 0 || cols <= 0 || cols % groupSize != 0)
        return ModelError{ModelErrorCode::shapeMismatch, name + ": columns not a multiple of the group size"};
    if (scaleType == TensorType::u32)
        return ModelError{ModelErrorCode::unsupported, name + ": scales stored as integers"};

    QuantMatrix m;
    m.m_rows = rows;
    m.m_cols = cols;
    m.m_bits = bits;
    m.m_groupSize = groupSize;
    // 2-bit weights are widened to nibbles, so the layout has just two storage forms.
    m.m_storageBits = bits <= 4 ? 4 : 8;
    m.m_tiles = (static_cast<std::size_t>(rows) + kTileRows - 1) / kTileRows;
    const std::size_t groupCount = static_cast<std::size_t>(cols / groupSize);
    const int vpg = m.vectorsPerGroup();
    m.m_packed = AlignedBuffer(m.m_tiles * m.bytesPerTile());
    if (!m.m_packed.isAllocated()) return ModelError{ModelErrorCode::io, name + ": out of memory"};
    if (rows % kTileRows != 0) m.m_packed.zero();  // the last tile's missing rows read as zero weights

    // Exact, because cols is a multiple of a group size of at least 32.
    const std::size_t wordsPerRow = static_cast<std::size_t>(cols) * bits / 32;
    const std::size_t groupBytes = m.groupBytes();
    std::uint8_t* packed = m.m_packed.as<std::uint8_t>();
    const int storageBits = m.m_storageBits;
    // Tiles occupy disjoint bytes of the buffer and each call has its own row buffer q, so ranges
    // can run on several threads without a lock.
    const auto repackTiles = [&](std::size_t tileBegin, std::size_t tileEnd) {
        std::vector<std::uint8_t> q(static_cast<std::size_t>(cols));
        for (std::size_t tile = tileBegin; tile < tileEnd; ++tile) {
            for (int r = 0; r < kTileRows; ++r) {
                const std::size_t row = tile * kTileRows + static_cast<std::size_t>(r);
                if (row >= static_cast<std::size_t>(rows)) break;
                unpackMlxRow(weight + row * wordsPerRow, bits, cols, q.data());
                for (std::size_t g = 0; g < groupCount; ++g) {
                    std::uint8_t* block = packed + (tile * groupCount + g) * groupBytes;
                    std::uint8_t* base = block + 4 * r;
                    const std::uint8_t* source = q.data() + g * groupSize;
                    // In 4-bit storage one byte holds two elements that lie half a group apart.
                    // With groups of 64, vpg is 8, so the byte for v = 0, e = 1 takes element 1
                    // low and element 4 * 8 + 1 = 33 high.
                    for (int v = 0; v < vpg; ++v)
                        for (int e = 0; e < 4; ++e) {
                            if (storageBits == 8)
                                base[v * kVectorBytes + e] = source[4 * v + e];
                            else
                                base[v * kVectorBytes + e] =
                                    static_cast<std::uint8_t>(source[4 * v + e] | (source[4 * (v + vpg) + e] << 4));
                        }
                    // The block's tail is indexed by the row within the tile, while the source
                    // arrays are indexed by the row of the whole matrix.
                    auto* scaleRow = reinterpret_cast<std::uint16_t*>(block + vpg * kVectorBytes);
                    const std::size_t from = row * groupCount + g;
                    scaleRow[r] = toBf16(scales, scaleType, from);
                    scaleRow[kTileRows + r] = toBf16(biases, scaleType, from);
                }
            }
        }
    };
    if (pool)
        pool->parallelFor(m.m_tiles, repackTiles);
    else
        repackTiles(0, m.m_tiles);
    return m;
}

QuantMatrix QuantMatrix::patterned(int rows, int cols, int bits, int groupSize, std::uint8_t fill)
{
    QuantMatrix m;
    m.m_cols = cols;
    m.m_bits = bits;
    m.m_groupSize = groupSize;
    m.m_storageBits = bits <= 4 ? 4 : 8;
    // A negative row count is treated as 0; 20 rows give 2 tiles and so 32 rows.
    m.m_tiles = (static_cast<std::size_t>(std::max(rows, 0)) + kTileRows - 1) / kTileRows;
    m.m_rows = static_cast<int>(m.m_tiles) * kTileRows;
    m.m_packed = AlignedBuffer(m.m_tiles * m.bytesPerTile());
    if (!m.m_packed.isAllocated()) {
        m.m_tiles = 0;
        m.m_rows = 0;
        return m;
    }
    // Written, not only allocated: untouched pages all map to one zero page, which the caches would serve.
    std::memset(m.m_packed.data(), fill, m.m_packed.size());
    return m;
}

// Inverts the placement of fromMlx. With 4-bit storage and groups of 64, row 18, column 101 is
// tile 1, r = 2, group 1, j = 37, hence chunk 9 and e = 1. Chunk 9 is past the 8 vectors, so the
// value is the high nibble of byte 1 * 64 + 4 * 2 + 1 = 73 of the block.
std::uint8_t QuantMatrix::quantAt(int row, int col) const
{
    const std::size_t tile = static_cast<std::size_t>(row / kTileRows);
    const int r = row % kTileRows, g = col / m_groupSize, j = col % m_groupSize;
    const int chunk = j / 4, e = j % 4, vpg = vectorsPerGroup();
    const std::uint8_t* base = groupData(tile, g);
    if (m_storageBits == 8) return base[chunk * kVectorBytes + 4 * r + e];
    if (chunk < vpg) return base[chunk * kVectorBytes + 4 * r + e] & 0x0f;
    return base[(chunk - vpg) * kVectorBytes + 4 * r + e] >> 4;
}

float QuantMatrix::scaleAt(int row, int group) const
{
    return bf16ToFloat(
        scalesOf(groupData(static_cast<std::size_t>(row / kTileRows), group), vectorsPerGroup())[row % kTileRows]);
}

float QuantMatrix::biasAt(int row, int group) const
{
    return bf16ToFloat(
        biasesOf(groupData(static_cast<std::size_t>(row / kTileRows), group), vectorsPerGroup())[row % kTileRows]);
}

// Locates each element anew through quantAt, which suits single rows rather than whole matrices.
void QuantMatrix::dequantizeRow(int row, float* out) const
{
    for (int g = 0; g < groups(); ++g) {
        const float scale = scaleAt(row, g), bias = biasAt(row, g);
        for (int j = 0; j < m_groupSize; ++j)
            out[g * m_groupSize + j] = scale * quantAt(row, g * m_groupSize + j) + bias;
    }
}
