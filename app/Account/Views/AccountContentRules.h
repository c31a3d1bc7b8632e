#pragma once
// What the first-generation account page shows: its widths, the verdict and the connections well by measurement,
// the proof lines' text, the identity card's country label and the device card's facts. Pure functions, any
// thread, except MacIdentity, which reads this machine on every call.

#include "Account/OrvanelConnection.h"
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

}  // namespace AccountContent

// The device card's facts, read afresh on each call.
namespace MacIdentity {
std::optional<QString> sysctl(const std::string& name, const SystemRoots& roots = {});
QString modelName(const SystemRoots& roots = {});
QString osVersion(const SystemRoots& roots = {});
}  // namespace MacIdentity
