#pragma once
// The startup inspector's rules, pure: the head's badge and line, the facts, the sentence that completes
// "Orvanel peut", the offer to act on a whole advice group, and which buttons the shown item gets. The item card of
// the essential perspective shares the facts, the sentence and the group offer.

#include "Startup/Views/V5StartupPresentation.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Status.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace V5StartupInspector {

struct Badge {
    V5Status status = V5Status::ok;
    QString text;
    friend bool operator==(const Badge&, const Badge&) = default;
};
// "décochée" or "coupé"; nothing for a checked extension or an active item.
std::optional<Badge> badge(const V5StartupRow& row);

// Origin title and publisher, under the name.
QString headLine(const V5StartupRow& row);

struct Fact {
    QString title;
    QString value;
    friend bool operator==(const Fact&, const Fact&) = default;
};
// Moment, origin, identifier (with a label), program (with a program path, even an empty one) and what Orvanel can
// do, in that order.
std::vector<Fact> facts(const V5StartupRow& row);

// What completes "Orvanel peut" for the row.
QString reversibility(const V5StartupRow& row);

struct BatchOffer {
    QString label;        // the group label, then " de ce groupe"
    bool isBusy = false;  // one row of the group is being changed
    friend bool operator==(const BatchOffer&, const BatchOffer&) = default;
};
// Nothing for a group of one row or a group without a group gesture.
std::optional<BatchOffer> batchOffer(const V5StartupRow& row, const V5StartupPresentation& presentation,
                                     const QSet<QString>& working);

enum class ActionKind { reveal, toggle, settings };
QString toString(ActionKind kind);  // the case name
struct Action {
    ActionKind kind = ActionKind::reveal;
    QString label;
    QString role;  // a button role: primary, secondary or destructive
    V5Tone accent;
    bool isEnabled = true;
    friend bool operator==(const Action&, const Action&) = default;
};
// Reveal (a non-empty program path), then either the row's gesture (disabled while it is being changed) or the way
// to the settings (no gesture, advice that needs the settings).
std::vector<Action> actions(const V5StartupRow& row, const QSet<QString>& working);

inline constexpr V5Tone kPageTone{0x985600, 0xF1A63A};
inline constexpr V5Tone kAccentTone{0xDD8A13, 0xF3A627};
inline constexpr char16_t kExtensionSettingsAddress[] =
    u"x-apple.systempreferences:com.apple.SystemExtensions-Settings.extension";
inline constexpr char16_t kLoginItemsSettingsAddress[] =
    u"x-apple.systempreferences:com.apple.LoginItems-Settings.extension";

}  // namespace V5StartupInspector
