/*
 * Joins the onboarding model, the agent client's reading and the clock into what the window shows,
 * and turns presses back into model calls. The texts are not cached: getters rebuild them from the
 * current state, and the model's signals are forwarded as the single changed(), which makes
 * bindings read again. A press goes through presentation() to an outcome, which executer() maps to
 * a model call or to finished(). The toast's expiry watches the same model, and the factory gives
 * each window model a copy of one setup.
 */
#include "V5OnboardingWindowModel.h"

#include "Clock.h"
#include "Defaults/Defaults.h"
#include "V5OnboardingPanels.h"
#include "Overview/V5OverviewModel.h"
#include "Overview/V5OverviewFrame.h"
#include "XPC/AgentConnection.h"

#include <QGuiApplication>

#include <cassert>

using namespace Qt::Literals::StringLiterals;

// m_hadToast starts from the model's present state, so a toast already up at construction does not
// count as an appearance and starts no wait.
V5OnboardingToastExpiry::V5OnboardingToastExpiry(V5OnboardingModel& model, const Clock& clock, QObject* parent)
    : QObject(parent), m_model(model), m_clock(clock), m_hadToast(model.toast().has_value())
{
    connect(&m_model, &V5OnboardingModel::toastChanged, this, &V5OnboardingToastExpiry::toastChanged);
}

V5OnboardingToastExpiry::~V5OnboardingToastExpiry() = default;

void V5OnboardingToastExpiry::toastChanged()
{
    const bool hasToast = m_model.toast().has_value();
    // A toast A shown at 0 s and replaced by B at 2 s is present both before and after, so the
    // first wait goes on and clears B at 2.8 s.
    const bool appeared = hasToast && !m_hadToast;
    m_hadToast = hasToast;
    if (!appeared) return;
    // Numbers start at 1 and are not reused, which leaves 0 free for "none". The callback keeps
    // its own number and gives up if m_wait has moved on: if wait 1 was cancelled and a new toast
    // began wait 2, the first callback sees 2 and leaves the new toast its full time.
    const std::uint64_t wait = ++m_waits;
    m_wait = wait;
    m_clock.callAfter(kDelay, this, [this, wait] {
        if (m_wait != wait) return;
        // The wait is closed before the toast is cleared, because the model's signal can re-enter
        // toastChanged() during setToast().
        m_wait = 0;
        m_model.setToast(std::nullopt);
    });
}

void V5OnboardingToastExpiry::cancel()
{
    // With no wait running the toast is left alone, including one that was already up at
    // construction.
    if (m_wait == 0) return;
    m_wait = 0;
    m_model.setToast(std::nullopt);
}

// The model is built from m_setup, since the parameter has been moved from by then; this relies on
// m_setup being declared before m_model. The model and the expiry are children, so Qt deletes them
// with this object.
V5OnboardingWindowModel::V5OnboardingWindowModel(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_model(new V5OnboardingModel(m_setup.model, this))
{
    // The clock is required, as it is dereferenced without a test here and in presentation() and
    // panels(); the agent function and the defaults may be absent.
    assert(m_setup.clock);
    m_expiry = new V5OnboardingToastExpiry(*m_model, *m_setup.clock, this);
    // A model value newly shown in the window needs its signal in this list, or its bindings keep
    // the old text.
    for (auto signal : {&V5OnboardingModel::stepChanged, &V5OnboardingModel::agentChanged,
                        &V5OnboardingModel::accessChanged, &V5OnboardingModel::engineChanged,
                        &V5OnboardingModel::showsPermissionSheetChanged, &V5OnboardingModel::toastChanged})
        connect(m_model, signal, this, &V5OnboardingWindowModel::changed);
    // The cast gives null without a GUI application, and the model then refreshes only through
    // shown(). Access and the agent's approval can change while another application is in front,
    // hence the new reading on return.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) refresh();
        });
}

V5OnboardingAgentReading V5OnboardingWindowModel::reading() const
{
    return m_setup.agent ? m_setup.agent() : V5OnboardingAgentReading{};
}

V5OnboardingPresentation V5OnboardingWindowModel::presentation() const
{
    // One reading feeds both the first-measures flag and the verdict, so they describe the same
    // moment.
    const V5OnboardingAgentReading agent = reading();
    const std::optional<V5OnboardingVerdict> verdict =
        v5OnboardingReading(agent.metrics, agent.score, agent.isConnected, m_setup.clock->wallNow(), agent.overview);
    // verdictStatus is ok both for an ok verdict and for none; only verdict tells the two apart.
    return {.step = m_model->step(),
            .agent = m_model->agent(),
            .access = m_model->access(),
            .engine = m_model->engine(),
            .hasFirstMeasures = agent.metrics.has_value(),
            .verdict = verdict ? std::optional<QString>(verdict->text) : std::nullopt,
            .verdictStatus = verdict ? verdict->status : V5Status::ok};
}

QString V5OnboardingWindowModel::counter() const { return V5OnboardingSteps::counter(m_model->step()); }
QString V5OnboardingWindowModel::title() const { return V5OnboardingCopy::title(m_model->step()); }
QString V5OnboardingWindowModel::body() const { return V5OnboardingCopy::body(m_model->step()); }
QString V5OnboardingWindowModel::sceneTitle() const { return V5OnboardingCopy::sceneTitle(m_model->step()); }
QString V5OnboardingWindowModel::footerLeading() const { return V5OnboardingCopy::footerLeading(m_model->step()); }
QString V5OnboardingWindowModel::footerTrailing() const { return V5OnboardingCopy::footerTrailing(m_model->step()); }
bool V5OnboardingWindowModel::hasPrevious() const { return V5OnboardingSteps::previous(m_model->step()).has_value(); }
QString V5OnboardingWindowModel::previousLabel() { return u"Retour"_s; }

// Both conditions count: an installation still running does not block the button once the user has
// gone back to an earlier step.
bool V5OnboardingWindowModel::primaryEnabled() const
{
    return !(m_model->step() == V5OnboardingStep::engine &&
             m_model->engine().kind == V5OnboardingEngineState::Kind::installing);
}

QVariantList V5OnboardingWindowModel::milestones() const
{
    QVariantList out;
    // The keys are plain strings, so one that differs from the view's spelling reads as undefined
    // in QML instead of failing to compile.
    for (const V5OnboardingMilestone& m : V5OnboardingMilestone::all(m_model->step()))
        out.push_back(QVariantMap{{u"stepName"_s, m.stepName},
                                  {u"number"_s, m.number},
                                  {u"name"_s, m.name},
                                  {u"isCurrent"_s, m.isCurrent},
                                  {u"isDone"_s, m.isDone},
                                  {u"accessibilityLabel"_s, m.accessibilityLabel}});
    return out;
}

namespace {

QVariantMap cardMap(const V5OnboardingStatusCard& card)
{
    return {
        {u"status"_s, card.status}, {u"caption"_s, card.caption}, {u"title"_s, card.title}, {u"detail"_s, card.detail}};
}

QVariantList flowList(const QList<V5OnboardingFlow>& flows)
{
    QVariantList out;
    for (const V5OnboardingFlow& flow : flows)
        out.push_back(QVariantMap{{u"title"_s, flow.title}, {u"detail"_s, flow.detail}});
    return out;
}

}  // namespace

// Builds the panels of all the steps at once, whatever the current one. The raw reading is needed
// beside the presentation, which keeps only whether metrics exist, not their values.
QVariantMap V5OnboardingWindowModel::panels() const
{
    const V5OnboardingAgentReading agent = reading();
    const V5OnboardingPresentation p = presentation();
    QVariantList readouts;
    // Optionals are split into a flag and a plain value, here and for the engine below, so the
    // view can tell a gauge really at 0 from no gauge.
    for (const V5OnboardingReadout& r : V5OnboardingPanels::welcomeReadouts(agent.metrics))
        readouts.push_back(QVariantMap{{u"caption"_s, r.caption},
                                       {u"measured"_s, r.value.has_value()},
                                       {u"value"_s, r.value.value_or(QString())},
                                       {u"unit"_s, r.unit.value_or(QString())},
                                       {u"absente"_s, r.absente}});
    const V5OnboardingEngineCard engine = V5OnboardingPanels::engine(p, agent.metrics);
    return {
        {u"readouts"_s, readouts},
        {u"firstMeasure"_s,
         V5OnboardingPanels::firstMeasureLine(agent.metrics, m_setup.clock->wallNow()).value_or(QString())},
        {u"privacyFlows"_s, flowList(V5OnboardingPanels::privacyFlows())},
        {u"background"_s, cardMap(V5OnboardingPanels::background(p))},
        {u"backgroundFlows"_s, flowList(V5OnboardingPanels::backgroundFlows())},
        {u"access"_s, cardMap(V5OnboardingPanels::access(p.access))},
        {u"accessFlows"_s, flowList(V5OnboardingPanels::accessFlows())},
        {u"engine"_s, QVariantMap{{u"title"_s, engine.title},
                                  {u"hasGauge"_s, engine.gauge.has_value()},
                                  {u"gauge"_s, engine.gauge.value_or(0.0)},
                                  {u"hasPercent"_s, engine.percent.has_value()},
                                  {u"percent"_s, engine.percent.value_or(QString())},
                                  {u"surveillance"_s, engine.surveillance},
                                  {u"verdict"_s, engine.verdict}}},
        {u"ready"_s, cardMap(V5OnboardingPanels::ready(p.verdict, p.verdictStatus))},
        {u"readySummary"_s, flowList(V5OnboardingPanels::readySummary())},
    };
}

// The check follows the request to open the settings at once, before the user can have acted
// there; access is read again when the application becomes active.
void V5OnboardingWindowModel::openAccessSettings()
{
    m_model->openSettings(V5OnboardingPanels::fullDiskAccessAddress());
    m_model->acknowledgeGrant();
}

void V5OnboardingWindowModel::setIsDark(bool isDark)
{
    if (m_isDark == isDark) return;
    m_isDark = isDark;
    emit isDarkChanged();
}

// Does not test primaryEnabled(); primary() does so before calling. outcome.step has meaning for
// goTo alone, as Outcome::of() fills it with welcome for the other kinds.
void V5OnboardingWindowModel::executer(const V5OnboardingPresentation::Outcome& outcome)
{
    using Kind = V5OnboardingPresentation::Outcome::Kind;
    switch (outcome.kind) {
    case Kind::goTo: m_model->setStep(outcome.step); return;
    case Kind::registerAgent: m_model->enableAgent(); return;
    case Kind::presentAccessSheet: m_model->setShowsPermissionSheet(true); return;
    case Kind::startInstall: m_model->installEngine(); return;
    case Kind::finish: emit finished(); return;
    }
}

void V5OnboardingWindowModel::primary()
{
    // Tested again at the press, since an invokable can be called whatever the button's look:
    // during an installation on the engine step nothing happens.
    if (primaryEnabled()) executer(presentation().onPrimary());
}

QString V5OnboardingWindowModel::secondaryAction() const
{
    return presentation().secondaryAction().value_or(QString());
}

void V5OnboardingWindowModel::secondary()
{
    // onSecondary() is asked only when the step offers a label, so a call on another step has no
    // effect.
    if (presentation().secondaryAction()) executer(presentation().onSecondary());
}

void V5OnboardingWindowModel::back()
{
    // From permission this goes to background; on welcome there is no previous step and the model
    // is left as it is.
    if (const auto previous = V5OnboardingSteps::previous(m_model->step())) m_model->setStep(*previous);
}

void V5OnboardingWindowModel::selectStep(const QString& stepName) { m_model->setStepName(stepName); }

void V5OnboardingWindowModel::toggleTheme()
{
    // Only the setting is written. m_isDark, from which toggle() works out the value, changes
    // through setIsDark() alone, so the icon and help wait for that call. Without defaults the
    // toggle does nothing.
    if (m_setup.defaults) m_setup.defaults->setWholeNumber(kThemeKey, toggle().valueWritten);
}

void V5OnboardingWindowModel::closeSheet() { m_model->setShowsPermissionSheet(false); }

void V5OnboardingWindowModel::shown() { refresh(); }

void V5OnboardingWindowModel::refresh()
{
    m_model->refreshAccess();
    m_model->refreshAgent();
}

V5OnboardingFactory::V5OnboardingFactory(V5OnboardingWindowModel::Setup setup, AgentConnection* connection,
                                         const V5OverviewModel* overview, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_connection(connection)
{
    // A reading function already in the setup takes precedence. The one made here is copied into
    // each window model and may outlive its sources, so it holds QPointers: a destroyed connection
    // gives an empty reading, a destroyed overview no held score. The battery answer is taken
    // once, when the factory is built.
    if (m_connection && !m_setup.agent)
        m_setup.agent = [connection = QPointer<AgentConnection>(m_connection),
                         overview = QPointer<const V5OverviewModel>(overview),
                         hasNoBattery = V5OverviewFrame::hasNoBattery(SystemRoots{})] {
            if (!connection) return V5OnboardingAgentReading{};
            return V5OnboardingAgentReading{
                connection->metrics(),
                connection->score(),
                connection->isConnected(),
                {.heldScore = overview ? overview->scoreTenu() : std::nullopt, .hasNoBattery = hasNoBattery}};
        };
}

QObject* V5OnboardingFactory::make(QObject* owner)
{
    // The setup is copied, not moved, so the next window starts from the same one.
    auto* made = new V5OnboardingWindowModel(m_setup, owner);
    // The client's changes do not pass through the onboarding model, so they are wired here. Qt
    // drops these connections when the window model is destroyed; the connection itself must still
    // exist at each call.
    if (m_connection)
        for (auto signal :
             {&AgentConnection::metricsChanged, &AgentConnection::scoreChanged, &AgentConnection::isConnectedChanged})
            connect(m_connection, signal, made, &V5OnboardingWindowModel::agentChanged);
    return made;
}
