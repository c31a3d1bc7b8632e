#pragma once
// The second-generation Applications page's values: one row per installed application, the standing each one gets
// with its French reason, the page's priority order and every list and inventory-wide text drawn from it; and the
// records the rest of the page shares: an application's footprint (its bundle and its leftovers in three families),
// its profile, the French labels of update states and origins, and the undo record of an uninstall with its texts.
// Everything is a plain value or a pure function of values; any thread. Names compare with the collation of the
// user's locale (QLocale()), case-insensitive, accents significant.

#include "Applications/AppLeftovers.h"
#include "Applications/AppUninstallReceipt.h"
#include "Applications/V5AppProfile.h"
#include "Date.h"
#include "Design/V5/V5Status.h"

#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The update state a row shows. `version` is the offered version of `available`, empty for every other case.
struct V5UpdateState {
    // packaged: a package whose version dpkg gives while no source says whether a newer one exists.
    enum class Kind { available, checking, upToDate, appStore, system, packaged, unverifiable };
    Kind kind = Kind::checking;
    QString version;

    static V5UpdateState available(QString version) { return {Kind::available, std::move(version)}; }
    static V5UpdateState of(Kind kind) { return {kind, {}}; }
    static V5UpdateState packaged(QString version) { return {Kind::packaged, std::move(version)}; }
    QString label() const;
    friend bool operator==(const V5UpdateState&, const V5UpdateState&) = default;
};

// The decision for one application; raw value = the case name ("protected" for protected_).
enum class V5AppStanding { protected_, unused, review, update, keep };
inline constexpr std::array<V5AppStanding, 5> kAllV5AppStandings{V5AppStanding::protected_, V5AppStanding::unused,
                                                                 V5AppStanding::review, V5AppStanding::update,
                                                                 V5AppStanding::keep};
QString toString(V5AppStanding standing);
std::optional<V5AppStanding> v5AppStandingFromString(const QString& raw);
// Order of the page: unused 0, review 1, update 2, keep 3, protected 4.
int priorityRank(V5AppStanding standing);

struct V5AppRow {
    QString id;  // the bundle's path, as `path`
    QString name;
    QString bundleID;
    QString path;
    std::int64_t size = 0;
    QString version;
    std::optional<std::int64_t> daysSinceUsed;  // absent without a recorded last use
    bool isAppleSystem = false;
    bool isSystemPackage = false;  // a desktop entry of the system's folders, not the user's: never removed
    bool isRemovable = false;
    V5UpdateState update;
    friend bool operator==(const V5AppRow&, const V5AppRow&) = default;
};

struct V5AppVerdict {
    V5AppRow row;
    V5AppStanding standing = V5AppStanding::keep;
    QString reason;
    QString id() const { return row.id; }
    friend bool operator==(const V5AppVerdict&, const V5AppVerdict&) = default;
};

// The undo offered after an uninstall.
struct V5ApplicationsUndo {
    QUuid id;
    QString name;
    AppUninstallReceipt receipt;
    Date startedAt;

    QString headline() const;
    QString detail() const;
    friend bool operator==(const V5ApplicationsUndo&, const V5ApplicationsUndo&) = default;
};

class V5ApplicationsPresentation {
public:
    // Raw values = the case names.
    enum class Filter { all, review, unused, update };
    enum class Sort { priority, name, lastUsed, size };

    std::vector<V5AppVerdict> verdicts;  // priority order
    bool hasScanned = false;

    // Every row classified, then stably ordered by standing rank, size descending, name.
    static V5ApplicationsPresentation build(const std::vector<V5AppRow>& rows, bool hasScanned);
    static V5AppVerdict classify(const V5AppRow& row);

    std::vector<V5AppVerdict> toDecide() const;
    std::vector<V5AppVerdict> runnersUp() const;
    std::vector<V5AppVerdict> recentlyUsed() const;
    QString headline() const;
    V5Status status() const;
    QString pageContext() const;
    std::vector<V5AppVerdict> inventory(Filter filter, Sort sort, const QString& search) const;

    static QString uninstallSummary(const QString& name, const V5Footprint& footprint);

    friend bool operator==(const V5ApplicationsPresentation&, const V5ApplicationsPresentation&) = default;
};

QString toString(V5ApplicationsPresentation::Filter filter);
QString toString(V5ApplicationsPresentation::Sort sort);
