/*
 * Parses dpkg's text records: the status file, the diversions list, the md5sums lists and
 * maintainer fields. The parsers work on text already in memory, return copies rather than views,
 * and skip a malformed entry instead of failing as a whole. Paths from conffiles and diversions
 * pass through isUsableListedPath, so results hold absolute paths in valid UTF-8 without control
 * characters.
 */
#include "DpkgRecords.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool isMd5(std::string_view text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Calls `line` for each line of `text`, without its line feed.
template <class F> void forEachLine(std::string_view text, F&& line)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        line(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// " /etc/foo.conf 0123...cdef [obsolete|remove-on-upgrade]": the path and its checksum, when both are well formed.
std::optional<std::pair<std::string, std::string>> conffileOf(std::string_view line)
{
    line = trimmed(line);
    const std::size_t space = line.find(' ');
    // A line with a path but no checksum is dropped.
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view path = line.substr(0, space);
    std::string_view rest = trimmed(line.substr(space + 1));
    // Cuts off a trailing flag such as "obsolete", leaving the checksum for isMd5 to judge.
    rest = rest.substr(0, rest.find(' '));
    if (!isUsableListedPath(path) || !isMd5(rest)) return std::nullopt;
    return std::make_pair(std::string(path), lowered(rest));
}

// Ends a paragraph. One without a name or a state is dropped, and the record is reset either way
// so that its fields do not leak into the next. Repeated blank lines add nothing, since an empty
// record is not kept.
void keepIfWhole(std::vector<DpkgPackage>& packages, DpkgPackage& current)
{
    if (!current.name.empty() && !current.state.empty()) packages.push_back(std::move(current));
    current = {};
}

}  // namespace

// Decodes each sequence to its code point, because correct lead and continuation bits alone do not
// make it valid. The bytes E2 82 AC start with point 2, become 0x82, then 0x20AC, which is above
// the least value for three bytes. The bytes C0 80 decode to 0, below 0x80, and are refused.
bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t point = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            extra = 1;
            point = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            extra = 2;
            point = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            extra = 3;
            point = byte & 0x07;
        } else {
            // A continuation byte without a lead, or a byte from F8 upwards, cannot start a
            // sequence.
            return false;
        }
        // The text ends inside the sequence; this check also keeps the reads below within bounds.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (point < kLeast[extra] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return false;
        i += extra + 1;
    }
    return true;
}

bool isUsableListedPath(std::string_view line)
{
    if (line.empty() || line.front() != '/') return false;
    // Every line of every file list passes here: one pass over the bytes, and UTF-8 decoding only for a line that
    // is not plain ASCII.
    bool isAscii = true;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
        isAscii = isAscii && byte < 0x80;
    }
    return isAscii || isValidUtf8(line);
}

std::vector<DpkgPackage> parseDpkgStatus(std::string_view text)
{
    std::vector<DpkgPackage> packages;
    DpkgPackage current;
    bool inConffiles = false;
    forEachLine(text, [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A line of blanks alone ends the paragraph too, so this test must come before the one for
        // continuation lines.
        if (trimmed(line).empty()) {
            keepIfWhole(packages, current);
            inConffiles = false;
            return;
        }
        // An indented line continues the field above it. Those of Conffiles carry data; the rest,
        // such as the lines of a long description, are ignored.
        if (line.front() == ' ' || line.front() == '\t') {
            if (!inConffiles) return;
            if (auto conffile = conffileOf(line)) current.conffiles.push_back(std::move(*conffile));
            return;
        }
        // A new field ends the Conffiles list, even when its line turns out to have no colon.
        inConffiles = false;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return;
        const std::string_view field = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (equalsIgnoringCase(field, "Package")) {
            current.name = value;
        } else if (equalsIgnoringCase(field, "Architecture")) {
            current.architecture = value;
        } else if (equalsIgnoringCase(field, "Multi-Arch")) {
            current.isMultiArchSame = equalsIgnoringCase(value, "same");
        } else if (equalsIgnoringCase(field, "Version")) {
            current.version = value;
        } else if (equalsIgnoringCase(field, "Maintainer")) {
            current.maintainer = value;
        } else if (equalsIgnoringCase(field, "Status")) {
            // The state is the last of the words: "install ok installed" gives "installed". A
            // value of a single word leaves it empty, and keepIfWhole then drops the package.
            const std::size_t last = value.rfind(' ');
            current.state = last == std::string_view::npos ? std::string() : std::string(value.substr(last + 1));
        } else if (equalsIgnoringCase(field, "Conffiles")) {
            inConffiles = true;
        }
    });
    // The last paragraph may end with the text instead of a blank line.
    keepIfWhole(packages, current);
    return packages;
}

std::vector<DpkgDiversion> parseDpkgDiversions(std::string_view text)
{
    std::vector<std::string_view> lines;
    forEachLine(text, [&](std::string_view line) { lines.push_back(line); });
    // forEachLine gives no empty line for a single final line feed, so this removes one that comes
    // from an extra blank line at the end.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::vector<DpkgDiversion> diversions;
    // A diversion takes three lines: the path, where it is diverted to, and the package that did
    // it, or ":" for a local one. An incomplete group at the end is left out.
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
        const std::string_view by = lines[i + 2];
        const bool byIsUsable =
            by == ":" || (!by.empty() && isValidUtf8(by) && std::none_of(by.begin(), by.end(), [](char c) {
                return static_cast<unsigned char>(c) <= 0x20 || c == '/';
            }));
        // Skips the whole group of three, so the groups after it stay aligned.
        if (!isUsableListedPath(lines[i]) || !isUsableListedPath(lines[i + 1]) || !byIsUsable) continue;
        diversions.push_back({std::string(lines[i]), std::string(lines[i + 1]), std::string(by)});
    }
    return diversions;
}

std::optional<std::string> recordedMd5(std::string_view md5sums, std::string_view listedPath)
{
    // The path "/" alone would leave an empty name to search for, which matches at every position.
    if (listedPath.size() < 2 || listedPath.front() != '/') return std::nullopt;
    const std::string_view relative = listedPath.substr(1);
    // Lists of large packages run to thousands of lines and are read for one file: look for the name itself, then
    // check that it is a whole line in md5sum's own form: the digest, a space, then a space (text mode) or "*"
    // (binary mode), then the path, which deb-md5sums(5) writes relative to the root (a few old packages write it
    // absolute).
    for (std::size_t at = md5sums.find(relative); at != std::string_view::npos; at = md5sums.find(relative, at + 1)) {
        const std::size_t after = at + relative.size();
        // The name must end its line: a search for "bin/foo" also hits "bin/foobar", which is
        // passed over here.
        if (after < md5sums.size() && md5sums[after] != '\n' && md5sums[after] != '\r') continue;
        const auto isMode = [&](std::size_t i) { return md5sums[i] == ' ' || md5sums[i] == '*'; };
        // Steps back over the leading slash of an absolute path when a mode character precedes it.
        // A slash inside a longer path, as in "opt/bin/foo", has a letter before it, so the start
        // stays put and the next check refuses the hit.
        const std::size_t pathStart = at >= 2 && md5sums[at - 1] == '/' && isMode(at - 2) ? at - 1 : at;
        // Before the path come 32 digits, a space and the mode character, 34 characters in all, so
        // an earlier hit cannot be a full line.
        if (pathStart < 34 || !isMode(pathStart - 1) || md5sums[pathStart - 2] != ' ') continue;
        const std::size_t lineStart = pathStart - 34;
        // The digest must begin its line; otherwise the hit lies further along a longer one.
        if (lineStart > 0 && md5sums[lineStart - 1] != '\n') continue;
        const std::string_view digest = md5sums.substr(lineStart, 32);
        // On a malformed digest the search goes on, as a later line may still hold a proper one.
        // Lower case matches the form conffileOf returns.
        if (isMd5(digest)) return lowered(digest);
    }
    return std::nullopt;
}

std::string maintainerName(std::string_view field)
{
    const std::size_t open = field.find('<');
    // Without a '<' the whole field is taken as the name.
    return std::string(trimmed(field.substr(0, open)));
}

std::string maintainerDomain(std::string_view field)
{
    // Uses the last '<', so one inside the name does no harm. Without a bracket or an '@' the
    // result is empty, which matches no distribution domain.
    const std::size_t open = field.rfind('<');
    if (open == std::string_view::npos) return {};
    const std::size_t close = field.find('>', open);
    // When the closing bracket is missing, the address runs to the end of the field.
    const std::string_view address = field.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
    const std::size_t at = address.rfind('@');
    if (at == std::string_view::npos) return {};
    return lowered(trimmed(address.substr(at + 1)));
}
