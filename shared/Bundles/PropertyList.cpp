#include "Bundles/PropertyList.h"

#include <QByteArrayView>

#include <plist/plist.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {
struct PlistFree {
    void operator()(plist_t node) const noexcept { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

struct MallocFree {
    void operator()(void* p) const noexcept { std::free(p); }
};
using CText = std::unique_ptr<char, MallocFree>;

bool isUtf8(const char* text, std::size_t length)
{
    return QByteArrayView(text, static_cast<qsizetype>(length)).isValidUtf8();
}

std::optional<std::string> utf8Text(CText text)
{
    if (!text) return std::string();
    std::string value(text.get());
    if (!isUtf8(value.data(), value.size())) return std::nullopt;
    return value;
}

// libplist parses nested containers by recursion, in both forms, with no bound of its own: a few megabytes of
// nesting exhaust the stack. These checks measure the nesting first, without recursion, and refuse lists deeper
// than the reader accepts anyway.

// XML: element depth, skipping comments, CDATA, declarations and processing instructions. A leaf (<string>) sits
// one element below its container and the whole list one below <plist>.
bool xmlNestingWithin(std::string_view xml, int maxElements)
{
    int depth = 0;
    std::size_t i = 0;
    const auto skipPast = [&](std::string_view end) {
        const auto found = xml.find(end, i);
        i = found == std::string_view::npos ? xml.size() : found + end.size();
    };
    while ((i = xml.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = xml.substr(i);
        if (rest.starts_with("<!--")) {
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
        } else if (rest.starts_with("<!") || rest.starts_with("<?")) {
            skipPast(">");
        } else if (rest.starts_with("</")) {
            depth = depth > 0 ? depth - 1 : 0;
            skipPast(">");
        } else {
            const auto end = xml.find('>', i);
            if (end == std::string_view::npos) return true;  // unterminated: libplist refuses it without nesting
            if (xml[end - 1] != '/' && ++depth > maxElements) return false;
            i = end + 1;
        }
    }
    return true;
}

// Binary: depth of containers from the top object, walked with an explicit stack; each object is measured once,
// and a reference back to an object still open (a cycle) is refused. Lists whose tables do not hold together are
// left to libplist, which refuses them.
bool binaryNestingWithin(std::string_view bytes, int maxContainers)
{
    const auto readBig = [&](std::size_t at, std::size_t width, std::uint64_t& value) {
        if (width == 0 || width > 8 || at > bytes.size() || bytes.size() - at < width) return false;
        value = 0;
        for (std::size_t k = 0; k < width; ++k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
        return true;
    };
    if (bytes.size() < 8 + 32) return true;
    const std::size_t trailer = bytes.size() - 32;
    const std::size_t offsetWidth = static_cast<unsigned char>(bytes[trailer + 6]);
    const std::size_t refWidth = static_cast<unsigned char>(bytes[trailer + 7]);
    std::uint64_t count = 0, top = 0, table = 0;
    if (!readBig(trailer + 8, 8, count) || !readBig(trailer + 16, 8, top) || !readBig(trailer + 24, 8, table))
        return true;
    if (count == 0 || top >= count || offsetWidth == 0 || offsetWidth > 8 || refWidth == 0 || refWidth > 8 ||
        table > trailer || (trailer - table) / offsetWidth < count)
        return true;

    const auto offsetOf = [&](std::uint64_t object, std::uint64_t& offset) {
        return readBig(table + object * offsetWidth, offsetWidth, offset) && offset < trailer;
    };
    // Children of a container object: where its references start and how many there are; false for a leaf.
    const auto children = [&](std::uint64_t object, std::size_t& first, std::uint64_t& refs) {
        std::uint64_t at = 0;
        if (!offsetOf(object, at)) return false;
        const unsigned char marker = static_cast<unsigned char>(bytes[at]);
        const unsigned kind = marker >> 4;
        if (kind != 0xA && kind != 0xB && kind != 0xC && kind != 0xD) return false;
        std::uint64_t n = marker & 0x0F;
        std::size_t next = at + 1;
        if (n == 0x0F) {
            if (next >= trailer) return false;
            const unsigned char intMarker = static_cast<unsigned char>(bytes[next]);
            if (intMarker >> 4 != 0x1) return false;
            const std::size_t width = std::size_t{1} << (intMarker & 0x0F);
            if (!readBig(next + 1, width, n)) return false;
            next += 1 + width;
        }
        if (kind == 0xD) n *= 2;  // keys, then values
        if (next > trailer || n > (trailer - next) / refWidth) return false;
        first = next;
        refs = n;
        return true;
    };

    enum : unsigned char { unseen, open, done };
    std::vector<unsigned char> state(count, unseen);
    std::vector<int> height(count, 0);  // containers from an object down to its deepest leaf, once done
    struct Frame {
        std::uint64_t object;
        std::size_t first;
        std::uint64_t refs;
        std::uint64_t nextChild;
    };
    std::vector<Frame> stack;
    const auto enter = [&](std::uint64_t object) {
        Frame frame{object, 0, 0, 0};
        if (!children(object, frame.first, frame.refs)) {
            state[object] = done;
            return true;
        }
        if (static_cast<int>(stack.size()) >= maxContainers) return false;
        state[object] = open;
        stack.push_back(frame);
        return true;
    };
    if (!enter(top)) return false;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.nextChild == frame.refs) {
            state[frame.object] = done;
            const int h = height[frame.object] + 1;
            height[frame.object] = h;
            stack.pop_back();
            if (!stack.empty()) height[stack.back().object] = std::max(height[stack.back().object], h);
            continue;
        }
        std::uint64_t child = 0;
        readBig(frame.first + frame.nextChild * refWidth, refWidth, child);
        ++frame.nextChild;
        if (child >= count) return true;  // a broken reference: libplist refuses the list
        if (state[child] == open) return false;
        if (state[child] == done) {
            if (static_cast<int>(stack.size()) + height[child] > maxContainers) return false;
            height[frame.object] = std::max(height[frame.object], height[child]);
            continue;
        }
        if (!enter(child)) return false;
    }
    return true;
}

std::optional<PlistValue> convert(plist_t node, int depth)
{
    if (!node) return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        if (depth >= PropertyList::kMaxDepth) return std::nullopt;
        PlistValue::Dictionary entries;
        plist_dict_iter raw = nullptr;
        plist_dict_new_iter(node, &raw);
        const std::unique_ptr<void, MallocFree> it(raw);
        for (;;) {
            char* rawKey = nullptr;
            plist_t child = nullptr;
            plist_dict_next_item(node, it.get(), &rawKey, &child);
            if (!rawKey) break;
            auto key = utf8Text(CText(rawKey));
            if (!key) return std::nullopt;
            auto value = convert(child, depth + 1);
            if (!value) return std::nullopt;
            entries.emplace_back(std::move(*key), std::move(*value));
        }
        return PlistValue(std::move(entries));
    }
    case PLIST_ARRAY: {
        if (depth >= PropertyList::kMaxDepth) return std::nullopt;
        PlistValue::Array items;
        const uint32_t count = plist_array_get_size(node);
        items.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            auto value = convert(plist_array_get_item(node, i), depth + 1);
            if (!value) return std::nullopt;
            items.push_back(std::move(*value));
        }
        return PlistValue(std::move(items));
    }
    case PLIST_STRING: {
        char* raw = nullptr;
        plist_get_string_val(node, &raw);
        auto text = utf8Text(CText(raw));
        if (!text) return std::nullopt;
        return PlistValue(std::move(*text));
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PlistValue(value != 0);
    }
    case PLIST_UINT: {
        // Stored as 64 bits; negative integers come back as their two's complement.
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return PlistValue(static_cast<std::int64_t>(value));
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return PlistValue(static_cast<std::int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PlistValue(value);
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t micros = 0;
        plist_get_date_val(node, &seconds, &micros);
        return PlistValue(PlistValue::Date{seconds + micros / 1e6});
    }
    case PLIST_DATA: {
        char* raw = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &raw, &length);
        const CText bytes(raw);
        return PlistValue(PlistValue::Data{bytes ? std::string(bytes.get(), length) : std::string()});
    }
    case PLIST_KEY:
    case PLIST_NONE: break;
    }
    return std::nullopt;
}
}  // namespace

std::optional<bool> PlistValue::boolean() const
{
    if (const auto* value = std::get_if<bool>(&m_v)) return *value;
    return std::nullopt;
}

std::optional<std::int64_t> PlistValue::integer() const
{
    if (const auto* value = std::get_if<std::int64_t>(&m_v)) return *value;
    return std::nullopt;
}

std::optional<double> PlistValue::real() const
{
    if (const auto* value = std::get_if<double>(&m_v)) return *value;
    return std::nullopt;
}

std::optional<PlistValue::Date> PlistValue::date() const
{
    if (const auto* value = std::get_if<Date>(&m_v)) return *value;
    return std::nullopt;
}

const PlistValue* PlistValue::find(std::string_view key) const
{
    const auto* entries = dictionary();
    if (!entries) return nullptr;
    for (const auto& [name, value] : *entries)
        if (name == key) return &value;
    return nullptr;
}

std::optional<std::string> PlistValue::text(std::string_view key) const
{
    const auto* value = find(key);
    if (!value || !value->text()) return std::nullopt;
    return *value->text();
}

namespace {
// The bytes of a regular file of at most `limit`, judged on the opened descriptor: a FIFO or a device swapped in
// after the file was listed is refused without waiting on it, and a file growing while read counts as too large
// (one byte past the limit is read at most). Links are followed.
std::optional<std::string> regularFileBytes(const std::filesystem::path& path, std::uintmax_t limit)
{
    struct Descriptor {
        int fd;
        ~Descriptor()
        {
            if (fd >= 0) ::close(fd);
        }
    } const opened{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    const int fd = opened.fd;
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<std::uintmax_t>(info.st_size) > limit)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (bytes.size() <= limit) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uintmax_t>(sizeof buffer, limit + 1 - bytes.size()));
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return std::nullopt;
}
}  // namespace

namespace PropertyList {

std::optional<PlistValue> parse(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > kMaxBytes) return std::nullopt;
    const bool binary = bytes.starts_with("bplist00");  // libplist's own test for the binary form
    if (binary ? !binaryNestingWithin(bytes, kMaxDepth) : !xmlNestingWithin(bytes, kMaxDepth + 2)) return std::nullopt;
    plist_t raw = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
    const PlistHandle root(raw);
    return convert(root.get(), 0);
}

std::optional<PlistValue> read(const std::filesystem::path& path)
{
    const std::optional<std::string> bytes = regularFileBytes(path, kMaxBytes);
    if (!bytes) return std::nullopt;
    return parse(*bytes);
}

}  // namespace PropertyList
