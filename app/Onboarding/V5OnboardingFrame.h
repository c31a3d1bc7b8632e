#pragma once
// What the onboarding window's frame says around the step's panel: the one-line verdict on the machine, the
// milestones of the bar, the theme toggle, and the copy column's and scene card's texts by step. Also the first
// view's two texts and the first-generation panel's rows and keys. Pure.

#include "Date.h"
#include "Design/V5/V5Status.h"
#include "HealthScore.h"
#include "Proc/BlockDevices.h"
#include "SystemMetrics.h"
#include "V5OnboardingSteps.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace V5OnboardingCopy {
QString title(V5OnboardingStep step);  // two lines, "\n" between
QString body(V5OnboardingStep step);
QString sceneTitle(V5OnboardingStep step);
QString footerLeading(V5OnboardingStep step);
QString footerTrailing(V5OnboardingStep step);
}  // namespace V5OnboardingCopy

// The verdict: nothing unless connected with both a sample and a score; else the overview's state in one line,
// with the overview's status of that state (a calm machine ok, measures missing partial...).
struct V5OnboardingVerdict {
    QString text;
    V5Status status = V5Status::ok;
    friend bool operator==(const V5OnboardingVerdict&, const V5OnboardingVerdict&) = default;
};
// What the overview adds to the agent's figures before it states its verdict: the score it holds (the band
// hold) and whether the machine has a battery at all. The onboarding's verdict is built from the same, so that both
// say the same of one machine at one instant.
struct V5OnboardingOverviewFacts {
    std::optional<HealthScore> heldScore;  // the overview model's held score; absent: none held yet
    bool hasNoBattery = false;             // V5OverviewFrame::hasNoBattery
};
std::optional<V5OnboardingVerdict> v5OnboardingReading(const std::optional<SystemMetrics>& metrics,
                                                       const std::optional<HealthScore>& score, bool isConnected,
                                                       Date now, const V5OnboardingOverviewFacts& overview = {});
std::optional<QString> v5OnboardingVerdict(const std::optional<SystemMetrics>& metrics,
                                           const std::optional<HealthScore>& score, bool isConnected, Date now,
                                           const V5OnboardingOverviewFacts& overview = {});

struct V5OnboardingMilestone {
    Q_GADGET
    Q_PROPERTY(QString stepName MEMBER stepName CONSTANT)
    Q_PROPERTY(int number MEMBER number CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent CONSTANT)
    Q_PROPERTY(bool isDone MEMBER isDone CONSTANT)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel CONSTANT)
public:
    QString stepName;
    int number = 0;  // from 1
    QString name;
    bool isCurrent = false;  // also the selected trait
    bool isDone = false;     // before the current step
    QString accessibilityLabel;

    // One per step, in order, for the current step.
    static QList<V5OnboardingMilestone> all(V5OnboardingStep current);
    friend bool operator==(const V5OnboardingMilestone&, const V5OnboardingMilestone&) = default;
};

struct V5OnboardingThemeToggle {
    Q_GADGET
    Q_PROPERTY(int icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString help MEMBER help CONSTANT)
    Q_PROPERTY(int valueWritten MEMBER valueWritten CONSTANT)
public:
    int icon = 0;      // a V5Icon
    QString help;      // also the accessibility label and hint
    int valueWritten;  // to "orvanel.theme": 1 light, 2 dark

    static V5OnboardingThemeToggle of(bool isDark);
    friend bool operator==(const V5OnboardingThemeToggle&, const V5OnboardingThemeToggle&) = default;
};

namespace V5EntreeCopy {
QString title();  // also the screen's one accessibility label
QString subtitle();
}  // namespace V5EntreeCopy

// The first-generation panel: its two steps, its feature rows and its keys into the string table.
namespace V5FirstGenerationOnboarding {
inline constexpr int kLastStep = 1;
struct Feature {
    QString symbol;
    QString title;
    QString detail;
    friend bool operator==(const Feature&, const Feature&) = default;
};
// The feature list; the monitoring line names the disk by its kind (`disk`: the kind the platform reads).
QList<Feature> features(DiskKind disk);
// The button's key: "onboarding.continue" before the last step, "onboarding.start" on it.
QString buttonKey(int step);
}  // namespace V5FirstGenerationOnboarding

Q_DECLARE_METATYPE(V5OnboardingMilestone)
Q_DECLARE_METATYPE(V5OnboardingThemeToggle)
