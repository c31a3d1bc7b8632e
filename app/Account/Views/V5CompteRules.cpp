/*
 * Computes the page's widths, reads its two settings and words the profile card and sheet. Nothing
 * is kept between calls: settings arrive as an argument, and only recordFirstLaunch writes to
 * them. A missing region or date becomes a dash and a blank address a phrase, while firstLaunch
 * passes absence on to its caller.
 */
#include "Account/Views/V5CompteRules.h"

#include "Defaults/Defaults.h"
#include "SystemWords.h"

#include <QDateTime>
#include <QLocale>
#include <QTextBoundaryFinder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace V5CompteRules {

double contentWidth(double pageWidth) { return std::max(0.0, pageWidth - 2 * kSideInset); }

double cardWidth(double contentWidth, int span, int cardsInRow)
{
    // Three cards have two gaps: a content width of 1000 leaves 968, and a span of 4 gets a third
    // of it. The inner std::max keeps a count of 0 from adding a gap.
    const double room = contentWidth - kCardSpacing * std::max(0, cardsInRow - 1);
    return std::max(0.0, room * span / kColumns);
}

V5Tone accent(std::optional<V5Tone> domainTone) { return domainTone.value_or(kFallbackTone); }

int historyRange(const Defaults& defaults)
{
    const std::optional<std::int64_t> stored = defaults.wholeNumberValue(kHistoryRangeKey);
    // A number that does not fit an int counts as absent, so the cast cannot alter it. Other
    // values pass unclamped.
    if (!stored || *stored < INT32_MIN || *stored > INT32_MAX) return 1;
    return static_cast<int>(*stored);
}

std::optional<Date> firstLaunch(const Defaults& defaults)
{
    const std::optional<double> stored = defaults.numberValue(kFirstLaunchKey);
    if (!stored) return std::nullopt;
    return Date::fromUnix(*stored);
}

void recordFirstLaunch(Defaults& defaults, Date now)
{
    // Presence alone decides: a value already there is kept even if it cannot be read as a number.
    if (defaults.contains(kFirstLaunchKey)) return;
    defaults.setNumber(kFirstLaunchKey, std::floor(now.toUnix()));
}

QString addressLine(const QString& email)
{
    qsizetype begin = 0, end = email.size();
    while (begin < end && (email[begin] == u' ' || email[begin] == u'\t')) ++begin;
    while (end > begin && (email[end - 1] == u' ' || email[end - 1] == u'\t')) --end;
    if (begin == end) return u"Aucune adresse enregistrée"_s;
    return email.sliced(begin, end - begin);
}

QString usageDaysText(int days) { return QString::number(std::max(days, 1)); }

QString regionText(const std::optional<QString>& region) { return region && !region->isEmpty() ? *region : u"—"_s; }

QString initial(const QString& displayName)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, displayName);
    const qsizetype end = graphemes.toNextBoundary();
    // An empty name has no boundary past 0 and gives an empty initial.
    if (end <= 0) return {};
    return displayName.first(end).toUpper();
}

QString memberSince(std::optional<Date> since)
{
    if (!since) return u"—"_s;
    // Local time decides the month: 23:30 UTC on 31 March is already "avril" in Paris.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(since->toUnix() * 1000));
    return QLocale(u"fr_FR"_s).toString(local.date(), u"MMMM yyyy"_s);
}

Drafts drafts(const QString& firstName, const QString& lastName, const QString& email,
              const std::optional<QString>& accountFullName)
{
    Drafts opened{firstName, lastName, email};
    // One stored name is enough to leave both as they are.
    if (firstName.isEmpty() && lastName.isEmpty()) {
        opened.firstName.clear();
        if (accountFullName) {
            for (const QStringView word : QStringView(*accountFullName).tokenize(u' ', Qt::SkipEmptyParts)) {
                opened.firstName = word.toString();
                break;
            }
        }
    }
    return opened;
}

QString subtitle() { return u"Qui vous êtes, et ce qu’Orvanel garde de vous."_s; }

QString sheetPromise()
{
    return u"Tout ce qui suit reste sur "_s + SystemWords::thisComputer() +
           u". Rien n’est envoyé, ni maintenant ni plus tard."_s;
}

}  // namespace V5CompteRules
