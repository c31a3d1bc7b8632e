#pragma once
// How old an entry of a temporary folder must be before the system removes it by itself: the age systemd-tmpfiles'
// periodic clean gives the folder, from the tmpfiles.d configuration (format and precedence in tmpfiles.d(5)).
// Files of one name in an earlier configuration folder hide those of later folders; all kept files are read in the
// lexicographic order of their names, and the first line naming the folder decides, lines marked "!" aside (they
// apply at boot only, not to the periodic clean). A line without an age ("-") leaves no age.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace TmpfilesAges {

// The configuration folders in precedence order.
struct Folders {
    std::vector<std::filesystem::path> folders = {"/etc/tmpfiles.d", "/run/tmpfiles.d", "/usr/local/lib/tmpfiles.d",
                                                  "/usr/lib/tmpfiles.d"};
};

// What systemd itself ships in its tmp.conf: the ages a distribution that sets none still gets from upstream.
inline constexpr std::chrono::seconds kTmpDefault{10 * 86'400};
inline constexpr std::chrono::seconds kVarTmpDefault{30 * 86'400};

// An age field: integers with units (us, ms, s, m/min, h, d, w and their full names), summed; a bare number is
// seconds; a leading "~" and an "age-by" prefix ("bmA:") are dropped. nullopt for "-", an empty field or a field
// that does not read.
std::optional<std::chrono::seconds> parseAge(std::string_view field);

// The line that decides for `folder` in one configuration text, when there is one: the age it gives (nullopt when
// it gives none). The outer nullopt: no line of the text names the folder.
std::optional<std::optional<std::chrono::seconds>> ageInText(std::string_view text, std::string_view folder);

// The age the periodic clean uses for `folder` under this configuration; nullopt when no line names it or the
// deciding line gives no age. Reads the folders; files that cannot be read count as empty.
std::optional<std::chrono::seconds> cleanupAge(const std::filesystem::path& folder, const Folders& where = {});

}  // namespace TmpfilesAges
