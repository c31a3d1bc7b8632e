#pragma once
// The state behind the onboarding window: the step shown, the agent's registration at login, the disk access
// answer, the local model, the access sheet and the confirmation toast. It carries out the three set-up actions
// (registering the agent, testing access, installing the model) and publishes every change; it never moves the
// step on its own (except after a refused access) and never ends the onboarding. The one setting it writes is the
// record of a registration that succeeded, the one the next launch reads.
// Main thread only. The installation and the progress subscription do not keep a closed window's model alive.

#include "ModelError.h"
#include "V5OnboardingSteps.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Defaults;
class LoginService;
class MLXEngine;

// Loads the local model, downloading it first when needed.
class V5ModelInstaller {
public:
    using Done = std::function<void(std::optional<ModelError>)>;
    virtual ~V5ModelInstaller() = default;
    // Returns at once. onProgress: fractions from 0 to 1, from any thread. done: once, from any thread; nothing on
    // success, else the failure.
    virtual void load(std::function<void(double)> onProgress, Done done) = 0;
};

// The installer over the process's language-model runtime: concurrent callers share its one load.
class MLXEngineInstaller final : public V5ModelInstaller {
public:
    explicit MLXEngineInstaller(MLXEngine& runtime) : m_runtime(runtime) {}
    void load(std::function<void(double)> onProgress, Done done) override;

private:
    MLXEngine& m_runtime;
};

// The one publisher of installation fractions, shared by every onboarding model; it lives on the main thread.
class V5OnboardingProgress : public QObject {
    Q_OBJECT
public:
    static V5OnboardingProgress& shared();
    // Main thread.
    void publish(double fraction) { emit published(fraction); }
signals:
    void published(double fraction);

private:
    using QObject::QObject;
};

class V5OnboardingModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString step READ stepName WRITE setStepName NOTIFY stepChanged)
    Q_PROPERTY(V5OnboardingAgent agent READ agent NOTIFY agentChanged)
    Q_PROPERTY(QString access READ accessName NOTIFY accessChanged)
    Q_PROPERTY(V5OnboardingEngineState engine READ engine NOTIFY engineChanged)
    Q_PROPERTY(bool showsPermissionSheet READ showsPermissionSheet WRITE setShowsPermissionSheet NOTIFY
                   showsPermissionSheetChanged)
    Q_PROPERTY(QString toast READ toastText WRITE setToastText NOTIFY toastChanged)
public:
    static constexpr char kToastGranted[] = "Accès accordé · la configuration reprend là où elle s’était arrêtée.";

    struct Setup {
        LoginService* agentService = nullptr;  // the background agent's start at login; outlives the model
        // Where a registration that succeeds is recorded with this program's build (absent: the compiled one), as
        // the launch records its own; outlives the model. Absent: nothing recorded.
        Defaults* registrationRecord = nullptr;
        QString build;
        // Whether the protected data reads; absent: the platform's answer.
        std::function<bool()> accessReadable;
        // Opens a settings address; true when something opened. Absent: the desktop's settings panes.
        std::function<bool(const QString& address)> openSettings;
        std::shared_ptr<V5ModelInstaller> installer;  // absent: the process's runtime
        // The weight of the local model folders; absent: the user's folders measured.
        std::function<std::optional<std::int64_t>()> modelBytes;
    };

    // Where the background items are approved (no desktop here has that pane: opening it does nothing).
    static QString loginItemsAddress();

    explicit V5OnboardingModel(Setup setup, QObject* parent = nullptr);
    ~V5OnboardingModel() override;

    V5OnboardingStep step() const { return m_step; }
    void setStep(V5OnboardingStep step);
    V5OnboardingAgent agent() const { return m_agent; }
    V5OnboardingAccess access() const { return m_access; }
    V5OnboardingEngineState engine() const { return m_engine; }
    bool showsPermissionSheet() const { return m_showsPermissionSheet; }
    void setShowsPermissionSheet(bool shown);
    std::optional<QString> toast() const { return m_toast; }
    void setToast(std::optional<QString> toast);
    bool isInstalling() const { return m_installing; }

    Q_INVOKABLE void refreshAgent();
    Q_INVOKABLE void enableAgent();
    Q_INVOKABLE void refreshAccess();
    Q_INVOKABLE void declineAccess();
    Q_INVOKABLE void acknowledgeGrant();
    Q_INVOKABLE void installEngine();

    // Opens a settings address through the model's opener; true when something opened.
    bool openSettings(const QString& address) { return m_setup.openSettings(address); }

    // The reason shown for a failed installation.
    static QString raison(const ModelError& error);

    // QML's side of the members.
    QString stepName() const { return V5OnboardingSteps::rawValue(m_step); }
    void setStepName(const QString& raw);  // a text other than the six raw values changes nothing
    QString accessName() const { return V5OnboardingAccesses::rawValue(m_access); }
    QString toastText() const { return m_toast.value_or(QString()); }
    void setToastText(const QString& text);  // empty clears

signals:
    void stepChanged();
    void agentChanged();
    void accessChanged();
    void engineChanged();
    void showsPermissionSheetChanged();
    void toastChanged();

private:
    void setAgent(V5OnboardingAgent agent);
    void setAccess(V5OnboardingAccess access);
    void setEngine(V5OnboardingEngineState engine);
    void finishInstall(const std::optional<ModelError>& failure);

    Setup m_setup;
    V5OnboardingStep m_step = V5OnboardingStep::welcome;
    V5OnboardingAgent m_agent;
    V5OnboardingAccess m_access = V5OnboardingAccess::denied;
    V5OnboardingEngineState m_engine;
    bool m_showsPermissionSheet = false;
    std::optional<QString> m_toast;
    bool m_installing = false;  // the running installation
    QMetaObject::Connection m_abonnement;
};
