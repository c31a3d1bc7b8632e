#pragma once
// safetensors files: an 8-byte little-endian header length, a JSON header {name: {dtype, shape, data_offsets}} with
// an optional "__metadata__", then the data. Offsets are relative to the data start. Every tensor is read into its
// own aligned buffer; nothing points into the file.

#include "ModelError.h"
#include "NumericFormats.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class TensorType { bf16, f16, f32, u32 };

std::size_t tensorTypeBytes(TensorType type);

struct TensorInfo {
    std::string name;
    TensorType type = TensorType::f32;
    std::vector<std::int64_t> shape;
    std::uint64_t dataBegin = 0;  // relative to the data start
    std::uint64_t dataEnd = 0;

    std::int64_t elementCount() const;
};

// Checks every entry: known type, non-negative shape whose size matches the byte range, range inside dataBytes,
// no two ranges overlapping. Entries come back sorted by name.
ModelResult<std::vector<TensorInfo>> parseSafetensorsHeader(std::string_view headerJson, std::uint64_t dataBytes);

// The tensors of one model folder: "model.safetensors", or the shards listed in "model.safetensors.index.json".
class TensorStore {
public:
    // The index lists a few thousand tensor names.
    static constexpr std::uint64_t kMaxIndexBytes = 8 << 20;

    // The index (a regular file of at most kMaxIndexBytes) and every shard (a regular file) must read: see
    // readBoundedFile and RegularFile::open for the errors of each file.
    static ModelResult<TensorStore> open(const std::filesystem::path& folder);

    const TensorInfo* find(const std::string& name) const;
    std::vector<std::string> names() const;
    // The tensor's bytes in a fresh 64-byte aligned buffer.
    ModelResult<AlignedBuffer> read(const TensorInfo& info) const;

private:
    struct Entry {
        TensorInfo info;
        std::size_t file = 0;
    };
    struct File {
        std::filesystem::path path;
        std::uint64_t dataStart = 0;
    };
    std::vector<File> m_files;
    std::map<std::string, Entry, std::less<>> m_tensors;
};
