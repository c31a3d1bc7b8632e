/*
 * Turns typed, dictated or queued text into a local answer, a look at a past period or a message
 * to the engine, and derives the page's labels from the engine's state. Text enters through
 * setInputText(), and sendMessage() first offers it to handleCommand(), then to the engine if the
 * engine can take it. Actions come back through handleResolved(), which may store a pair of
 * closures that confirm() or cancel() later runs. The getters compute their values on each call,
 * so the change signals are what make a view read them again. attach() comes first, since it makes
 * sure a clock is set.
 */
#include "AIChatPage.h"

#include "AI/AIEngineWords.h"
#include "AI/AIQuestionRoute.h"
#include "AI/AISurfaceRegistry.h"
#include "AIChatRules.h"
#include "AI/AITranscriptModel.h"
#include "Design/V5/V5Icon.h"

using namespace Qt::StringLiterals;

namespace {
// Dictation needs all four services; with one missing, attach() builds no voice object and
// dictationAvailable() stays false.
bool isComplete(const V5DicteeLocale::Services& services)
{
    return services.microphone && services.speech && services.recognizers && services.capture;
}
}  // namespace

// Connections are cut by hand because QObject would drop them only after this class's members are
// destroyed, and an engine signal in between would reach a half-destroyed page.
AIChatPage::~AIChatPage()
{
    for (const QMetaObject::Connection& connection : m_engineConnections) disconnect(connection);
}

void AIChatPage::attach(Context context)
{
    m_context = std::move(context);
    if (!m_context.clock) m_context.clock = &systemClock();
    // Built at most once: a later attach() replaces the context but keeps the existing dictation
    // object and its connections.
    if (!m_voice && isComplete(m_context.dictation)) {
        m_voice = std::make_unique<V5DicteeLocale>(u"fr-FR"_s, m_context.dictation);
        connect(m_voice.get(), &V5DicteeLocale::partialTranscriptChanged, this, &AIChatPage::mirrorTranscript);
        connect(m_voice.get(), &V5DicteeLocale::isRecordingChanged, this, &AIChatPage::barChanged);
    }
    emit viewChanged();
    emit barChanged();
}

// Moves the page from one engine to another. An object of another type casts to null and is
// treated as having no engine.
void AIChatPage::setEngineObject(QObject* engine)
{
    AIEngine* typed = qobject_cast<AIEngine*>(engine);
    if (typed == m_engine) return;
    // The old engine's connections go before the new ones are made; otherwise its signals would
    // still drive this page.
    for (const QMetaObject::Connection& connection : m_engineConnections) disconnect(connection);
    m_engineConnections.clear();
    m_engine = typed;
    m_transcript.reset();
    if (m_engine) {
        m_engineConnections = {
            connect(m_engine.data(), &AIEngine::pendingAIQueryChanged, this, &AIChatPage::takePending),
            connect(m_engine.data(), &AIEngine::stateChanged, this, &AIChatPage::viewChanged),
            // Once the conversation is on screen it says what the notice said.
            connect(m_engine.data(), &AIEngine::stateChanged, this,
                    [this] {
                        if (stateView() == AIChatRules::viewName(AIChatRules::StateView::chat)) setNotice(QString());
                    }),
            connect(m_engine.data(), &AIEngine::downloadStartDateChanged, this, &AIChatPage::viewChanged),
            connect(m_engine.data(), &AIEngine::isStreamingChanged, this, &AIChatPage::barChanged),
        };
        if (auto* messages = qobject_cast<AITranscriptModel*>(m_engine->messagesModel())) {
            // Exists only when the engine's model is an AITranscriptModel; with another model
            // there is no transcript and showsEmptyState() returns true.
            m_transcript = std::make_unique<AIChatTranscript>();
            m_transcript->setSourceModel(messages);
            // Rows added or removed refresh the transcript first, then ask the rules, with the new
            // message count, whether the view should scroll. followRequested carries true for an
            // animated scroll and false for an immediate one.
            const auto counted = [this] {
                emit transcriptChanged();
                if (const auto* source = qobject_cast<AITranscriptModel*>(m_engine->messagesModel()))
                    if (AIChatTranscriptRules::onCountChanged(static_cast<int>(source->messages().size())) ==
                        AIChatTranscriptRules::Follow::animated)
                        emit followRequested(true);
            };
            m_engineConnections.push_back(connect(messages, &QAbstractItemModel::rowsInserted, this, counted));
            m_engineConnections.push_back(connect(messages, &QAbstractItemModel::rowsRemoved, this, counted));
            // A reset refreshes the transcript without asking for a scroll.
            m_engineConnections.push_back(
                connect(messages, &QAbstractItemModel::modelReset, this, &AIChatPage::transcriptChanged));
            m_engineConnections.push_back(
                connect(messages, &QAbstractItemModel::dataChanged, this,
                        [this, messages](const QModelIndex&, const QModelIndex& bottom) {
                            emit transcriptChanged();
                            // Only a change that reaches the last row can scroll: with 5 rows, a
                            // range ending at row 4 qualifies, while one ending at row 2 is an
                            // edit higher up and leaves the view where it is.
                            const bool isLast = bottom.row() == messages->rowCount() - 1;
                            if (isLast && AIChatTranscriptRules::onLastMessageGrew(m_engine->isStreaming()) ==
                                              AIChatTranscriptRules::Follow::immediate)
                                emit followRequested(false);
                        }));
        }
    }
    emit engineChanged();
    emit viewChanged();
    // setShown() returns early when the value is unchanged, so an engine that arrives while the
    // page is already shown has to be wired here.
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
    // Equal text stops here, so a view writing back the value it was just given causes no further
    // signals.
    if (text == m_inputText) return;
    m_inputText = text;
    emit inputTextChanged();
    emit barChanged();
    // Typing over a dictation ends it; the dictation's own mirroring writes exactly its transcript.
    if (m_voice && m_voice->isRecording() && m_inputText != m_voice->partialTranscript()) m_voice->stop();
}

// Copies the partial transcript only while recording, so one that arrives after the stop cannot
// overwrite what the user has typed since. The field then equals the transcript, which keeps
// setInputText() from ending the dictation.
void AIChatPage::mirrorTranscript()
{
    if (m_voice->isRecording()) setInputText(m_voice->partialTranscript());
}

// Gives the engine this page's registry, action handler and running-apps provider. Runs when the
// page becomes shown and when the engine changes while it is shown.
void AIChatPage::connectAppearance()
{
    if (!m_engine) return;
    m_engine->setSurfaceRegistry(m_context.registry);
    // The engine keeps this handler and may outlive the page, hence the guarded pointer instead of
    // a plain this.
    m_engine->setOnResolvedAction([page = QPointer<AIChatPage>(this)](const AIAction& action) {
        if (page) page->handleResolved(action);
    });
    m_engine->setRunningAppsProvider(m_context.runningApps ? m_context.runningApps
                                                           : std::function<std::vector<RunningApp>()>());
    // Last, so a question queued while the page was hidden is sent only once the engine has its
    // registry and handler.
    takePending();
}

// Sends the engine's queued question as if it had been typed, replacing any draft in the field.
// While the page is hidden the question stays queued until connectAppearance() calls again.
void AIChatPage::takePending()
{
    if (!m_shown || !m_engine) return;
    const std::optional<QString> pending = m_engine->pendingAIQuery();
    if (!pending) return;
    setInputText(*pending);
    // Cleared before sending, so a repeated call finds nothing pending and the question is not
    // sent twice.
    m_engine->setPendingAIQuery(std::nullopt);
    sendMessage();
}

// Tries a local answer first, then the engine. Blank text or a missing engine leaves the field as
// it is.
void AIChatPage::sendMessage()
{
    // Stopped before the field is read and emptied; otherwise the next partial transcript would
    // fill it again.
    if (m_voice && m_voice->isRecording()) m_voice->stop();
    const QString text = AIChatRules::trimHorizontal(m_inputText);
    if (text.isEmpty() || !m_engine) return;
    if (handleCommand(text)) {
        setInputText(QString());
        noticeLastLine();
        return;
    }
    // Not answered here: only an engine able to take the question now empties the field.
    const AIQuestionRoute::EngineFacts facts = AIQuestionRoute::EngineFacts::of(*m_engine);
    // Both flags are false because handleCommand() has already turned the text down as a command
    // or past period; what remains is whether the engine itself can take it.
    if (AIQuestionRoute::taker(facts, false, false) != AIQuestionRoute::Taker::engine) {
        // The text stays in the field, so the user can send it again once the engine is able to
        // answer.
        setNotice(AIEngineWords::refusal(m_engine->state(), facts.hasSession, facts.isStreaming));
        return;
    }
    setNotice(QString());
    setInputText(QString());
    m_engine->setAddress(AIAddress::familiar);
    m_engine->sendMessage(text);
}

void AIChatPage::setNotice(const QString& notice)
{
    if (notice == m_notice) return;
    m_notice = notice;
    emit noticeChanged();
}

// Shows the answer to a local command as a notice when the conversation is not on screen. If the
// last message is the user's own, nothing was answered and the notice is cleared.
void AIChatPage::noticeLastLine()
{
    const auto* messages = m_engine ? qobject_cast<AITranscriptModel*>(m_engine->messagesModel()) : nullptr;
    const bool conversationShown = stateView() == AIChatRules::viewName(AIChatRules::StateView::chat);
    if (conversationShown || !messages || messages->messages().empty() ||
        messages->messages().back().role == AIRole::user) {
        setNotice(QString());
        return;
    }
    setNotice(messages->messages().back().content);
}

// Returns true when the text was dealt with here, and false when sendMessage() should offer it to
// the engine. The transcript is untouched in the false case, so the question is not recorded
// twice.
bool AIChatPage::handleCommand(const QString& text)
{
    if (!m_engine) return false;
    // Called only by the branches that need the groups, so other commands do not pay for
    // collecting them.
    const auto groups = [this] {
        return m_context.displayedGroups ? m_context.displayedGroups() : std::vector<ProcessGroup>{};
    };
    const std::optional<LocalCommand> parsed = m_context.commands ? m_context.commands->parse(text) : std::nullopt;
    const std::optional<ForensicWindow> window =
        m_context.forensic ? m_context.forensic->parse(text, m_context.clock->wallNow()) : std::nullopt;
    // A text can parse both as a command and as a past period; the route decides which reading
    // wins.
    const AIQuestionRoute::Taker taker =
        AIQuestionRoute::taker(AIQuestionRoute::EngineFacts::of(*m_engine), parsed.has_value(), window.has_value());
    if (taker == AIQuestionRoute::Taker::localCommand) {
        const std::optional<LocalCommand>& command = parsed;
        // Added before any answer, so the question precedes its reply in the transcript.
        m_engine->appendUserMessage(text);
        switch (command->kind) {
        case LocalCommand::Kind::topConsumer: {
            // Without an answer provider, or when it has no answer, the page opens the Processes
            // module and says so instead.
            const std::optional<QString> answer =
                m_context.answers ? m_context.answers->topConsumerAnswer(command->resource, groups()) : std::nullopt;
            if (answer) {
                m_engine->appendAssistantNote(*answer);
            } else {
                if (m_context.select) m_context.select(OrvanelModule::processes);
                m_engine->appendAssistantNote(u"Je t'ouvre les Processus — le détail par application y est."_s);
            }
            break;
        }
        case LocalCommand::Kind::diagnostic:
            if (m_context.answers)
                m_engine->appendAssistantNote(
                    m_context.answers->diagnosticAnswer(command->concern, groups(), AIAddress::familiar));
            break;
        case LocalCommand::Kind::close:
        case LocalCommand::Kind::clean: {
            const AIAction action = command->kind == LocalCommand::Kind::close ? AIAction::kill(command->text)
                                                                               : AIAction::clean(command->text);
            // Goes through the handler installed on the engine, so a typed close or clean is
            // resolved and confirmed like an action proposed by the model.
            if (const std::function<void(const AIAction&)> handler = m_engine->onResolvedAction()) handler(action);
            break;
        }
        case LocalCommand::Kind::navigation:
            if (m_context.select) m_context.select(AIChatRules::moduleFor(command->text));
            m_engine->appendAssistantNote(AIChatRules::navigationNote(command->text));
            break;
        }
        return true;
    }
    // A past period is read here only once the model is ready with a conversation.
    if (taker != AIQuestionRoute::Taker::pastPeriod || m_engine->state().kind != AIEngineState::Kind::ready)
        return false;
    m_engine->appendUserMessage(text);
    m_engine->runForensic(*window, m_context.connection);
    return true;
}

// Turns a resolved action into a stored consent, except for a reveal that needs none, which runs
// at once. The processes are moved into the kill closure, so confirming acts on the list that was
// resolved.
void AIChatPage::presentConfirm(const AIAction& action, const QString& label, std::vector<ProcessIdentity> processes)
{
    // A page change never asks, and leaves a dialog already shown as it is.
    if (action.kind == AIAction::Kind::navigate) return;
    // With no defaults to consult, a reveal does not ask.
    const bool revealAsks = m_context.defaults && AIChatRules::revealNeedsConsent(*m_context.defaults);
    // Holds its own copies of the callable and the path, so it still works if the context is
    // replaced while the dialog is open.
    const auto reveal = [reveal = m_context.reveal, path = action.text] {
        if (reveal) reveal(path);
    };
    if (action.kind == AIAction::Kind::reveal && !revealAsks) {
        reveal();
        return;
    }
    // A second request replaces the shown one: its deny runs, its confirm is dropped.
    if (m_confirmationShown) {
        // Moved out before it runs, because presentConfirmation() below overwrites both stored
        // closures.
        std::function<void()> deny = std::move(m_pendingDeny);
        m_pendingConfirm = nullptr;
        if (deny) deny();
    }
    std::function<void()> confirm;
    switch (action.kind) {
    case AIAction::Kind::navigate: return;
    case AIAction::Kind::clean:
        confirm = [this, words = action.text, page = QPointer<AIChatPage>(this)] {
            // The words are matched to a category at confirmation, not when the dialog opens;
            // words that match none clean nothing.
            const std::optional<StorageCategoryKind> kind =
                m_context.answers ? m_context.answers->cleanupKind(words) : std::nullopt;
            if (!kind || !m_context.clean) return;
            // The clean may finish after the page is gone, so its callback checks the guarded
            // pointer before adding a note.
            m_context.clean(*kind, [page](std::optional<QString> failure) {
                // A failed clean is said; a clean that succeeds adds nothing.
                if (failure && page && page->m_engine)
                    page->m_engine->appendAssistantNote(AIChatRules::cleanFailedNote(*failure));
            });
        };
        break;
    case AIAction::Kind::kill:
        // The processes the consent counted and no other: each is re-identified when it is signalled, so one
        // that ended or whose pid now names another program is spared.
        confirm = [terminate = m_context.terminate, processes = std::move(processes)] {
            if (terminate && !processes.empty()) terminate(processes);
        };
        break;
    case AIAction::Kind::reveal: confirm = reveal; break;
    }
    // Declining has nothing to undo, hence the empty deny closure.
    presentConfirmation(AIChatRules::confirmationTitle(action), label, std::move(confirm), [] {});
}

// Lets the registry turn an action into a module change, a consent or a note. Without a registry,
// or when it cannot resolve the action, the transcript says it cannot be done.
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
    } else if (const auto* confirm = std::get_if<ResolvedAction::Confirm>(&resolved->value)) {
        presentConfirm(confirm->action, confirm->label, confirm->processes);
    } else if (const auto* note = std::get_if<ResolvedAction::Note>(&resolved->value)) {
        m_engine->appendAssistantNote(ResolvedAction::noteText(*note, AIAddress::familiar));
    }
}

// With no engine, a default-constructed state stands in, and the other state getters fall back in
// the same way.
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

QString AIChatPage::attemptLine() const { return m_engine ? AIEngineWords::attemptLine(m_engine->state()) : QString(); }

QString AIChatPage::availableText() const
{
    return AIChatRules::availableText(m_engine ? m_engine->state().availableBytes : 0);
}

QString AIChatPage::requiredSize() const
{
    return AIChatRules::requiredSize(m_engine ? m_engine->state().totalBytes : 0);
}

// An empty home path gives nullopt; hasFreeSpace() depends on the result, and the free-space text
// and tone are empty when there is no figure to show.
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
    // Both byte counts come from one copy of the state, so they belong to the same moment.
    const AIEngineState state = m_engine ? m_engine->state() : AIEngineState{};
    return AIChatRules::bytesText(state.downloadedBytes, state.totalBytes);
}

// Without an engine the estimate is asked for with zero bytes and no start date. The clock is read
// on each call, so the result moves on even when the byte counts do not.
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

// Only changes the module on screen; the download itself is not touched.
void AIChatPage::continueInBackground()
{
    if (m_context.select) m_context.select(OrvanelModule::overview);
}

void AIChatPage::retry()
{
    if (m_engine) m_engine->setup(m_context.connection);
}

// Stores the dialog and both closures, then signals last so that a listener reads the complete new
// content. It overwrites closures already stored without running them, which is why
// presentConfirm() runs the old deny first.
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

// Same order as confirm(): the closure is taken out and the dialog cleared before it runs, so a
// consent it opens survives.
void AIChatPage::cancel()
{
    std::function<void()> run = std::move(m_pendingDeny);
    clearConfirmation();
    if (run) run();
}

// Drops both closures without running them, so callers move out the one they want first. The
// signal is sent only if a dialog was shown.
void AIChatPage::clearConfirmation()
{
    m_pendingConfirm = nullptr;
    m_pendingDeny = nullptr;
    if (!m_confirmationShown) return;
    m_confirmationShown = false;
    emit confirmationChanged();
}

bool AIChatPage::showsEmptyState() const
{
    const auto* messages = m_engine ? qobject_cast<AITranscriptModel*>(m_engine->messagesModel()) : nullptr;
    return !messages || AIChatTranscriptRules::showsEmptyState(messages->messages());
}

QStringList AIChatPage::suggestions()
{
    return {u"💡 Pourquoi mon ordinateur est-il lent aujourd'hui ?"_s,
            u"🧹 Qu'est-ce que je peux nettoyer sans risque ?"_s, u"🔐 Mon ordinateur est-il bien sécurisé ?"_s};
}

// Requires a French recognizer that is available now and works on the device; one that cannot
// recognise on the device counts as unavailable.
bool AIChatPage::dictationAvailable() const
{
    if (!m_voice || !m_context.dictation.recognizers) return false;
    const std::shared_ptr<SpeechRecognizer> french = m_context.dictation.recognizers->recognizer(u"fr-FR"_s);
    return french && french->isAvailable() && french->supportsOnDeviceRecognition();
}

namespace {
// Gathers the three inputs of the button in one place, so its symbol, tone, opacity, tooltip and
// enabled state follow the same rule.
AIChatTranscriptRules::ButtonLook dictationLook(const AIChatPage& page, const AIEngine* engine)
{
    return AIChatTranscriptRules::dictationButton(page.isRecording(), engine && engine->isStreaming(),
                                                  page.dictationAvailable());
}
}  // namespace

QString AIChatPage::dictationSymbol() const { return dictationLook(*this, m_engine).symbol; }
QString AIChatPage::dictationGlyph() const { return V5Symbols::text(dictationSymbol()); }
QString AIChatPage::dictationTone() const { return dictationLook(*this, m_engine).tone; }
double AIChatPage::dictationOpacity() const { return dictationLook(*this, m_engine).opacity; }
bool AIChatPage::dictationEnabled() const { return dictationLook(*this, m_engine).enabled; }
QString AIChatPage::dictationTooltip() const { return dictationLook(*this, m_engine).tooltip; }
QString AIChatPage::dictationName() const { return dictationLook(*this, m_engine).accessibleName; }
QString AIChatPage::fieldTone() const { return AIChatTranscriptRules::field(isRecording()).tone; }
QString AIChatPage::placeholder() const { return AIChatTranscriptRules::field(isRecording()).placeholder; }

QString AIChatPage::sendGlyphTone() const
{
    // The rule gets the field's raw text, not the trimmed text that sendMessage() works on.
    return AIChatTranscriptRules::sendButton(m_inputText, m_engine && m_engine->isStreaming()).glyphTone;
}

QString AIChatPage::sendFillTone() const
{
    return AIChatTranscriptRules::sendButton(m_inputText, m_engine && m_engine->isStreaming()).fillTone;
}

bool AIChatPage::sendEnabled() const
{
    return AIChatTranscriptRules::sendButton(m_inputText, m_engine && m_engine->isStreaming()).enabled;
}

void AIChatPage::toggleDictation()
{
    if (!m_voice || !dictationEnabled()) return;
    if (m_voice->isRecording()) {
        // Read before stop(), so the result does not depend on what stopping does to the
        // transcript.
        const QString transcript = m_voice->partialTranscript();
        m_voice->stop();
        // A blank transcript leaves the field as it is. Recording has been stopped by now, so
        // setInputText() has no dictation to end.
        if (!AIChatRules::trimHorizontal(transcript).isEmpty()) setInputText(transcript);
        return;
    }
    // The callback may arrive after the page is gone, hence the guarded pointer.
    m_voice->basculer([page = QPointer<AIChatPage>(this)](const QString& text) {
        if (page) page->setInputText(text);
    });
}

// Only fills the field; the question is not sent until sendMessage() runs.
void AIChatPage::chooseSuggestion(const QString& text) { setInputText(text); }

#include "moc_AIChatPage.cpp"
