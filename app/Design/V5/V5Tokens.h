#pragma once
// The named colours of the second-generation design, the page domains with their accents, and the theme setting's
// reading. Every value is constant; views resolve a token's half from their v5IsDark environment value.

#include "V5Color.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace V5Tokens {
inline constexpr V5DynColor canvas = V5Color::dyn(0xECEBE7, 0x090A0D);
inline constexpr V5DynColor sidebar = V5Color::dyn(0xE4E3DE, 0x0E1116);
inline constexpr V5DynColor toolbar = V5Color::dyn(0xF4F3EF, 0x12151B);
inline constexpr V5DynColor surface = V5Color::dyn(V5Color::kSurfaceLight, V5Color::kSurfaceDark);
inline constexpr V5DynColor raised = V5Color::dyn(0xFFFFFF, 0x1B1F28);
inline constexpr V5DynColor sunken = V5Color::dyn(0xDEDDD7, 0x0E1116);
inline constexpr V5DynColor inset = V5Color::dyn(0xDEDDD7, 0x171B22);
inline constexpr V5DynColor scene = V5Color::dyn(0xEDF3ED, 0x0B0F0E);
inline constexpr V5DynColor ink = V5Color::dyn(0x15171A, 0xF5F5F1);
inline constexpr V5DynColor ink2 = V5Color::dyn(0x5E636C, 0xB0B5BF);
inline constexpr V5DynColor ink3 = V5Color::dyn(0x6A707A, 0x858C98);
inline constexpr V5DynColor inkShellLabel = V5Color::dyn(0x5E636C, 0x858C98);
inline constexpr V5DynColor stroke = V5Color::dyn(0x111418, 0.11, 0xFFFFFF, 0.105);
inline constexpr V5DynColor strokeStrong = V5Color::dyn(0x111418, 0.2, 0xFFFFFF, 0.2);
inline constexpr V5DynColor controlBorder = V5Color::dyn(0x74797F, 0x767C86);
inline constexpr V5DynColor shadowColor = V5Color::dyn(0x25231C, 0.13, 0x000000, 0.32);
inline constexpr V5DynColor focusRing = V5Color::dyn(0x4DA5F5, 0x4DA5F5);

struct Entry {
    const char* name;
    V5DynColor colour;
};
// Every token, in declaration order (the gallery and the palette walk it).
inline constexpr std::array<Entry, 17> kAll{{
    {"canvas", canvas},
    {"sidebar", sidebar},
    {"toolbar", toolbar},
    {"surface", surface},
    {"raised", raised},
    {"sunken", sunken},
    {"inset", inset},
    {"scene", scene},
    {"ink", ink},
    {"ink2", ink2},
    {"ink3", ink3},
    {"inkShellLabel", inkShellLabel},
    {"stroke", stroke},
    {"strokeStrong", strokeStrong},
    {"controlBorder", controlBorder},
    {"shadowColor", shadowColor},
    {"focusRing", focusRing},
}};
}  // namespace V5Tokens

namespace V5Focus {
// Border of a focused row: 1.5 wide, corner radius 10.
inline constexpr V5DynColor anneau = V5Color::dyn(0xFFFFFF, 0.75, 0xFFFFFF, 0.75);
}  // namespace V5Focus

namespace V5Accent {
enum class Domain { overview, processes, statistics, applications, startup, security, storage, settings, account };
inline constexpr std::array<Domain, 9> kAllDomains{Domain::overview,     Domain::processes, Domain::statistics,
                                                   Domain::applications, Domain::startup,   Domain::security,
                                                   Domain::storage,      Domain::settings,  Domain::account};
QString toString(Domain domain);
// Exact raw value only: no case folding, no trimming.
std::optional<Domain> domainFromString(QStringView raw);
// The page's two-tone accent, pushed as v5DomainTone by the page container.
V5Tone tone(Domain domain);
}  // namespace V5Accent

namespace V5Appearance {
// The "orvanel.theme" setting (absent reads as 0): 1 is light, 2 is dark, anything else follows the system.
constexpr bool isDarkForTheme(int theme, bool systemIsDark)
{
    return theme == 1 ? false : theme == 2 ? true : systemIsDark;
}
}  // namespace V5Appearance
