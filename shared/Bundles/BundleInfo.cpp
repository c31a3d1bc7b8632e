/*
 * Opens an application folder and keeps the text values of its information list in a map, which
 * then answers for the identifier and any other key without going back to the disk.
 */
#include "Bundles/BundleInfo.h"

#include "Bundles/PropertyList.h"

#include <system_error>

std::optional<BundleInfo> BundleInfo::open(const std::filesystem::path& bundlePath)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(bundlePath, ec)) return std::nullopt;
    // The first list that parses wins, so an unreadable Contents/Info.plist still leaves a chance
    // to one at the root.
    for (const char* relative : {"Contents/Info.plist", "Info.plist"}) {
        if (auto list = readList(bundlePath / relative)) return list;
    }
    return BundleInfo{};
}

std::optional<BundleInfo> BundleInfo::readList(const std::filesystem::path& listPath)
{
    const auto list = PropertyList::read(listPath);
    if (!list || !list->dictionary()) return std::nullopt;
    BundleInfo info;
    for (const auto& [key, value] : *list->dictionary())
        if (value.text()) info.m_strings.emplace(key, *value.text());
    return info;
}

std::optional<std::string> BundleInfo::identifier() const
{
    // An empty identifier counts as absent, while string() would return it as it is.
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
