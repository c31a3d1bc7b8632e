#pragma once
// The pictures shown when a countdown ends: fourteen drawn with symbols, fourteen illustrations shipped with the
// program ("Memes/<name>.png" in its resources) and the user's own images in ~/Pictures/Orvanel. The draw never
// shows the same picture twice in a row when another one is available. No state: callable from any thread.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class V5HumeurChouette { normale, calme, ecarquillee };

namespace V5HumeursChouette {
inline constexpr std::array<V5HumeurChouette, 3> toutes = {V5HumeurChouette::normale, V5HumeurChouette::calme,
                                                           V5HumeurChouette::ecarquillee};
std::string_view rawValue(V5HumeurChouette humeur);
}  // namespace V5HumeursChouette

struct V5Meme {
    std::string id;      // a plain word, "invitee:<name>" or "perso:<file name>"
    std::string chute;   // the caption, empty for the user's images
    std::string glyphe;  // the symbol drawn, empty unless the picture is one of the symbol set
    V5HumeurChouette humeur = V5HumeurChouette::normale;
    std::optional<std::filesystem::path> image;  // the user's image file
    std::optional<std::string> invitee;          // the illustration's name
    friend bool operator==(const V5Meme&, const V5Meme&) = default;
};

namespace V5MemeDeFin {

inline constexpr std::string_view dossierNom = "Orvanel";
inline constexpr std::array<std::string_view, 7> extensions = {"png", "jpg", "jpeg", "gif", "heic", "webp", "tiff"};
// The key under which the countdown window keeps the id of the picture shown last.
inline constexpr const char* kCleDerniere = "orvanel.hud.minuteur.meme.dernier";

const std::vector<V5Meme>& troupe();
const std::vector<V5Meme>& invitees();

// ~/Pictures/Orvanel; not created here.
std::filesystem::path dossier();

// The user's images directly in the folder (dossier() when none): hidden entries left out, the extension compared
// in lower case, sorted by file name in code-point order. A missing, unreadable or non-folder path gives none.
std::vector<V5Meme> siennes(const std::optional<std::filesystem::path>& dans = std::nullopt);

// The draw: tirage in [0, 1) picks among the pool less the picture shown last (a one-picture pool gives its
// picture anyway). A tirage outside [0, 1) is clamped to the candidates, NaN picks the first.
std::optional<V5Meme> choisir(const std::vector<V5Meme>& dans, double tirage,
                              const std::optional<std::string>& derniere);

}  // namespace V5MemeDeFin
