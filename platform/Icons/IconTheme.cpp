/*
 * Turns index.theme files into an ordered chain of themes and answers icon lookups from it.
 * Construction walks the requested theme, then its parents depth first, then hicolor; each index
 * passes through groupsOf, valueOf, listOf and numberOf to become folder descriptions. No index is
 * read after that: lookup joins the stored roots and folders with the icon name and tests the
 * disk, so a picture added to a listed folder is found, while an edited index goes unnoticed. The
 * order of the chain outranks size: an earlier theme's poor fit beats a later theme's exact one.
 */
#include "IconTheme.h"

#include "Files/FileContents.h"

#include <QStringList>

#include <climits>
#include <map>
#include <string>
#include <string_view>
#include <system_error>

namespace {
constexpr const char* kExtensions[] = {".png", ".svg", ".xpm"};

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The groups of an index.theme, each key's last value as written (as the desktop's own readers keep it):
// "[Group]" lines, "Key=Value" lines, and "#" comments; any other line is passed over.
using Groups = std::map<std::string, std::map<std::string, std::string>, std::less<>>;
Groups groupsOf(std::string_view text)
{
    Groups groups;
    // Points into a map node, which stays in place while more groups are inserted. Null until the
    // first header, so keys above it are dropped.
    std::map<std::string, std::string>* group = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        // One character cannot be both brackets, so a line that gets through has at least two and
        // size() - 2 cannot wrap. A repeated header reopens the same group and adds to it.
        if (line.front() == '[' && line.back() == ']') {
            group = &groups[std::string(line.substr(1, line.size() - 2))];
            continue;
        }
        // The first '=' splits the line, so "A=b=c" gives key "A" and value "b=c".
        const std::size_t equals = line.find('=');
        if (!group || equals == std::string_view::npos) continue;
        (*group)[std::string(trimmed(line.substr(0, equals)))] = std::string(trimmed(line.substr(equals + 1)));
    }
    return groups;
}

// The view points into `groups`, which must outlive it. A key written with nothing after '='
// yields an empty view, not nullopt, and numberOf treats the two differently.
std::optional<std::string_view> valueOf(const Groups& groups, std::string_view group, std::string_view key)
{
    const auto found = groups.find(group);
    if (found == groups.end()) return std::nullopt;
    const auto value = found->second.find(std::string(key));
    if (value == found->second.end()) return std::nullopt;
    return value->second;
}

// A list value: comma-separated, blanks around each item dropped, empty items too.
QStringList listOf(std::optional<std::string_view> value)
{
    QStringList items;
    if (!value) return items;
    for (const QString& item : QString::fromUtf8(value->data(), qsizetype(value->size())).split(u','))
        if (const QString kept = item.trimmed(); !kept.isEmpty()) items << kept;
    return items;
}

// A missing key takes the fallback, but one that is present and not a number gives 0: no Threshold
// line means 2, "Threshold=x" means 0.
int numberOf(std::optional<std::string_view> value, int fallback)
{
    if (!value) return fallback;
    bool ok = false;
    const int number = QString::fromUtf8(value->data(), qsizetype(value->size())).toInt(&ok);
    return ok ? number : 0;
}

bool isFile(const std::filesystem::path& path)
{
    // With an error code, a missing or unreachable path counts as no file instead of throwing.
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

// How far `wanted` lies outside the range that matches() accepts. A Threshold folder of size 48
// with threshold 2 accepts 46 to 50, so 40 is 6 away and 53 is 3 away.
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
    // Does nothing when the theme already inherited hicolor, which then keeps its earlier place in
    // the chain.
    addTheme(QStringLiteral("hicolor"), 0);
}

const IconTheme& IconTheme::pinned()
{
    // Built on first use, exactly once even with several threads calling; that first call pays for
    // reading the indexes.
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
            // The first base with an index supplies the description; later bases that have one of
            // their own only add another root for pictures.
            if (index.empty()) index = root / "index.theme";
            theme.roots.push_back(root);
        }
    }
    if (index.empty()) return;
    // Through the bounded reader: a FIFO, a device or a sparse giant in a theme folder is never waited on or filled
    // into memory, and the theme is then not read.
    const std::optional<std::string> text = smallFileBytes(index, kLargestIndex);
    if (!text) return;
    // Recorded before the parents are visited, so in a loop where A inherits B and B inherits A,
    // the second visit to A returns at once.
    m_names.push_back(name);
    const Groups groups = groupsOf(*text);
    const QStringList folders = listOf(valueOf(groups, "Icon Theme", "Directories"));
    const QStringList inherits = listOf(valueOf(groups, "Icon Theme", "Inherits"));
    for (const QString& folder : folders) {
        const std::string group = folder.toStdString();
        SubFolder sub;
        sub.path = group;
        sub.size = numberOf(valueOf(groups, group, "Size"), 0);
        // Both bounds default to the size just read, so Size must come first. A Scalable folder
        // with Size=48 and no bounds matches 48 alone.
        sub.minSize = numberOf(valueOf(groups, group, "MinSize"), sub.size);
        sub.maxSize = numberOf(valueOf(groups, group, "MaxSize"), sub.size);
        sub.threshold = numberOf(valueOf(groups, group, "Threshold"), 2);
        const std::string_view kind = valueOf(groups, group, "Type").value_or("Threshold");
        sub.kind = kind == "Fixed"      ? SubFolder::Kind::Fixed
                   : kind == "Scalable" ? SubFolder::Kind::Scalable
                                        : SubFolder::Kind::Threshold;
        // Also drops a name in Directories that has no group of its own, since its size falls back
        // to 0.
        if (sub.size > 0) theme.folders.push_back(std::move(sub));
    }
    // Pushed before recursing so that a theme precedes its parents. If A inherits B and C, and B
    // inherits D, the chain is A, B, D, C.
    m_chain.push_back(std::move(theme));
    for (const QString& parent : inherits) addTheme(parent, depth + 1);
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
                    // Among several matching folders the one listed first in Directories wins, and
                    // within it the earlier root.
                    if (folder.matches(size)) return file;
                    // Strictly less keeps the first of equals: for 40 pixels, Fixed folders of 32
                    // and 48 are both 8 away, and the one listed first stays.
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
