#pragma once
// What the verdict hero, the changes card and the persistence threats card of the first-generation Security page
// draw: the hero's title runs, voice, reasons and tint; the first changes with their styling and the empty status;
// each threat row with its badge, sentence, path and button; the leftovers the batch fix may remove and the texts
// of its confirmation. Colours are the persona palette's names. Pure.

#include "Design/LumenoVoice.h"
#include "Security/HygieneCheck.h"
#include "Security/PersistenceThreat.h"
#include "Security/SecurityChange.h"
#include "Security/SecurityVerdict.h"
#include "Security/VectorsReport.h"
#include "Startup/StartupEntry.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

#include <vector>

class SecurityLumenoChangeLook {
    Q_GADGET
    QML_VALUE_TYPE(securityLumenoChange)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool severe MEMBER severe CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString ink MEMBER ink CONSTANT)
    Q_PROPERTY(QString fill MEMBER fill CONSTANT)
public:
    QString id, text;
    bool severe = false;
    QString symbol, ink, fill;  // the row's fill is drawn at half opacity
    friend bool operator==(const SecurityLumenoChangeLook&, const SecurityLumenoChangeLook&) = default;
};

class SecurityLumenoThreatLook {
    Q_GADGET
    QML_VALUE_TYPE(securityLumenoThreat)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString badgeFill MEMBER badgeFill CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString symbolInk MEMBER symbolInk CONSTANT)
    Q_PROPERTY(QString sentence MEMBER sentence CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)  // empty: no path line
    Q_PROPERTY(bool hasButton MEMBER hasButton CONSTANT)
    Q_PROPERTY(QString buttonTitle MEMBER buttonTitle CONSTANT)
    Q_PROPERTY(bool buttonDisabled MEMBER buttonDisabled CONSTANT)
public:
    QString id, name, badgeFill, symbol, symbolInk, sentence, path;
    bool hasButton = false;
    QString buttonTitle;
    bool buttonDisabled = false;
    friend bool operator==(const SecurityLumenoThreatLook&, const SecurityLumenoThreatLook&) = default;
};

namespace SecurityLumenoSpine {

inline constexpr QStringView kHeroQuestion = u"Ma sécurité Linux est-elle en ordre ? Qu'est-ce qui a changé "
                                             u"récemment et qu'est-ce qui mérite mon attention ?";
inline constexpr QStringView kChangesQuestion =
    u"Qu'est-ce qui a changé dans ma sécurité récemment, et est-ce que je dois m'en inquiéter ?";

// "rien", the one item, or "a, b et c".
QString frenchList(const QStringList& items);

// The hero's fill, outline and the header dot by state.
struct Tint {
    QString fill;
    double fillOpacity = 1;
    QString outline;
    double outlineOpacity = 1;
    QString dot;
    friend bool operator==(const Tint&, const Tint&) = default;
};
Tint heroTint(SecurityState state);

// The title as plain and bold runs.
QList<LumenoVoice::Run> heroTitle(const SecurityVerdict& verdict);
QStringList reviewReasons(const std::vector<HygieneCheck>& checks, const VectorsReport& vectors,
                          const std::vector<PersistenceThreat>& threats);
QStringList actionReasons(const std::vector<HygieneCheck>& checks, const std::vector<PersistenceThreat>& threats);
struct VoiceInputs {
    SecurityVerdict verdict;
    const std::vector<SecurityChange>* changes = nullptr;  // required
    bool privacyReadable = false;
    const std::vector<HygieneCheck>* checks = nullptr;        // required
    const VectorsReport* vectors = nullptr;                   // required
    const std::vector<PersistenceThreat>* threats = nullptr;  // required
};
QString heroVoice(const VoiceInputs& inputs);
QString fixAllLabel(int count);

// The changes card: the first four in the model's order; only severity 1 is drawn as severe.
std::vector<SecurityLumenoChangeLook> changeRows(const std::vector<SecurityChange>& changes);
struct EmptyChanges {
    QString symbol;
    QString ink;
    QString sentence;
    friend bool operator==(const EmptyChanges&, const EmptyChanges&) = default;
};
EmptyChanges emptyChanges(bool scanned);

// One threat row. Its button shows for a threat that may be switched off whose entry is still listed (the first
// one with its id), and is disabled while that entry's change runs.
SecurityLumenoThreatLook threatRow(const PersistenceThreat& threat, const std::vector<StartupEntry>& entries,
                                   const QSet<QString>& working, bool expertMode);
QString threatsEmptyDetail(bool startupLoaded);
QString deepLinkText(int entries);

// Switched-on orphans the guard lets go, in list order.
std::vector<StartupEntry> fixableOrphans(const std::vector<StartupEntry>& entries);
// The entries of `fixable` the batch changes: not read-only, not under way, let go by the guard; in order.
std::vector<StartupEntry> keptForFix(const std::vector<StartupEntry>& fixable, const QSet<QString>& working);
QString fixAllTitle(int count);
QString fixAllMessage(const std::vector<StartupEntry>& fixable);

}  // namespace SecurityLumenoSpine
