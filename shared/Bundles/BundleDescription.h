#pragma once
// What both programs say about one installed application bundle: its name, identifier, version, size on disk and
// last use. The agent's inventory and the application's own scan describe bundles through here, so that the two
// lists agree on every field whichever of them the user sees.
//
// Last use: on this system a folder's access time moves whenever the folder is listed (the size walk below, the
// agent's scan every 5 minutes; relatime still moves it once a day), so the bundle folder's own access time would
// make every application look opened today. The bundle's executable (Contents/MacOS/<CFBundleExecutable>) is read
// only when the application runs or something reads its bytes, and nothing here does: its access time stands for
// the bundle's. The later of it and the modification of the user's settings for the identifier (the entry of that
// name in the XDG configuration folder) is the last use.

#include "Date.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct BundleDescription {
    std::string name;
    std::string bundleID;  // the caller's fallback when the bundle cannot be opened or has no identifier
    std::string version;   // "—" when the list gives no short version text
    std::int64_t sizeBytes = 0;
    std::optional<Date> lastUsed;

    friend bool operator==(const BundleDescription&, const BundleDescription&) = default;

    // Reads the bundle at `bundle`: its information list, a size walk and two dates. `missingIdentifier` stands for
    // the identifier when there is none (the agent keys its cache by the path, the application shows "—");
    // `home` holds ".config". Never fails: what cannot be read takes its fallback. Any thread; blocks
    // for the whole walk.
    static BundleDescription describe(const std::filesystem::path& bundle, const std::string& missingIdentifier,
                                      const std::filesystem::path& home);

    // The file name with every ".app" taken out ("Tool.app.app" gives "Tool").
    static std::string fallbackName(const std::filesystem::path& bundle);

    // Allocated bytes of the files below `bundle`: hidden entries and everything inside hidden folders left out,
    // links counted as themselves and never followed, folders adding nothing. 0 when the bundle cannot be listed.
    static std::int64_t directorySize(const std::filesystem::path& bundle);

    // The later of the executable's last access and the modification of "<home>/.config/<bundleID>"; nothing when
    // neither can be read. `executable`: the list's CFBundleExecutable, when it has one; a
    // value that is not a plain file name names no executable.
    static std::optional<Date> lastUsedDate(const std::filesystem::path& bundle,
                                            const std::optional<std::string>& executable, const std::string& bundleID,
                                            const std::filesystem::path& home);
};
