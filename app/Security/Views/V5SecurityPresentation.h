#pragma once
// The second-generation security page's one immutable value, rebuilt from the audit model's published records,
// the scan's progress, the page's armed flag and the accepted findings at every redraw: every finding in four
// families and in the order of seriousness, what the audit could not read, the six domain watches, the four family
// modules and the engine's verdict over the findings not accepted; and every text, count, order and row the page
// derives from them. Building it reads nothing but its inputs (the clock comes in as `now`); every member is a pure
// function of the stored fields, computed again on each call. The privacy findings and the privacy watch, thousands
// of grants, are kept from one build to the next on each thread with what they were made from, and made again only
// when that changes. A source the audit cannot read is named as unreadable and stands `unknown`, never `conform`.
// Any thread.
//
// The member functions are defined by theme: the vocabulary and the verdict texts in V5SecurityPresentation.cpp,
// the watches and detail rows in V5SecurityWatches.cpp, the modules and report pillars in V5SecurityModules.cpp,
// the initializer and the findings in V5SecurityFindings.cpp.

#include "Date.h"
#include "Security/HygieneCheck.h"
#include "Security/IntegrityScanner.h"
#include "Security/PersistenceThreat.h"
#include "Security/PortsReport.h"
#include "Security/PrivacyTCCLedger.h"
#include "Security/QuarantinedDownloadsScanner.h"
#include "Security/SecurityChange.h"
#include "Security/SecurityVerdict.h"
#include "Security/VectorsReport.h"
#include "Security/Views/V5SecurityRecords.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class V5SecurityPresentation {
    Q_GADGET
    Q_PROPERTY(bool hasScanned MEMBER hasScanned CONSTANT)
    Q_PROPERTY(bool isScanning MEMBER isScanning CONSTANT)
    Q_PROPERTY(QStringList unreadable MEMBER unreadable CONSTANT)
    Q_PROPERTY(bool hasBlindSpot READ hasBlindSpot CONSTANT)
    Q_PROPERTY(QString globalHeadline READ globalHeadline CONSTANT)
    Q_PROPERTY(QString globalCaption READ globalCaption CONSTANT)
    Q_PROPERTY(QString headline READ headline CONSTANT)
    Q_PROPERTY(QString caption READ caption CONSTANT)
    Q_PROPERTY(QStringList scopeLines READ scopeLines CONSTANT)
    Q_PROPERTY(QString pageContext READ pageContext CONSTANT)
    Q_PROPERTY(QString lastScanDetail READ lastScanDetail CONSTANT)

public:
    // One pillar of the report.
    struct ReportPillar {
        QString id;  // "posture", "privacy", "integrity", "network", "persistence", "changes"
        QString title;
        QString measure;
        V5SecurityStanding standing = V5SecurityStanding::unknown;
        QString scope;
        QStringList items;
        friend bool operator==(const ReportPillar&, const ReportPillar&) = default;
    };

    // The register's filter: one family, every finding, or the findings to decide.
    struct Filter {
        enum class Kind { family, all, toDecide };
        Kind kind = Kind::all;
        V5SecurityFamily family = V5SecurityFamily::filesAndApps;  // read for `family` only

        static Filter all() { return {Kind::all, {}}; }
        static Filter toDecide() { return {Kind::toDecide, {}}; }
        static Filter of(V5SecurityFamily family) { return {Kind::family, family}; }
        // all, toDecide, then each family in family order.
        static std::vector<Filter> allCases();

        // "all", "toDecide" or a family's raw value; nothing for any other text.
        QString tag() const;
        static std::optional<Filter> fromTag(QStringView tag);

        friend bool operator==(const Filter& a, const Filter& b)
        {
            return a.kind == b.kind && (a.kind != Kind::family || a.family == b.family);
        }
        friend std::size_t qHash(const Filter& filter, std::size_t seed = 0) { return ::qHash(filter.tag(), seed); }
    };

    // Whether a port's owner may be asked to stop, given its pid and process name.
    using Killable = std::function<bool(std::int32_t pid, const QString& processName)>;

    // Everything the initializer reads, in the order of its arguments; `now` and `killable` are this system's
    // seams (the page clock, and the port-owner guard when empty).
    struct Inputs {
        std::vector<HygieneCheck> checks;
        IntegrityReport integrity = IntegrityReport::empty();
        VectorsReport vectors = VectorsReport::empty();
        std::vector<QuarantinedFile> quarantined;
        std::vector<PersistenceThreat> threats;
        PrivacyTCCLedger::Ledger privacy = PrivacyTCCLedger::Ledger::unreadable();
        PortsReport ports = PortsReport::empty();
        std::optional<int> quarantinedTotal;  // absent: the number of files listed
        std::vector<SecurityChange> changes;
        QHash<QString, QString> clientNames;
        QHash<QString, Date> clientLastUsed;
        bool hasScanned = false;
        bool isScanning = false;
        std::optional<Date> lastScan;
        V5SecurityScan scan;
        QSet<QString> dismissed;
        Date now;
        Killable killable;
    };

    // Stored fields, in this order.
    std::vector<V5SecurityModule> modules;    // four, in family order
    std::vector<V5SecurityFinding> findings;  // accepted ones included, most serious first
    QStringList unreadable;                   // the sources the audit cannot read
    QStringList notCovered;                   // the sources this system has no counterpart of, lower case
    bool hasScanned = false;
    bool isScanning = false;
    std::optional<Date> lastScan;
    std::vector<SecurityChange> changes;
    bool privacyReadable = false;
    QStringList dnsServers;
    std::vector<V5SecurityWatch> watches;  // six, in domain order; placeholders before the first scan
    QSet<QString> dismissed;               // accepted dismissal keys
    V5SecurityScan scan;
    std::optional<SecurityVerdict> engineFloor;  // over the findings not accepted; set by build()
    Date now;                                    // when the value was built

    friend bool operator==(const V5SecurityPresentation&, const V5SecurityPresentation&) = default;

    // --- the initializer and the findings
    static V5SecurityPresentation build(const Inputs& inputs);
    static std::vector<V5SecurityFinding> filesFindings(const std::vector<QuarantinedFile>& files, Date now);
    static std::vector<V5SecurityFinding> extensionFindings(const VectorsReport& vectors);
    static std::vector<V5SecurityFinding> threatFindings(const VectorsReport& vectors);
    static std::vector<V5SecurityFinding> portFindings(const std::vector<PortConnection>& connections,
                                                       const Killable& killable = {});
    static std::vector<V5SecurityFinding> persistenceFindings(const std::vector<PersistenceThreat>& threats);
    static std::vector<V5SecurityFinding> protectionFindings(const std::vector<HygieneCheck>& checks);
    static std::vector<V5SecurityFinding> privacyFindings(const PrivacyTCCLedger::Ledger& ledger,
                                                          const QHash<QString, QString>& names);
    // The unreadable sources, in their fixed order.
    static QStringList unreadableSources(const std::vector<HygieneCheck>& checks, const IntegrityReport& integrity,
                                         const VectorsReport& vectors, const PrivacyTCCLedger::Ledger& privacy);
    // The sources this system does not have, named once in the report.
    static QStringList notCoveredSources(const IntegrityReport& integrity, const PrivacyTCCLedger::Ledger& privacy);
    // Stable, by standing rank, family label, then name, labels and names in code-point order.
    static void sortFindings(std::vector<V5SecurityFinding>& findings);
    // The six watches shown before the first scan.
    static std::vector<V5SecurityWatch> placeholderWatches();

    // --- the domain watches and detail rows
    static V5SecurityWatch persistenceWatch(const std::vector<PersistenceThreat>& threats,
                                            const std::vector<V5SecurityFinding>& open, int assumed);
    static V5SecurityWatch postureWatch(const std::vector<HygieneCheck>& checks,
                                        const std::vector<V5SecurityFinding>& open, int assumed);
    // Dormant grants are measured from `now`.
    static V5SecurityWatch privacyWatch(const PrivacyTCCLedger::Ledger& ledger, const QHash<QString, QString>& names,
                                        const QHash<QString, Date>& lastUsed, Date now);
    static V5SecurityWatch integrityWatch(const IntegrityReport& integrity, const VectorsReport& vectors,
                                          const std::vector<QuarantinedFile>& quarantined, int quarantinedTotal,
                                          const std::vector<V5SecurityFinding>& open, int assumed);
    static V5SecurityWatch networkWatch(const PortsReport& ports);
    static V5SecurityWatch changesWatch(const std::vector<SecurityChange>& changes, bool everScanned);
    // One row per process and place; an empty `killable` asks the port-owner guard of this machine.
    static std::vector<V5SecurityDetail::Row> portRows(const std::vector<PortConnection>& connections, bool byProcess,
                                                       const Killable& killable = {});
    static std::vector<V5SecurityDetail::Row> grantRows(const std::vector<TCCGrant>& grants, TCCService service,
                                                        const QHash<QString, QString>& names);
    static QString portPlace(const PortConnection& connection);

    // --- the family modules and the report
    static V5SecurityModule filesModule(const std::vector<QuarantinedFile>& quarantined, int total,
                                        const IntegrityReport& integrity);
    static V5SecurityModule threatsModule(const IntegrityReport& integrity, const VectorsReport& vectors);
    static V5SecurityModule persistenceModule(const std::vector<PersistenceThreat>& threats);
    static V5SecurityModule protectionsModule(const std::vector<HygieneCheck>& checks);
    std::vector<ReportPillar> reportPillars() const;
    QString lastScanDetail() const;

    // --- verdict texts, page context and register
    V5SecurityStanding standing() const;
    V5SecurityStanding watchStanding() const;
    int assumedExposureCount() const;
    int assumedCount() const;
    QSet<QString> dismissKeys() const;
    bool hasBlindSpot() const;
    QString globalHeadline() const;
    QString globalCaption() const;
    QString headline() const;
    QString caption() const;
    QStringList scopeLines() const;
    QString pageContext() const;
    std::optional<V5SecurityModule> module(V5SecurityFamily family) const;
    std::vector<V5SecurityFinding> findingsOf(V5SecurityFamily family) const;
    // Spaces and tabs around `search` are ignored; it is looked for in the name, the place and the family label,
    // letter case folded, accents kept.
    std::vector<V5SecurityFinding> registry(const Filter& filter, const QString& search) const;
    // The same findings as positions in `findings`: what the filter counts and the register rows read without
    // copying a finding.
    std::vector<std::size_t> registryIndices(const Filter& filter, const QString& search) const;
    bool isAccepted(const V5SecurityFinding& finding) const
    {
        return !dismissed.isEmpty() && dismissed.contains(finding.dismissKey());
    }

    // --- vocabulary
    // "à l’instant" under 60 s or for a later date; else the French relative words of V5RelativeTime.
    static QString relative(Date date, Date now);
    // "la caméra", "le micro", "l’écran", ...
    static QString serviceLabel(TCCService service);
    // The first character upper-cased, the rest unchanged; an empty text stays empty.
    static QString capitalizedFirst(const QString& text);
};
