/*
 * Turns an explorer item and the player's state into finished values that QML can bind to without
 * deciding anything itself. `look` asks the V5GrandApercu rules about the node and returns at once
 * for an item that cannot be previewed; `videoControls` depends only on its arguments. Both are
 * static and keep no state, so QML must call them again when the node, height, theme or playback
 * changes. Theme colours are resolved here against `isDark`, so a returned look holds plain
 * colours that do not follow a later theme switch.
 */
#include "V5GrandApercuLooks.h"

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr double kSpacing = 8;
constexpr double kAreaRadius = 12;
// The same pair of values as kAccentLight and kAccentDark in V5StorageRuleLayout, held separately:
// changing one leaves the other as it is.
constexpr V5DynColor kLoadingTint = V5Color::dyn(0x6F6A21, 0xB5AD4C);

// The inline controls: a translucent capsule over the bottom of the picture, readable over any video.
constexpr double kBarHeight = 36;
constexpr double kBarInset = 8;
constexpr double kTrackHeight = 4;
constexpr double kButtonSide = 28;
constexpr double kControlSpacing = 6;
constexpr double kGlyphPixels = 20;
constexpr double kFailedGlyphPixels = 40;
// Glyphs of the icon font outside the symbol catalogue (codepoints from the font package's _variables.scss).
constexpr char16_t kFullScreen = 0xE5D0;
constexpr char16_t kFullScreenExit = 0xE5D1;
constexpr char16_t kVideoOff = 0xE04C;

QFont glyphFont(double pixels)
{
    // The size is set in pixels, not points, so glyphs keep their proportion to the button side.
    // The cast drops any fraction.
    QFont font(QString::fromLatin1(V5Symbols::kFamily));
    font.setPixelSize(int(pixels));
    return font;
}
}  // namespace

// `content` converts between the two enums by number alone, so their values must match. Reordering
// either one stops the build here instead of showing the wrong view.
static_assert(int(V5GrandApercu::Content::none) == V5GrandApercuLooks::None &&
              int(V5GrandApercu::Content::video) == V5GrandApercuLooks::Video &&
              int(V5GrandApercu::Content::image) == V5GrandApercuLooks::Image &&
              int(V5GrandApercu::Content::loading) == V5GrandApercuLooks::Loading);

V5GrandApercuLook V5GrandApercuLooks::look(const V5BrowseNodeValue& value, double hauteur, bool isDark)
{
    namespace A = V5GrandApercu;
    const V5BrowseNode& node = value.node;
    // The default look has `shown` false, zero sizes and empty sources, so nothing gets loaded for
    // this item.
    if (!A::estMontrable(node)) return {};
    const V5LabelStyle label = v5Label();
    // Picks the single source to fill: a video gets only `videoUrl`, anything else only
    // `thumbnailPath`.
    const bool video = A::isVideo(node);
    return {.shown = true,
            .caption = A::caption(node),
            .captionFont = label.font,
            .captionColor = label.colour.resolved(isDark),
            .spacing = kSpacing,
            .areaHeight = std::max(0.0, A::areaHeight(hauteur)),
            .areaRadius = kAreaRadius,
            .areaColor = V5Tokens::sunken.resolved(isDark),
            .videoUrl = video ? QUrl::fromLocalFile(node.path) : QUrl(),
            .thumbnailPath = video ? QString() : node.path,
            .thumbnailSide = A::kThumbnailSide,
            .loadingText = A::loadingText(node),
            .loadingTint = kLoadingTint.resolved(isDark),
            .imageAccessibleName = A::imageAccessibleName(node),
            .videoAccessibleName = A::videoAccessibleName(node)};
}

V5VideoControlsLook V5GrandApercuLooks::videoControls(bool playing, bool muted, bool fullScreen, qint64 positionMs,
                                                      qint64 durationMs, bool isDark)
{
    // The duration test avoids dividing by zero before the length is known. 30000 of 120000 ms
    // gives 0.25, and a position past the end stays at 1.
    const double fraction = durationMs > 0 ? std::clamp(double(positionMs) / double(durationMs), 0.0, 1.0) : 0.0;
    // The accessible names give the action of a press. The sound glyph instead shows the current
    // state: muted shows the slashed speaker, named "Activer le son".
    return {.playGlyph = V5Symbols::text(playing ? u"pause.fill" : u"play.fill"),
            .playName = playing ? u"Pause"_s : u"Lecture"_s,
            .soundGlyph = V5Symbols::text(muted ? u"speaker.slash.fill" : u"speaker.wave.2.fill"),
            .soundName = muted ? u"Activer le son"_s : u"Couper le son"_s,
            .fullScreenGlyph = QString(QChar(fullScreen ? kFullScreenExit : kFullScreen)),
            .fullScreenName = fullScreen ? u"Quitter le plein écran"_s : u"Plein écran"_s,
            .failedGlyph = QString(QChar(kVideoOff)),
            .glyphFont = glyphFont(kGlyphPixels),
            .failedFont = glyphFont(kFailedGlyphPixels),
            .ink = QColor(255, 255, 255),
            .failedColor = V5Tokens::ink2.resolved(isDark),
            .barColor = QColor(0, 0, 0, 115),
            .trackColor = QColor(255, 255, 255, 90),
            .barHeight = kBarHeight,
            .barInset = kBarInset,
            .trackHeight = kTrackHeight,
            .buttonSide = kButtonSide,
            .spacing = kControlSpacing,
            .positionFraction = fraction};
}

#include "moc_V5GrandApercuLooks.cpp"
