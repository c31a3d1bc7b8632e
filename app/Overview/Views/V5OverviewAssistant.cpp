/*
 * Turns the state of the overview into the French sentences of the assistant's card, choosing
 * fixed wording for each state. Only the review and critical states add live figures:
 * assistantLine takes the worst dimension's text and appends what measuredEvidence finds over its
 * thresholds. The functions keep no state, so the same input gives the same text.
 */
#include "V5OverviewAssistant.h"

#include "Design/V5/V5Format.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace V5OverviewAssistant {

namespace {

constexpr double kBytesPerGibibyte = 1'073'741'824;  // 2^30
// Processor and temperature are cited from 80 upwards, 80 included; battery health only strictly
// below 80.
constexpr double kCitedProcessorPercent = 80;
constexpr double kCitedTemperatureC = 80;
constexpr double kCitedHealthBelow = 80;

// "a", "a et b", "a, b et c".
QString frenchList(const QStringList& parts)
{
    // Handles zero or one part before the general case, which would otherwise ask for the first -1
    // parts of an empty list or put " et " before a lone part.
    if (parts.size() < 2) return parts.join(QString());
    return parts.first(parts.size() - 1).join(u", "_s) + u" et "_s + parts.last();
}

}  // namespace

QString title() { return u"Assistant Orvanel"_s; }
QString badge() { return u"Local"_s; }

QString question(V5OverviewState state)
{
    switch (state) {
    case V5OverviewState::calm: return u"Que puis-je faire sans risque ?"_s;
    case V5OverviewState::review:
    case V5OverviewState::critical: return u"Pourquoi ce résultat ?"_s;
    case V5OverviewState::partial: return u"Quels capteurs manquent ?"_s;
    case V5OverviewState::firstMeasure: return u"Que mesures-tu exactement ?"_s;
    case V5OverviewState::stale: return u"Pourquoi les mesures datent-elles ?"_s;
    }
    // Reached only by a value outside the cases above; with no default label, compilers can warn
    // when a new state is left unhandled.
    return {};
}

QString assistantLine(const V5OverviewPresentation& p, bool hasEpisode)
{
    switch (p.state()) {
    case V5OverviewState::calm:
        // hasEpisode changes the wording in this state only.
        return hasEpisode ? u"Votre ordinateur va bien. Le seul événement notable est l’épisode ci-contre."_s
                          : u"Votre ordinateur va bien. Rien de notable dans les dernières vingt-quatre heures."_s;
    case V5OverviewState::review:
    case V5OverviewState::critical: {
        QString line = p.worstDimension().value_or(u"Plusieurs mesures sortent de leur plage habituelle."_s);
        // Without evidence the line stays as it is, with no trailing space.
        if (const std::optional<QString> evidence = measuredEvidence(p)) line += u" "_s + *evidence;
        return line;
    }
    case V5OverviewState::partial:
        return u"Une partie des capteurs n’est pas lisible : le verdict porte sur ce qui a pu être mesuré."_s;
    case V5OverviewState::firstMeasure:
        return u"Les premières mesures arrivent. Je pourrai répondre dès qu’elles seront consolidées."_s;
    case V5OverviewState::stale:
        return u"Les mesures affichées datent. Je réponds sur ce dernier relevé, pas sur l’instant présent."_s;
    }
    return {};
}

std::optional<QString> measuredEvidence(const V5OverviewPresentation& p)
{
    if (!p.metrics) return std::nullopt;
    const SystemMetrics& m = *p.metrics;
    QStringList parts;
    if (m.cpu.overallPercent >= kCitedProcessorPercent)
        parts << u"le processeur est à "_s + V5Format::wholeNumber(m.cpu.overallPercent) + u" %"_s;
    // Swap in use takes precedence over memory pressure, so memory contributes at most one part.
    if (m.memory.swapUsedBytes > 0)
        parts << u"le swap occupe "_s + swapAmount(m.memory.swapUsedBytes) + u" Go"_s;
    else if (m.memory.pressureLevel != MemoryMetrics::MemoryPressure::normal)
        parts << u"la mémoire est sous tension"_s;
    if (m.thermal.tempAvgC >= kCitedTemperatureC)
        parts << u"la température tient "_s + V5Format::wholeNumber(m.thermal.tempAvgC) + u" °C"_s;
    // A health of 0 is not cited, nor is a battery that is not present.
    if (m.battery.isPresent && m.battery.healthPercent > 0 && m.battery.healthPercent < kCitedHealthBelow)
        parts << u"la batterie est à "_s + V5Format::wholeNumber(m.battery.healthPercent) +
                     u" % de sa capacité d’origine"_s;
    if (parts.isEmpty()) return std::nullopt;
    return u"En ce moment, "_s + frenchList(parts) + u"."_s;
}

QString swapAmount(std::uint64_t bytes)
{
    const double gibibytes = double(bytes) / kBytesPerGibibyte;
    // 12,884,901,888 bytes give 12 and no decimal; 1,610,612,736 give 1.5 and keep one.
    return gibibytes >= 10 ? V5Format::wholeNumber(gibibytes) : V5Format::oneDecimal(gibibytes);
}

}  // namespace V5OverviewAssistant
