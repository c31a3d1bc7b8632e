#pragma once
// Attributes by (path, name), as a file system that accepts any name would keep them. A pair never set reads as
// "no such attribute". Paths below a folder given to refuseUserAttributes() lie on a file system without them.

#include "Files/ExtendedAttributes.h"

#include <map>
#include <utility>
#include <vector>

class FakeExtendedAttributeReader final : public ExtendedAttributeReader {
public:
    void set(const std::filesystem::path& path, const std::string& name, std::string value)
    {
        m_values[{path.lexically_normal(), name}] = std::move(value);
    }

    void refuseUserAttributes(const std::filesystem::path& folder) { m_refusing.push_back(folder.lexically_normal()); }

    bool keepsUserAttributes(const std::filesystem::path& path) const override
    {
        const std::filesystem::path normal = path.lexically_normal();
        for (const std::filesystem::path& folder : m_refusing) {
            const auto relative = normal.lexically_relative(folder);
            if (!relative.empty() && *relative.begin() != "..") return false;
        }
        return true;
    }

    std::optional<std::string> read(const std::filesystem::path& path, const std::string& name) const override
    {
        if (!keepsUserAttributes(path)) return std::nullopt;
        const auto found = m_values.find({path.lexically_normal(), name});
        if (found == m_values.end()) return std::nullopt;
        return found->second;
    }

private:
    std::map<std::pair<std::filesystem::path, std::string>, std::string> m_values;
    std::vector<std::filesystem::path> m_refusing;
};
