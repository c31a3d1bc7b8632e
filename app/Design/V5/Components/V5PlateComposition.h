#pragma once
// The state plate's picture as a function of its composition position p (0 to 1, driven linearly over 1.86 s):
// the tile rises and settles, the symbol grows in, one echo ring expands and fades. Also its geometry, in a
// design space of 420 x 420 centred on the view (y down), and the opacities that differ by appearance. Pure.

#include "Design/V5/V5Status.h"

#include <QPainterPath>

namespace V5PlateComposition {
inline constexpr double kDesignSide = 420;
inline constexpr double kDurationSeconds = 1.86;
inline constexpr double kSettledRotation = -0.055;  // radians, tile and symbol
inline constexpr int kReliefCopies = 13;
inline constexpr double kReliefStep = 0.9;  // each copy this much lower than the next nearer one

// The composition's length: none under Reduce Motion (the finished picture at once).
constexpr double durationSeconds(bool reduceMotion) { return reduceMotion ? 0 : kDurationSeconds; }

// 0 until p = 0.02, 1 from p = 0.32, eased out (fifth power).
double rise(double p);
// 0 until p = 0.32, 1 from p = 0.51, eased out.
double appear(double p);
// The echo's own position: (p - 0.58) / 0.26, never negative.
double echo(double p);
// The echo ring shows only while 0 < e < 1.
bool isEchoDrawn(double e);
double echoOpacity(double e);  // (1 - e) x 0.42
double echoScale(double e);    // 1 + 0.18 e

double haloOpacity(double rise);   // of the halo's layer: rise x 0.75
double tileRotation(double rise);  // radians: comes in 0.08 further and settles at -0.055
double tileScale(double rise);     // 0.82 ... 1
// The symbol shows at once when p passes 0.32; the icon also grows and fades in with appear.
double symbolOpacity(double p);
double iconScale(double appear);  // 0.86 ... 1

// The progress symbol's three bars (index 0, 1, 2): full heights 38, 66 and 94, each starting 0.07 after the
// previous one, never under 12.
inline constexpr double kBarWidth = 12;
inline constexpr double kBarSpacing = 14;
inline constexpr double kBarFrameHeight = 94;
inline constexpr double kMinimumBarHeight = 12;
double barGrowth(int index, double p);
double barHeight(int index, double p);

// What the symbol over the well is.
enum class Symbol { check, bars, icon };
Symbol symbolFor(V5Status status);

// Design space to view: min(min(w, h) / 420, 1); shrinks, never grows; 0 for an empty view.
double fitScale(double width, double height);

QPainterPath facePath();   // 228 x 228 from (-114, -114), radius 48, continuous corners
QPainterPath insetPath();  // 146 x 146 from (-73, -73), radius 35, continuous corners

// Relief copy i (1 farthest-but-one ... 13 farthest): its drop, whether it takes the shoulder colour (else the
// deep one) and its opacity.
double reliefOffset(int copy);
bool reliefIsShoulder(int copy);
double reliefOpacity(int copy);

// Opacities that depend on the appearance.
struct Opacities {
    double haloFill;          // of the halo's disc in the edge colour
    double dropShadowFilter;  // of the blurred shadow under the footprint
    double dropShadowFill;    // of the footprint itself
    double rim;               // of the white rim around the face
};
Opacities opacities(bool isDark);
}  // namespace V5PlateComposition
