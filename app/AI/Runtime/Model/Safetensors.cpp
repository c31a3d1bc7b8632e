/*
 * Reads the tensor headers of a model folder and fetches tensor bytes on demand. Opening a store
 * finds the shard files through the index, or falls back to one fixed file name, then parses each
 * shard's JSON header into a table from tensor name to type, shape, byte range and shard. No
 * weights are loaded at that point: a later read looks the tensor up, opens its shard again and
 * copies just that range into a new buffer. Ranges are checked against the file size while headers
 * are parsed, so a store is returned only if every shard passed; the first failure ends the
 * opening.
 */
#include "Safetensors.h"

#include "BoundedFile.h"
#include "BoundedJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <unistd.h>

namespace {

// Real headers of multi-gigabyte models are a few hundred kilobytes; anything near this is not a model file.
constexpr std::uint64_t kMaxHeaderBytes = 100'000'000;

ModelError headerError(std::string what) { return {ModelErrorCode::badHeader, std::move(what)}; }

// Matches exact upper-case names only. An unlisted type makes parseSafetensorsHeader reject the
// whole header, not just skip that tensor.
std::optional<TensorType> tensorTypeFromName(std::string_view name)
{
    if (name == "BF16") return TensorType::bf16;
    if (name == "F16") return TensorType::f16;
    if (name == "F32") return TensorType::f32;
    if (name == "U32") return TensorType::u32;
    return std::nullopt;
}

// Loops because pread may return fewer bytes than asked, and each call is capped at 1 GiB: 2.5 GiB
// takes at least three calls. End of file and errors both give false, with out possibly partly
// filled. Zero bytes succeed without a read.
bool readExactly(int fd, std::byte* out, std::uint64_t bytes, std::uint64_t offset)
{
    while (bytes > 0) {
        const ssize_t n = ::pread(fd, out, std::min<std::uint64_t>(bytes, 1u << 30), static_cast<off_t>(offset));
        if (n <= 0) return false;
        out += n;
        bytes -= static_cast<std::uint64_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

}  // namespace

std::size_t tensorTypeBytes(TensorType type)
{
    switch (type) {
    case TensorType::bf16:
    case TensorType::f16: return 2;
    case TensorType::f32:
    case TensorType::u32: return 4;
    }
    return 4;
}

// A scalar has an empty shape and counts as one element; a zero dimension makes the count zero.
std::int64_t TensorInfo::elementCount() const
{
    std::int64_t n = 1;
    for (const std::int64_t d : shape) n *= d;
    return n;
}

// dataBytes is the size of what follows the header, and data_offsets count from there, not from
// the start of the file. The result is sorted by name.
ModelResult<std::vector<TensorInfo>> parseSafetensorsHeader(std::string_view headerJson, std::uint64_t dataBytes)
{
    const nlohmann::json header = parseBoundedJson(headerJson);
    if (header.is_discarded() || !header.is_object()) return headerError("header is not a JSON object");
    std::vector<TensorInfo> tensors;
    for (const auto& [name, entry] : header.items()) {
        // The one key that doesn't describe a tensor, so it must be passed over before the entry
        // checks.
        if (name == "__metadata__") continue;
        if (!entry.is_object()) return headerError(name + ": entry is not an object");
        const auto dtype = entry.find("dtype");
        const auto shape = entry.find("shape");
        const auto offsets = entry.find("data_offsets");
        if (dtype == entry.end() || !dtype->is_string() || shape == entry.end() || !shape->is_array() ||
            offsets == entry.end() || !offsets->is_array() || offsets->size() != 2)
            return headerError(name + ": dtype, shape or data_offsets missing");
        const auto type = tensorTypeFromName(dtype->get<std::string>());
        if (!type) return headerError(name + ": unsupported dtype " + dtype->get<std::string>());
        TensorInfo info{.name = name, .type = *type};
        // Bounded dimensions keep the byte count below 2^63 whatever the header says.
        std::uint64_t elements = 1;
        for (const auto& d : *shape) {
            if (!d.is_number_unsigned() || d.get<std::uint64_t>() > (1ull << 40))
                return headerError(name + ": bad shape");
            info.shape.push_back(static_cast<std::int64_t>(d.get<std::uint64_t>()));
            elements *= d.get<std::uint64_t>();
            if (elements > (1ull << 40)) return headerError(name + ": bad shape");
        }
        // Negative and fractional numbers fail this test, so the conversions below are exact.
        if (!(*offsets)[0].is_number_unsigned() || !(*offsets)[1].is_number_unsigned())
            return headerError(name + ": bad data_offsets");
        info.dataBegin = (*offsets)[0].get<std::uint64_t>();
        info.dataEnd = (*offsets)[1].get<std::uint64_t>();
        // The order test comes before the subtraction below, which would wrap around if the end
        // lay before the beginning.
        if (info.dataBegin > info.dataEnd || info.dataEnd > dataBytes)
            return headerError(name + ": data_offsets outside the file");
        // For example, BF16 with shape [2, 3] needs 6 * 2 = 12 bytes, so offsets [0, 12] pass and
        // [0, 16] fail.
        if (info.dataEnd - info.dataBegin != elements * tensorTypeBytes(info.type))
            return headerError(name + ": data size does not match dtype and shape");
        tensors.push_back(std::move(info));
    }
    // Pointers are taken only once tensors has stopped growing, since a push_back could move its
    // elements.
    std::vector<const TensorInfo*> byOffset;
    for (const TensorInfo& t : tensors) byOffset.push_back(&t);
    std::sort(byOffset.begin(), byOffset.end(), [](const TensorInfo* a, const TensorInfo* b) {
        return a->dataBegin < b->dataBegin || (a->dataBegin == b->dataBegin && a->dataEnd < b->dataEnd);
    });
    for (std::size_t i = 1; i < byOffset.size(); ++i) {
        // Empty tensors occupy no bytes and cannot overlap anything.
        if (byOffset[i]->dataBegin == byOffset[i]->dataEnd) continue;
        if (byOffset[i]->dataBegin < byOffset[i - 1]->dataEnd)
            return headerError(byOffset[i]->name + ": data overlaps " + byOffset[i - 1]->name);
    }
    // Must follow the overlap check: sorting swaps the elements that byOffset points to.
    std::sort(tensors.begin(), tensors.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return tensors;
}

ModelResult<TensorStore> TensorStore::open(const std::filesystem::path& folder)
{
    TensorStore store;
    std::vector<std::string> shardNames;
    const std::filesystem::path index = folder / "model.safetensors.index.json";
    auto text = readBoundedFile(index, kMaxIndexBytes);
    // Only a missing index means a single-file model; an index that exists but can't be read is an
    // error.
    if (!text && text.error().code != ModelErrorCode::missingFile) return text.error();
    if (text) {
        const nlohmann::json json = parseBoundedJson(*text);
        if (json.is_discarded() || !json.is_object() || !json.contains("weight_map") || !json["weight_map"].is_object())
            return headerError("model.safetensors.index.json: no weight_map");
        // Only the file names are used from the map; which tensors a shard holds is taken from its
        // own header.
        for (const auto& [name, file] : json["weight_map"].items()) {
            if (!file.is_string()) return headerError("model.safetensors.index.json: bad entry " + name);
            const std::string shard = file.get<std::string>();
            // Shards sit beside the index; a path that climbs out of the folder is refused.
            if (shard.find('/') != std::string::npos || shard == "..")
                return headerError("model.safetensors.index.json: bad shard name " + shard);
            // Many tensors name the same shard. Listing it twice would load its header twice and
            // fail below as duplicate tensors.
            if (std::find(shardNames.begin(), shardNames.end(), shard) == shardNames.end()) shardNames.push_back(shard);
        }
        std::sort(shardNames.begin(), shardNames.end());
    } else {
        shardNames.push_back("model.safetensors");
    }

    for (const std::string& shard : shardNames) {
        const std::filesystem::path path = folder / shard;
        // Judged on the descriptor: a FIFO or a device in a shard's place is refused, never waited on or read.
        const auto opened = RegularFile::open(path);
        if (!opened) return opened.error();
        const int fd = opened->fd();
        const std::uint64_t fileBytes = opened->size();
        unsigned char lengthBytes[8];
        // At least 8 bytes are guaranteed from here on, so fileBytes - 8 below can't wrap.
        if (fileBytes < 8 || !readExactly(fd, reinterpret_cast<std::byte*>(lengthBytes), 8, 0))
            return headerError(shard + ": file shorter than its header length");
        std::uint64_t headerBytes = 0;
        // The length is little-endian, so the loop starts from the last, most significant byte: 10
        // 01 00 00 00 00 00 00 in hex gives 0x110 = 272.
        for (int i = 7; i >= 0; --i) headerBytes = (headerBytes << 8) | lengthBytes[i];
        // Checked before the string is allocated, so a corrupt length can't ask for a huge block.
        if (headerBytes > kMaxHeaderBytes || headerBytes > fileBytes - 8)
            return headerError(shard + ": header length past the end of the file");
        std::string header(headerBytes, '\0');
        if (!readExactly(fd, reinterpret_cast<std::byte*>(header.data()), headerBytes, 8))
            return ModelError{ModelErrorCode::io, "cannot read " + path.string()};
        auto tensors = parseSafetensorsHeader(header, fileBytes - 8 - headerBytes);
        if (!tensors) return ModelError{tensors.error().code, shard + ": " + tensors.error().message};
        const std::size_t fileIndex = store.m_files.size();
        // The second value is where the data starts: a 272-byte header puts it at 280, which
        // read() adds to each tensor's offset.
        store.m_files.push_back({path, 8 + headerBytes});
        for (TensorInfo& t : *tensors) {
            // Copied first because the entry is moved from in the next statement, while the key
            // and the error message still need the name.
            std::string name = t.name;
            if (!store.m_tensors.emplace(name, Entry{std::move(t), fileIndex}).second)
                return headerError(name + " appears in two shards");
        }
    }
    return store;
}

// Returns null for an unknown name. The pointer refers to the store's own entry, so it must not
// outlive the store.
const TensorInfo* TensorStore::find(const std::string& name) const
{
    const auto it = m_tensors.find(name);
    return it == m_tensors.end() ? nullptr : &it->second.info;
}

std::vector<std::string> TensorStore::names() const
{
    std::vector<std::string> out;
    for (const auto& [name, entry] : m_tensors) out.push_back(name);
    return out;
}

// Pass an info obtained from this store: its name selects the shard, but the byte range comes from
// the argument itself.
ModelResult<AlignedBuffer> TensorStore::read(const TensorInfo& info) const
{
    const auto it = m_tensors.find(info.name);
    if (it == m_tensors.end()) return ModelError{ModelErrorCode::badInput, "unknown tensor " + info.name};
    const File& file = m_files[it->second.file];
    const std::uint64_t bytes = info.dataEnd - info.dataBegin;
    AlignedBuffer buffer(bytes);
    if (!buffer.isAllocated()) return ModelError{ModelErrorCode::io, "out of memory reading " + info.name};
    const auto opened = RegularFile::open(file.path);
    // The shard is opened anew for each read, so one removed or shortened since open() shows up
    // here as an io error.
    if (!opened || !readExactly(opened->fd(), buffer.data(), bytes, file.dataStart + info.dataBegin))
        return ModelError{ModelErrorCode::io, "cannot read " + info.name + " from " + file.path.string()};
    return buffer;
}
