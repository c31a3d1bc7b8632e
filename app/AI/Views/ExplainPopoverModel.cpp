/*
 * Holds what the explain popover shows and runs the single engine query behind it. Opening freezes
 * the label and value, starts a new numbered opening and, if the engine is ready, sends the
 * question with that number attached. The reply returns through the event loop and is kept only
 * while its number still matches and the popover is open. The displayed content is never stored:
 * it is worked out from the engine state, the loading flag and the answer, so a change to any of
 * them must be followed by contentChanged.
 */
#include "ExplainPopoverModel.h"

#include "AI/ExplainWithAI.h"
#include "Design/V5/V5Icon.h"
#include "Notifications/UiNotificationCenter.h"

// The order of the tests is the priority: an engine that stops being ready hides even an answer
// already received, and a running query hides any answer. A reply of white space alone counts as
// no answer.
ExplainPopoverModel::Content ExplainPopoverModel::contentOf(const AIEngineState& state, bool isLoading,
                                                            const std::optional<QString>& answer)
{
    if (state.kind != AIEngineState::Kind::ready) return Content::notReady;
    if (isLoading) return Content::loading;
    if (answer && !answer->trimmed().isEmpty()) return Content::answered;
    return Content::noAnswer;
}

ExplainPopoverModel::ExplainPopoverModel(QObject* parent)
    : QObject(parent), m_notifications(&UiNotificationCenter::shared())
{}

void ExplainPopoverModel::setEngine(QObject* engine)
{
    if (engine == m_engine) return;
    // The old engine's watch goes before the pointer changes, so a replaced engine can no longer
    // refresh this popover. An object that isn't an AIEngine is stored but gets no watch, and
    // content() then uses a default engine state.
    disconnect(m_engineWatch);
    m_engine = engine;
    if (AIEngine* e = this->engine())
        m_engineWatch = connect(e, &AIEngine::stateChanged, this, &ExplainPopoverModel::contentChanged);
    emit engineChanged();
    emit contentChanged();
}

QString ExplainPopoverModel::question() const { return ExplainWithAI::question(m_label, m_value); }

ExplainPopoverModel::Content ExplainPopoverModel::content() const
{
    const AIEngine* e = engine();
    return contentOf(e ? e->state() : AIEngineState{}, m_isLoading, m_answer);
}

void ExplainPopoverModel::open(const QString& label, const QString& value)
{
    m_label = label;
    m_value = value;
    m_answer.reset();
    m_isLoading = false;
    m_isOpen = true;
    // The number identifies this opening. Opening gives 1, closing makes it 2 and reopening 3, so
    // a late reply carrying 1 is dropped.
    const quint64 opening = ++m_opening;
    emit opened();
    emit openChanged();
    AIEngine* e = engine();
    // Asked once, at the opening: an engine that gets ready later is not asked until the next opening.
    if (e && e->state().kind == AIEngineState::Kind::ready) {
        m_isLoading = true;
        // The model may be destroyed while the query runs, so the callback holds a guarded pointer
        // rather than this.
        const QPointer<ExplainPopoverModel> self(this);
        e->queryOnce(question(), {CitedMetric{m_label, m_value}}, [self, opening](std::optional<QString> reply) {
            // Replies may come on the engine's thread.
            QMetaObject::invokeMethod(
                self.data(),
                [self, opening, reply] {
                    if (!self || self->m_opening != opening || !self->m_isOpen) return;
                    self->m_isLoading = false;
                    self->m_answer = reply && !reply->trimmed().isEmpty() ? reply : std::nullopt;
                    emit self->contentChanged();
                },
                Qt::QueuedConnection);
        });
    }
    // Sent after the loading flag is set, so listeners go straight to the loading state. A reply
    // can't overtake it, because replies are queued.
    emit contentChanged();
}

void ExplainPopoverModel::close()
{
    if (!m_isOpen) return;
    m_isOpen = false;
    ++m_opening;
    emit openChanged();
}

void ExplainPopoverModel::deepen()
{
    // The question is built from the frozen label and value. closeRequested goes out even if the
    // model was already closed.
    if (m_notifications) ExplainWithAI::ask(*m_notifications, question());
    close();
    emit closeRequested();
}

QString ExplainPopoverModel::markGlyph()
{
    const auto glyph = V5Symbols::glyph(u"sparkles");
    return glyph ? QString(QChar(glyph->codepoint)) : QString();
}

QString ExplainPopoverModel::markFamily() { return QString::fromLatin1(V5Symbols::kFamily); }

#include "moc_ExplainPopoverModel.cpp"
