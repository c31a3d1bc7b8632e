#pragma once
// An MLX affine-quantized matrix W [rows, cols] (value = scale * q + bias per group of groupSize elements along a
// row), repacked at load into the layout the kernels read: tiles of 16 rows; per tile and group, one block of
// vectors of 64 bytes in which bytes 4r..4r+3 are four consecutive elements of row r of the tile, followed by the
// group's 16 scales and 16 biases (bf16, one per row). 8-bit storage keeps one chunk of four elements per vector;
// 4-bit storage pairs chunk c (low nibbles) with chunk c + groupSize/8 (high nibbles). A tile is its groups' blocks
// one after the other, and tiles follow each other: a run of tiles is one sequential stream, which is what a
// core's read bandwidth needs (separate scale and bias arrays made three streams per tile). Rows past `rows` are
// zero.

#include "ModelError.h"
#include "NumericFormats.h"
#include "Safetensors.h"

#include <cstddef>
#include <cstdint>
#include <span>

class ThreadPool;

// Unpacks count elements of a row in the MLX layout: each little-endian 32-bit word holds 32/bits consecutive
// elements, element j of a word in bits [j*bits, (j+1)*bits). bits is 2, 4 or 8.
void unpackMlxRow(const std::uint32_t* words, int bits, int count, std::uint8_t* out);

class QuantMatrix {
public:
    static constexpr int kTileRows = 16;
    static constexpr int kVectorBytes = 64;

    // weight: u32 [rows, cols*bits/32]; scales, biases: [rows, cols/groupSize] of bf16, f16 or f32 (held as
    // bf16). name is used in error texts. pool, when given, repacks tiles in parallel.
    static ModelResult<QuantMatrix> fromMlx(const std::string& name, const std::uint32_t* weight, const void* scales,
                                            const void* biases, TensorType scaleType, int rows, int cols, int bits,
                                            int groupSize, ThreadPool* pool = nullptr);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int bits() const { return m_bits; }
    int groupSize() const { return m_groupSize; }
    int storageBits() const { return m_storageBits; }
    int groups() const { return m_cols / m_groupSize; }
    std::size_t tiles() const { return m_tiles; }
    int vectorsPerGroup() const { return m_storageBits == 4 ? m_groupSize / 8 : m_groupSize / 4; }
    // A matrix of whole tiles (rows rounded up) whose every byte is `fill`, scales and biases included, so that they
    // read as one finite bf16: what a product reads, for measuring its speed. No tiles when out of memory.
    static QuantMatrix patterned(int rows, int cols, int bits, int groupSize, std::uint8_t fill = 0x3c);

    // One group's block: its vectors, then kTileRows scales, then kTileRows biases.
    std::size_t groupBytes() const
    {
        return static_cast<std::size_t>(vectorsPerGroup()) * kVectorBytes + 2 * kTileRows * sizeof(std::uint16_t);
    }
    std::size_t bytesPerTile() const { return static_cast<std::size_t>(groups()) * groupBytes(); }
    std::size_t bytes() const { return m_packed.size(); }

    // The first group block of a tile; the next ones follow every groupBytes().
    const std::uint8_t* tileData(std::size_t tile) const { return m_packed.as<std::uint8_t>() + tile * bytesPerTile(); }
    const std::uint8_t* groupData(std::size_t tile, int group) const
    {
        return tileData(tile) + static_cast<std::size_t>(group) * groupBytes();
    }
    static const std::uint16_t* scalesOf(const std::uint8_t* group, int vectorsPerGroup)
    {
        return reinterpret_cast<const std::uint16_t*>(group + vectorsPerGroup * kVectorBytes);
    }
    static const std::uint16_t* biasesOf(const std::uint8_t* group, int vectorsPerGroup)
    {
        return scalesOf(group, vectorsPerGroup) + kTileRows;
    }

    // The quantized integer of element (row, col).
    std::uint8_t quantAt(int row, int col) const;
    float scaleAt(int row, int group) const;
    float biasAt(int row, int group) const;
    // Row `row` dequantized into out[cols] (the embedding lookup).
    void dequantizeRow(int row, float* out) const;

private:
    int m_rows = 0, m_cols = 0, m_bits = 4, m_groupSize = 64, m_storageBits = 4;
    std::size_t m_tiles = 0;
    AlignedBuffer m_packed;
};
