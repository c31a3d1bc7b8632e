#pragma once
// What the first-generation account page shows: its widths, the verdict and the connections well by measurement,
// the proof lines' text, the identity card's country label and the device card's facts. Pure functions, any
// thread, except MacIdentity, which reads this machine on every call.

#include "Account/OrvanelConnection.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "Proc/SystemRoots.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace AccountContent {

inline constexpr double kBentoBreakpoint = 860;
inline constexpr double kColumnMax = 1280;
inline constexpr double kInset = 26;

inline constexpr char kFirstNameKey[] = "orvanel.account.firstName";
inline constexpr char kLastNameKey[] = "orvanel.account.lastName";
inline constexpr char kEmailKey[] = "orvanel.account.email";
inline constexpr char kCountryKey[] = "orvanel.account.country";
inline constexpr char16_t kDefaultCountry[] = u"France";

// The command the probe runs, shown and copied so that the user can check the count.
inline constexpr char16_t kCommand[] = u"lsof -i -nP -a -c Orvanel";

// Wide from the breakpoint on, 860 included.
bool isWide(double offered);
// The column's width and left edge in a page of that width: at most 1280 wide inside the insets, that block
// centred.
double columnWidth(double offered);
double columnX(double offered);

struct Verdict {
    QString figure;
    QString title;
    QString subtitle;
    friend bool operator==(const Verdict&, const Verdict&) = default;
};
Verdict verdict(bool available, int count);

// One line of the connections well: a symbol name, the colour's palette name and the text.
struct ProofLine {
    QString symbol;
    QString colour;
    QString text;
    friend bool operator==(const ProofLine&, const ProofLine&) = default;
};
// "process → remote  ·  proto state"; ends with the space when the state is empty.
QString proofText(const OrvanelConnection& connection);
std::vector<ProofLine> wellLines(bool available, const std::vector<OrvanelConnection>& connections);

QStringList countries();
// "Pays" for an empty country; anything else as stored.
QString countryLabel(const QString& country);
bool countryIsSet(const QString& country);

// The chip's name, "Processeur" when unreadable or blank.
QString chipText(const std::optional<QString>& brand);

// One row of the flows block: a motive of the ledger of outgoing connections, as the ledger holds it.
struct FlowRow {
    QString title;     // the motive's label
    QString endpoint;  // the host of its latest row
    QString when;      // how many and when the latest
    QString badge;     // "aboutie" or "échouée", the latest row's outcome
    bool reached = false;
    friend bool operator==(const FlowRow&, const FlowRow&) = default;
};
// The ledger's motives, most recent first: what did leave, never a list of what may.
std::vector<FlowRow> flowRows(const std::vector<V5FluxDeSortie>& flows);
inline constexpr char16_t kFlowsHeading[] = u"CE QUI EST SORTI — 30 JOURS";
// The proof card's title: "Rien n'est sorti" only while the ledger holds nothing of the last 30 days.
QString proofTitle(bool ledgerIsEmpty);
// The note under the rows: where the updates would go, and only when asked.
QString updatesNote(const QString& feedHost);

}  // namespace AccountContent

// The device card's facts, read afresh on each call.
namespace MacIdentity {
std::optional<QString> sysctl(const std::string& name, const SystemRoots& roots = {});
QString modelName(const SystemRoots& roots = {});
QString osVersion(const SystemRoots& roots = {});
}  // namespace MacIdentity
