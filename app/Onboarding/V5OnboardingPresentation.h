#pragma once
// What the onboarding window says and does for one state of the onboarding: the proof line, the primary button's
// label and outcome, the scene card's status and the installation percentage. Built anew from the model each time
// the window draws; pure.

#include "Design/V5/V5Status.h"
#include "V5OnboardingSteps.h"

#include <QMetaType>
#include <QString>

#include <optional>

struct V5OnboardingPresentation {
    Q_GADGET
    Q_PROPERTY(QString stepName READ stepName CONSTANT)
    Q_PROPERTY(QString proofClaim READ proofClaim CONSTANT)
    Q_PROPERTY(QString proofDetail READ proofDetail CONSTANT)
    Q_PROPERTY(QString primaryAction READ primaryAction CONSTANT)
    Q_PROPERTY(QString stageStatus READ stageStatus CONSTANT)
    Q_PROPERTY(bool hasEnginePercent READ hasEnginePercent CONSTANT)
    Q_PROPERTY(QString enginePercentText READ enginePercentText CONSTANT)
public:
    V5OnboardingStep step = V5OnboardingStep::welcome;
    V5OnboardingAgent agent;
    V5OnboardingAccess access = V5OnboardingAccess::denied;
    V5OnboardingEngineState engine;
    bool hasFirstMeasures = false;
    std::optional<QString> verdict;
    V5Status verdictStatus = V5Status::ok;  // the overview's status of the verdict's state

    struct Proof {
        QString claim;
        QString detail;
        friend bool operator==(const Proof&, const Proof&) = default;
    };

    // What pressing the primary button asks of the window.
    struct Outcome {
        enum class Kind { goTo, registerAgent, presentAccessSheet, startInstall, finish };
        Kind kind = Kind::finish;
        V5OnboardingStep step = V5OnboardingStep::welcome;  // goTo only

        static Outcome goTo(V5OnboardingStep to) { return {Kind::goTo, to}; }
        static Outcome of(Kind kind) { return {kind, V5OnboardingStep::welcome}; }
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };

    Proof proof() const;
    QString primaryAction() const;
    QString stageStatus() const;
    // "42 %" while installing, "100 %" when ready, otherwise nothing.
    std::optional<QString> enginePercentLabel() const;
    Outcome onPrimary() const;
    // A second way on beside the primary button where the step's own action cannot go on: after a failed
    // installation, the engine step goes on without the engine. Nothing elsewhere.
    std::optional<QString> secondaryAction() const;
    Outcome onSecondary() const;

    QString stepName() const { return V5OnboardingSteps::rawValue(step); }
    QString proofClaim() const { return proof().claim; }
    QString proofDetail() const { return proof().detail; }
    bool hasEnginePercent() const { return enginePercentLabel().has_value(); }
    QString enginePercentText() const { return enginePercentLabel().value_or(QString()); }

    friend bool operator==(const V5OnboardingPresentation&, const V5OnboardingPresentation&) = default;
};

Q_DECLARE_METATYPE(V5OnboardingPresentation)
