#pragma once
// The texts the local model reads: the cited facts of a live sample, the French system prompt with the measured
// context, the running applications and the recent alerts, the window of conversation turns, and the preamble of a
// one-shot question. Keeps no state of its own: each result depends on the arguments and on the locale and time zone
// it writes dates in (the user's, unless given). Any thread.
//
// Outside text (application names, page labels and values, alert excerpts) reaches the prompt on one line, cut at
// 120 grapheme clusters, so that no name can add a line, and an instruction, of its own. A measured value that is
// not a finite number is written "non mesuré", never as a number.

#include "AI/AIMessage.h"
#include "AI/CitedMetric.h"
#include "AI/MLXEngine.h"
#include "SystemMetrics.h"

#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <optional>
#include <vector>

// One running application as the prompt sees it: a process group of the process list, its memory and processor
// share the sums over its processes.
struct RunningApp {
    QString name;
    std::uint64_t ramBytes = 0;
    double cpuPercent = 0;
    friend bool operator==(const RunningApp&, const RunningApp&) = default;
};

class AIContextBuilder {
public:
    // Dates in the user's locale and time zone as they are at each call.
    AIContextBuilder() = default;
    // Dates in a fixed locale and time zone.
    AIContextBuilder(QLocale locale, QTimeZone timeZone);

    // The facts of a sample, in a fixed order, each under its condition; none without a sample.
    std::vector<CitedMetric> citedMetrics(const std::optional<SystemMetrics>& metrics) const;

    // The system prompt: fixed lines, then the page's facts (else the sample's), the applications using most memory
    // and processor, and up to five alerts of the conversation. Lines joined by line feeds, none at the end.
    QString buildSystemPrompt(const std::optional<SystemMetrics>& metrics, const std::vector<AIMessage>& recentAlerts,
                              const std::vector<RunningApp>& runningApps, bool expertMode,
                              const std::vector<CitedMetric>& pageContext) const;

    // The system prompt, then the last 20 user and assistant lines, oldest first; long replies are cut.
    std::vector<AIChatMessage> buildMessages(const QString& systemPrompt,
                                             const std::vector<AIMessage>& conversation) const;

    // The measured context of a one-shot question, the context's facts before the live ones (one per label), then
    // the answer mode; empty without context.
    QString explainPreamble(const std::vector<CitedMetric>& context, const std::vector<CitedMetric>& systemMetrics,
                            bool expertMode) const;

    // Day, abbreviated month, hour and minute as the locale writes a short time (with its day-period marker when it
    // uses one).
    QString shortDate(Date date) const;

private:
    std::optional<QLocale> m_locale;
    std::optional<QTimeZone> m_timeZone;
};
