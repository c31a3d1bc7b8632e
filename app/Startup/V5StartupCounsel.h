#pragma once
// A startup item as both pages and the model judge it: where it comes from, what protects it, and the one piece of
// advice it gets. The advice is the rule the model's counts and both pages follow. Pure.

#include "Startup/StartupEntry.h"

#include <QString>

#include <array>
#include <optional>

enum class V5StartupOrigin { loginApp, background, system, extensionItem };
inline constexpr std::array<V5StartupOrigin, 4> kAllV5StartupOrigins{
    V5StartupOrigin::loginApp, V5StartupOrigin::background, V5StartupOrigin::system, V5StartupOrigin::extensionItem};

// What an item is, as the map groups them: an entry of the desktop's autostart folders, a unit the user made, a
// unit the machine installed for the users' sessions, a unit or module of the system itself.
enum class V5StartupProvenance { autostart, own, session, system };
inline constexpr std::array<V5StartupProvenance, 4> kAllV5StartupProvenances{
    V5StartupProvenance::autostart, V5StartupProvenance::own, V5StartupProvenance::session,
    V5StartupProvenance::system};

// A land of the map: the items of one provenance that start (or are dead, to be removed), or, apart, every item
// that does not start.
struct V5StartupLand {
    std::optional<V5StartupProvenance> provenance;  // nothing: the land of what does not start
    static V5StartupLand stopped() { return {}; }
    friend bool operator==(const V5StartupLand&, const V5StartupLand&) = default;
};

// `unmanaged`: no service manager answered for it, so nothing here can switch it.
enum class V5StartupProtection { managedByItsApp, vitalService, system, unmanaged };
enum class V5StartupKnowledge { safeToCut, unrecognised, vital };
enum class V5ExtensionApproval { checked, uncheckedByUser };

// The pieces of advice, in the order the page shows them everywhere (groups, regions, sort).
enum class V5StartupCounsel {
    removeSafely,
    leftoverLocked,
    checkFirst,
    safeToCut,
    unrecognised,
    doNotTouch,
    alreadyCut,
};
inline constexpr std::array<V5StartupCounsel, 7> kAllV5StartupCounsels{
    V5StartupCounsel::removeSafely, V5StartupCounsel::leftoverLocked, V5StartupCounsel::checkFirst,
    V5StartupCounsel::safeToCut,    V5StartupCounsel::unrecognised,   V5StartupCounsel::doNotTouch,
    V5StartupCounsel::alreadyCut};

// Raw values: the case names.
QString toString(V5StartupOrigin origin);
QString toString(V5StartupProvenance provenance);
QString toString(V5StartupCounsel counsel);
std::optional<V5StartupOrigin> v5StartupOriginFromString(const QString& raw);
std::optional<V5StartupProvenance> v5StartupProvenanceFromString(const QString& raw);
std::optional<V5StartupCounsel> v5StartupCounselFromString(const QString& raw);

namespace V5StartupCounsels {
// The advice a model entry gets (V5StartupRow::counsel): the one rule both pages and the model's counts follow,
// so an item is cut, or safe to cut, on every page alike.
V5StartupCounsel of(const StartupEntry& entry);
// Cut: switched off and the user's to switch back on ("Déjà coupés").
bool isCut(const StartupEntry& entry);
// Starting, the user's to switch off, and known to break nothing when cut ("Sûrs à couper").
bool isSafeToCut(const StartupEntry& entry);
}  // namespace V5StartupCounsels

// One startup item as the pages show it.
struct V5StartupRow {
    QString id;
    QString name;
    QString editor;
    V5StartupOrigin origin = V5StartupOrigin::background;
    bool atBoot = false;
    bool isDisabled = false;
    bool isRemovable = true;  // the system may change it
    bool needsAuth = false;
    std::optional<V5StartupProtection> protection;
    V5StartupKnowledge knowledge = V5StartupKnowledge::unrecognised;
    bool programGone = false;
    bool vendorGone = false;
    std::optional<V5ExtensionApproval> extensionApproval;
    std::optional<QString> settingsRow;  // the system-settings row that lists this extension
    QString what;
    std::optional<QString> label;
    std::optional<QString> programPath;
    std::optional<QString> iconPath;  // a picture's path, or an icon theme's name
    std::optional<QString> package;   // the package that installed it

    // The row of a model entry; its owner and property-list path are not carried.
    static V5StartupRow from(const StartupEntry& entry);

    // Dead: its program is gone, or it is an extension whose publisher is gone.
    bool isDead() const;
    V5StartupCounsel counsel() const;
    V5StartupProvenance provenance() const;
    // Its land: its provenance's while it starts or is dead, else the land of what does not start.
    V5StartupLand land() const;
    // Starts by itself: not switched off (StartupEntry::starts).
    bool starts() const { return !isDisabled; }

    friend bool operator==(const V5StartupRow&, const V5StartupRow&) = default;
};
