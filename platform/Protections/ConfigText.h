#pragma once
// The settings files of the system's own services, read the way their owners read them: INI files with [sections]
// (the display managers') and shell-style KEY=value files (the firewall's). A file that is not UTF-8 or gives one
// key twice is refused whole: its owner may read it otherwise than we would, so no answer is taken from it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ConfigText {

struct Entry {
    std::string section;  // empty for keys before the first section, and in KEY=value files
    std::string key;
    std::string value;  // blanks around it removed
    friend bool operator==(const Entry&, const Entry&) = default;
};
using Entries = std::vector<Entry>;  // in file order

bool isUtf8(std::string_view bytes);

// "[section]" lines, "key=value" lines, blank lines and lines starting with "#" or ";". Any other line, a key
// given twice in one section (a section may be opened more than once) or bytes that are not UTF-8: nullopt.
std::optional<Entries> parseIni(std::string_view text);

// "KEY=value" lines, with one pair of matching quotes around the value taken off; comments, blank lines and lines
// of any other shape are passed over, as a shell script's reader does. A key given twice or bytes that are not
// UTF-8: nullopt.
std::optional<Entries> parseAssignments(std::string_view text);

// The value of `key` in `section`; nullopt when the entries do not give it.
std::optional<std::string> valueOf(const Entries& entries, std::string_view section, std::string_view key);

}  // namespace ConfigText
