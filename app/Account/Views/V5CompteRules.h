#pragma once
// What the second-generation account page decides: its twelve-column widths, its accent, the texts of the profile
// card and the drafts its profile sheet opens with. Pure functions, any thread.

#include "Date.h"
#include "Design/V5/V5Color.h"

#include <QString>

#include <optional>

class Defaults;

namespace V5CompteRules {

inline constexpr V5Tone kFallbackTone{0x327F70, 0x78C9B8};
inline constexpr V5Tone kAmberTone{0xDD8A13, 0xF3A627};
inline constexpr const char* kHistoryRangeKey = "orvanel.historyRange";
// The first launch's date (seconds since 1970), written once at launch.
inline constexpr const char* kFirstLaunchKey = "orvanel.installation.premiere";

inline constexpr double kSideInset = 32;
inline constexpr double kCardSpacing = 16;
inline constexpr int kColumns = 12;

// The page's width less its two insets, never below 0.
double contentWidth(double pageWidth);
// A card spanning `span` of the twelve columns in a row of `cardsInRow` cards, never below 0.
double cardWidth(double contentWidth, int span, int cardsInRow);

V5Tone accent(std::optional<V5Tone> domainTone);

// The retention choice as stored; 1 when absent or not a whole number.
int historyRange(const Defaults& defaults);

// The first launch's date, when one was recorded; writes `now` when none was.
std::optional<Date> firstLaunch(const Defaults& defaults);
void recordFirstLaunch(Defaults& defaults, Date now);

// The address trimmed of spaces and tabs, or "Aucune adresse enregistrée".
QString addressLine(const QString& email);
// Never below 1.
QString usageDaysText(int days);
QString regionText(const std::optional<QString>& region);
// The first user-perceived character of the name, upper-cased.
QString initial(const QString& displayName);
// "mars 2025" (French month name, four-digit year, local time); "—" without a date.
QString memberSince(std::optional<Date> since);

struct Drafts {
    QString firstName;
    QString lastName;
    QString email;
    friend bool operator==(const Drafts&, const Drafts&) = default;
};
// What the profile sheet opens with: the stored names, or the account name's first word when both are empty.
Drafts drafts(const QString& firstName, const QString& lastName, const QString& email,
              const std::optional<QString>& accountFullName);

QString subtitle();
QString sheetPromise();

}  // namespace V5CompteRules
