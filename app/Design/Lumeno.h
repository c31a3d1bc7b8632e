#pragma once
// The first-generation design families: the persona family's colours and display face, the workbench family's
// colours (given in OKLCH) and faces, and the fixed colours of the first control set. Colours are (light, dark)
// pairs resolved where drawn.

#include "Design/V5/V5Color.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace Lumeno {
constexpr V5DynColor dyn(std::uint32_t light, std::uint32_t dark) { return V5Color::dyn(light, dark); }
inline constexpr V5DynColor sand = dyn(0xFAF4EA, 0x15120D);       // page ground
inline constexpr V5DynColor sandWash = dyn(0xF6ECDB, 0x1C1812);   // glow of the page ground
inline constexpr V5DynColor card = dyn(0xFFFFFF, 0x221E17);       // cards and raised controls
inline constexpr V5DynColor sunken = dyn(0xF3EBDC, 0x191510);     // recessed grounds
inline constexpr V5DynColor hairline = dyn(0xECE2D0, 0x332D23);   // outlines
inline constexpr V5DynColor ink = dyn(0x1A1714, 0xF5F1E8);        // main text
inline constexpr V5DynColor inkSoft = dyn(0x5E574B, 0xB6AD9C);    // secondary text
inline constexpr V5DynColor inkFaint = dyn(0x998F7E, 0x867C6B);   // faint text
inline constexpr V5DynColor onInk = dyn(0xFAF4EA, 0x15120D);      // text on an ink fill
inline constexpr V5DynColor amber = dyn(0xE89A2B, 0xF4AD3F);      // accent
inline constexpr V5DynColor amberDeep = dyn(0xBD7A14, 0xF4AD3F);  // amber text on pale grounds
inline constexpr V5DynColor amberWash = dyn(0xFBEED3, 0x2C2113);  // amber-tinted ground
inline constexpr V5DynColor onAmber = dyn(0x241803, 0x241803);    // text on amber
inline constexpr V5DynColor good = dyn(0x13B981, 0x2ED6A0);       // good news
inline constexpr V5DynColor goodWash = dyn(0xE3F5EC, 0x16291F);
inline constexpr V5DynColor alert = dyn(0xF2564A, 0xFF6A5C);  // alerts
inline constexpr V5DynColor alertWash = dyn(0xFDE7E3, 0x2F1A16);

// The card shadows of an appearance: a tight contact shadow, then a wide ambient one; no horizontal offset.
struct CardShadow {
    QColor color;  // opacity included
    double blur = 0;
    double y = 0;
};
std::array<CardShadow, 2> shadowRest(bool isDark);
std::array<CardShadow, 2> shadowHover(bool isDark);

// The texts of the scan loader for what its caller knows: the title (or "Analyse terminée" once finished), the
// counter's two runs ("12" then " / 340 apps") or "100 % local" without a counter, and the right-hand element:
// "c'est prêt" once finished, else the percentage when a progress is given (rounded half away from zero, not
// clamped), else nothing.
struct ScanLoaderTexts {
    QString title;
    QString counterDone;   // empty without a counter
    QString counterRest;   // " / 340 apps", or "100 % local" without a counter
    QString percent;       // empty when not shown
    QString finishedMark;  // empty until finished
    friend bool operator==(const ScanLoaderTexts&, const ScanLoaderTexts&) = default;
};
ScanLoaderTexts scanLoaderTexts(const QString& title, std::optional<double> progress,
                                std::optional<std::pair<qint64, qint64>> counter, bool finished);
// The filled share of the loader's bar: the progress kept within 0...1; a progress that is not a number fills it.
double scanLoaderFill(double progress);

// The animated mascot's resource for an appearance, at 256 (the scan loader) or 128 points (the waiting indicator
// and the panels).
QString mascotImage(bool isDark, int side);
// The mascot's side in a waiting indicator of side `side`.
inline constexpr double waitingMascotSide(double side) { return side * 0.47; }

// The family's display face for a weight: black and heavy share the ExtraBold face; every weight below medium
// is the Regular face.
QString bricolagePostScript(QFont::Weight weight);
// The italic voice face for a weight: medium is the MediumItalic face, every other weight the Italic face.
QString frauncesPostScript(QFont::Weight weight);
// The weight of a face named by bricolagePostScript (the faces are one family told apart by weight); Normal for
// any other name.
QFont::Weight weightOfFace(const QString& postScriptName);
// The family of the face a PostScript name belongs to, as registered by LumenoFonts: "Bricolage Grotesque",
// "Archivo", "Spline Sans Mono", "Fraunces" or "Newsreader"; empty for another name.
QString familyOfFace(const QString& postScriptName);
}  // namespace Lumeno

// The workbench family: colours defined in OKLCH per appearance, and the faces Archivo and Spline Sans Mono.
namespace Workbench {
struct OKLCH {
    double lightness = 0, chroma = 0, hue = 0;  // hue in degrees

    struct RGB {
        double r = 0, g = 0, b = 0;
    };
    RGB linearSRGB() const;     // unclamped, through V5Color's inverse OKLab
    RGB sRGB() const;           // each linear channel clamped to [0, 1] (no gamut mapping), then gamma-encoded
    std::uint32_t hex() const;  // sRGB rounded to 8 bits per channel
    // At most 1, then at least 0.
    static double clampedChannel(double linear);
};

// The palette colour of a light and a dark OKLCH value.
V5DynColor vezuda(OKLCH light, OKLCH dark);

// Grounds.
V5DynColor paper();
V5DynColor paperWarm();
V5DynColor paperCool();
V5DynColor paperDeep();
// The relief's lit and shaded faces.
V5DynColor reliefTop();
V5DynColor reliefBottom();
// Text in three strengths, rules and outlines.
V5DynColor ink();
V5DynColor inkSoft();
V5DynColor inkFaint();
V5DynColor hairline();
V5DynColor hairlineSoft();
// The accent, the primary button's outline, a tinted ground and text on the accent.
V5DynColor ochre();
V5DynColor ochreDeep();
V5DynColor ochreWash();
V5DynColor onOchre();
// Data, good and hot states.
V5DynColor dataBlue();
V5DynColor dataBlueWash();
V5DynColor signalGood();
V5DynColor signalGoodWash();
V5DynColor signalGoodInk();
V5DynColor signalHot();
// The assistant's status, calm to hot.
V5DynColor scoreCalm();
V5DynColor scoreWarm();
V5DynColor scoreHot();

// Archivo by weight: black, extra-bold (heavy), bold, semibold, medium, else regular.
QString archivoPostScript(QFont::Weight weight);
// Spline Sans Mono by weight: every weight from bold up is the Bold face.
QString splineLumenoPostScript(QFont::Weight weight);
}  // namespace Workbench

namespace OrvanelColors {
// The first-generation content palette of a light window.
inline constexpr std::uint32_t vCBg = 0xE8ECF3;       // page background, top bar, segmented track
inline constexpr std::uint32_t vCCard = 0xFFFFFF;     // card and sheet surface
inline constexpr std::uint32_t vCBorder = 0xE2E5ED;   // card outlines, hairline rules, unlit signal bars
inline constexpr std::uint32_t vCBorder2 = 0xF0F2F7;  // lighter border
inline constexpr std::uint32_t vCRow = 0xF5F6FA;      // lines between rows
inline constexpr std::uint32_t vCHover = 0xFAFBFC;    // lightest fill: header bands, inset blocks
inline constexpr std::uint32_t vCText = 0x1A2035;     // primary text
inline constexpr std::uint32_t vCText2 = 0x6B7280;    // secondary text and labels
inline constexpr std::uint32_t vCMuted = 0x8A96A8;    // muted text, switched-off toggle track
inline constexpr std::uint32_t vCAccent = 0x3A6AAA;   // accent, links, switched-on toggle track
inline constexpr std::uint32_t vCOk = 0x2A7A5A;       // good state
inline constexpr std::uint32_t vCWarn = 0xA07030;     // warning state
inline constexpr std::uint32_t vCCrit = 0xA06030;     // critical state
inline constexpr std::uint32_t vCViolet = 0x7A5AA0;   // one storage category, the widget's memory row

// The same roles in a dark window: the neutral ramp turned over, the state colours lifted so that they read as text
// on the dark card (at least 4.5:1 for text, 3:1 for the muted ink).
namespace Dark {
inline constexpr std::uint32_t vCBg = 0x171A21;
inline constexpr std::uint32_t vCCard = 0x21252E;
inline constexpr std::uint32_t vCBorder = 0x363B47;
inline constexpr std::uint32_t vCBorder2 = 0x2C313B;
inline constexpr std::uint32_t vCRow = 0x282C35;
inline constexpr std::uint32_t vCHover = 0x262A33;
inline constexpr std::uint32_t vCText = 0xE7EAF1;
inline constexpr std::uint32_t vCText2 = 0xA9B0BD;
inline constexpr std::uint32_t vCMuted = 0x8590A2;
inline constexpr std::uint32_t vCAccent = 0x7EA6E0;
inline constexpr std::uint32_t vCOk = 0x5BBB92;
inline constexpr std::uint32_t vCWarn = 0xD9A45C;
inline constexpr std::uint32_t vCCrit = 0xE2905C;
inline constexpr std::uint32_t vCViolet = 0xAE95D6;
}  // namespace Dark

// A content-palette colour in the appearance: its dark counterpart in a dark window, itself otherwise; a colour
// outside the content palette is itself in both.
std::uint32_t inAppearance(std::uint32_t colour, bool isDark);

// The earlier floating widget's palette, fixed as well.
inline constexpr std::uint32_t vMenuBarBg = 0x08090E;          // widget background
inline constexpr std::uint32_t vMenuBarText = 0xC8D4E8;        // primary text
inline constexpr std::uint32_t vMenuBarAccent = 0x6E96CC;      // accent
inline constexpr std::uint32_t vText2 = 0x7080A0;              // secondary text
inline constexpr std::uint32_t vAmber = 0xC8861A;              // warning state
inline constexpr std::uint32_t vOk = 0x4A9C7A;                 // good state
inline constexpr std::uint32_t vCrit = 0xC04828;               // critical state
inline constexpr std::uint32_t vCritBright = 0xD44828;         // critical state, brighter
inline constexpr std::uint32_t vSidebarScoreEmpty = 0x6A7A96;  // the score while none is known
}  // namespace OrvanelColors

// The corner radii of the first control set.
namespace OrvanelRadius {
inline constexpr double small = 4;
inline constexpr double medium = 6;
inline constexpr double large = 10;
inline constexpr double card = 12;
}  // namespace OrvanelRadius
