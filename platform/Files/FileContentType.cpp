#include "Files/FileContentType.h"

#include "Files/FileContents.h"

#include <QHash>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
char asciiLower(char c) { return isAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string withCase(std::string_view text, char (*convert)(char))
{
    std::string converted(text);
    std::transform(converted.begin(), converted.end(), converted.begin(), convert);
    return converted;
}

// The texts a glob of literal characters and bracket classes ("[1-9]", "anim[1-9j]") stands for; empty when it
// holds anything else (a star, a question mark, a negated class) or stands for more than `limit` texts.
std::vector<std::string> expandGlob(std::string_view glob, std::size_t limit)
{
    std::vector<std::string> texts = {std::string()};
    for (std::size_t i = 0; i < glob.size(); ++i) {
        std::string choices;
        const char c = glob[i];
        if (c == '*' || c == '?' || c == '\\' || c == ']') return {};
        if (c != '[') {
            choices = std::string(1, c);
        } else {
            const auto close = glob.find(']', i + 1);
            if (close == std::string_view::npos || close == i + 1 || glob[i + 1] == '!' || glob[i + 1] == '^')
                return {};
            for (std::size_t k = i + 1; k < close; ++k) {
                if (k + 2 < close && glob[k + 1] == '-') {
                    for (int x = static_cast<unsigned char>(glob[k]); x <= static_cast<unsigned char>(glob[k + 2]); ++x)
                        choices.push_back(static_cast<char>(x));
                    k += 2;
                } else {
                    choices.push_back(glob[k]);
                }
            }
            i = close;
        }
        if (choices.empty() || texts.size() * choices.size() > limit) return {};
        std::vector<std::string> longer;
        longer.reserve(texts.size() * choices.size());
        for (const std::string& text : texts)
            for (const char choice : choices) longer.push_back(text + choice);
        texts = std::move(longer);
    }
    return texts;
}

// The file-name globs of the database, from the "globs2" lists of the data folders it reads (asking every type for
// its globs parses each type's description, some 70 ms); from the types themselves when there are no such lists.
std::vector<std::string> databaseGlobs(const QMimeDatabase& database)
{
    std::vector<std::string> globs;
    const QStringList lists =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("mime/globs2"));
    for (const QString& list : lists) {
        const std::optional<std::string> bytes = smallFileBytes(list.toStdString(), 8 << 20);
        if (!bytes) continue;
        // Lines of "weight:type:glob[:flags]"; '#' starts a comment.
        std::string_view rest = *bytes;
        while (!rest.empty()) {
            const auto end = std::min(rest.find('\n'), rest.size());
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (line.empty() || line.front() == '#') continue;
            const auto first = line.find(':');
            const auto second = first == std::string_view::npos ? first : line.find(':', first + 1);
            if (second == std::string_view::npos) continue;
            const std::string_view glob = line.substr(second + 1, line.find(':', second + 1) - second - 1);
            if (!glob.empty()) globs.emplace_back(glob);
        }
    }
    if (globs.empty()) {
        for (const QMimeType& type : database.allMimeTypes()) {
            for (const QString& glob : type.globPatterns()) globs.push_back(glob.toStdString());
        }
    }
    return globs;
}

// The types of file-name endings, from the globs of the MIME database: each suffix ("pdf", "tar.gz", "1" from
// "*.[1-9]") with the type the database itself gives a name ending in it, so that the answers are the database's.
// Built once for the program and read-only afterwards: the database matches under one global lock, on which the
// threads of a walk asking it about each new suffix used to wait for one another.
class SuffixTable {
public:
    SuffixTable()
    {
        const QMimeDatabase database;
        const auto resolve = [&](const std::string& fileName) {
            return intern(
                database
                    .mimeTypeForFile(QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())),
                                     QMimeDatabase::MatchExtension)
                    .name());
        };
        const auto addSuffix = [&](Suffixes& suffixes, const std::string& suffix) {
            for (const std::string& key : {suffix, withCase(suffix, asciiLower)}) {
                if (suffixes.find(key) != suffixes.end()) continue;
                const QString* type = resolve("x." + key);
                // A suffix the database matches whatever its case answers for other cases too ("JPG", "Jpg").
                const bool anyCase = resolve("x." + withCase(key, asciiUpper)) == type;
                suffixes.emplace(key, Entry{type, anyCase});
                m_longest = std::max(m_longest, key.size());
                m_mostDots = std::max(m_mostDots, static_cast<std::size_t>(std::count(key.begin(), key.end(), '.')));
            }
        };
        for (const std::string& glob : databaseGlobs(database)) {
            if (glob.size() > 2 && glob.starts_with("*.")) {
                const std::string_view rest = std::string_view(glob).substr(2);
                const auto open = rest.find('[');
                if (rest.ends_with("]*") && open != std::string_view::npos && open > 0 &&
                    rest.find_first_of("*?[", 0) == open) {
                    // "*.so.[0-9]*": a suffix followed by a version.
                    const std::vector<std::string> nexts = expandGlob(rest.substr(open, rest.size() - open - 1), 256);
                    if (nexts.empty()) continue;
                    Infix infix{"." + std::string(rest.substr(0, open)), {}, nullptr};
                    for (const std::string& next : nexts) infix.next.set(static_cast<unsigned char>(next[0]));
                    infix.type = resolve("x" + infix.text + nexts.front());
                    if (std::none_of(m_infixes.begin(), m_infixes.end(),
                                     [&](const Infix& known) { return known.text == infix.text; }))
                        m_infixes.push_back(std::move(infix));
                } else if (rest.find_first_of("*?[\\") == std::string_view::npos) {
                    addSuffix(m_suffixes, std::string(rest));
                } else {
                    for (const std::string& suffix : expandGlob(rest, 256)) addSuffix(m_classSuffixes, suffix);
                }
            } else if (glob.size() > 1 && glob.front() == '*' && glob.find_first_of("*?[.\\", 1) == std::string::npos) {
                // "*~", "*,v": an ending of any name.
                const std::string text = glob.substr(1);
                if (std::none_of(m_endings.begin(), m_endings.end(), [&](const Ending& e) { return e.text == text; }))
                    m_endings.push_back(Ending{text, resolve("x" + text)});
            }
        }
    }

    // `tail`: the name from its first dot on (".tar.gz" of "a.tar.gz"). As the database does, globs of plain text
    // are tried first, and those with classes or inner stars only when none of them matches.
    const QString& typeOf(std::string_view tail) const
    {
        if (const QString* type = bySuffix(m_suffixes, tail)) return *type;
        for (const Ending& ending : m_endings) {
            if (tail.ends_with(ending.text)) return *ending.type;
        }
        for (const Infix& infix : m_infixes) {
            for (auto at = tail.find(infix.text); at != std::string_view::npos; at = tail.find(infix.text, at + 1)) {
                const std::size_t next = at + infix.text.size();
                if (next < tail.size() && infix.next.test(static_cast<unsigned char>(tail[next]))) return *infix.type;
            }
        }
        if (const QString* type = bySuffix(m_classSuffixes, tail)) return *type;
        return kUnknown;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    struct Entry {
        const QString* type;
        bool anyCase;  // also matches the suffix written in other cases
    };
    struct Infix {
        std::string text;       // ".so."
        std::bitset<256> next;  // the characters that may follow it
        const QString* type;
    };
    struct Ending {
        std::string text;
        const QString* type;
    };

    // One stable string per type: callers get references that stay valid for the program's life.
    const QString* intern(const QString& type)
    {
        if (type.isEmpty() || type == kUnknown) return &kUnknown;
        const QString*& known = m_interned[type];
        if (known == nullptr) known = &m_types.emplace_back(type);
        return known;
    }

    using Suffixes = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;

    // The longest suffix of `tail` after one of its dots that `suffixes` holds.
    const QString* bySuffix(const Suffixes& suffixes, std::string_view tail) const
    {
        std::array<std::size_t, 8> dots{};  // the dots that start a candidate, the last one first
        std::size_t count = 0;
        for (std::size_t at = tail.size(); count < dots.size() && count <= m_mostDots && at > 0;) {
            at = tail.rfind('.', at - 1);
            if (at == std::string_view::npos) break;
            dots[count++] = at;
        }
        std::array<char, 64> lowered{};
        for (std::size_t i = count; i-- > 0;) {
            const std::string_view suffix = tail.substr(dots[i] + 1);
            if (suffix.empty() || suffix.size() > m_longest) continue;
            if (const auto found = suffixes.find(suffix); found != suffixes.end()) return found->second.type;
            if (suffix.size() > lowered.size() || std::none_of(suffix.begin(), suffix.end(), isAsciiUpper)) continue;
            std::transform(suffix.begin(), suffix.end(), lowered.begin(), asciiLower);
            const auto found = suffixes.find(std::string_view(lowered.data(), suffix.size()));
            if (found != suffixes.end() && found->second.anyCase) return found->second.type;
        }
        return nullptr;
    }

    std::deque<QString> m_types;
    QHash<QString, const QString*> m_interned;
    Suffixes m_suffixes;       // from globs of plain text ("*.pdf", "*.tar.gz")
    Suffixes m_classSuffixes;  // from globs with classes ("*.[1-9]")
    std::vector<Infix> m_infixes;
    std::vector<Ending> m_endings;
    std::size_t m_longest = 0;
    std::size_t m_mostDots = 0;
};

const SuffixTable& suffixTable()
{
    static const SuffixTable table;
    return table;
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

const QString& forFileName(std::string_view name)
{
    const std::string_view extension = extensionOf(name);
    if (extension.empty()) return kUnknown;
    return suffixTable().typeOf(name.substr(static_cast<std::size_t>(extension.data() - name.data()) - 1));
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
