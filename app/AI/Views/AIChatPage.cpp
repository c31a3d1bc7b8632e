#include "AIChatPage.h"

#include "AI/AIQuestionRoute.h"
#include "AI/AISurfaceRegistry.h"
#include "AIChatRules.h"

using namespace Qt::StringLiterals;

namespace {
bool isComplete(const V5DicteeLocale::Services& services)
{
    return services.microphone && services.speech && services.recognizers && services.capture;
}
}  // namespace

AIChatPage::~AIChatPage()
{
    for (const QMetaObject::Connection& connection : m_engineConnections) disconnect(connection);
}

void AIChatPage::attach(Context context)
{
    m_context = std::move(context);
    if (!m_context.clock) m_context.clock = &systemClock();
    if (!m_voice && isComplete(m_context.dictation)) {
        m_voice = std::make_unique<V5DicteeLocale>(u"fr-FR"_s, m_context.dictation);
        connect(m_voice.get(), &V5DicteeLocale::partialTranscriptChanged, this, &AIChatPage::mirrorTranscript);
    }
    emit viewChanged();
}

void AIChatPage::setEngineObject(QObject* engine)
{
    AIEngine* typed = qobject_cast<AIEngine*>(engine);
    if (typed == m_engine) return;
    for (const QMetaObject::Connection& connection : m_engineConnections) disconnect(connection);
    m_engineConnections.clear();
    m_engine = typed;
    if (m_engine) {
        m_engineConnections = {
            connect(m_engine.data(), &AIEngine::pendingAIQueryChanged, this, &AIChatPage::takePending),
            connect(m_engine.data(), &AIEngine::stateChanged, this, &AIChatPage::viewChanged),
            connect(m_engine.data(), &AIEngine::downloadStartDateChanged, this, &AIChatPage::viewChanged),
        };
    }
    emit engineChanged();
    emit viewChanged();
    if (m_shown) connectAppearance();
}

void AIChatPage::setShown(bool shown)
{
    if (shown == m_shown) return;
    m_shown = shown;
    emit shownChanged();
    // Nothing is undone when the page goes: the engine keeps what the last shown page gave it.
    if (m_shown) connectAppearance();
}

void AIChatPage::setInputText(const QString& text)
{
    if (text == m_inputText) return;
    m_inputText = text;
    emit inputTextChanged();
    // Typing over a dictation ends it; the dictation's own mirroring writes exactly its transcript.
    if (m_voice && m_voice->isRecording() && m_inputText != m_voice->partialTranscript()) m_voice->stop();
}

void AIChatPage::mirrorTranscript()
{
    if (m_voice->isRecording()) setInputText(m_voice->partialTranscript());
}

void AIChatPage::connectAppearance()
{
    if (!m_engine) return;
    m_engine->setSurfaceRegistry(m_context.registry);
    m_engine->setOnResolvedAction([page = QPointer<AIChatPage>(this)](const AIAction& action) {
        if (page) page->handleResolved(action);
    });
    m_engine->setRunningAppsProvider(m_context.runningApps ? m_context.runningApps
                                                           : std::function<std::vector<RunningApp>()>());
    takePending();
}

void AIChatPage::takePending()
{
    if (!m_shown || !m_engine) return;
    const std::optional<QString> pending = m_engine->pendingAIQuery();
    if (!pending) return;
    setInputText(*pending);
    m_engine->setPendingAIQuery(std::nullopt);
    sendMessage();
}

void AIChatPage::sendMessage()
{
    if (m_voice && m_voice->isRecording()) m_voice->stop();
    const QString text = AIChatRules::trimHorizontal(m_inputText);
    if (text.isEmpty() || !m_engine) return;
    const AIQuestionRoute::Taker taker =
        AIQuestionRoute::taker(AIQuestionRoute::EngineFacts::of(*m_engine), false, false);
    if (taker == AIQuestionRoute::Taker::nobody) return;
    setInputText(QString());
    m_engine->sendMessage(text);
}

void AIChatPage::handleResolved(const AIAction& action)
{
    if (!m_engine) return;
    const std::optional<ResolvedAction> resolved =
        m_context.registry ? m_context.registry->resolve(action) : std::nullopt;
    const QString cannot = u"Je ne peux pas faire ça pour l'instant."_s;
    if (!resolved) {
        m_engine->appendAssistantNote(cannot);
    } else if (const auto* navigate = std::get_if<ResolvedAction::Navigate>(&resolved->value)) {
        if (m_context.select) m_context.select(navigate->module);
    } else if (std::get_if<ResolvedAction::Confirm>(&resolved->value)) {
        // Nothing on this page carries out a consented action yet: say so rather than ask for nothing.
        m_engine->appendAssistantNote(cannot);
    } else if (const auto* note = std::get_if<ResolvedAction::Note>(&resolved->value)) {
        m_engine->appendAssistantNote(note->text);
    }
}

QString AIChatPage::stateView() const
{
    return AIChatRules::viewName(AIChatRules::viewFor(m_engine ? m_engine->state() : AIEngineState{}));
}

double AIChatPage::horizontalPadding() const
{
    return AIChatRules::paddingFor(AIChatRules::viewFor(m_engine ? m_engine->state() : AIEngineState{})).horizontal;
}

double AIChatPage::verticalPadding() const
{
    return AIChatRules::paddingFor(AIChatRules::viewFor(m_engine ? m_engine->state() : AIEngineState{})).vertical;
}

QString AIChatPage::pillLabel() const
{
    return AIChatRules::pill(m_engine ? m_engine->state() : AIEngineState{}).label;
}

QString AIChatPage::pillTone() const { return AIChatRules::pill(m_engine ? m_engine->state() : AIEngineState{}).tone; }

QString AIChatPage::errorMessage() const { return m_engine ? m_engine->state().text : QString(); }

QString AIChatPage::availableText() const
{
    return AIChatRules::availableText(m_engine ? m_engine->state().availableBytes : 0);
}

QString AIChatPage::requiredSize() const
{
    return AIChatRules::requiredSize(m_engine ? m_engine->state().totalBytes : 0);
}

std::optional<double> AIChatPage::availableSpaceGB() const
{
    if (m_context.home.empty()) return std::nullopt;
    return AIChatRules::availableSpaceGB(m_context.home);
}

bool AIChatPage::hasFreeSpace() const { return AIChatRules::freeSpace(availableSpaceGB()).has_value(); }

QString AIChatPage::freeSpaceText() const
{
    const auto space = AIChatRules::freeSpace(availableSpaceGB());
    return space ? space->text : QString();
}

QString AIChatPage::freeSpaceTone() const
{
    const auto space = AIChatRules::freeSpace(availableSpaceGB());
    return space ? space->tone : QString();
}

QString AIChatPage::percentText() const { return AIChatRules::percentText(m_engine ? m_engine->state().progress : 0); }

double AIChatPage::barFraction() const { return AIChatRules::barFraction(m_engine ? m_engine->state().progress : 0); }

QString AIChatPage::bytesText() const
{
    const AIEngineState state = m_engine ? m_engine->state() : AIEngineState{};
    return AIChatRules::bytesText(state.downloadedBytes, state.totalBytes);
}

QString AIChatPage::eta() const
{
    if (!m_engine) return AIChatRules::etaString(0, 0, std::nullopt, m_context.clock->wallNow());
    const AIEngineState state = m_engine->state();
    return AIChatRules::etaString(state.downloadedBytes, state.totalBytes, m_engine->downloadStartDate(),
                                  m_context.clock->wallNow());
}

QString AIChatPage::pausedText() const
{
    const AIEngineState state = m_engine ? m_engine->state() : AIEngineState{};
    return AIChatRules::pausedText(state.downloadedBytes, state.totalBytes);
}

void AIChatPage::suspendDownload()
{
    if (m_engine) m_engine->suspendDownload();
}

void AIChatPage::resumeDownload()
{
    if (m_engine) m_engine->resumeDownload();
}

void AIChatPage::continueInBackground()
{
    if (m_context.select) m_context.select(OrvanelModule::overview);
}

void AIChatPage::retry()
{
    if (m_engine) m_engine->setup(m_context.connection);
}

void AIChatPage::presentConfirmation(const QString& title, const QString& message, std::function<void()> confirm,
                                     std::function<void()> deny)
{
    m_confirmationTitle = title;
    m_confirmationMessage = message;
    m_pendingConfirm = std::move(confirm);
    m_pendingDeny = std::move(deny);
    m_confirmationShown = true;
    emit confirmationChanged();
}

void AIChatPage::confirm()
{
    // Taken out first: the closure may ask for a new consent, which must not be cleared after it.
    std::function<void()> run = std::move(m_pendingConfirm);
    clearConfirmation();
    if (run) run();
}

void AIChatPage::cancel()
{
    std::function<void()> run = std::move(m_pendingDeny);
    clearConfirmation();
    if (run) run();
}

void AIChatPage::clearConfirmation()
{
    m_pendingConfirm = nullptr;
    m_pendingDeny = nullptr;
    if (!m_confirmationShown) return;
    m_confirmationShown = false;
    emit confirmationChanged();
}

#include "moc_AIChatPage.cpp"
