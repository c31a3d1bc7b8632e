#include "Files/FileContentType.h"

#include "Files/FileContents.h"

#include <QHash>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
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

// Texts with a value each, in one flat table: open addressing over a power of two, the texts in one buffer. Texts
// are hashed from their last character backwards, so that a lookup hashes a name's ending once and has the hash of
// every candidate suffix (after each of its last dots) on the way.
template <class Value> class FlatTexts {
public:
    static constexpr std::uint64_t kSeed = 0xCBF29CE484222325ull;
    static std::uint64_t step(std::uint64_t hash, char c)
    {
        return (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    static std::uint64_t hashOf(std::string_view text)
    {
        std::uint64_t hash = kSeed;
        for (std::size_t i = text.size(); i-- > 0;) hash = step(hash, text[i]);
        return hash;
    }

    bool contains(std::string_view key) const { return find(key, hashOf(key), false) != nullptr; }

    // A key already there keeps its value.
    void add(std::string_view key, Value value)
    {
        if (contains(key)) return;
        if (m_slots.size() < 2 * (m_count + 1)) grow();
        place(Slot{hashOf(key), static_cast<std::uint32_t>(m_texts.size()), static_cast<std::uint32_t>(key.size()),
                   value});
        m_texts.append(key);
        ++m_count;
    }

    // The value of the key `text` (hashed as `hash`); with `lowered`, of the key that is `text` in lower case.
    const Value* find(std::string_view text, std::uint64_t hash, bool lowered) const
    {
        if (m_slots.empty()) return nullptr;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.length == kFree) return nullptr;
            if (slot.hash != hash || slot.length != text.size()) continue;
            const char* key = m_texts.data() + slot.textAt;
            bool same = true;
            for (std::size_t i = 0; same && i < text.size(); ++i)
                same = key[i] == (lowered ? asciiLower(text[i]) : text[i]);
            if (same) return &slot.value;
        }
    }

    bool empty() const { return m_count == 0; }

private:
    static constexpr std::uint32_t kFree = ~std::uint32_t{0};
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t textAt = 0;
        std::uint32_t length = kFree;
        Value value{};
    };

    void place(const Slot& slot)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t at = slot.hash & mask;
        while (m_slots[at].length != kFree) at = (at + 1) & mask;
        m_slots[at] = slot;
    }
    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(64, m_slots.size() * 2));
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.length != kFree) place(slot);
    }

    std::vector<Slot> m_slots;
    std::string m_texts;
    std::size_t m_count = 0;
};

// Suffixes ("pdf", "tar.gz") with the type a name ending in them has.
class SuffixIndex {
public:
    struct Value {
        std::uint32_t type = 0;
        bool anyCase = false;  // also matches the suffix written in other cases
    };
    using Texts = FlatTexts<Value>;

    bool contains(std::string_view key) const { return m_table.contains(key); }

    void add(std::string_view key, Value value)
    {
        if (m_table.contains(key)) return;
        m_table.add(key, value);
        m_longest = std::max(m_longest, key.size());
        m_mostDots = std::max(m_mostDots, static_cast<std::size_t>(std::count(key.begin(), key.end(), '.')));
        if (const auto dot = key.rfind('.'); dot != std::string_view::npos)
            m_lastParts.add(withCase(key.substr(dot + 1), asciiLower), true);
    }

    // The longest suffix of `tail` after one of its dots that the table holds (in its own case, or in lower case
    // for a suffix that matches in any case). Suffixes of several parts are looked for only when the last part
    // ends one of the table's ("gz" of "tar.gz"): most names are looked up once.
    const Value* bySuffix(std::string_view tail) const
    {
        if (m_table.empty()) return nullptr;
        struct Candidate {
            std::size_t from;
            std::uint64_t hash, lowerHash;
            bool hasUpper;
        };
        std::array<Candidate, 8> candidates;  // the last one first; written before read
        std::size_t count = 0;
        std::uint64_t hash = Texts::kSeed, lowerHash = Texts::kSeed;
        bool hasUpper = false;
        bool longer = m_mostDots > 0;  // whether suffixes of several parts may match
        for (std::size_t i = tail.size(); i-- > 0 && tail.size() - i <= m_longest + 1;) {
            const char c = tail[i];
            if (c == '.') {
                candidates[count++] = Candidate{i + 1, hash, lowerHash, hasUpper};
                if (count == 1 && longer) longer = m_lastParts.find(tail.substr(i + 1), lowerHash, true) != nullptr;
                if (count == candidates.size() || count > m_mostDots || !longer) break;
            }
            hash = Texts::step(hash, c);
            lowerHash = Texts::step(lowerHash, asciiLower(c));
            hasUpper = hasUpper || isAsciiUpper(c);
        }
        for (std::size_t k = count; k-- > 0;) {
            const Candidate& candidate = candidates[k];
            const std::string_view suffix = tail.substr(candidate.from);
            if (suffix.empty() || suffix.size() > m_longest) continue;
            if (const Value* value = m_table.find(suffix, candidate.hash, false)) return value;
            if (!candidate.hasUpper) continue;
            const Value* value = m_table.find(suffix, candidate.lowerHash, true);
            if (value != nullptr && value->anyCase) return value;
        }
        return nullptr;
    }

private:
    Texts m_table;
    FlatTexts<bool> m_lastParts;  // the last parts, in lower case, of the suffixes with dots
    std::size_t m_longest = 0;
    std::size_t m_mostDots = 0;
};

// The types of file-name endings, from the globs of the MIME database: each suffix ("pdf", "tar.gz", "1" from
// "*.[1-9]") with the type the database itself gives a name ending in it, so that the answers are the database's.
// Built once for the program and read-only afterwards: the database matches under one global lock, on which the
// threads of a walk asking it about each new suffix used to wait for one another. Types are numbered, kUnknown 0.
class SuffixTable {
public:
    SuffixTable()
    {
        m_typeByNumber.push_back(&kUnknown);
        const QMimeDatabase database;
        const auto resolve = [&](const std::string& fileName) {
            return intern(
                database
                    .mimeTypeForFile(QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())),
                                     QMimeDatabase::MatchExtension)
                    .name());
        };
        const auto addSuffix = [&](SuffixIndex& suffixes, const std::string& suffix) {
            for (const std::string& key : {suffix, withCase(suffix, asciiLower)}) {
                if (suffixes.contains(key)) continue;
                const std::uint32_t type = resolve("x." + key);
                // A suffix the database matches whatever its case answers for other cases too ("JPG", "Jpg").
                const bool anyCase = resolve("x." + withCase(key, asciiUpper)) == type;
                suffixes.add(key, SuffixIndex::Value{type, anyCase});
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
                    Infix infix{"." + std::string(rest.substr(0, open)), {}, 0};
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
    std::uint32_t numberOf(std::string_view tail) const
    {
        if (const SuffixIndex::Value* value = m_suffixes.bySuffix(tail)) return value->type;
        for (const Ending& ending : m_endings) {
            if (tail.ends_with(ending.text)) return ending.type;
        }
        for (const Infix& infix : m_infixes) {
            for (auto at = tail.find(infix.text); at != std::string_view::npos; at = tail.find(infix.text, at + 1)) {
                const std::size_t next = at + infix.text.size();
                if (next < tail.size() && infix.next.test(static_cast<unsigned char>(tail[next]))) return infix.type;
            }
        }
        if (const SuffixIndex::Value* value = m_classSuffixes.bySuffix(tail)) return value->type;
        return 0;
    }

    const QString& typeOf(std::uint32_t number) const
    {
        return number < m_typeByNumber.size() ? *m_typeByNumber[number] : kUnknown;
    }
    std::uint32_t count() const { return static_cast<std::uint32_t>(m_typeByNumber.size()); }

private:
    struct Infix {
        std::string text;       // ".so."
        std::bitset<256> next;  // the characters that may follow it
        std::uint32_t type;
    };
    struct Ending {
        std::string text;
        std::uint32_t type;
    };

    // One stable string and number per type: callers get references that stay valid for the program's life.
    std::uint32_t intern(const QString& type)
    {
        if (type.isEmpty() || type == kUnknown) return 0;
        std::uint32_t& known = m_numbers[type];
        if (known == 0) {
            known = static_cast<std::uint32_t>(m_typeByNumber.size());
            m_typeByNumber.push_back(&m_types.emplace_back(type));
        }
        return known;
    }

    std::deque<QString> m_types;
    std::vector<const QString*> m_typeByNumber;  // [0]: kUnknown
    QHash<QString, std::uint32_t> m_numbers;
    SuffixIndex m_suffixes;       // from globs of plain text ("*.pdf", "*.tar.gz")
    SuffixIndex m_classSuffixes;  // from globs with classes ("*.[1-9]")
    std::vector<Infix> m_infixes;
    std::vector<Ending> m_endings;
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

std::uint32_t typeNumberForFileName(std::string_view name)
{
    const std::string_view extension = extensionOf(name);
    if (extension.empty()) return 0;
    return suffixTable().numberOf(name.substr(static_cast<std::size_t>(extension.data() - name.data()) - 1));
}

const QString& typeOfNumber(std::uint32_t number) { return suffixTable().typeOf(number); }

std::uint32_t typeCount() { return suffixTable().count(); }

const QString& forFileName(std::string_view name) { return typeOfNumber(typeNumberForFileName(name)); }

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
