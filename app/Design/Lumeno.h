#pragma once
// The first-generation persona family's colours and display face, and the muted text colour of the first control
// set: the members the icon and mascot views draw with. Colours are (light, dark) pairs resolved where drawn.

#include "Design/V5/V5Color.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace Lumeno {
constexpr V5DynColor dyn(std::uint32_t light, std::uint32_t dark) { return V5Color::dyn(light, dark); }
inline constexpr V5DynColor inkSoft = dyn(0x5E574B, 0xB6AD9C);  // secondary text
inline constexpr V5DynColor sunken = dyn(0xF3EBDC, 0x191510);   // recessed grounds

// The family's display face for a weight: black and heavy share the ExtraBold face; every weight below medium
// is the Regular face.
QString bricolagePostScript(QFont::Weight weight);
// The weight of a face named by bricolagePostScript (the faces are one family told apart by weight); Normal for
// any other name.
QFont::Weight weightOfFace(const QString& postScriptName);
}  // namespace Lumeno

namespace OrvanelColors {
// Muted text of the first control set: the same in both appearances.
inline constexpr std::uint32_t vCMuted = 0x8A96A8;
}  // namespace OrvanelColors
