#pragma once
// The one-sentence introduction each second-generation page opens with until the user dismisses it: its text per
// page domain, the seen-flag remembered in the standard settings under "orvanel.amorce.<domain>", and what the
// banner draws and announces. A flag is only ever written true and never removed (a settings reset keeps it).

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Tokens.h"

#include <QString>

#include <optional>

class Defaults;

namespace V5Amorce {
// "orvanel.amorce." followed by the domain's raw value.
QString cle(V5Accent::Domain domaine);
// Absent means no banner; every domain has one today.
std::optional<QString> texte(V5Accent::Domain domaine);

// The stored Boolean; an absent key, or one holding anything but a Boolean, reads false.
bool dejaVue(const Defaults& defaults, V5Accent::Domain domaine);
void marquerVue(Defaults& defaults, V5Accent::Domain domaine);

QString accessibilityLabel(const QString& texte);  // "À propos de cette page : <texte>"
QString fermerLabel();                             // accessibility label of the close button
QString aide();                                    // tooltip and accessibility hint of the close button

// The banner's fill and border: the tone at 0.10 and at 0.22.
QColor fill(V5Tone tone, bool isDark);
QColor border(V5Tone tone, bool isDark);

// Sizes, in logical pixels.
inline constexpr double kCoteMarque = 20;
inline constexpr double kMargeMarque = 1;  // above the brand mark
inline constexpr double kEspacement = 12;
inline constexpr double kMargeX = 14;
inline constexpr double kMargeY = 12;
inline constexpr double kRayon = 17;
inline constexpr double kBoiteFermer = 20;
inline constexpr double kGlypheFermer = 11;
inline constexpr double kRetraitX = 32;     // around the banner, left and right of the page
inline constexpr double kRetraitHaut = 12;  // above the banner
inline constexpr double kOpaciteFond = 0.10;
inline constexpr double kOpaciteBord = 0.22;
}  // namespace V5Amorce
