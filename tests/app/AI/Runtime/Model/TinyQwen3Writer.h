#pragma once
// Writes small random Qwen3 models in the real MLX layout (config.json + safetensors, uint32-packed weights, bf16
// scales, biases and norms) for the runtime's tests, and a throw-away folder to hold them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

struct RawTensor {
    std::string name;
    std::string dtype;  // "U32", "BF16", "F32"
    std::vector<std::int64_t> shape;
    std::vector<std::uint8_t> bytes;
};

// header + data exactly as MLX writes them: no padding after the JSON header.
void writeSafetensors(const std::filesystem::path& path, const std::vector<RawTensor>& tensors);

// MLX affine packing of one matrix: q [rows, cols] values below 2^bits into uint32 words.
std::vector<std::uint32_t> packMlx(const std::vector<std::uint8_t>& q, int rows, int cols, int bits);

struct TinyModelShape {
    int hidden = 128, layers = 2, heads = 4, kvHeads = 2, headDim = 32, intermediate = 256, vocab = 512;
    int groupSize = 32, bits = 4;
    double ropeTheta = 10'000.0;
    std::map<std::string, std::pair<int, int>> overrides;  // module -> {group size, bits}
    bool sharded = false;                                  // two shards and an index instead of one file
    std::uint32_t seed = 1;
};

void writeTinyQwen3(const std::filesystem::path& folder, const TinyModelShape& shape);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
