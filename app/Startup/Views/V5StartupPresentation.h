#pragma once
// The second-generation Startup page's one immutable value: a row per startup item, the piece of advice each row
// gets, and every grouping, count, title, sentence and instruction the page shows or hands to the assistant. Every
// member is a pure function of the rows and two flags, computed again on each call; nothing touches the system.
// Texts address the user as "vous". Numbers are plain decimal digits, never grouped.

#include "Design/V5/V5Status.h"
#include "Desktop/SettingsPanes.h"
#include "Startup/V5StartupCounsel.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace V5StartupCounsels {
// The group title: singular for a count of 1, plural for any other count.
QString shortTitle(V5StartupCounsel counsel, int count);
QString chipTitle(V5StartupCounsel counsel);
// The two pieces of advice that send the user to the system settings.
bool needsSystemSettings(V5StartupCounsel counsel);
// The state word of an item that does not start: "coupé" when it is cut, "à l’arrêt" when it is off but not the
// user's to switch on (a protected unit shipped off, a dead item); nothing for an item that starts.
std::optional<QString> offWord(const V5StartupRow& row);
}  // namespace V5StartupCounsels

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
