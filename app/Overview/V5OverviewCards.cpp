/*
 * Maps the overview's presentation to the fields of its signature and battery cards, without
 * keeping any state. The overall state passes through signatureStatus, which also supplies the
 * score console's status, so the two agree. The battery's verdict and tint both start from
 * wholeCharge, which reads the number back out of the charge's text. An absent number therefore
 * reaches both as a case of its own, not as zero.
 */
#include "Overview/V5OverviewCards.h"

#include "WholeNumber.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace V5OverviewCards {

Signature signatureStatus(V5OverviewState state)
{
    switch (state) {
    case V5OverviewState::calm: return {V5Status::ok, u"Surveillance active"_s, u"Votre ordinateur va bien"_s};
    case V5OverviewState::review: return {V5Status::warning, u"À vérifier"_s, u"Une pression mérite votre attention"_s};
    case V5OverviewState::critical:
        return {V5Status::critical, u"Critique"_s, u"Votre ordinateur a besoin d\u2019une intervention"_s};
    case V5OverviewState::partial: return {V5Status::partial, u"Partielle"_s, u"Certaines mesures manquent"_s};
    case V5OverviewState::firstMeasure: return {V5Status::progress, u"En cours"_s, u"Première mesure en cours"_s};
    case V5OverviewState::stale: return {V5Status::stale, u"Ancienne"_s, u"Les mesures ne sont plus à jour"_s};
    }
    return {};
}

Stage stage(double stageWidth)
{
    // The negated test sends NaN to the narrow form; exactly 560 is already wide.
    if (!(stageWidth >= kStageWideFrom)) return {false, 0, true, kNarrowPlateHeight};
    // The gap is taken off before the share. At 560 the console gets (560 − 20) × 0.44 = 237.6 and
    // is compact; at 660 it gets 281.6 and is not.
    const double w = std::max((stageWidth - kStageSpacing) * kConsoleShare, kConsoleFloor);
    return {true, w, w < kConsoleCompactBelow, kWideRowHeight};
}

QString noCoverageText() { return u"Aucune mesure consolidée"_s; }

V5ScoreConsole scoreConsole(const V5OverviewPresentation& p, bool isCompact)
{
    V5ScoreConsole console;
    console.reading = p.scoreReading();
    // Without a score the fraction keeps the console's own default. The division must be in
    // floating point, or a score of 72 would give 0 and not 0.72.
    if (p.score) console.fraction = static_cast<double>(p.score->overall) / 100.0;
    console.status = signatureStatus(p.state()).status;
    console.verdictTitle = p.consoleTitle();
    console.verdictDetail = p.consoleDetail();
    console.coverage = p.consoleCoverage().value_or(noCoverageText());
    console.isCompact = isCompact;
    return console;
}

std::optional<std::int64_t> wholeNumber(const QString& text) { return parseWholeNumber(text); }

std::optional<std::int64_t> wholeCharge(const V5Reading& charge)
{
    if (!charge.isMeasured) return std::nullopt;
    return wholeNumber(charge.value);
}

std::optional<QString> batteryVerdict(const std::optional<BatteryMetrics>& battery, const V5Reading& charge)
{
    // Wear is tested before charge: a battery at 79 % health reads "Usée" even when full. A health
    // of 0 is not taken as wear and falls through to the charge.
    if (battery && battery->isPresent && battery->healthPercent > 0 && battery->healthPercent < 80) return u"Usée"_s;
    const auto n = wholeCharge(charge);
    if (!n) return std::nullopt;
    if (*n >= 60) return u"Bonne"_s;
    if (*n >= 20) return u"Correcte"_s;
    return u"Faible"_s;
}

V5DynColor batteryTint(const V5Reading& charge)
{
    // The steps are those of batteryVerdict, 60 and 20, so change them together. Health does not
    // enter here: a worn battery at 90 % keeps the full-charge tint.
    const auto n = wholeCharge(charge);
    if (!n) return V5Color::dyn(0x5E636C, 0xB0B5BF);
    if (*n >= 60) return V5Color::dyn(0x006744, 0x51D79C);
    if (*n >= 20) return V5Color::dyn(0xDD8A13, 0xF3A627);
    return V5Color::dyn(0xB22622, 0xFF6C61);
}

QString gaugeAccessibilityLabel() { return u"Charge de la batterie"_s; }

QString gaugeAccessibilityValue(const V5Reading& charge)
{
    if (!charge.isMeasured) return u"Non mesurée"_s;
    return charge.value + u" pour cent"_s;
}

// Only a sample that reports no battery empties the list. Without any sample the three indicators
// are still returned, with whatever readings the presentation gives.
QList<Indicator> batteryIndicators(const V5OverviewPresentation& p)
{
    // Without a battery the ring already says so once; three more "Aucune batterie" under captions about a
    // capacity and cycles would describe a battery that is not there.
    if (p.metrics && !p.metrics->battery.isPresent) return {};
    return {
        {u"Autonomie"_s, p.batteryAutonomy(), p.batteryAutonomyMeaning()},
        {u"Santé"_s, p.batteryHealth(), u"de la capacité d\u2019origine"_s},
        {u"Cycles"_s, p.batteryCycles(), u"charges complètes cumulées"_s},
    };
}

QString indicatorAccessibleName(const Indicator& indicator)
{
    const V5Reading& r = indicator.reading;
    QString name = indicator.title + u", "_s;
    // An unmeasured reading speaks its reason in place of the value, so the name never has a gap
    // after the title.
    if (!r.isMeasured)
        name += r.reason;
    else
        name += r.unit ? r.value + u' ' + *r.unit : r.value;
    if (!indicator.meaning.isEmpty()) name += u", "_s + indicator.meaning;
    return name;
}

QString adviceButtonTitle() { return u"Ouvrir les réglages Batterie"_s; }

}  // namespace V5OverviewCards
