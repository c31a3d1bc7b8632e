/*
 * Sends a typed question either to the main window, as a posted notification, or to the local
 * model, whose reply ends up as the bar's phase and message. A model question goes from isLoaded
 * to complete to answered, and each reply passes through whenCurrent, which queues it to the main
 * thread and drops it once a newer submission or a reset has raised m_submission. Phase and
 * message change together in setPhase, behind one signal. Hiding is only requested by signal; of
 * the ways out, escape alone also clears the state.
 */
#include "SpotlightBarView.h"

#include "AI/AIEngineWords.h"
#include "AI/AILocalCommands.h"
#include "AI/ModelFailureText.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "Design/V5/V5Icon.h"
#include "Notifications/UiNotificationCenter.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

SpotlightBarView::SpotlightBarView(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup)) {}

void SpotlightBarView::setText(const QString& text)
{
    if (text == m_text) return;
    m_text = text;
    emit textChanged();
}

QString SpotlightBarView::phaseName() const
{
    switch (m_phase) {
    case Phase::idle: return QStringLiteral("idle");
    case Phase::thinking: return QStringLiteral("thinking");
    case Phase::notReady: return QStringLiteral("notReady");
    case Phase::unavailable: return QStringLiteral("unavailable");
    case Phase::answer: return QStringLiteral("answer");
    case Phase::error: return QStringLiteral("error");
    }
    return QStringLiteral("idle");
}

bool SpotlightBarView::showsReturn() const
{
    for (QChar c : m_text) {
        if (c != u' ' && c != u'\t') return true;
    }
    return false;
}

QString SpotlightBarView::sparklesGlyph() { return V5Symbols::text(u"sparkles"); }

QString SpotlightBarView::returnGlyph() { return V5Symbols::text(u"return"); }

void SpotlightBarView::setPhase(Phase phase, QString message)
{
    // The message is compared too: a second answer keeps the phase but must still signal its new
    // text.
    if (phase == m_phase && message == m_message) return;
    m_phase = phase;
    m_message = std::move(message);
    emit phaseChanged();
}

void SpotlightBarView::reset()
{
    ++m_submission;  // what was asked before no longer lands here
    setText(QString());
    setPhase(Phase::idle);
    emit focusFieldRequested();
}

void SpotlightBarView::whenCurrent(QPointer<SpotlightBarView> self, std::uint64_t number, std::function<void()> step)
{
    // The reply may come on the engine's thread: the application object carries it to the main thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self = std::move(self), number, step = std::move(step)] {
            // Tested at delivery, not when the reply arrives, so a reset made while the step was
            // queued still cancels it.
            if (self && self->m_submission == number) step();
        },
        Qt::QueuedConnection);
}

void SpotlightBarView::submit()
{
    const QString question = m_text.trimmed();
    if (question.isEmpty()) return;
    // Only whether the parser recognises the text matters here; the trimmed text itself is what
    // gets posted.
    if (m_setup.parser && m_setup.parser->parse(question)) {
        if (m_setup.notifications) m_setup.notifications->post(V5DashboardNotifications::aiQuery, question);
        emit hideRequested();
        return;
    }
    // Taken before the check below, so a question that cannot be asked still cancels the previous
    // one. If question 1 is pending when question 2 is submitted, m_submission becomes 2 and the
    // replies carrying 1 are dropped.
    const std::uint64_t number = ++m_submission;
    if (!m_setup.isLoaded || !m_setup.complete) {
        setPhase(Phase::notReady);
        return;
    }
    m_setup.isLoaded([self = QPointer(this), number, question](bool loaded) {
        whenCurrent(self, number, [self, number, question, loaded] {
            if (!loaded) {
                const Waiting waiting =
                    SpotlightBarView::waiting(self->m_setup.engineState ? self->m_setup.engineState() : std::nullopt);
                self->setPhase(waiting.phase, waiting.message);
                return;
            }
            // Shown only once the model is known to be loaded; until then the previous phase stays
            // on screen.
            self->setPhase(Phase::thinking);
            self->m_setup.complete(question, kMaxTokens, kTemperature, [self, number](ModelResult<QString> result) {
                whenCurrent(self, number, [self, result = std::move(result)] { self->answered(result); });
            });
        });
    });
}

void SpotlightBarView::answered(const ModelResult<QString>& result)
{
    if (!result) {
        setPhase(Phase::error, kFailurePrefix.toString() + ModelFailureText::of(result.error()) + u'.');
        return;
    }
    const QString reply = result->trimmed();
    // A reply of nothing but white space counts as an error, so the answer phase always has text
    // to show.
    if (reply.isEmpty()) {
        setPhase(Phase::error, kEmptyReply.toString());
    } else {
        setPhase(Phase::answer, reply);
    }
}

SpotlightBarView::Waiting SpotlightBarView::waiting(const std::optional<AIEngineState>& state)
{
    const AIEngineWords::Waiting words = AIEngineWords::whileNotLoaded(state);
    return {words.bringsNothing ? Phase::unavailable : Phase::notReady, words.message};
}

void SpotlightBarView::openAssistant()
{
    if (m_setup.raiseMainWindow) m_setup.raiseMainWindow();
    deepen();
}

void SpotlightBarView::deepen()
{
    // Posts the text untrimmed and leaves phase and number alone.
    if (m_setup.notifications) m_setup.notifications->post(V5DashboardNotifications::aiQuery, m_text);
    emit hideRequested();
}

void SpotlightBarView::escape()
{
    // The reset raises the number, so an answer still under way cannot fill the hidden bar.
    reset();
    emit hideRequested();
}

void SpotlightBarView::keyboardLost() { emit hideRequested(); }

#include "moc_SpotlightBarView.cpp"
