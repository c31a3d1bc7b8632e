#pragma once
// The notch's debugging trace: one file in the home folder, written only while its switch is on. The notch panel
// and the model runtime both write to it through here, so their lines never interleave mid-line.

#include <QTime>

#include <filesystem>
#include <string>
#include <string_view>

class Defaults;

namespace V5Trace {

inline constexpr const char* kCle = "orvanel.debug.hudTrace";
inline constexpr const char* kNomDuFichier = "orvanel-hud.log";

// Follows the switch in this store from now on: read at once, then at each change, off once the store is gone.
// Main thread (the store's).
void suivre(Defaults& reglages);
bool estActive();

// While the switch is on, appends "HH:mm:ss.SSS message\n" (local time) to the trace file of the home folder.
// Any thread.
void ecrire(std::string_view message);

// The line written for `message` at `heure`.
std::string ligne(std::string_view message, const QTime& heure);

// Appends `texte` as it is to `fichier`, creating it with mode 0600. Writes nothing and answers false when the file
// cannot be opened (a missing folder, a symbolic link in its place); never throws.
bool ajouter(const std::filesystem::path& fichier, std::string_view texte);

// The trace file: "orvanel-hud.log" in the current home folder.
std::filesystem::path fichier();

}  // namespace V5Trace
