#include "IconTheme.h"

#include <QSettings>

#include <climits>
#include <system_error>

namespace {
constexpr const char* kExtensions[] = {".png", ".svg", ".xpm"};

bool isFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
}  // namespace

bool IconTheme::SubFolder::matches(int wanted) const
{
    switch (kind) {
    case Kind::Fixed: return size == wanted;
    case Kind::Scalable: return minSize <= wanted && wanted <= maxSize;
    case Kind::Threshold: return size - threshold <= wanted && wanted <= size + threshold;
    }
    return false;
}

int IconTheme::SubFolder::distance(int wanted) const
{
    switch (kind) {
    case Kind::Fixed: return std::abs(size - wanted);
    case Kind::Scalable: return wanted < minSize ? minSize - wanted : wanted > maxSize ? wanted - maxSize : 0;
    case Kind::Threshold:
        return wanted < size - threshold   ? size - threshold - wanted
               : wanted > size + threshold ? wanted - size - threshold
                                           : 0;
    }
    return INT_MAX;
}

IconTheme::IconTheme(std::vector<std::filesystem::path> baseFolders, const QString& themeName,
                     std::vector<std::filesystem::path> pixmapFolders)
    : m_bases(std::move(baseFolders)), m_pixmapFolders(std::move(pixmapFolders))
{
    addTheme(themeName, 0);
    addTheme(QStringLiteral("hicolor"), 0);
}

const IconTheme& IconTheme::pinned()
{
    static const IconTheme theme({"/usr/share/icons"}, QStringLiteral("Adwaita"), {"/usr/share/pixmaps"});
    return theme;
}

void IconTheme::addTheme(const QString& name, int depth)
{
    // A theme appears once in the chain; an inheritance loop or a very deep chain stops here.
    if (depth > 8 || name.isEmpty() || std::find(m_names.begin(), m_names.end(), name) != m_names.end()) return;
    Theme theme;
    std::filesystem::path index;
    for (const auto& base : m_bases) {
        const auto root = base / name.toStdString();
        if (isFile(root / "index.theme")) {
            if (index.empty()) index = root / "index.theme";
            theme.roots.push_back(root);
        }
    }
    if (index.empty()) return;
    m_names.push_back(name);
    QSettings file(QString::fromStdString(index.string()), QSettings::IniFormat);
    const QStringList folders = file.value(QStringLiteral("Icon Theme/Directories")).toStringList();
    const QStringList inherits = file.value(QStringLiteral("Icon Theme/Inherits")).toStringList();
    for (const QString& folder : folders) {
        file.beginGroup(folder);
        SubFolder sub;
        sub.path = folder.toStdString();
        sub.size = file.value(QStringLiteral("Size")).toInt();
        sub.minSize = file.value(QStringLiteral("MinSize"), sub.size).toInt();
        sub.maxSize = file.value(QStringLiteral("MaxSize"), sub.size).toInt();
        sub.threshold = file.value(QStringLiteral("Threshold"), 2).toInt();
        const QString kind = file.value(QStringLiteral("Type"), QStringLiteral("Threshold")).toString();
        sub.kind = kind == QLatin1String("Fixed")      ? SubFolder::Kind::Fixed
                   : kind == QLatin1String("Scalable") ? SubFolder::Kind::Scalable
                                                       : SubFolder::Kind::Threshold;
        file.endGroup();
        if (sub.size > 0) theme.folders.push_back(std::move(sub));
    }
    m_chain.push_back(std::move(theme));
    for (const QString& parent : inherits) addTheme(parent.trimmed(), depth + 1);
}

std::optional<std::filesystem::path> IconTheme::lookup(const QString& iconName, int size) const
{
    if (iconName.isEmpty()) return std::nullopt;
    const std::filesystem::path asPath(iconName.toStdString());
    if (asPath.is_absolute()) return isFile(asPath) ? std::optional(asPath) : std::nullopt;
    // A name is one path component: "../x" or "a/b" would read outside the theme.
    if (iconName.contains(u'/') || iconName == QLatin1String("..") || iconName == QLatin1String("."))
        return std::nullopt;
    const std::string name = iconName.toStdString();
    for (const Theme& theme : m_chain) {
        std::optional<std::filesystem::path> closest;
        int closestDistance = INT_MAX;
        for (const SubFolder& folder : theme.folders) {
            for (const auto& root : theme.roots) {
                for (const char* extension : kExtensions) {
                    const auto file = root / folder.path / (name + extension);
                    if (!isFile(file)) continue;
                    if (folder.matches(size)) return file;
                    if (const int d = folder.distance(size); d < closestDistance) {
                        closestDistance = d;
                        closest = file;
                    }
                }
            }
        }
        if (closest) return closest;
    }
    for (const auto& folder : m_pixmapFolders)
        for (const char* extension : kExtensions)
            if (const auto file = folder / (name + extension); isFile(file)) return file;
    return std::nullopt;
}
