#pragma once
// Named attributes a file carries beside its contents. Linux accepts only namespaced names ("user.", "trusted."...),
// so a bare name never reads here: the reader answers "none", as it does for a file without the attribute. Some
// file systems keep no "user." attributes at all; the reader tells those apart.

#include <filesystem>
#include <optional>
#include <string>

class ExtendedAttributeReader {
public:
    virtual ~ExtendedAttributeReader() = default;
    // The bytes of attribute `name` of `path`, following a symbolic link: an existing empty attribute reads as the
    // empty text. nullopt when the file has no such attribute or it cannot be read. Keeps no state; any thread.
    virtual std::optional<std::string> read(const std::filesystem::path& path, const std::string& name) const = 0;
    // Whether the file system holding `path` keeps "user." attributes; true when it cannot be told otherwise.
    virtual bool keepsUserAttributes(const std::filesystem::path& path) const = 0;
};

class SystemExtendedAttributeReader final : public ExtendedAttributeReader {
public:
    std::optional<std::string> read(const std::filesystem::path& path, const std::string& name) const override;
    bool keepsUserAttributes(const std::filesystem::path& path) const override;
};

// The one reader of this system's files, shared by every caller.
const ExtendedAttributeReader& systemExtendedAttributeReader();
