#pragma once
// One deployed Flatpak application as its installation keeps it: <installation>/app/<id>/current/active, a link to
// the deployed commit, holding `metadata` (a key file: the [Application] group names the id and the command the
// sandbox starts), `deploy` (a serialised GVariant of type (ssasta{sv}) whose dictionary carries, among others,
// "appdata-version") and `files/` (the application's own tree; its program is files/bin/<command>).
// Readers of the two files never fail: what cannot be read is absent.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace FlatpakDeployment {

// What `metadata` says of the application; nullopt when the file cannot be read or has no [Application] group.
struct Metadata {
    std::string name;     // the application id, as [Application] name=
    std::string command;  // the program the sandbox starts, as [Application] command=; may be empty
};
std::optional<Metadata> readMetadata(const std::filesystem::path& deployment);
std::optional<Metadata> parseMetadata(std::string_view text);

// The value of a text entry of the deploy data's dictionary (the GVariant's fifth member); nothing when the data
// is not a well-formed (ssasta{sv}) in little-endian order, or the key is absent or not a text.
std::optional<std::string> deployDataText(std::string_view data, std::string_view key);
// "appdata-version" of <deployment>/deploy; nothing when unreadable or absent.
std::optional<std::string> version(const std::filesystem::path& deployment);

// A Flatpak application id as flatpak accepts one: at most 255 bytes, at least three dot-separated elements, each
// of ASCII letters, digits, "_" and "-", none starting with a digit or "-" (so it never reads as an option).
// Anything else is never joined to a path nor handed to a command.
bool isValidID(std::string_view id);

// <installation>/app/<id>/current/active.
std::filesystem::path deploymentFolder(const std::filesystem::path& installation, const std::string& id);

}  // namespace FlatpakDeployment
