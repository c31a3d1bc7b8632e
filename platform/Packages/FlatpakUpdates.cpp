/*
 * Builds the flatpak command lines that list and apply updates, and turns the listing's text into
 * a map from application id to offered version. list runs listArgv through the caller's runner and
 * hands a successful output to parseListing, while updateArgv only builds the command and leaves
 * running it to the caller. An id must be updated with the same installation flag it was listed
 * with.
 */
#include "FlatpakUpdates.h"

#include <algorithm>

namespace FlatpakUpdates {

namespace {

std::string installationFlag(bool user) { return user ? "--user" : "--system"; }

// Flatpak's rule for an application id: at most 255 bytes, three or more dot-separated elements of ASCII letters,
// digits, '_' and '-', none starting with a digit or '-'.
bool isValidID(std::string_view id)
{
    if (id.empty() || id.size() > 255) return false;
    int elements = 0;
    // The bound includes id.size() so that a trailing dot yields an empty element and is refused:
    // "a.b." reaches start 4 of 4. After a normal last element, start is size + 1 and the loop
    // ends.
    for (std::size_t start = 0; start <= id.size();) {
        const std::size_t end = std::min(id.find('.', start), id.size());
        const std::string_view element = id.substr(start, end - start);
        if (element.empty() || (element.front() >= '0' && element.front() <= '9') || element.front() == '-')
            return false;
        for (const char c : element)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
                return false;
        ++elements;
        start = end + 1;
    }
    return elements >= 3;
}

}  // namespace

// The column order is a contract with parseListing, which takes the text before the first tab as
// the id.
std::vector<std::string> listArgv(bool userInstallation)
{
    return {kFlatpakProgram, "remote-ls",
            "--updates",     installationFlag(userInstallation),
            "--app",         "--columns=application,version"};
}

std::map<std::string, std::string> parseListing(std::string_view out)
{
    std::map<std::string, std::string> updates;
    while (!out.empty()) {
        const std::size_t end = out.find('\n');
        std::string_view line = out.substr(0, end);
        // The last line may lack a newline; npos + 1 would wrap to 0 and the loop would never
        // advance.
        out.remove_prefix(end == std::string_view::npos ? out.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t tab = line.find('\t');
        const std::string_view id = line.substr(0, tab);
        if (!isValidID(id)) continue;  // a header or a message
        std::string_view version = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        while (!version.empty() && (version.back() == ' ' || version.back() == '\t')) version.remove_suffix(1);
        // When an id is listed twice, the first version stays.
        updates.emplace(std::string(id), std::string(version));
    }
    return updates;
}

std::optional<std::map<std::string, std::string>> list(bool userInstallation, CommandRunner& runner)
{
    const CommandResult result = runner.run(listArgv(userInstallation), kListTimeout);
    // A failure stays distinct from an empty map, which means that no updates were listed.
    if (result.exitStatus != 0 || result.timedOut) return std::nullopt;
    return parseListing(result.out);
}

std::vector<std::string> updateArgv(const std::string& id, bool userInstallation)
{
    return {kFlatpakProgram, "update", "--noninteractive", installationFlag(userInstallation), id};
}

}  // namespace FlatpakUpdates
