/*
 * Maps a button's role to its ink, fill and stroke, each as a light and dark pair that is resolved
 * elsewhere. Secondary and destructive share their fills and are told apart by ink and stroke.
 * Roles also convert to and from their names, with toString as the one source of the spelling.
 */
#include "V5ButtonStyle.h"

#include "Design/V5/V5Tokens.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {
// Multiplies the alphas instead of replacing them, so a colour that is already translucent keeps
// its proportion; the colour itself is untouched.
V5DynColor withAlpha(V5DynColor colour, double alpha)
{
    colour.lightAlpha *= alpha;
    colour.darkAlpha *= alpha;
    return colour;
}

// The roles buttonRoleFromString can recognise: a new role must be added here as well as in
// toString, or its name will not parse.
constexpr std::array kRoles{V5ButtonStyle::Role::primary, V5ButtonStyle::Role::secondary, V5ButtonStyle::Role::quiet,
                            V5ButtonStyle::Role::destructive};
}  // namespace

V5DynColor V5ButtonStyle::labelInk() const
{
    switch (role) {
    case Role::primary: return accent.onColor();
    case Role::secondary: return V5Tokens::ink;
    case Role::quiet: return V5Tokens::ink2;
    case Role::destructive: break;
    }
    return V5Color::dyn(V5ButtonStyleRules::kDestructiveRed.light, V5ButtonStyleRules::kDestructiveRed.dark);
}

V5DynColor V5ButtonStyle::fill(bool isPressed) const
{
    switch (role) {
    case Role::primary: {
        const V5DynColor rest = V5Color::dyn(accent.light, accent.dark);
        return isPressed ? withAlpha(rest, V5ButtonStyleRules::kPressedFillAlpha) : rest;
    }
    // At rest the fill is the pressed colour at alpha 0, not some other transparent colour, so the
    // two states differ in alpha alone.
    case Role::quiet: return isPressed ? V5Tokens::sunken : withAlpha(V5Tokens::sunken, 0);
    case Role::secondary:
    case Role::destructive: break;
    }
    return isPressed ? V5Tokens::raised : V5Tokens::surface;
}

std::optional<V5DynColor> V5ButtonStyle::stroke() const
{
    switch (role) {
    case Role::secondary: return V5Tokens::strokeStrong;
    case Role::destructive:
        return V5Color::dyn(V5ButtonStyleRules::kDestructiveRed.light, V5ButtonStyleRules::kDestructiveStrokeAlpha,
                            V5ButtonStyleRules::kDestructiveRed.dark, V5ButtonStyleRules::kDestructiveStrokeAlpha);
    case Role::primary:
    case Role::quiet: break;
    }
    return std::nullopt;
}

QString toString(V5ButtonStyle::Role role)
{
    switch (role) {
    case V5ButtonStyle::Role::primary: return u"primary"_s;
    case V5ButtonStyle::Role::secondary: return u"secondary"_s;
    case V5ButtonStyle::Role::quiet: return u"quiet"_s;
    case V5ButtonStyle::Role::destructive: return u"destructive"_s;
    }
    return {};
}

std::optional<V5ButtonStyle::Role> buttonRoleFromString(QStringView raw)
{
    // The match is exact and case-sensitive: "quiet" gives a role, "Quiet" or an empty string
    // gives nullopt.
    for (const V5ButtonStyle::Role role : kRoles)
        if (raw == toString(role)) return role;
    return std::nullopt;
}

namespace V5ButtonStyleRules {
double opacity(bool isEnabled) { return isEnabled ? 1.0 : 0.45; }

double scale(bool isPressed, bool reduceMotion) { return isPressed && !reduceMotion ? 0.985 : 1.0; }
}  // namespace V5ButtonStyleRules
