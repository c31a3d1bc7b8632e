/*
 * Turns the text of a settings file into a flat list of entries that valueOf then searches. Both
 * parsers first check the encoding, then go line by line and record the keys already seen; a
 * repeated key discards the whole result. They differ in strictness: the INI parser refuses a file
 * for one line it does not understand, the assignment parser skips such lines.
 */
#include "Protections/ConfigText.h"

#include "Proc/KernelFiles.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>
#include <set>
#include <utility>

namespace ConfigText {

namespace {

bool isComment(std::string_view line) { return line.starts_with('#') || line.starts_with(';'); }

std::string unquoted(std::string_view value)
{
    // A single quote character would be both front and back, hence the minimum of two; a pair with
    // nothing inside gives an empty value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

}  // namespace

bool isUtf8(std::string_view bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoder works lazily: the bytes are converted only when the result becomes a QString.
    // With "auto" here nothing would be decoded and hasError would stay false. Being stateless, it
    // also reports a sequence cut off at the end as an error.
    [[maybe_unused]] const QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

std::optional<Entries> parseIni(std::string_view text)
{
    if (!isUtf8(text)) return std::nullopt;
    Entries entries;
    std::set<std::pair<std::string, std::string>> seen;
    std::string section;
    // The line callback cannot end the walk, so this flag makes it ignore the remaining lines.
    bool malformed = false;
    KernelFiles::forEachLine(text, [&](std::string_view raw) {
        if (malformed) return;
        const std::string_view line = KernelFiles::trim(raw);
        if (line.empty() || isComment(line)) return;
        if (line.front() == '[') {
            // The minimum of 3 refuses "[]": an empty section name is reserved for keys that stand
            // before the first header.
            if (line.back() != ']' || line.size() < 3) {
                malformed = true;
                return;
            }
            section = std::string(line.substr(1, line.size() - 2));
            return;
        }
        // Only the first "=" splits the line, so a value may itself contain "=".
        const std::size_t equals = line.find('=');
        const std::string_view key =
            equals == std::string_view::npos ? std::string_view{} : KernelFiles::trim(line.substr(0, equals));
        // A line without "=" has an empty key and stops here, which also keeps the npos out of the
        // substr below. Keys are compared per section, so the same key in two sections is
        // accepted.
        if (key.empty() || !seen.emplace(section, std::string(key)).second) {
            malformed = true;
            return;
        }
        entries.push_back(Entry{section, std::string(key), std::string(KernelFiles::trim(line.substr(equals + 1)))});
    });
    if (malformed) return std::nullopt;
    return entries;
}

std::optional<Entries> parseAssignments(std::string_view text)
{
    if (!isUtf8(text)) return std::nullopt;
    Entries entries;
    std::set<std::string> seen;
    bool twice = false;
    KernelFiles::forEachLine(text, [&](std::string_view raw) {
        const std::string_view line = KernelFiles::trim(raw);
        if (line.empty() || line.starts_with('#')) return;
        const std::size_t equals = line.find('=');
        // Skipped rather than refused, unlike in parseIni, because shell files may hold other
        // statements.
        if (equals == std::string_view::npos || equals == 0) return;
        const std::string_view key = line.substr(0, equals);
        // A shell assignment has no blanks before its "="; anything else is not one.
        if (std::ranges::any_of(key, [](char c) { return c == ' ' || c == '\t'; })) return;
        if (!seen.emplace(key).second) twice = true;
        // Trimmed before the quotes come off, so blanks inside the quotes survive.
        entries.push_back(Entry{{}, std::string(key), unquoted(KernelFiles::trim(line.substr(equals + 1)))});
    });
    if (twice) return std::nullopt;
    return entries;
}

std::optional<std::string> valueOf(const Entries& entries, std::string_view section, std::string_view key)
{
    // The first match is the only one for entries from the parsers above, as they refuse
    // duplicates. Entries of KEY=value files are found with an empty section.
    for (const Entry& entry : entries)
        if (entry.section == section && entry.key == key) return entry.value;
    return std::nullopt;
}

}  // namespace ConfigText
