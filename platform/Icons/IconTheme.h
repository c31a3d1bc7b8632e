#pragma once
// Icons of a freedesktop icon theme (freedesktop Icon Theme 0.13), looked up in files we choose instead of the
// desktop's current theme: the offscreen platform has no theme at all, and a pinned theme draws the same icons
// on every machine. Production pins Debian's Adwaita (adwaita-icon-theme 43) over hicolor; tests pin a fixture.
// Reads index.theme once at construction, through the bounded reader (at most kLargestIndex bytes; a theme whose
// index cannot be read so is left out); lookups only test file existence. Callable from any thread.

#include <QString>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

class IconTheme {
public:
    IconTheme() = default;
    // `baseFolders` hold theme folders (<base>/<theme>/index.theme), searched in order; `pixmapFolders` hold
    // loose pictures (name.png) tried last. Inherited themes and hicolor follow `themeName`.
    IconTheme(std::vector<std::filesystem::path> baseFolders, const QString& themeName,
              std::vector<std::filesystem::path> pixmapFolders = {});
    // /usr/share/icons with Adwaita, then /usr/share/pixmaps.
    static const IconTheme& pinned();
    // Real indexes are tens of kilobytes (hicolor's 55 KiB).
    static constexpr std::size_t kLargestIndex = std::size_t(1) << 20;

    // The file of `iconName` best suited to `size` pixels: an exact size match of the first theme in the chain
    // that has the icon, else that theme's closest size; nullopt when no theme and no pixmap folder has it.
    // An absolute path is answered as itself when the file exists.
    std::optional<std::filesystem::path> lookup(const QString& iconName, int size) const;

private:
    struct SubFolder {
        std::filesystem::path path;  // relative to the theme folder
        int size = 0, minSize = 0, maxSize = 0, threshold = 2;
        enum class Kind { Fixed, Scalable, Threshold } kind = Kind::Threshold;
        bool matches(int wanted) const;
        int distance(int wanted) const;
    };
    struct Theme {
        std::vector<std::filesystem::path> roots;  // <base>/<name> that exist
        std::vector<SubFolder> folders;
    };
    void addTheme(const QString& name, int depth);

    std::vector<std::filesystem::path> m_bases;
    std::vector<std::filesystem::path> m_pixmapFolders;
    std::vector<Theme> m_chain;  // the pinned theme, what it inherits (depth first), hicolor last
    std::vector<QString> m_names;
};
