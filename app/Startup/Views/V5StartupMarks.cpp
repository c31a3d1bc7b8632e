/*
 * Decides how one startup item looks and what is said of it, without drawing anything. Colours and
 * titles start from the counsel; emblem() chooses the picture from the row, and plot() and
 * marker() add sizes, opacities and the selected state for the map and for the lists. Whether a
 * mark looks reachable depends on V5StartupPresentation::actionLabel(), so a change to that rule
 * also changes the dashes and the fading here. The legend and the note on unreadable paths are
 * built as finished texts from the presentation or the list they are given.
 */
#include "Startup/Views/V5StartupMarks.h"

#include "Design/PublisherLogo.h"
#include "Startup/StartupUnits.h"
#include "Design/V5/V5Tokens.h"

#include <array>

using namespace Qt::StringLiterals;

namespace V5StartupMarks {
namespace {
// Multiplies the alphas instead of replacing them, so a colour that is already translucent stays
// so in proportion: 0.5 taken at 0.2 gives 0.1. The argument is a copy; the shared constants are
// untouched.
V5DynColor withAlpha(V5DynColor colour, double alpha)
{
    colour.lightAlpha *= alpha;
    colour.darkAlpha *= alpha;
    return colour;
}

constexpr V5DynColor kViolet = V5Color::dyn(0x6D58CE, 0x8D79F2);
constexpr V5DynColor kGreen = V5Color::dyn(0x006744, 0x51D79C);
constexpr V5DynColor kBlue = V5Color::dyn(0x229BC2, 0x48C4EB);

// Interpreters tried as plain prefixes, so "/usr/bin/envtool" counts as a script too; a unit names its shell in
// /bin or, with the merged /usr, in /usr/bin.
constexpr std::array<QStringView, 9> kInterpreters{u"/bin/bash",       u"/bin/sh",       u"/bin/zsh",
                                                   u"/usr/bin/bash",   u"/usr/bin/zsh",  u"/usr/bin/env",
                                                   u"/usr/bin/python", u"/usr/bin/perl", u"/usr/bin/ruby"};
}  // namespace

// Two pairs share a colour: both kinds of leftover are amber, and items to leave alone or already
// cut take the neutral ink. Colour alone therefore does not identify a counsel, and the titles
// have to.
V5DynColor tint(V5StartupCounsel counsel)
{
    switch (counsel) {
    case V5StartupCounsel::removeSafely:
    case V5StartupCounsel::leftoverLocked: return kAmber;
    case V5StartupCounsel::checkFirst: return kViolet;
    case V5StartupCounsel::safeToCut: return kGreen;
    case V5StartupCounsel::unrecognised: return kBlue;
    case V5StartupCounsel::doNotTouch:
    case V5StartupCounsel::alreadyCut: return V5Tokens::ink2;
    }
    return V5Tokens::ink2;
}

// Heads a group, so it is plural where French marks it; titleOfOne() holds the singular of each
// case and the two must be changed together.
QString title(V5StartupCounsel counsel)
{
    switch (counsel) {
    case V5StartupCounsel::removeSafely: return u"À retirer sans risque"_s;
    case V5StartupCounsel::leftoverLocked: return u"Restes d’applications désinstallées"_s;
    case V5StartupCounsel::checkFirst: return u"À vérifier"_s;
    case V5StartupCounsel::safeToCut: return u"Sûrs à couper"_s;
    case V5StartupCounsel::unrecognised: return u"Orvanel ne les connaît pas"_s;
    case V5StartupCounsel::doNotTouch: return u"À ne pas toucher"_s;
    case V5StartupCounsel::alreadyCut: return u"Déjà coupés"_s;
    }
    return {};
}

QString titleOfOne(V5StartupCounsel counsel)
{
    switch (counsel) {
    case V5StartupCounsel::removeSafely: return u"À retirer sans risque"_s;
    case V5StartupCounsel::leftoverLocked: return u"Reste d’une application désinstallée"_s;
    case V5StartupCounsel::checkFirst: return u"À vérifier"_s;
    case V5StartupCounsel::safeToCut: return u"Sûr à couper"_s;
    case V5StartupCounsel::unrecognised: return u"Orvanel ne le connaît pas"_s;
    case V5StartupCounsel::doNotTouch: return u"À ne pas toucher"_s;
    case V5StartupCounsel::alreadyCut: return u"Déjà coupé"_s;
    }
    return {};
}

QString caption(const V5StartupRow& row)
{
    // Login applications go by their name even when they carry a label.
    if (row.origin == V5StartupOrigin::loginApp || !row.label) return row.name;
    const QString stem = StartupUnits::stem(*row.label);
    // An empty stem would leave the mark without words, so the name takes over.
    return stem.isEmpty() ? row.name : stem;
}

QString titleOfRow(const V5StartupRow& row)
{
    // Comes before the counsel: an unmanaged row says it is out of reach whatever advice it falls
    // under. plot() makes the same exception.
    if (row.protection == V5StartupProtection::unmanaged) return u"Hors d’atteinte"_s;
    return titleOfOne(row.counsel());
}

// Works from the path text alone and never opens the file. Tests go from the interpreter prefixes
// to the script suffixes, then to a folder or program name inside the path; they are
// case-sensitive, so "/opt/tool/run.SH" gets no script glyph.
std::optional<V5Icon> fallbackIcon(const V5StartupRow& row)
{
    // A packaged item without a program (a timer, a socket) is known: the executable's symbol, never a question.
    if (!row.programPath) return row.package ? std::nullopt : std::optional(V5Icon::statusUnknown);
    const QString& path = *row.programPath;
    for (const QStringView interpreter : kInterpreters)
        if (path.startsWith(interpreter)) return V5Icon::contentScript;
    if (path.endsWith(u".sh") || path.endsWith(u".py")) return V5Icon::contentScript;
    // Looks anywhere in the path, which catches interpreters outside the listed folders, such as
    // "/usr/local/bin/python3", and also any path with a folder whose name starts with "node".
    if (path.contains(u"/node") || path.contains(u"/python")) return V5Icon::contentScript;
    return std::nullopt;
}

QString toString(EmblemKind kind)
{
    switch (kind) {
    case EmblemKind::appIcon: return u"appIcon"_s;
    case EmblemKind::publisherLogo: return u"publisherLogo"_s;
    case EmblemKind::glyph: return u"glyph"_s;
    case EmblemKind::executable: return u"executable"_s;
    }
    return {};
}

// The order of the tests is the priority: icon, logo, glyph, then the generic executable. Only the
// field that goes with the kind is filled; the others keep their defaults, so two emblems of the
// same kind compare equal when that field does.
Emblem emblem(const V5StartupRow& row, const std::function<bool(const std::optional<QString>&)>& hasLogo)
{
    if (row.iconPath) return {.kind = EmblemKind::appIcon, .iconPath = *row.iconPath};
    // The label is passed on even when the row has none, so the predicate has to accept an empty
    // optional.
    if (hasLogo(row.label)) return {.kind = EmblemKind::publisherLogo, .logoIdentifier = row.label};
    if (const auto glyph = fallbackIcon(row)) return {.kind = EmblemKind::glyph, .glyph = *glyph};
    return {.kind = EmblemKind::executable};
}

Emblem emblem(const V5StartupRow& row)
{
    return emblem(
        row, [](const std::optional<QString>& identifier) { return PublisherLogo::image(identifier).has_value(); });
}

// The counsel passed in is that of the region, and it sets the tint and, except for unmanaged
// rows, the words. Without an action the mark is dashed and its emblem fades to 0.55.
PlotLook plot(const V5StartupRow& row, double side, V5StartupCounsel counsel, bool isSelected)
{
    const bool hasAction = V5StartupPresentation::actionLabel(row).has_value();
    const V5DynColor counselTint = tint(counsel);
    const QString counselTitle =
        (row.protection == V5StartupProtection::unmanaged ? titleOfRow(row) : titleOfOne(counsel)).toLower();
    // Selection inverts the mark: the fill becomes solid, the outline disappears and the emblem
    // takes the canvas colour to stay visible on it. Unselected, the fill is 0.2 with an action
    // and 0.09 without. A side of 50 gives an emblem of 31.
    return PlotLook{
        .emblemSide = side * 0.62,
        .emblemTint = isSelected ? V5Tokens::canvas : V5Tokens::ink2,
        .emblemOpacity = hasAction ? 1 : 0.55,
        .radius = 10,
        .fill = withAlpha(counselTint, isSelected  ? 1
                                       : hasAction ? 0.2
                                                   : 0.09),
        .outline = withAlpha(counselTint, isSelected ? 0 : 0.42),
        .outlineWidth = 1,
        .isDashed = !hasAction,
        .isSelected = isSelected,
        .tooltip = row.name + u" — "_s + row.editor + u" · "_s + counselTitle,
        .accessibleName = row.name + u", "_s + counselTitle,
    };
}

MarkerLook marker(const V5StartupRow& row, double side, bool isSelected)
{
    // Being gone and being disabled show separately, amber for the first, fading and badge for the
    // second, so a row can have both. The ring is always described, and fully transparent when not
    // selected; at side 40 its radius is 10.4.
    return MarkerLook{
        .emblemTint = row.programGone ? kAmber : V5Tokens::ink2,
        .opacity = row.isDisabled ? 0.38 : 1,
        .hasBadge = row.isDisabled,
        .ringRadius = side * 0.26,
        .ringWidth = 1.5,
        .ring = withAlpha(kPageTone, isSelected ? 0.75 : 0),
    };
}

std::vector<LegendEntry> legend(const V5StartupPresentation& presentation)
{
    std::vector<LegendEntry> entries;
    // groups() lists only counsels that have rows, so no entry has a count of zero.
    for (const V5StartupCounsel counsel : presentation.groups()) {
        const int count = static_cast<int>(presentation.rows(counsel).size());
        // The count picks singular or plural but is not part of the text: two locked leftovers
        // give 2 and "restes verrouillés". Lower case because shortTitle() capitalises its
        // plurals.
        entries.push_back({.counsel = counsel,
                           .tint = tint(counsel),
                           .count = count,
                           .text = V5StartupCounsels::shortTitle(counsel, count).toLower()});
    }
    return entries;
}

QString legendClosing() { return u"Pointillé : hors d’atteinte."_s; }

std::optional<UnreadableNote> unreadableNote(const QStringList& unreadable)
{
    // Nothing at all for an empty list, so a view can use the optional itself to decide whether to
    // show the note.
    if (unreadable.isEmpty()) return std::nullopt;
    const QString text = unreadable.size() == 1
                             ? u"1 fichier n’a pas pu être lu"_s
                             : QString::number(unreadable.size()) + u" fichiers n’ont pas pu être lus"_s;
    return UnreadableNote{.text = text,
                          .tooltip = unreadable.join(u'\n'),
                          .accessibleName = u"Lecture incomplète : "_s + unreadable.join(u", "_s)};
}

std::optional<QString> hoverAfterLeaving(const std::optional<QString>& hoveredID, const QString& rowID)
{
    // An empty hoveredID differs from any row, so it falls through and is returned still empty.
    if (hoveredID == rowID) return std::nullopt;
    return hoveredID;
}

}  // namespace V5StartupMarks
