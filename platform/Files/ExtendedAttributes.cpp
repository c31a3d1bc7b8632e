#include "Files/ExtendedAttributes.h"

#include <cerrno>

#include <sys/xattr.h>

std::optional<std::string> SystemExtendedAttributeReader::read(const std::filesystem::path& path,
                                                               const std::string& name) const
{
    // Size first, then the value. An attribute that grows in between makes the second call fail with ERANGE, which
    // reads as "cannot be read" rather than as a cut value.
    const ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    if (size == 0) return std::string();
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t read = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (read < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(read));
    return value;
}

bool SystemExtendedAttributeReader::keepsUserAttributes(const std::filesystem::path& path) const
{
    // A file system without them refuses the whole namespace, whatever the name.
    if (::getxattr(path.c_str(), "user.xdg.origin.url", nullptr, 0) >= 0) return true;
    return errno != ENOTSUP && errno != EOPNOTSUPP;
}

const ExtendedAttributeReader& systemExtendedAttributeReader()
{
    static const SystemExtendedAttributeReader reader;
    return reader;
}
