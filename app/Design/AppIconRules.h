#pragma once
// What the application icon views draw, from what they are given: the identity key that restarts a lookup, the
// corner radius, the placeholder letter and its size. Pure.

#include <QImage>
#include <QString>

#include <optional>

namespace V5AppIconRules {
struct Source {
    bool isPath = false;  // a file path (a desktop entry, an AppImage); else an application name
    QString text;
    QString name;  // for a path, the application's own name when known: the letter comes from it, not the file's
    friend bool operator==(const Source&, const Source&) = default;
};
// "name:" or "path:" followed by the text: the same text as a name and as a path are different keys.
QString key(const Source& source);
// The first character, upper-cased, of the name (a path's own name when given), or of the path's last component
// without its ".desktop" or ".AppImage" suffix (any letter case); empty when there is none. The key ignores the name.
QString letter(const Source& source);
inline constexpr double kRadiusRatio = 0.26;
inline constexpr double kLetterRatio = 0.4;
}  // namespace V5AppIconRules

namespace AppIconEdge {
// A channel at or above this on each of red, green and blue reads as white on a white card.
inline constexpr int kPaleChannel = 232;
inline constexpr double kPaleShare = 0.5;
// True when at least half the picture's visible pixels (alpha 128 and more) are near white: drawn on a light card
// its outline would vanish, so the tile draws its edge. A picture with no visible pixel is not pale.
bool isPale(const QImage& picture);
}  // namespace AppIconEdge

namespace LumenoAppIconRules {
inline constexpr double kRadiusRatio = 0.26;
inline constexpr double kLetterRatio = 0.42;
// The first character of the name, upper-cased; empty for an empty name.
QString letter(const QString& name);
// The given radius, else 0.26 x size.
double cornerRadius(double size, std::optional<double> cornerRadius = std::nullopt);
}  // namespace LumenoAppIconRules
