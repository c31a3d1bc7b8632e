/*
 * Turns a scanned entry into a flat row of facts, then derives from that row the one piece of
 * advice the item gets, its provenance and its land on the map. Advice and land read only the
 * row's own fields, so the entry is not needed once the row is built. The entry-level helpers
 * build a new row at each call and keep nothing between calls. The string conversions stand apart:
 * reading a name back goes through the same function that writes it, so each spelling exists once.
 */
#include "V5StartupCounsel.h"

#include "Startup/StartupGuard.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Compares the text with each listed case's own name, exactly and with case: "safeToCut" is found,
// "SafeToCut" gives nothing. A case left out of the array could be written but not read back.
template <class Enum, std::size_t N> std::optional<Enum> fromRaw(const QString& raw, const std::array<Enum, N>& all)
{
    for (const Enum value : all)
        if (toString(value) == raw) return value;
    return std::nullopt;
}

}  // namespace

QString toString(V5StartupOrigin origin)
{
    switch (origin) {
    case V5StartupOrigin::loginApp: return u"loginApp"_s;
    case V5StartupOrigin::background: return u"background"_s;
    case V5StartupOrigin::system: return u"system"_s;
    case V5StartupOrigin::extensionItem: return u"extensionItem"_s;
    }
    // Reached only by a value outside the enum; without a default label, compilers can warn when a
    // new case is not handled.
    return {};
}

QString toString(V5StartupProvenance provenance)
{
    switch (provenance) {
    case V5StartupProvenance::autostart: return u"autostart"_s;
    case V5StartupProvenance::own: return u"own"_s;
    case V5StartupProvenance::session: return u"session"_s;
    case V5StartupProvenance::system: return u"system"_s;
    }
    return {};
}

QString toString(V5StartupCounsel counsel)
{
    switch (counsel) {
    case V5StartupCounsel::removeSafely: return u"removeSafely"_s;
    case V5StartupCounsel::leftoverLocked: return u"leftoverLocked"_s;
    case V5StartupCounsel::checkFirst: return u"checkFirst"_s;
    case V5StartupCounsel::safeToCut: return u"safeToCut"_s;
    case V5StartupCounsel::unrecognised: return u"unrecognised"_s;
    case V5StartupCounsel::doNotTouch: return u"doNotTouch"_s;
    case V5StartupCounsel::alreadyCut: return u"alreadyCut"_s;
    }
    return {};
}

std::optional<V5StartupOrigin> v5StartupOriginFromString(const QString& raw)
{
    return fromRaw(raw, kAllV5StartupOrigins);
}
std::optional<V5StartupProvenance> v5StartupProvenanceFromString(const QString& raw)
{
    return fromRaw(raw, kAllV5StartupProvenances);
}
std::optional<V5StartupCounsel> v5StartupCounselFromString(const QString& raw)
{
    return fromRaw(raw, kAllV5StartupCounsels);
}

V5StartupCounsel V5StartupCounsels::of(const StartupEntry& entry) { return V5StartupRow::from(entry).counsel(); }

bool V5StartupCounsels::isCut(const StartupEntry& entry) { return of(entry) == V5StartupCounsel::alreadyCut; }

bool V5StartupCounsels::isSafeToCut(const StartupEntry& entry) { return of(entry) == V5StartupCounsel::safeToCut; }

V5StartupRow V5StartupRow::from(const StartupEntry& entry)
{
    // Fields not named here start from the defaults in the header, so protection, approval and
    // settings row stay empty unless a branch below fills them.
    V5StartupRow row{.id = entry.id, .name = entry.name, .editor = entry.editor};
    switch (entry.kind) {
    case StartupEntry::Kind::loginItem: row.origin = V5StartupOrigin::loginApp; break;
    case StartupEntry::Kind::userService: row.origin = V5StartupOrigin::background; break;
    case StartupEntry::Kind::systemService:
    case StartupEntry::Kind::daemon: row.origin = V5StartupOrigin::system; break;
    case StartupEntry::Kind::ext: row.origin = V5StartupOrigin::extensionItem; break;
    }
    row.atBoot = entry.when == StartupEntry::When::boot;
    row.isDisabled = entry.disabled;
    row.isRemovable = !entry.readOnly;
    row.needsAuth = entry.needsAuth;
    // The first match wins, so the order matters. An unmanaged, read-only orphan must become
    // unmanaged, which counsel() answers with doNotTouch; testing readOnly first would make it
    // leftoverLocked. An orphan skips the guard's test.
    if (entry.unmanaged)
        row.protection = V5StartupProtection::unmanaged;
    else if (entry.readOnly)
        row.protection = V5StartupProtection::managedByItsApp;
    else if (entry.fromDistribution && entry.risk == StartupEntry::Risk::never)
        row.protection = V5StartupProtection::system;
    else if (entry.risk == StartupEntry::Risk::never)
        row.protection = V5StartupProtection::vitalService;
    // An item the guard refuses is advised as protected too, never offered as a gesture that would do nothing.
    else if (!entry.orphan && !StartupGuard::isTogglable(entry.label, entry.risk, entry.programPath))
        row.protection = V5StartupProtection::vitalService;
    switch (entry.risk) {
    case StartupEntry::Risk::safe: row.knowledge = V5StartupKnowledge::safeToCut; break;
    case StartupEntry::Risk::caution: row.knowledge = V5StartupKnowledge::unrecognised; break;
    case StartupEntry::Risk::never: row.knowledge = V5StartupKnowledge::vital; break;
    }
    row.programGone = entry.orphan;
    row.vendorGone = entry.vendorGone;
    // No approval in the entry leaves the field empty, which is distinct from uncheckedByUser.
    if (entry.extApproval) {
        switch (*entry.extApproval) {
        case StartupEntry::ExtApproval::checked: row.extensionApproval = V5ExtensionApproval::checked; break;
        case StartupEntry::ExtApproval::uncheckedByUser:
            row.extensionApproval = V5ExtensionApproval::uncheckedByUser;
            break;
        }
    }
    if (entry.extCategory) {
        switch (*entry.extCategory) {
        case StartupEntry::ExtCategory::network: row.settingsRow = u"Extensions du réseau"_s; break;
        case StartupEntry::ExtCategory::driver: row.settingsRow = u"Extensions de gestionnaire"_s; break;
        case StartupEntry::ExtCategory::camera: row.settingsRow = u"Extensions de caméra"_s; break;
        case StartupEntry::ExtCategory::endpointSecurity:
            row.settingsRow = u"Extensions de sécurité de point de terminaison"_s;
            break;
        case StartupEntry::ExtCategory::other: row.settingsRow = u"Extensions système"_s; break;
        }
    }
    row.what = entry.what;
    row.label = entry.label;
    row.programPath = entry.programPath;
    row.iconPath = entry.iconPath;
    row.package = entry.package;
    return row;
}

// A missing vendor alone makes only an extension dead; a login item in that state still counts as
// live and gets checkFirst.
bool V5StartupRow::isDead() const { return programGone || (origin == V5StartupOrigin::extensionItem && vendorGone); }

V5StartupCounsel V5StartupRow::counsel() const
{
    // Comes before the test for death: what cannot be switched cannot be offered for removal
    // either.
    if (protection == V5StartupProtection::unmanaged) return V5StartupCounsel::doNotTouch;
    // Being switched off plays no part here: a disabled, removable orphan still gets removeSafely,
    // not alreadyCut.
    if (isDead())
        return !isRemovable || protection == V5StartupProtection::managedByItsApp ? V5StartupCounsel::leftoverLocked
                                                                                  : V5StartupCounsel::removeSafely;
    // Tests whether any protection is present, not which one. As it precedes isDisabled, a
    // read-only item that is switched off gets doNotTouch and isCut() is false for it.
    if (protection || !isRemovable) return V5StartupCounsel::doNotTouch;
    // Also before isDisabled, so a switched-off item whose vendor is gone stays under checkFirst.
    if (vendorGone) return V5StartupCounsel::checkFirst;
    if (isDisabled) return V5StartupCounsel::alreadyCut;
    // Only a live, unprotected, changeable item that starts gets this far, so isSafeToCut()
    // implies that the entry starts.
    return knowledge == V5StartupKnowledge::safeToCut ? V5StartupCounsel::safeToCut : V5StartupCounsel::unrecognised;
}

V5StartupProvenance V5StartupRow::provenance() const
{
    switch (origin) {
    case V5StartupOrigin::loginApp: return V5StartupProvenance::autostart;
    case V5StartupOrigin::background: return V5StartupProvenance::own;
    // Only this origin looks at atBoot: a daemon started at boot belongs to system, otherwise to
    // session.
    case V5StartupOrigin::system: return atBoot ? V5StartupProvenance::system : V5StartupProvenance::session;
    case V5StartupOrigin::extensionItem: return V5StartupProvenance::system;
    }
    return V5StartupProvenance::system;
}

V5StartupLand V5StartupRow::land() const
{
    // A disabled orphan keeps its provenance's land; a disabled item whose program is present goes
    // to the stopped land.
    if (!starts() && !isDead()) return V5StartupLand::stopped();
    return {provenance()};
}
