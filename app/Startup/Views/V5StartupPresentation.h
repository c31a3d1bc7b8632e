#pragma once
// The second-generation Startup page's one immutable value: a row per startup item, the piece of advice each row
// gets, and every grouping, count, title, sentence and instruction the page shows or hands to the assistant. Every
// member is a pure function of the rows and two flags, computed again on each call; nothing touches the system.
// Texts address the user as "vous". Numbers are plain decimal digits, never grouped.

#include "Design/V5/V5Status.h"
#include "Desktop/SettingsPanes.h"
#include "Startup/StartupEntry.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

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
// The group title: singular for a count of 1, plural for any other count.
QString shortTitle(V5StartupCounsel counsel, int count);
QString chipTitle(V5StartupCounsel counsel);
// The two pieces of advice that send the user to the system settings.
bool needsSystemSettings(V5StartupCounsel counsel);
}  // namespace V5StartupCounsels

struct V5StartupRow;

namespace V5StartupCounsels {
// The advice a model entry gets (V5StartupRow::counsel): the one rule both pages and the model's counts follow,
// so an item is cut, or safe to cut, on every page alike.
V5StartupCounsel of(const StartupEntry& entry);
// Cut: switched off and the user's to switch back on ("Déjà coupés").
bool isCut(const StartupEntry& entry);
// Starting, the user's to switch off, and known to break nothing when cut ("Sûrs à couper").
bool isSafeToCut(const StartupEntry& entry);
// The state word of an item that does not start: "coupé" when it is cut, "à l’arrêt" when it is off but not the
// user's to switch on (a protected unit shipped off, a dead item); nothing for an item that starts.
std::optional<QString> offWord(const V5StartupRow& row);
}  // namespace V5StartupCounsels

// One startup item as the page shows it.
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

class V5StartupPresentation {
public:
    // No counsel: every row.
    struct Filter {
        std::optional<V5StartupCounsel> counsel;
        static Filter all() { return {}; }
        friend bool operator==(const Filter&, const Filter&) = default;
        friend std::size_t qHash(const Filter& filter, std::size_t seed = 0)
        {
            return filter.counsel ? ::qHash(static_cast<int>(*filter.counsel), seed) : ::qHash(-1, seed);
        }
    };

    // Keeps the flags and the rows sorted by counsel, then by name (French, letter case ignored); rows that
    // compare equal keep the given order.
    V5StartupPresentation(std::vector<V5StartupRow> rows, bool hasScanned, bool isPartial);
    // From the model's state: its entries in list order, whether its first scan completed, what it could not read.
    static V5StartupPresentation build(const std::vector<StartupEntry>& entries, bool loaded,
                                       const QStringList& unreadable);

    const std::vector<V5StartupRow>& rows() const { return m_rows; }
    bool hasScanned() const { return m_hasScanned; }
    bool isPartial() const { return m_isPartial; }

    std::vector<V5StartupRow> rows(V5StartupCounsel counsel) const;
    std::vector<V5StartupCounsel> groups() const;  // counsels with at least one row, in case order
    std::vector<V5StartupRow> recommended() const;
    V5Status status() const;
    QString verdict() const;
    QString headline() const;
    QString pageContext() const;
    std::vector<Filter> filters() const;
    // Spaces and tabs around `search` are ignored; an empty search keeps every row the filter and origin keep.
    std::vector<V5StartupRow> registry(const Filter& filter, std::optional<V5StartupOrigin> origin,
                                       const QString& search) const;
    // What starts by itself: the rows that are not switched off.
    int startingCount() const;
    // The lands with rows: each provenance in case order, then the one of what does not start.
    std::vector<std::pair<V5StartupLand, std::vector<V5StartupRow>>> lands() const;
    std::vector<std::pair<V5StartupCounsel, std::vector<V5StartupRow>>> regions(V5StartupLand land) const;

    // The way through the desktop's own settings: its startup list (KDE's "Démarrage automatique", GNOME's
    // "Applications au démarrage" in Ajustements), and for a kernel module its package, which no settings remove.
    static QStringList settingsSteps(const std::optional<V5StartupRow>& row, SettingsPanes::Desktop desktop);
    static std::optional<QString> settingsSearchTerm(const std::optional<V5StartupRow>& row);
    static std::optional<QString> batchLabel(V5StartupCounsel counsel, int count);
    static QString batchConsequence(V5StartupCounsel counsel, const std::vector<V5StartupRow>& rows);
    // The ellipsis ends the label exactly when the gesture asks for the administrator password.
    static std::optional<QString> actionLabel(const V5StartupRow& row);
    static QString consequence(const V5StartupRow& row);

    friend bool operator==(const V5StartupPresentation&, const V5StartupPresentation&) = default;

private:
    std::vector<V5StartupRow> m_rows;
    bool m_hasScanned = false;
    bool m_isPartial = false;
};
