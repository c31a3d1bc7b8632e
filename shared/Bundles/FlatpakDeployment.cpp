#include "Bundles/FlatpakDeployment.h"

#include "Files/FileContents.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace FlatpakDeployment {

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;  // both files are a few hundred bytes to a few KiB

std::optional<std::string> readSmallFile(const std::filesystem::path& path)
{
    return smallFileBytes(path, kMaxFileBytes);
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// GVariant serialisation (GLib's "GVariant Serialisation" document): a container's framing offsets are unsigned
// little-endian integers whose width depends on the container's size.
std::size_t offsetWidth(std::size_t containerSize)
{
    if (containerSize == 0) return 0;
    if (containerSize <= 0xff) return 1;
    if (containerSize <= 0xffff) return 2;
    if (containerSize <= 0xffffffffULL) return 4;
    return 8;
}

std::optional<std::size_t> readOffset(std::string_view data, std::size_t at, std::size_t width)
{
    if (width == 0 || at + width > data.size()) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[at + i])) << (8 * i);
    if (value > data.size()) return std::nullopt;
    return static_cast<std::size_t>(value);
}

constexpr std::size_t alignedTo8(std::size_t at) { return (at + 7) & ~std::size_t{7}; }

// A serialised "s": its bytes end with one NUL, which is not part of the text.
std::optional<std::string> textOf(std::string_view bytes)
{
    if (bytes.empty() || bytes.back() != '\0') return std::nullopt;
    bytes.remove_suffix(1);
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    return std::string(bytes);
}

// One {sv} entry: the key's end is the entry's one framing offset; the variant follows at 8-byte alignment and
// ends with a NUL and its type string.
std::optional<std::string> entryText(std::string_view entry, std::string_view wanted)
{
    const std::size_t width = offsetWidth(entry.size());
    if (entry.size() < width) return std::nullopt;
    const auto keyEnd = readOffset(entry, entry.size() - width, width);
    if (!keyEnd || *keyEnd > entry.size() - width) return std::nullopt;
    const auto key = textOf(entry.substr(0, *keyEnd));
    if (!key || *key != wanted) return std::nullopt;
    const std::size_t valueStart = alignedTo8(*keyEnd);
    if (valueStart > entry.size() - width) return std::nullopt;
    const std::string_view variant = entry.substr(valueStart, entry.size() - width - valueStart);
    const std::size_t typeSeparator = variant.rfind('\0');
    if (typeSeparator == std::string_view::npos || variant.substr(typeSeparator + 1) != "s") return std::nullopt;
    return textOf(variant.substr(0, typeSeparator));
}

}  // namespace

std::optional<Metadata> parseMetadata(std::string_view text)
{
    std::optional<Metadata> found;
    bool inApplication = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inApplication = line == "[Application]";
            if (inApplication && !found) found = Metadata{};
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inApplication || equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (key == "name" && found->name.empty()) found->name = value;
        if (key == "command" && found->command.empty()) found->command = value;
    }
    return found;
}

std::optional<Metadata> readMetadata(const std::filesystem::path& deployment)
{
    const std::optional<std::string> text = readSmallFile(deployment / "metadata");
    if (!text) return std::nullopt;
    return parseMetadata(*text);
}

std::optional<std::string> deployDataText(std::string_view data, std::string_view key)
{
    // (ssasta{sv}): the first three members vary in size and are not last, so three framing offsets close the
    // tuple, the first member's last; "t" is fixed (8 bytes, 8-aligned); the dictionary runs to the offsets.
    const std::size_t width = offsetWidth(data.size());
    if (data.size() < 3 * width + 8) return std::nullopt;
    const auto arrayEnd = readOffset(data, data.size() - 3 * width, width);
    if (!arrayEnd) return std::nullopt;
    const std::size_t dictionaryStart = alignedTo8(*arrayEnd) + 8;
    const std::size_t dictionaryEnd = data.size() - 3 * width;
    if (dictionaryStart > dictionaryEnd) return std::nullopt;
    const std::string_view dictionary = data.substr(dictionaryStart, dictionaryEnd - dictionaryStart);

    // An array of entries: one framing offset per entry (its end), the table at the end of the array.
    const std::size_t entryWidth = offsetWidth(dictionary.size());
    if (dictionary.empty()) return std::nullopt;
    const auto tableStart = readOffset(dictionary, dictionary.size() - entryWidth, entryWidth);
    if (!tableStart || *tableStart > dictionary.size() || (dictionary.size() - *tableStart) % entryWidth != 0)
        return std::nullopt;
    const std::size_t count = (dictionary.size() - *tableStart) / entryWidth;
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto end = readOffset(dictionary, *tableStart + i * entryWidth, entryWidth);
        if (!end || *end < start || *end > *tableStart) return std::nullopt;
        if (auto value = entryText(dictionary.substr(start, *end - start), key)) return value;
        start = alignedTo8(*end);
    }
    return std::nullopt;
}

std::optional<std::string> version(const std::filesystem::path& deployment)
{
    const std::optional<std::string> data = readSmallFile(deployment / "deploy");
    if (!data) return std::nullopt;
    return deployDataText(*data, "appdata-version");
}

bool isValidID(std::string_view id)
{
    if (id.empty() || id.size() > 255) return false;
    std::vector<std::string_view> elements;
    for (std::size_t start = 0;;) {
        const std::size_t dot = id.find('.', start);
        elements.push_back(id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (elements.size() < 3) return false;
    for (const std::string_view element : elements) {
        if (element.empty() || (element.front() >= '0' && element.front() <= '9') || element.front() == '-')
            return false;
        for (const char c : element) {
            const bool ok =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
            if (!ok) return false;
        }
    }
    return true;
}

std::filesystem::path deploymentFolder(const std::filesystem::path& installation, const std::string& id)
{
    return installation / "app" / id / "current" / "active";
}

}  // namespace FlatpakDeployment
