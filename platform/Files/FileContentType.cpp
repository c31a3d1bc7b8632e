#include "Files/FileContentType.h"

#include <QMimeDatabase>

#include <array>
#include <string>
#include <unordered_map>
#include <utility>

namespace FileContentType {
namespace {
struct PackageRow {
    std::string_view extension;
    const QString* type;
};
const std::array<PackageRow, 23> kPackages = {{
    {"app", &kApplicationBundle}, {"appex", &kBundle},
    {"bundle", &kBundle},         {"component", &kBundle},
    {"framework", &kBundle},      {"kext", &kBundle},
    {"mdimporter", &kBundle},     {"plugin", &kBundle},
    {"prefpane", &kBundle},       {"qlgenerator", &kBundle},
    {"saver", &kBundle},          {"xpc", &kBundle},
    {"key", &kDocumentPackage},   {"numbers", &kDocumentPackage},
    {"pages", &kDocumentPackage}, {"rtfd", &kDocumentPackage},
    {"mpkg", &kPackage},          {"photoslibrary", &kPackage},
    {"pkg", &kPackage},           {"playground", &kPackage},
    {"scptd", &kPackage},         {"xcodeproj", &kPackage},
    {"xcworkspace", &kPackage},
}};

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

const QString* packageTypeOf(std::string_view name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return nullptr;
    const std::string_view extension = name.substr(dot + 1);
    for (const PackageRow& row : kPackages) {
        if (equalsIgnoringCase(extension, row.extension)) return row.type;
    }
    return nullptr;
}

bool isOurPackageType(const QString& type)
{
    return type == kPackage || type == kApplicationBundle || type == kBundle || type == kDocumentPackage;
}
}  // namespace

std::string_view extensionOf(std::string_view name)
{
    const std::size_t from = !name.empty() && name.front() == '.' ? 1 : 0;
    const auto dot = name.find('.', from);
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

QString forFileName(std::string_view name)
{
    const std::string_view extension = extensionOf(name);
    if (extension.empty()) return kUnknown;
    // The database matches under a global lock; walks meet the same few extensions again and again.
    thread_local std::unordered_map<std::string, QString> cache;
    const std::string key(extension);
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    static const QMimeDatabase database;
    const QString probe =
        QStringLiteral("x.") + QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()));
    QString type = database.mimeTypeForFile(probe, QMimeDatabase::MatchExtension).name();
    if (type.isEmpty()) type = kUnknown;
    cache.emplace(key, type);
    return type;
}

QString forFolderName(std::string_view name)
{
    const QString* package = packageTypeOf(name);
    return package != nullptr ? *package : kFolder;
}

bool isPackageFolderName(std::string_view name) { return packageTypeOf(name) != nullptr; }

bool conformsTo(const QString& type, const QString& ancestor)
{
    if (type == ancestor) return true;
    if (isOurPackageType(type)) return ancestor == kPackage;
    static const QMimeDatabase database;
    return database.mimeTypeForName(type).inherits(ancestor);
}
}  // namespace FileContentType
