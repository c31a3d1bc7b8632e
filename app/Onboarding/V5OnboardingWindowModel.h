#pragma once
// The onboarding window's side of the onboarding: it owns the onboarding model, builds the presentation and the
// frame's texts from it and from the agent client's reading, carries out the primary button's outcome, moves the
// step for the milestones and the back button, writes the theme toggle's setting, clears the toast 2.8 s after it
// appears, and refreshes access then the agent when the window shows and whenever the application becomes active.
// Main thread only.

#include "HealthScore.h"
#include "SystemMetrics.h"
#include "V5OnboardingFrame.h"
#include "V5OnboardingModel.h"
#include "V5OnboardingPresentation.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class AgentConnection;
class V5OverviewModel;
class Clock;
class Defaults;

// What the window reads of the agent client.
struct V5OnboardingAgentReading {
    std::optional<SystemMetrics> metrics;
    std::optional<HealthScore> score;
    bool isConnected = false;
    V5OnboardingOverviewFacts overview;  // what the overview adds before its verdict
};

// Clears a model's toast 2.8 s after it went from absent to present; a replacement does not restart the wait, and
// a cancelled wait clears at once.
class V5OnboardingToastExpiry final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDelay{2800};
    V5OnboardingToastExpiry(V5OnboardingModel& model, const Clock& clock, QObject* parent = nullptr);
    ~V5OnboardingToastExpiry() override;
    void cancel();

private:
    void toastChanged();

    V5OnboardingModel& m_model;
    const Clock& m_clock;
    bool m_hadToast = false;
    std::uint64_t m_wait = 0;  // the running wait's number; 0 when none
    std::uint64_t m_waits = 0;
};

class V5OnboardingWindowModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* model READ modelObject CONSTANT)
    Q_PROPERTY(QString stepName READ stepName NOTIFY changed)
    Q_PROPERTY(QString proofClaim READ proofClaim NOTIFY changed)
    Q_PROPERTY(QString proofDetail READ proofDetail NOTIFY changed)
    Q_PROPERTY(QString primaryAction READ primaryAction NOTIFY changed)
    Q_PROPERTY(QString stageStatus READ stageStatus NOTIFY changed)
    Q_PROPERTY(QString counter READ counter NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString sceneTitle READ sceneTitle NOTIFY changed)
    Q_PROPERTY(QString footerLeading READ footerLeading NOTIFY changed)
    Q_PROPERTY(QString footerTrailing READ footerTrailing NOTIFY changed)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY changed)
    Q_PROPERTY(QString previousLabel READ previousLabel CONSTANT)
    Q_PROPERTY(bool primaryEnabled READ primaryEnabled NOTIFY changed)
    // The second way on beside the primary button; "" when the step has none.
    Q_PROPERTY(QString secondaryAction READ secondaryAction NOTIFY changed)
    Q_PROPERTY(QVariantList milestones READ milestones NOTIFY changed)
    Q_PROPERTY(QString toast READ toast NOTIFY changed)
    Q_PROPERTY(bool showsSheet READ showsSheet NOTIFY changed)
    // The scene card's panels, as maps of their texts (see panels()).
    Q_PROPERTY(QVariantMap panels READ panels NOTIFY changed)
    Q_PROPERTY(bool isDark READ isDark WRITE setIsDark NOTIFY isDarkChanged)
    Q_PROPERTY(int toggleIcon READ toggleIcon NOTIFY isDarkChanged)
    Q_PROPERTY(QString toggleHelp READ toggleHelp NOTIFY isDarkChanged)
public:
    static constexpr char kThemeKey[] = "orvanel.theme";

    struct Setup {
        V5OnboardingModel::Setup model;
        std::function<V5OnboardingAgentReading()> agent;  // absent: nothing received
        Defaults* defaults = nullptr;                     // the theme toggle writes here; outlives the model
        const Clock* clock = nullptr;                     // the toast's wait and the verdict's now
    };

    explicit V5OnboardingWindowModel(Setup setup, QObject* parent = nullptr);

    V5OnboardingModel& model() { return *m_model; }
    QObject* modelObject() { return m_model; }
    V5OnboardingPresentation presentation() const;
    V5OnboardingAgentReading reading() const;

    QString stepName() const { return m_model->stepName(); }
    QString proofClaim() const { return presentation().proofClaim(); }
    QString proofDetail() const { return presentation().proofDetail(); }
    QString primaryAction() const { return presentation().primaryAction(); }
    QString stageStatus() const { return presentation().stageStatus(); }
    QString counter() const;
    QString title() const;
    QString body() const;
    QString sceneTitle() const;
    QString footerLeading() const;
    QString footerTrailing() const;
    bool hasPrevious() const;
    static QString previousLabel();
    // The primary button is off while the engine step shows an installation.
    bool primaryEnabled() const;
    QString secondaryAction() const;
    // Each milestone as a map of V5OnboardingMilestone's members.
    QVariantList milestones() const;
    QString toast() const { return m_model->toastText(); }
    bool showsSheet() const { return m_model->showsPermissionSheet(); }
    bool isDark() const { return m_isDark; }
    void setIsDark(bool isDark);
    V5OnboardingThemeToggle toggle() const { return V5OnboardingThemeToggle::of(m_isDark); }
    int toggleIcon() const { return toggle().icon; }
    QString toggleHelp() const { return toggle().help; }

    // readouts [{caption, measured, value, unit, absente}], firstMeasure (empty: none), privacyFlows,
    // background, backgroundFlows, access, accessFlows, engine, ready, readySummary; a card is {status, caption,
    // title, detail}, a flow {title, detail}; engine is {title, hasGauge, gauge, hasPercent, percent, surveillance,
    // verdict}.
    QVariantMap panels() const;

    // The access sheet's two answers: the settings' Full Disk Access list (its result is not examined), then the
    // grant is checked; or going on without it.
    Q_INVOKABLE void openAccessSettings();
    Q_INVOKABLE void declineAccess() { m_model->declineAccess(); }

    // The window's `executer`.
    void executer(const V5OnboardingPresentation::Outcome& outcome);
    Q_INVOKABLE void primary();
    Q_INVOKABLE void secondary();
    Q_INVOKABLE void back();
    Q_INVOKABLE void selectStep(const QString& stepName);
    Q_INVOKABLE void toggleTheme();
    Q_INVOKABLE void closeSheet();
    // The window came on screen.
    Q_INVOKABLE void shown();
    // The agent client's reading changed.
    void agentChanged() { emit changed(); }

signals:
    void changed();
    void isDarkChanged();
    // The `finish` outcome: the application's completion.
    void finished();

private:
    void refresh();

    Setup m_setup;
    V5OnboardingModel* m_model;  // a child
    V5OnboardingToastExpiry* m_expiry;
    bool m_isDark = false;
};

// Makes each onboarding window's model over the application's services; the window makes one when it shows.
class V5OnboardingFactory final : public QObject {
    Q_OBJECT
public:
    // `overview`: the overview's model, whose held score the verdict reads; null: none held.
    explicit V5OnboardingFactory(V5OnboardingWindowModel::Setup setup, AgentConnection* connection = nullptr,
                                 const V5OverviewModel* overview = nullptr, QObject* parent = nullptr);
    // A new model owned by `owner`.
    Q_INVOKABLE QObject* make(QObject* owner);

private:
    V5OnboardingWindowModel::Setup m_setup;
    AgentConnection* m_connection;
};
