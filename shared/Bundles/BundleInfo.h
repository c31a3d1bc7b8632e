#pragma once
// What the system reads of an application bundle: whether it opens (a folder), and the string values of its
// information property list (Contents/Info.plist, XML or binary, read with libplist).

#include <filesystem>
#include <map>
#include <optional>
#include <string>

class BundleInfo {
public:
    // nullopt when the path is not a folder (following links); a folder without a readable list opens with none.
    static std::optional<BundleInfo> open(const std::filesystem::path& bundlePath);
    // One property-list file on its own: nullopt when it cannot be read or its root is not a dictionary.
    static std::optional<BundleInfo> readList(const std::filesystem::path& listPath);

    // CFBundleIdentifier when it is a non-empty text.
    std::optional<std::string> identifier() const;
    // The value of a top-level key of the list when it is a text (an empty text included).
    std::optional<std::string> string(const std::string& key) const;

private:
    std::map<std::string, std::string> m_strings;
};
