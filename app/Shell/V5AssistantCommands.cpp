/*
 * Routes a question to a local command, a past period or the engine, and carries out the actions
 * that follow. submit() picks the taker, whose handler parses the question again for its own
 * result. Close and clean commands go through onResolvedAction(), which queues
 * executerActionAssistant(); there the registry turns the action into a page change, a note or a
 * request for consent. A request waits in m_pending until confirmPending() hands it to
 * executerVraiment(), or until it is cancelled, dismissed or replaced. setPending() alone changes
 * m_pending, which keeps the sheet's properties and their signal in step.
 */
#include "V5AssistantCommands.h"

#include "AI/AIEngine.h"
#include "AI/AIQuestionRoute.h"
#include "Defaults/Defaults.h"
#include "Shell/V5WindowModels.h"
#include "Design/V5/State/V5ShellState.h"
#include "SystemWords.h"

#include <QMetaObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace V5AssistantTexts {
QString consequence() { return u"Orvanel ne l’exécute que si vous l’acceptez. Rien n’a encore été fait."_s; }
QString cannotDoIt() { return u"Je ne peux pas faire ça pour l’instant."_s; }
QString nothingDone() { return u"Entendu, je n’ai rien fait."_s; }
QString openingProcesses() { return u"Je vous ouvre les Processus — le détail par application y est."_s; }
QString pageNotAvailable() { return u"Cette page n'est pas disponible pour l'instant."_s; }

// The third value marks the action as destructive, true for cleaning and closing. A close of "foo"
// is titled "Fermer « foo » ?", while the process count stays in the label shown as the subject.
V5ActionWords motsDeLAction(const AIAction& action)
{
    switch (action.kind) {
    case AIAction::Kind::navigate: return {u"Ouvrir"_s, u"Ouvrir"_s, false};
    case AIAction::Kind::clean: return {u"Confirmer le nettoyage"_s, u"Nettoyer"_s, true};
    case AIAction::Kind::kill: return {u"Fermer « "_s + action.text + u" » ?"_s, u"Fermer"_s, true};
    case AIAction::Kind::reveal:
        return {u"Afficher dans "_s + SystemWords::fileManager() + u" ?"_s, u"Afficher"_s, false};
    }
    return {};
}

QString nomDeModule(const QString& key)
{
    static const std::pair<QStringView, QStringView> names[] = {
        {u"overview", u"l'Aperçu"},           {u"processes", u"les Processus"},
        {u"statistics", u"les Statistiques"}, {u"applications", u"les Applications"},
        {u"startup", u"Au démarrage"},        {u"security", u"la Sécurité"},
        {u"storage", u"le Stockage"},         {u"settings", u"les Réglages"},
        {u"account", u"le Compte"},
    };
    for (const auto& [page, name] : names)
        if (page == key) return name.toString();
    // An unknown key comes back unchanged, so a note built with it still names something.
    return key;
}

bool consentIsForced(const Defaults& defaults)
{
    // A Boolean is not a whole number here, whatever its JSON spelling.
    if (defaults.boolValue(kConfirmLevelKey)) return false;
    const std::optional<std::int64_t> level = defaults.wholeNumberValue(kConfirmLevelKey);
    // A missing level or 1 leaves reveal free; 0 or 2 forces consent.
    return level && *level != 1;
}
}  // namespace V5AssistantTexts

V5AssistantCommands::V5AssistantCommands(V5ShellState& shell, AIEngine& engine, AISurfaceRegistry& registry,
                                         V5WindowModels& models, const Defaults& defaults, const Clock& clock,
                                         Services services, QObject* parent)
    : V5AssistantRoute(parent), m_shell(shell), m_engine(engine), m_registry(registry), m_models(models),
      m_defaults(defaults), m_clock(clock), m_services(std::move(services))
{
    // Only the three parsing and answering services are asserted. The reveal and terminate
    // callbacks may be empty, and are tested before each call.
    assert(m_services.commands && m_services.forensic && m_services.answers);
}

bool V5AssistantCommands::submit(const QString& question)
{
    // Both parsers run before the choice, only to tell whether they recognise the question; their
    // results are dropped here.
    const AIQuestionRoute::Taker taker = AIQuestionRoute::taker(
        AIQuestionRoute::EngineFacts::of(m_engine), m_services.commands->parse(question).has_value(),
        m_services.forensic->parse(question, m_clock.wallNow()).has_value());
    switch (taker) {
    case AIQuestionRoute::Taker::localCommand: return traiterCommeCommande(question);
    case AIQuestionRoute::Taker::pastPeriod: return traiterCommeForensique(question);
    case AIQuestionRoute::Taker::engine:
        // The form of address is set before the message goes out, to match the formal one used for
        // local answers.
        m_engine.setAddress(AIAddress::formal);
        m_engine.sendMessage(question);
        return true;
    case AIQuestionRoute::Taker::nobody: break;
    }
    // Nothing has been added to the conversation at this point, so the caller can offer the same
    // question again.
    return false;
}

bool V5AssistantCommands::traiterCommeCommande(const QString& question)
{
    // Answered here whatever the model's state: a page opens at once, an answer needs no model.
    const std::optional<LocalCommand> command = m_services.commands->parse(question);
    if (!command) return false;
    // Added only once the parse has succeeded, and before the switch, so that the question
    // precedes its answer and an unrecognised one leaves no trace.
    m_engine.appendUserMessage(question);
    switch (command->kind) {
    case LocalCommand::Kind::topConsumer: {
        const std::optional<QString> answer =
            m_services.answers->topConsumerAnswer(command->resource, m_models.displayedGroups());
        // Without a local answer the processes page opens in its place, and the note says so.
        if (answer) {
            m_engine.appendAssistantNote(*answer);
        } else {
            m_shell.goTo(V5Destination::processes);
            m_engine.appendAssistantNote(V5AssistantTexts::openingProcesses());
        }
        break;
    }
    case LocalCommand::Kind::diagnostic:
        m_engine.appendAssistantNote(
            m_services.answers->diagnosticAnswer(command->concern, m_models.displayedGroups(), AIAddress::formal));
        break;
    // Closing and cleaning are only queued here. The true returned below means the command was
    // taken, not that it was done.
    case LocalCommand::Kind::close: onResolvedAction(AIAction::kill(command->text)); break;
    case LocalCommand::Kind::clean: onResolvedAction(AIAction::clean(command->text)); break;
    case LocalCommand::Kind::navigation: {
        const std::optional<OrvanelModule> module = OrvanelModules::fromAIKey(command->text);
        // Two lookups can fail: the key may name no module, and a module may have no destination
        // in this window. Both leave the destination empty. For "storage" the note would read "→
        // J’ouvre le Stockage."
        const std::optional<V5Destination> destination =
            module ? V5Destinations::fromModule(*module) : std::optional<V5Destination>();
        if (destination) {
            m_shell.goTo(*destination);
            m_engine.appendAssistantNote(u"→ J’ouvre "_s + V5AssistantTexts::nomDeModule(command->text) + u"."_s);
        } else {
            // A key that names no page at all is noted the same way: this window cannot show it either.
            m_engine.appendAssistantNote(V5AssistantTexts::pageNotAvailable());
        }
        break;
    }
    }
    return true;
}

bool V5AssistantCommands::traiterCommeForensique(const QString& question)
{
    // Tested before anything is appended, so a refusal without a session leaves the conversation
    // untouched.
    if (!m_engine.currentSession()) return false;
    const std::optional<ForensicWindow> window = m_services.forensic->parse(question, m_clock.wallNow());
    if (!window) return false;
    m_engine.appendUserMessage(question);
    m_engine.runForensic(*window, m_services.connection);
    return true;
}

void V5AssistantCommands::onResolvedAction(const AIAction& action)
{
    // The action is captured by copy because the caller's reference may be gone when the event
    // loop runs the call. Passing this as context drops the call if the object is destroyed first,
    // and queued calls keep their order.
    QMetaObject::invokeMethod(
        this, [this, action] { executerActionAssistant(action); }, Qt::QueuedConnection);
}

void V5AssistantCommands::executerActionAssistant(const AIAction& action)
{
    const std::optional<ResolvedAction> resolved = m_registry.resolve(action);
    // The registry finding nothing is a normal outcome, answered with a note rather than silence.
    if (!resolved) {
        m_engine.appendAssistantNote(V5AssistantTexts::cannotDoIt());
        return;
    }
    if (const auto* navigate = std::get_if<ResolvedAction::Navigate>(&resolved->value)) {
        m_shell.goTo(navigate->module);
        m_shell.openAssistant();
    } else if (const auto* confirm = std::get_if<ResolvedAction::Confirm>(&resolved->value)) {
        // The processes resolved now travel with the request, so that a later consent can be held
        // to them.
        demanderConfirmation(confirm->action, confirm->label, confirm->processes);
    } else if (const auto* note = std::get_if<ResolvedAction::Note>(&resolved->value)) {
        m_engine.appendAssistantNote(ResolvedAction::noteText(*note, AIAddress::formal));
    }
}

void V5AssistantCommands::demanderConfirmation(const AIAction& action, const QString& label,
                                               std::vector<ProcessIdentity> processes)
{
    // Reveal is the one kind that may skip the sheet; every other kind falls through to the
    // pending request.
    if (action.kind == AIAction::Kind::reveal && !V5AssistantTexts::consentIsForced(m_defaults)) {
        if (m_services.reveal) m_services.reveal(action.text);
        return;
    }
    // The fresh id makes two identical requests unequal, so setPending() replaces the first and
    // signals again instead of ignoring the second.
    setPending(V5PendingAIAction{QUuid::createUuid(), action, label, std::move(processes)});
}

void V5AssistantCommands::executerVraiment(const AIAction& action, const std::vector<ProcessIdentity>& processes)
{
    switch (action.kind) {
    case AIAction::Kind::navigate:
        if (const std::optional<OrvanelModule> module = OrvanelModules::fromAIKey(action.text)) m_shell.goTo(*module);
        break;
    case AIAction::Kind::clean:
        // A name that matches no cleanup category cleans nothing.
        if (const std::optional<StorageCategoryKind> kind = m_services.answers->cleanupKind(action.text))
            m_models.clean(*kind);
        break;
    case AIAction::Kind::kill: {
        // The consent covers the processes its label counted and no other: one started since under the name is
        // spared, and so is one that quit or whose pid now names another program. The signal layer re-identifies
        // each again when it pins it.
        const std::vector<SystemProcess> running = m_models.processes();
        std::vector<ProcessIdentity> targets;
        // If pids 10, 11 and 12 were consented to, 11 has quit and 13 has started under the same
        // name, the targets are 10 and 12.
        for (const ProcessIdentity& consented : processes) {
            // Ticks tell apart two starts within the same second, but count only when both sides
            // have them. Name and path are compared too, because a process that executes another
            // program keeps its pid and start time.
            const bool isStillThere = std::any_of(running.begin(), running.end(), [&](const SystemProcess& process) {
                return process.pid == consented.pid &&
                       static_cast<std::int64_t>(process.startTime.toUnix()) == consented.startUnixSeconds &&
                       (!process.startTicks || !consented.startTicks || process.startTicks == consented.startTicks) &&
                       process.name == consented.name && process.path == consented.path;
            });
            if (isStillThere) targets.push_back(consented);
        }
        // With no target left the callback is not called at all.
        if (!targets.empty() && m_services.terminate) m_services.terminate(std::move(targets));
        break;
    }
    case AIAction::Kind::reveal:
        if (m_services.reveal) m_services.reveal(action.text);
        break;
    }
}

// The title, confirm label and tone are worked out from the pending action on each read; with
// nothing pending they are empty or false.
QString V5AssistantCommands::pendingTitle() const
{
    return m_pending ? V5AssistantTexts::motsDeLAction(m_pending->action).title : QString();
}

QString V5AssistantCommands::pendingConfirmLabel() const
{
    return m_pending ? V5AssistantTexts::motsDeLAction(m_pending->action).confirmLabel : QString();
}

bool V5AssistantCommands::pendingIsDestructive() const
{
    return m_pending && V5AssistantTexts::motsDeLAction(m_pending->action).isDestructive;
}

void V5AssistantCommands::confirmPending()
{
    if (!m_pending) return;
    // The request is copied and cleared before it runs. The copy keeps the action and its
    // processes alive after the reset, the sheet's state is already empty while the work is done,
    // and a second confirmation finds nothing to repeat.
    const V5PendingAIAction pending = *m_pending;
    setPending(std::nullopt);
    executerVraiment(pending.action, pending.processes);
}

void V5AssistantCommands::cancelPending()
{
    // Without this test, a cancel arriving after the request has gone would still add its note.
    if (!m_pending) return;
    setPending(std::nullopt);
    m_engine.appendAssistantNote(V5AssistantTexts::nothingDone());
}

void V5AssistantCommands::dismissPending() { setPending(std::nullopt); }

void V5AssistantCommands::setPending(std::optional<V5PendingAIAction> pending)
{
    // Clearing when nothing waits stops here, so dismissing twice signals once.
    if (pending == m_pending) return;
    m_pending = std::move(pending);
    // Emitted after the assignment, so a slot that reads the properties sees the new request.
    emit pendingActionChanged();
}
