#pragma once
// What the scene card's panels say for one state of the onboarding: the welcome readouts and first-measure line,
// the background, access, engine and ready cards, and the access sheet's texts. Pure; a value not measured stays
// absent, never a number.

#include "Date.h"
#include "SystemMetrics.h"
#include "V5OnboardingPresentation.h"

#include <QList>
#include <QString>

#include <optional>

// One measured value of the welcome panel.
struct V5OnboardingReadout {
    QString caption;
    std::optional<QString> value;
    std::optional<QString> unit;  // only with a value
    QString absente;              // shown when there is no value
    friend bool operator==(const V5OnboardingReadout&, const V5OnboardingReadout&) = default;
};

// A flow card: one flow or one fact.
struct V5OnboardingFlow {
    QString title;
    QString detail;
    friend bool operator==(const V5OnboardingFlow&, const V5OnboardingFlow&) = default;
};

// A main card with a status icon.
struct V5OnboardingStatusCard {
    int status = 0;  // a V5Status
    QString caption;
    QString title;
    QString detail;
    friend bool operator==(const V5OnboardingStatusCard&, const V5OnboardingStatusCard&) = default;
};

struct V5OnboardingEngineCard {
    QString title;
    std::optional<double> gauge;     // absent: no gauge at all
    std::optional<QString> percent;  // the presentation's percentage
    QString surveillance;            // the "Surveillance" flow's detail
    QString verdict;                 // the "Premier verdict" flow's detail
    friend bool operator==(const V5OnboardingEngineCard&, const V5OnboardingEngineCard&) = default;
};

namespace V5OnboardingPanels {

// Processor, memory, battery.
QList<V5OnboardingReadout> welcomeReadouts(const std::optional<SystemMetrics>& metrics);
// "Première mesure reçue il y a 12 s"; nothing without a sample.
std::optional<QString> firstMeasureLine(const std::optional<SystemMetrics>& metrics, Date now);
// The memory in use in units of 2^30 bytes: whole from 10 on, else one decimal with a comma.
QString memoryGigabytes(std::uint64_t usedBytes);

QList<V5OnboardingFlow> privacyFlows();
V5OnboardingStatusCard background(const V5OnboardingPresentation& p);
QList<V5OnboardingFlow> backgroundFlows();
V5OnboardingStatusCard access(V5OnboardingAccess access);
QList<V5OnboardingFlow> accessFlows();
V5OnboardingEngineCard engine(const V5OnboardingPresentation& p, const std::optional<SystemMetrics>& metrics);
// `status`: the verdict's own, shown beside it.
V5OnboardingStatusCard ready(const std::optional<QString>& verdict, V5Status status = V5Status::ok);
QList<V5OnboardingFlow> readySummary();

// The sheet's Full Disk Access address, which this desktop's settings have no pane for.
QString fullDiskAccessAddress();

}  // namespace V5OnboardingPanels
