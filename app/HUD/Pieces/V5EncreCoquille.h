#pragma once
// The inks of the notch panel and of the windows drawn like it. The panel is always dark, so every ink is a white
// at a fixed opacity, apart from two accents that keep their two tones and are read dark there.

#include "Design/V5/V5Color.h"

#include <QColor>

#include <array>

namespace V5EncreCoquille {
inline constexpr V5DynColor forte = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 1.0);
inline constexpr V5DynColor moyenne = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.72);
inline constexpr V5DynColor faible = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.48);
inline constexpr V5DynColor muette = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.36);
inline constexpr V5DynColor caseChoisie = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.34);
inline constexpr V5DynColor releve = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.14);
inline constexpr V5DynColor fondDuDock = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.10);
inline constexpr V5DynColor releveDoux = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.07);
inline constexpr V5DynColor donnee = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 1.0);
inline constexpr V5DynColor travail = V5Color::dyn(0x229BC2, 0x48C4EB);
inline constexpr V5DynColor respiration = V5Color::dyn(0x7D68C5, 0xA698E4);

inline constexpr std::array<V5DynColor, 11> kToutes{forte,      moyenne,    faible, muette,  caseChoisie, releve,
                                                    fondDuDock, releveDoux, donnee, travail, respiration};

// The ink as the notch draws it: its dark half, whatever the desktop's appearance.
inline QColor dansLEncoche(const V5DynColor& encre) { return encre.resolved(true); }
}  // namespace V5EncreCoquille
