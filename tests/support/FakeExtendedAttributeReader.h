#pragma once
// Attributes by (path, name), as a file system that accepts any name would keep them. A pair never set reads as
// "no such attribute".

#include "Files/ExtendedAttributes.h"

#include <map>
#include <utility>

class FakeExtendedAttributeReader final : public ExtendedAttributeReader {
public:
    void set(const std::filesystem::path& path, const std::string& name, std::string value)
    {
        m_values[{path.lexically_normal(), name}] = std::move(value);
    }

    std::optional<std::string> read(const std::filesystem::path& path, const std::string& name) const override
    {
        const auto found = m_values.find({path.lexically_normal(), name});
        if (found == m_values.end()) return std::nullopt;
        return found->second;
    }

private:
    std::map<std::pair<std::filesystem::path, std::string>, std::string> m_values;
};
