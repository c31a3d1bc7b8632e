#pragma once
// The values the second-generation security page draws: the four families and five standings of a finding, the
// one gesture a finding or a detail row offers with its button text and consent sentence, a fact and the rows it
// opens on, the finding itself with its dismissal key, the scan record and its texts, the six domains with their
// watch, and the family module. Plain values compared field by field; none refers to a model, so all of them are
// built and tested without the audit engine. Any thread.

#include "Date.h"
#include "Security/PortConnection.h"
#include "Security/PrivacyTCCLedger.h"
#include "Security/SecurityLumenoViewModel.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// The services a grant answers granted or limited, as bits (1 << the service's declaration index); the same set as
// TCCGrant::allowedServices without building a list.
quint32 allowedServiceBits(const TCCGrant& grant);
// The services of a set of bits, in ascending order of their identifiers (the order of allowedServices).
std::vector<TCCService> servicesOf(quint32 bits);
inline constexpr quint32 kCoreServiceBits =
    (1u << unsigned(TCCService::camera)) | (1u << unsigned(TCCService::microphone)) |
    (1u << unsigned(TCCService::screenCapture)) | (1u << unsigned(TCCService::fullDisk));

// Whether `a` comes before `b` in Unicode code-point order, which is the order of their UTF-8 bytes (UTF-16 units
// alone would put a character beyond U+FFFF before U+E000...U+FFFF).
bool codePointLess(QStringView a, QStringView b);

// Raw value = the case name, for every enumeration below.
enum class V5SecurityFamily { filesAndApps, localThreats, persistence, macOSProtections };
inline constexpr std::array<V5SecurityFamily, 4> kAllV5SecurityFamilies{
    V5SecurityFamily::filesAndApps, V5SecurityFamily::localThreats, V5SecurityFamily::persistence,
    V5SecurityFamily::macOSProtections};
QString toString(V5SecurityFamily family);
std::optional<V5SecurityFamily> v5SecurityFamilyFromString(QStringView raw);
// "Fichiers & apps", "Réseau et détournements", "Ce qui se relance", "Protections système": shown, searched and
// sorted on.
QString familyLabel(V5SecurityFamily family);

// `listed`: recorded without being judged.
enum class V5SecurityStanding { conform, review, exposed, unknown, listed };
inline constexpr std::array<V5SecurityStanding, 5> kAllV5SecurityStandings{
    V5SecurityStanding::conform, V5SecurityStanding::review, V5SecurityStanding::exposed, V5SecurityStanding::unknown,
    V5SecurityStanding::listed};
QString toString(V5SecurityStanding standing);
std::optional<V5SecurityStanding> v5SecurityStandingFromString(QStringView raw);
// The order of seriousness: exposed 0, review 1, unknown 2, conform 3, listed 4.
int standingRank(V5SecurityStanding standing);
// "Conforme", "À examiner", "Exposition", "Non lisible", "Recensé".
QString standingLabel(V5SecurityStanding standing);
// The first standing of the lowest rank; nothing for an empty list.
std::optional<V5SecurityStanding> worstStanding(const std::vector<V5SecurityStanding>& standings);

// The order of the watches.
enum class V5SecurityDomain { persistence, posture, privacy, integrity, network, changes };
inline constexpr std::array<V5SecurityDomain, 6> kAllV5SecurityDomains{
    V5SecurityDomain::persistence, V5SecurityDomain::posture, V5SecurityDomain::privacy,
    V5SecurityDomain::integrity,   V5SecurityDomain::network, V5SecurityDomain::changes};
QString toString(V5SecurityDomain domain);
std::optional<V5SecurityDomain> v5SecurityDomainFromString(QStringView raw);

// The one gesture proposed for a finding or a detail row.
struct V5SecurityAction {
    enum class Kind { openSettings, openExtensions, reveal, revealInStartup, resetAccess, cutProcess, sortInStorage };

    struct OpenSettings {
        std::optional<QString> url;  // a settings address; absent: the security pane
        QString hint;                // where the setting lives, in words
        friend bool operator==(const OpenSettings&, const OpenSettings&) = default;
    };
    struct OpenExtensions {
        QString browser;
        QString id;
        friend bool operator==(const OpenExtensions&, const OpenExtensions&) = default;
    };
    struct Reveal {
        QString path;
        friend bool operator==(const Reveal&, const Reveal&) = default;
    };
    struct RevealInStartup {
        QString id;
        QString name;
        friend bool operator==(const RevealInStartup&, const RevealInStartup&) = default;
    };
    struct ResetAccess {
        QString client;
        std::optional<TCCService> service;  // absent: every access of the client
        QString name;
        friend bool operator==(const ResetAccess&, const ResetAccess&) = default;
    };
    struct CutProcess {
        std::vector<std::int32_t> pids;
        QString name;
        friend bool operator==(const CutProcess&, const CutProcess&) = default;
    };
    struct SortInStorage {
        friend bool operator==(const SortInStorage&, const SortInStorage&) = default;
    };

    // In the order of Kind.
    std::variant<OpenSettings, OpenExtensions, Reveal, RevealInStartup, ResetAccess, CutProcess, SortInStorage> value;

    static V5SecurityAction openSettings(std::optional<QString> url, QString hint);
    static V5SecurityAction openExtensions(QString browser, QString id);
    static V5SecurityAction reveal(QString path);
    static V5SecurityAction revealInStartup(QString id, QString name);
    static V5SecurityAction resetAccess(QString client, std::optional<TCCService> service, QString name);
    static V5SecurityAction cutProcess(std::vector<std::int32_t> pids, QString name);
    static V5SecurityAction sortInStorage();

    Kind kind() const { return static_cast<Kind>(value.index()); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value); }

    // The button text of the gesture.
    QString label() const;
    // The sentence of the consent sheet.
    QString consequence() const;

    friend bool operator==(const V5SecurityAction&, const V5SecurityAction&) = default;
};
QString toString(V5SecurityAction::Kind kind);

// What a fact shows when it is opened: an introduction and where its rows come from.
struct V5SecurityDetail {
    struct Row {
        QString id;  // unique within one detail; its prefix tells the kind of row
        QString name;
        QString note;
        V5SecurityStanding standing = V5SecurityStanding::listed;
        std::optional<V5SecurityAction> action;
        friend bool operator==(const Row&, const Row&) = default;
    };
    // Rows already built; empty: the detail shows its introduction alone.
    struct Ready {
        std::vector<Row> rows;
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    // Connections made into rows when the detail is shown.
    struct Ports {
        std::vector<PortConnection> connections;
        bool byProcess = true;
        friend bool operator==(const Ports&, const Ports&) = default;
    };
    // The holders of one privacy service, made into rows when the detail is shown.
    struct Grants {
        std::vector<TCCGrant> grants;
        TCCService service = TCCService::camera;
        QHash<QString, QString> names;  // client to display name
        friend bool operator==(const Grants&, const Grants&) = default;
    };
    using Source = std::variant<Ready, Ports, Grants>;

    QString intro;
    Source source = Ready{};

    friend bool operator==(const V5SecurityDetail&, const V5SecurityDetail&) = default;
};

struct V5SecurityFact {
    QString label;
    QString value;
    std::optional<V5SecurityDetail> detail;
    friend bool operator==(const V5SecurityFact&, const V5SecurityFact&) = default;
};

struct V5SecurityFinding {
    using Fact = V5SecurityFact;
    using Action = V5SecurityAction;

    QString id;  // "file:", "ext:", "vector:", "port:", "threat:", "check:" or "tcc:", then the source's own id
    V5SecurityFamily family = V5SecurityFamily::filesAndApps;
    QString name;
    QString place;
    V5SecurityStanding standing = V5SecurityStanding::listed;
    QString why;
    std::vector<Fact> facts;  // in display order
    std::optional<Action> action;
    bool isIsolated = false;  // quarantined files only
    bool isSystem = false;
    QString motive;  // a threat's reason or a check's state; empty for the other kinds

    // The id, "#", then the motive, or the standing's raw value when there is no motive: a finding accepted under
    // one reason or standing shows again when that changes.
    QString dismissKey() const;

    friend bool operator==(const V5SecurityFinding&, const V5SecurityFinding&) = default;
};

// Where the scan stands, and how the analysis scene tells it.
struct V5SecurityScan {
    enum class StepState { waiting, running, finished };
    static constexpr int total = 7;

    bool isRunning = false;
    std::optional<SecurityScanStep> current;
    std::vector<SecurityScanStep> done;  // in reading order
    std::optional<double> duration;      // seconds of the last scan
    bool interrupted = false;
    bool armed = false;  // the user started the scan from the analysis scene

    // waiting while neither running nor armed; else finished once done, running while current, else waiting.
    StepState state(SecurityScanStep step) const;
    // "0 contrôle sur 7", "1 contrôle sur 7", "2 contrôles sur 7".
    QString progressLabel() const;
    QString detail() const;
    // Nothing for an absent duration or one not above 0; "4,2 s" under a minute, else "2 min 5 s" or "1 min".
    std::optional<QString> durationLabel() const;

    // The sentence that names what a step reads.
    static QString stepSentence(SecurityScanStep step);

    friend bool operator==(const V5SecurityScan&, const V5SecurityScan&) = default;
};
QString toString(V5SecurityScan::StepState state);

// One domain summed up: what the tab and the stage show of it.
struct V5SecurityWatch {
    V5SecurityDomain domain = V5SecurityDomain::persistence;
    V5SecurityStanding standing = V5SecurityStanding::unknown;
    QString measure;  // a count, a ratio such as 5/6, or "—"
    QString caption;
    QString headline;
    QString explain;
    std::vector<V5SecurityFact> facts;
    std::vector<V5SecurityFinding> exceptions;  // the domain's findings not accepted, in finding order
    int assumed = 0;                            // the domain's accepted findings

    QString id() const { return toString(domain); }
    // review or exposed.
    bool needsDecision() const;

    friend bool operator==(const V5SecurityWatch&, const V5SecurityWatch&) = default;
};

// One family summed up in a figure.
struct V5SecurityModule {
    V5SecurityFamily family = V5SecurityFamily::filesAndApps;
    QString value;  // a count, a ratio such as 5/6, or "—"
    QString unit;
    QString status;
    V5SecurityStanding standing = V5SecurityStanding::unknown;

    QString id() const { return toString(family); }
    friend bool operator==(const V5SecurityModule&, const V5SecurityModule&) = default;
};
