#include "Bundles/BundleInfo.h"

#include <plist/plist.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace {
struct PlistFree {
    void operator()(plist_t node) const noexcept { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

// Property lists are small; anything bigger is not an information list worth trusting.
constexpr std::uintmax_t kMaxListBytes = 4 * 1024 * 1024;

std::optional<std::string> readSmallFile(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxListBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

std::optional<BundleInfo> BundleInfo::open(const std::filesystem::path& bundlePath)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(bundlePath, ec)) return std::nullopt;
    for (const char* relative : {"Contents/Info.plist", "Info.plist"}) {
        if (auto list = readList(bundlePath / relative)) return list;
    }
    return BundleInfo{};
}

std::optional<BundleInfo> BundleInfo::readList(const std::filesystem::path& listPath)
{
    const auto bytes = readSmallFile(listPath);
    if (!bytes || bytes->empty()) return std::nullopt;
    plist_t raw = nullptr;
    plist_from_memory(bytes->data(), static_cast<uint32_t>(bytes->size()), &raw);
    const PlistHandle root(raw);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return std::nullopt;
    BundleInfo info;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(root.get(), &it);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(root.get(), it, &key, &value);
        if (!key) break;
        if (value && plist_get_node_type(value) == PLIST_STRING) {
            char* text = nullptr;
            plist_get_string_val(value, &text);
            if (text) info.m_strings.emplace(key, text);
            std::free(text);
        }
        std::free(key);
    }
    std::free(it);
    return info;
}

std::optional<std::string> BundleInfo::identifier() const
{
    const auto value = string("CFBundleIdentifier");
    if (!value || value->empty()) return std::nullopt;
    return value;
}

std::optional<std::string> BundleInfo::string(const std::string& key) const
{
    const auto it = m_strings.find(key);
    if (it == m_strings.end()) return std::nullopt;
    return it->second;
}
