#pragma once
// orvanel-defaults: reads and writes the product's settings from a terminal, the way a user flips the switches no
// page writes (the first generation, the notch panel...). It goes through `Defaults`, so each write is the store's own
// atomic replacement and a running application sees it.
//   orvanel-defaults [-suite SUITE] read [KEY]
//   orvanel-defaults [-suite SUITE] [-force] write KEY -bool|-int|-float|-string VALUE  (-force also after it)
//   orvanel-defaults [-suite SUITE] delete KEY
//   orvanel-defaults domains
//   orvanel-defaults -h|--help
// A key of the application's suite that the application never reads is refused with the nearest known one, unless
// -force; a value a key of the application is never acted on with is refused. Values read back with the option of
// their kind, control characters escaped; the whole listing is JSON.
// Exit status: 0 done (the usage asked for included), 1 the key or suite holds nothing, 2 refused (malformed or
// missing key, value or command; an unknown key; a value of another kind than the key's; a write that would pass
// the file's limit or did not reach the file).

#include <filesystem>
#include <string>
#include <vector>

namespace DefaultsCommand {

inline constexpr int kDone = 0;
inline constexpr int kAbsent = 1;
inline constexpr int kRefused = 2;

// The application's own settings; the other suites are named as they are stored.
inline constexpr const char* kStandardSuiteName = "com.orvanel.app";

struct Outcome {
    int status = kDone;
    std::string out;  // what goes to standard output
    std::string err;  // what goes to standard error
};

// `arguments` without the program's name; `folder` holds the suites' files (the product's config folder).
Outcome run(const std::vector<std::string>& arguments, const std::filesystem::path& folder);

}  // namespace DefaultsCommand
