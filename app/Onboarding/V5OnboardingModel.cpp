/*
 * Fills in the defaults the caller left out, then turns each set-up action into a state change
 * that is announced by signal. The setters are the one way the state changes after construction,
 * and they stay silent when the value is already held. Registration and access are answered on the
 * spot, whereas an installation reports back later from other threads. Its fractions go through a
 * publisher shared by the models, and its end goes straight to the model that started it. Both are
 * queued to the main thread, where the state is read and written.
 */
#include "V5OnboardingModel.h"

#include "AI/MLXEngine.h"
#include "AI/ModelFailureText.h"
#include "Desktop/LoginServices.h"
#include "Desktop/SettingsPanes.h"
#include "Privacy/FullDiskAccess.h"
#include "OrvanelBuild.h"
#include "System/AgentRegistration.h"
#include "System/LocalFootprint.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <cassert>

using namespace Qt::Literals::StringLiterals;

// Adapts the runtime's result to the installer's convention: a success becomes an empty optional
// and a failure carries its error. The error is read only on the failed branch, since a successful
// result holds none.
void MLXEngineInstaller::load(std::function<void(double)> onProgress, Done done)
{
    m_runtime.load(MLXEngine::kModelID, std::move(onProgress), [done = std::move(done)](ModelResult<void> outcome) {
        done(outcome ? std::nullopt : std::optional<ModelError>(outcome.error()));
    });
}

// Built on first use, which may happen on a worker thread, so it is moved at once to the
// application's thread; queued calls then run there. It is never deleted.
V5OnboardingProgress& V5OnboardingProgress::shared()
{
    static V5OnboardingProgress* const publisher = [] {
        auto* made = new V5OnboardingProgress;
        if (QCoreApplication* app = QCoreApplication::instance()) made->moveToThread(app->thread());
        return made;
    }();
    return *publisher;
}

QString V5OnboardingModel::loginItemsAddress()
{
    return u"x-apple.systempreferences:com.apple.LoginItems-Settings.extension"_s;
}

// The agent service is the one entry without a default. The other callables and the installer are
// replaced when absent, so the rest of the class calls them without testing them. The entries are
// read from m_setup because the parameter has already been moved from.
V5OnboardingModel::V5OnboardingModel(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup))
{
    assert(m_setup.agentService);
    if (!m_setup.accessReadable) m_setup.accessReadable = [] { return fullDiskAccessGranted(); };
    if (!m_setup.openSettings)
        m_setup.openSettings = [](const QString& address) { return SettingsPanes().open(address); };
    if (!m_setup.installer) m_setup.installer = std::make_shared<MLXEngineInstaller>(MLXEngine::shared());
    if (!m_setup.modelBytes) m_setup.modelBytes = [] { return LocalFootprint::modelBytes(); };
    if (m_setup.build.isEmpty()) m_setup.build = QString::fromUtf8(OrvanelBuild::kBuild);

    // Files on disk prove that something was downloaded, not that the model loads, so their
    // presence gives unknown and never ready. An unmeasured weight or 0 bytes gives absent; 1 byte
    // or more gives unknown. The member is set directly, so construction emits nothing.
    const std::optional<std::int64_t> bytes = m_setup.modelBytes();
    m_engine = bytes && *bytes >= 1 ? V5OnboardingEngineState::unknown() : V5OnboardingEngineState::absent();

    // Published on the main thread, in the order the fractions came, before the end of the installation: a model
    // there takes each at once, or a second queued hop would land it after the end and it would be lost. The
    // connection ends with the model.
    m_abonnement =
        connect(&V5OnboardingProgress::shared(), &V5OnboardingProgress::published, this, [this](double fraction) {
            // The publisher speaks to every model, so one that is not installing must ignore the
            // fraction. The test also keeps a late fraction from replacing a ready or failed
            // state.
            if (m_engine.kind == V5OnboardingEngineState::Kind::installing)
                setEngine(V5OnboardingEngineState::installing(fraction));
        });
}

// Cuts the subscription while the members its lambda reads still exist. QObject's own
// disconnection comes in the base destructor, after they are gone.
V5OnboardingModel::~V5OnboardingModel() { disconnect(m_abonnement); }

// Like the other setters, it returns early on an equal value, so a binding that writes back what
// it has just read does not loop. The member is assigned before the signal, so a handler reads the
// new value.
void V5OnboardingModel::setStep(V5OnboardingStep step)
{
    if (m_step == step) return;
    m_step = step;
    emit stepChanged();
}

void V5OnboardingModel::setStepName(const QString& raw)
{
    if (const auto step = V5OnboardingSteps::fromRawValue(raw)) setStep(*step);
}

void V5OnboardingModel::setAgent(V5OnboardingAgent agent)
{
    if (m_agent == agent) return;
    m_agent = std::move(agent);
    emit agentChanged();
}

void V5OnboardingModel::setAccess(V5OnboardingAccess access)
{
    if (m_access == access) return;
    m_access = access;
    emit accessChanged();
}

void V5OnboardingModel::setEngine(V5OnboardingEngineState engine)
{
    if (m_engine == engine) return;
    m_engine = std::move(engine);
    emit engineChanged();
}

void V5OnboardingModel::setShowsPermissionSheet(bool shown)
{
    if (m_showsPermissionSheet == shown) return;
    m_showsPermissionSheet = shown;
    emit showsPermissionSheetChanged();
}

void V5OnboardingModel::setToast(std::optional<QString> toast)
{
    // Setting the same text twice emits once: a toast must be cleared before an identical one is
    // announced again.
    if (m_toast == toast) return;
    m_toast = std::move(toast);
    emit toastChanged();
}

void V5OnboardingModel::setToastText(const QString& text)
{
    setToast(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}

// Asks the service for its present status and maps it to the agent state. A failure kept under
// notRegistered gives way as soon as the service reports one of the other statuses.
void V5OnboardingModel::refreshAgent()
{
    switch (m_setup.agentService->status()) {
    case LoginServiceStatus::notRegistered:
        // The reason of the last failed registration stays in view.
        if (m_agent.kind != V5OnboardingAgent::Kind::failed) setAgent(V5OnboardingAgent::unknown());
        return;
    case LoginServiceStatus::enabled: setAgent(V5OnboardingAgent::enabled()); return;
    case LoginServiceStatus::requiresApproval: setAgent(V5OnboardingAgent::requiresApproval()); return;
    case LoginServiceStatus::notFound:
        setAgent(V5OnboardingAgent::failed(u"Le service n’est pas dans le dossier de l’application"_s));
        return;
    }
    setAgent(V5OnboardingAgent::unknown());
}

// Registers the agent, through the record when there is one so that the build is noted with it,
// then derives the state from the service's status instead of assuming it is enabled. The settings
// open only when that status asks for approval.
void V5OnboardingModel::enableAgent()
{
    const std::optional<QString> failure =
        m_setup.registrationRecord
            ? AgentRegistration::registerAndRecord(*m_setup.agentService, *m_setup.registrationRecord, m_setup.build)
            : m_setup.agentService->registerService();
    if (failure) {
        // A registration waiting for approval is a success that leads to the approval page.
        if (m_setup.agentService->status() != LoginServiceStatus::requiresApproval) {
            setAgent(V5OnboardingAgent::failed(*failure));
            return;
        }
    }
    refreshAgent();
    if (m_agent.kind == V5OnboardingAgent::Kind::requiresApproval) m_setup.openSettings(loginItemsAddress());
}

void V5OnboardingModel::refreshAccess()
{
    // A refusal is the user's answer, not a measurement: testing again must not overwrite it, even
    // if the data turns out to be readable.
    if (m_access == V5OnboardingAccess::declined) return;
    setAccess(m_setup.accessReadable() ? V5OnboardingAccess::granted : V5OnboardingAccess::denied);
}

// The refusal is stored before the step moves, so whoever reacts to the step change already sees
// it.
void V5OnboardingModel::declineAccess()
{
    setAccess(V5OnboardingAccess::declined);
    setShowsPermissionSheet(false);
    setStep(V5OnboardingStep::engine);
}

// Closes the sheet, then tests the access for real. The toast appears only if the test confirms
// the grant, so nothing is announced after an earlier refusal or while the data is still
// unreadable.
void V5OnboardingModel::acknowledgeGrant()
{
    setShowsPermissionSheet(false);
    refreshAccess();
    if (m_access == V5OnboardingAccess::granted) setToast(QString::fromUtf8(kToastGranted));
}

// A second call during an installation does nothing. The installer may outlive the window, so its
// callbacks hold no owning reference to the model: the fractions go to the publisher, the end to a
// guarded pointer.
void V5OnboardingModel::installEngine()
{
    if (m_installing) return;
    setEngine(V5OnboardingEngineState::installing(0));
    m_installing = true;
    const QPointer<V5OnboardingModel> self(this);
    QObject* const mainThread = QCoreApplication::instance();
    m_setup.installer->load(
        [](double fraction) {
            // From any thread: published on the main thread, then delivered to each model queued.
            QMetaObject::invokeMethod(
                &V5OnboardingProgress::shared(), [fraction] { V5OnboardingProgress::shared().publish(fraction); },
                Qt::QueuedConnection);
        },
        [self, mainThread](std::optional<ModelError> failure) {
            // The hop goes through the application object, which does not depend on the window.
            // The pointer is tested inside the queued call, on the thread where the model lives,
            // so a model destroyed meanwhile is skipped.
            QMetaObject::invokeMethod(
                mainThread,
                [self, failure = std::move(failure)] {
                    if (self) self->finishInstall(failure);
                },
                Qt::QueuedConnection);
        });
}

void V5OnboardingModel::finishInstall(const std::optional<ModelError>& failure)
{
    // The flag falls after the state is announced, so a handler that calls installEngine()
    // directly from engineChanged is turned away.
    setEngine(failure ? V5OnboardingEngineState::failed(raison(*failure)) : V5OnboardingEngineState::ready());
    m_installing = false;
}

// The two network failures get a text that invites the user to resume; the other codes take the
// general wording.
QString V5OnboardingModel::raison(const ModelError& error)
{
    switch (error.code) {
    case ModelErrorCode::offline: return u"Hors ligne — le téléchargement reprendra"_s;
    case ModelErrorCode::timedOut: return u"La connexion a expiré — à reprendre"_s;
    default: return ModelFailureText::of(error);
    }
}
