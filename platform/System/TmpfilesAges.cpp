/*
 * Works out the age at which the periodic clean removes entries of a folder. cleanupAge picks one
 * file per name and walks them in name order; ageInText scans a file's text for the line about the
 * folder, and parseAge turns that line's age field into seconds. The nested optional steers the
 * search: an empty outer value sends it on to the next file, while an engaged one ends it even
 * when it holds no age.
 */
#include "TmpfilesAges.h"

#include "Files/FileContents.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace TmpfilesAges {
namespace {
constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The returned views point into `line`, so the text behind it must outlive them. Runs of blanks
// yield no empty fields, which lets ageInText take the first character of a type unchecked.
std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(kBlanks, at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(kBlanks, at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

// Seconds per unit, as systemd's time parser names them (a month is 30.44 days, a year 365.25).
std::optional<double> unitSeconds(std::string_view unit)
{
    struct Unit {
        std::string_view name;
        double seconds;
    };
    // Matching is case-sensitive, which keeps "m" (60 seconds) apart from "M" (a month, one
    // twelfth of the year below).
    static constexpr Unit kUnits[] = {
        {"", 1},
        {"s", 1},
        {"sec", 1},
        {"second", 1},
        {"seconds", 1},
        {"us", 1e-6},
        {"usec", 1e-6},
        {"ms", 1e-3},
        {"msec", 1e-3},
        {"m", 60},
        {"min", 60},
        {"minute", 60},
        {"minutes", 60},
        {"h", 3'600},
        {"hr", 3'600},
        {"hour", 3'600},
        {"hours", 3'600},
        {"d", 86'400},
        {"day", 86'400},
        {"days", 86'400},
        {"w", 604'800},
        {"week", 604'800},
        {"weeks", 604'800},
        {"M", 2'629'800},
        {"month", 2'629'800},
        {"months", 2'629'800},
        {"y", 31'557'600},
        {"year", 31'557'600},
        {"years", 31'557'600},
    };
    for (const Unit& known : kUnits)
        if (known.name == unit) return known.seconds;
    return std::nullopt;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A tmpfiles.d file is a few lines; nothing is read of anything else.
constexpr std::size_t kMaxConfigurationBytes = 1 << 20;

std::string readText(const std::filesystem::path& path)
{
    return smallFileBytes(path, kMaxConfigurationBytes).value_or(std::string());
}

// Lets "/tmp/" and "/tmp" compare equal; the size test keeps the root "/" from becoming empty.
std::string_view withoutFinalSlashes(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return path;
}
}  // namespace

std::optional<std::chrono::seconds> parseAge(std::string_view field)
{
    if (field.starts_with('~')) field.remove_prefix(1);
    if (const std::size_t colon = field.rfind(':'); colon != std::string_view::npos) field.remove_prefix(colon + 1);
    if (field.empty() || field == "-") return std::nullopt;
    double total = 0;
    std::size_t at = 0;
    // Each round takes one number and the letters after it: "1h30m" adds 3600, then 1800, and
    // gives 5400. An unknown unit voids the whole field, not just its own part.
    while (at < field.size()) {
        double number = 0;
        const auto [end, error] = std::from_chars(field.data() + at, field.data() + field.size(), number);
        if (error != std::errc() || number < 0) return std::nullopt;
        at = static_cast<std::size_t>(end - field.data());
        std::size_t unitEnd = at;
        while (unitEnd < field.size() && isLetter(field[unitEnd])) ++unitEnd;
        const std::optional<double> seconds = unitSeconds(field.substr(at, unitEnd - at));
        if (!seconds) return std::nullopt;
        total += number * *seconds;
        at = unitEnd;
    }
    // from_chars also accepts "inf" and "nan", and a sum beyond about 9.22e18 would not fit the
    // 64-bit count, which makes the cast undefined. The fraction is cut, so "500ms" gives 0
    // seconds.
    if (!std::isfinite(total) || total >= 9.2e18) return std::nullopt;
    return std::chrono::seconds(static_cast<std::int64_t>(total));
}

std::optional<std::optional<std::chrono::seconds>> ageInText(std::string_view text, std::string_view folder)
{
    folder = withoutFinalSlashes(folder);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> fields = fieldsOf(line);
        if (fields.size() < 2 || withoutFinalSlashes(fields[1]) != folder) continue;
        const std::string_view type = fields[0];
        if (type.find('!') != std::string_view::npos) continue;  // boot only: the periodic clean skips it
        // A matching line that sets no age still decides: the engaged outer value keeps cleanupAge
        // from trying later files. The age is the sixth field, as in "d /tmp 1777 root root 10d".
        if (std::string_view("dDevqQC").find(type.front()) == std::string_view::npos || fields.size() < 6)
            return std::optional<std::chrono::seconds>();
        return parseAge(fields[5]);
    }
    return std::nullopt;
}

std::optional<std::chrono::seconds> cleanupAge(const std::filesystem::path& folder, const Folders& where)
{
    std::map<std::string, std::filesystem::path> files;  // by name; the first folder holding a name wins
    for (const std::filesystem::path& configFolder : where.folders) {
        std::error_code error;
        // A folder that cannot be opened sets `error` instead of throwing, and adds no files.
        for (std::filesystem::directory_iterator it(configFolder, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.ends_with(".conf")) files.try_emplace(name, it->path());
        }
    }
    // The map iterates by file name, whichever folder each came from: "10-a.conf" of /usr/lib is
    // read before "20-b.conf" of /etc.
    for (const auto& [name, path] : files) {
        if (const auto decided = ageInText(readText(path), folder.string())) return *decided;
    }
    return std::nullopt;
}

}  // namespace TmpfilesAges
