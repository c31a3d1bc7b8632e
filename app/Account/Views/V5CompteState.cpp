/*
 * Feeds the account page with figures that are slow to obtain, and carries out the erase and the
 * profile edits asked for there. Appearing starts two independent chains: the machine facts, and
 * the history weight, model weight and conversation count, one after another. Weighing runs on a
 * thread pool and comes back through calls queued on the application object, so members are
 * written only on the main thread. The counter m_showing ties each figure to the showing that
 * asked for it. An erase clears the agent's history, then the conversations, publishes the
 * failures and measures again.
 */
#include "Account/Views/V5CompteState.h"

#include "AI/AIStore.h"
#include "Clock.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "XPC/AgentConnection.h"
#include "Defaults/Defaults.h"
#include "System/LocalFootprint.h"
#include "System/MacIdentityCard.h"
#include "System/V5Profile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimeZone>
#include <QTimer>

V5CompteState::Sources V5CompteState::ofThisMachine(Defaults& defaults, const Clock& clock, V5Profile& profile)
{
    // Slow readings are stored as functions, to be called later from a pool thread, whereas region
    // and appVersion are read here, once. The three references are kept as plain pointers, so the
    // settings, clock and profile must outlive the state built from them.
    return {
        .defaults = &defaults,
        .clock = &clock,
        .profile = &profile,
        .historyBytes = [] { return LocalFootprint::historyBytes(); },
        .modelBytes = [] { return LocalFootprint::modelBytes(); },
        .counter = {},
        .accountFullName = [] { return MacIdentityCard::accountFullName(); },
        .region = MacIdentityCard::region(),
        .pool = nullptr,
        .machine =
            [] {
                return V5CompteCartes::Machine{
                    .modelName = MacIdentityCard::modelName(),
                    .processorBrand = MacIdentityCard::sysctl("machdep.cpu.brand_string"),
                    .physicalCores =
                        [] {
                            bool ok = false;
                            // A missing sysctl becomes an empty string, which toInt refuses just
                            // as it refuses text, so both give an absent core count instead of 0;
                            // "8" gives 8.
                            const int cores = MacIdentityCard::sysctl("hw.physicalcpu").value_or(QString()).toInt(&ok);
                            return ok ? std::optional<int>(cores) : std::nullopt;
                        }(),
                    .memoryBytes = MacIdentityCard::memoryBytes(),
                    .diskGB = MacIdentityCard::diskGB(),
                    .osVersion = MacIdentityCard::osVersion(),
                    .uptime = MacIdentityCard::uptime(),
                    .language = MacIdentityCard::language(),
                    .timeZoneId = QString::fromUtf8(QTimeZone::systemTimeZoneId()),
                    .serialNumber = MacIdentityCard::serialNumber(),
                };
            },
        .hostName = [] { return MacIdentityCard::hostname(); },
        .connection = nullptr,
        .storePath = {},
        .sorties = nullptr,
        .appVersion = MacIdentityCard::appVersion(),
    };
}

V5CompteState::V5CompteState(Sources sources, QObject* parent) : QObject(parent), m_sources(std::move(sources))
{
    // Settings announce every key through one signal. The two keys shown on the page are picked
    // out here, so a change made elsewhere in the application also reaches it.
    connect(m_sources.defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(V5CompteRules::kHistoryRangeKey)) emit historyRangeChanged();
        if (key == QLatin1String(LocalFootprint::kUsageDaysKey)) emit usageDaysChanged();
    });
    for (auto changed : {&V5Profile::displayNameChanged, &V5Profile::emailChanged, &V5Profile::avatarChanged})
        connect(m_sources.profile, changed, this, &V5CompteState::profileChanged);
    // dataChanged is the notification of properties computed from several figures: dataFacts uses
    // the range and the count, canErase and eraseSubject the history weight and the count. A new
    // input to one of them needs its own link here.
    connect(this, &V5CompteState::historyRangeChanged, this, &V5CompteState::dataChanged);
    connect(this, &V5CompteState::historyBytesChanged, this, &V5CompteState::dataChanged);
    connect(this, &V5CompteState::conversationsChanged, this, &V5CompteState::dataChanged);
    // Must pick the same ledger as ledgerSentence(), or the signal would announce changes in one
    // ledger while the text came from another.
    V5SortiesDeclarees& sorties = m_sources.sorties ? *m_sources.sorties : V5SortiesDeclarees::partage();
    connect(&sorties, &V5SortiesDeclarees::lignesChanged, this, &V5CompteState::ledgerChanged);
}

V5CompteState::~V5CompteState() = default;

int V5CompteState::historyRange() const { return V5CompteRules::historyRange(*m_sources.defaults); }

int V5CompteState::usageDays() const { return LocalFootprint::usageDays(*m_sources.defaults); }

QString V5CompteState::memberSinceText() const
{
    return V5CompteRules::memberSince(V5CompteRules::firstLaunch(*m_sources.defaults));
}

QString V5CompteState::displayName() const { return m_sources.profile->displayName(); }

QString V5CompteState::addressLine() const { return V5CompteRules::addressLine(m_sources.profile->email()); }

QImage V5CompteState::avatar() const { return m_sources.profile->avatar(); }

void V5CompteState::setBrouillonPrenom(const QString& value)
{
    if (value == m_drafts.firstName) return;
    m_drafts.firstName = value;
    emit draftsChanged();
}

void V5CompteState::setBrouillonNom(const QString& value)
{
    if (value == m_drafts.lastName) return;
    m_drafts.lastName = value;
    emit draftsChanged();
}

void V5CompteState::setBrouillonEmail(const QString& value)
{
    if (value == m_drafts.email) return;
    m_drafts.email = value;
    emit draftsChanged();
}

void V5CompteState::appear()
{
    // Moves on before mesurer(), because weighOff() copies the number as it starts. From 0,
    // appearing gives 1 and leaving gives 2, so a weight asked for under 1 no longer matches when
    // it arrives and is dropped.
    ++m_showing;
    readMachine();
    emit ledgerChanged();  // read again at the clock's now
    mesurer();
}

void V5CompteState::readMachine()
{
    if (!m_sources.machine && !m_sources.hostName) return;
    QPointer<V5CompteState> self(this);
    QThreadPool* pool = m_sources.pool ? m_sources.pool : QThreadPool::globalInstance();
    // Both functions are copied into the task, so the worker never touches this object, which may
    // be destroyed meanwhile. The QPointer is tested only back on the main thread. Unlike the
    // weights, these facts are kept even if the page has left the screen, since they don't depend
    // on the showing.
    pool->start([self, machine = m_sources.machine, hostName = m_sources.hostName] {
        std::vector<V5CompteCartes::Fait> facts;
        if (machine) facts = V5CompteCartes::faitsMachine(machine());
        QString name = hostName ? hostName() : QString();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, facts = std::move(facts), name = std::move(name)] {
                if (!self) return;
                self->m_machineFacts = facts;
                self->m_hostName = name;
                emit self->machineChanged();
            },
            Qt::QueuedConnection);
    });
}

QVariantList V5CompteState::listOf(const std::vector<V5CompteCartes::Fait>& facts)
{
    QVariantList list;
    // Each pair is wrapped in its own QVariant so that the result stays a list of two-item lists.
    for (const V5CompteCartes::Fait& fact : facts) list.append(QVariant(QStringList{fact.label, fact.value}));
    return list;
}

QString V5CompteState::ledgerSentence() const
{
    const V5SortiesDeclarees& sorties = m_sources.sorties ? *m_sources.sorties : V5SortiesDeclarees::partage();
    return QString::fromStdString(sorties.resume(m_sources.clock->wallNow()).phrase());
}

void V5CompteState::demanderEffacement()
{
    if (m_confirmingErase) return;
    m_confirmingErase = true;
    emit confirmingEraseChanged();
}

void V5CompteState::annulerEffacement()
{
    if (!m_confirmingErase) return;
    m_confirmingErase = false;
    emit confirmingEraseChanged();
}

void V5CompteState::confirmerEffacement()
{
    // Erasing needs a question still open. The flag drops before effacer() runs, so a second press
    // on the confirm button finds it false and starts nothing.
    if (!m_confirmingErase) return;
    m_confirmingErase = false;
    emit confirmingEraseChanged();
    effacer();
}

void V5CompteState::effacer()
{
    // One failure list is shared by every step, since they finish in separate callbacks. The
    // agent's failure, if there is one, therefore comes before that of the conversations.
    auto failures = std::make_shared<std::vector<QString>>();
    // The agent's answer or the bound, whichever comes first; the other is ignored.
    auto settled = std::make_shared<bool>(false);
    QPointer<V5CompteState> self(this);
    auto agentDone = [self, failures, settled](bool erased) {
        // The agent's answer and the timer both end here. If the agent answers after 2 seconds,
        // the timer still fires at its bound of 60, finds settled true and stops, so the
        // conversations are erased once.
        if (!self || *settled) return;
        *settled = true;
        if (!erased) failures->push_back(QString::fromUtf16(V5CompteCartes::kEchecHistorique));
        self->eraseConversations(failures);
    };
    // Started before the request, so silence from the agent counts as a refusal. A refusal, or
    // having no connection, is recorded but doesn't stop the conversations from being erased.
    QTimer::singleShot(m_sources.eraseAnswerBound, this, [agentDone] { agentDone(false); });
    if (m_sources.connection)
        m_sources.connection->eraseHistory(this, agentDone);
    else
        agentDone(false);
}

void V5CompteState::eraseConversations(std::shared_ptr<std::vector<QString>> failures)
{
    const std::filesystem::path path = m_sources.storePath ? m_sources.storePath() : AIStore::defaultPath();
    const Clock* clock = m_sources.clock;
    QPointer<V5CompteState> self(this);
    QThreadPool* pool = m_sources.pool ? m_sources.pool : QThreadPool::globalInstance();
    pool->start([self, path, clock, failures] {
        AIStoreResult<std::unique_ptr<AIStore>> opened = AIStore::open(path, *clock);
        // Shared ownership lets the queued call and then the callback of eraseAll hold the same
        // store. A store that failed to open travels as null and becomes a failure on the main
        // thread.
        std::shared_ptr<AIStore> store = opened ? std::shared_ptr<AIStore>(*std::move(opened)) : nullptr;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, store, failures] {
                if (!self) return;
                if (!store) {
                    failures->push_back(QString::fromUtf16(V5CompteCartes::kEchecConversations));
                    self->finishErase(*failures);
                    return;
                }
                // The store lives until its answer has come.
                store->eraseAll(self, [self, store, failures](AIStoreResult<AIStoreDone> done) {
                    if (!done) failures->push_back(QString::fromUtf16(V5CompteCartes::kEchecConversations));
                    self->finishErase(*failures);
                });
            },
            Qt::QueuedConnection);
    });
}

void V5CompteState::finishErase(const std::vector<QString>& failures)
{
    // Replaces the list of the previous erase, so a successful one empties it and the old failure
    // text goes away.
    m_eraseFailures = failures;
    emit eraseFailuresChanged();
    emit erased();
    // The weights and the count still date from before the erase; measuring again brings the page
    // up to date.
    mesurer();
}

// Nothing is cancelled: running work finishes, but its figure finds another number and is
// discarded. Figures already shown stay.
void V5CompteState::disappear() { ++m_showing; }

void V5CompteState::mesurer()
{
    LocalFootprint::recordUsageToday(m_sources.clock->wallNow(), *m_sources.defaults);
    // Each step starts inside the callback of the one before. When a figure is dropped, its
    // callback doesn't run, so the later steps of that measure never start.
    weighOff(m_sources.historyBytes, [this](std::optional<std::int64_t> bytes) {
        m_historyBytes = bytes;
        emit historyBytesChanged();
        weighOff(m_sources.modelBytes, [this](std::optional<std::int64_t> bytes) {
            m_modelBytes = bytes;
            emit modelBytesChanged();
            countConversations();
        });
    });
}

void V5CompteState::weighOff(const Weigh& weigh, std::function<void(std::optional<std::int64_t>)> then)
{
    QPointer<V5CompteState> self(this);
    const std::uint64_t showing = m_showing;
    QThreadPool* pool = m_sources.pool ? m_sources.pool : QThreadPool::globalInstance();
    pool->start([self, showing, weigh, then = std::move(then)] {
        // An absent weigher still yields a result, an empty one, so that `then` runs and the chain
        // goes on to the next figure.
        std::optional<std::int64_t> bytes = weigh ? weigh() : std::nullopt;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, showing, bytes, then] {
                // self is tested first because the callbacks given by mesurer() use a bare `this`;
                // this line is what keeps them from running on a destroyed object.
                if (self && self->m_showing == showing) then(bytes);
            },
            Qt::QueuedConnection);
    });
}

void V5CompteState::countConversations()
{
    // The count doesn't pass through weighOff(), so it makes the same comparison of showings
    // itself.
    const std::uint64_t showing = m_showing;
    LocalFootprint::conversationCount(
        this,
        [this, showing](std::optional<std::int64_t> count) {
            if (m_showing != showing) return;
            m_conversations = count;
            emit conversationsChanged();
        },
        m_sources.counter);
}

void V5CompteState::ouvrirFicheProfil()
{
    const V5Profile& profile = *m_sources.profile;
    // Drafts are rebuilt at each opening, which discards whatever an earlier cancelled sheet left
    // in them. They are announced before editingProfile turns true, so the sheet opens on the new
    // texts.
    m_drafts = V5CompteRules::drafts(profile.firstName(), profile.lastName(), profile.email(),
                                     m_sources.accountFullName ? m_sources.accountFullName() : std::nullopt);
    emit draftsChanged();
    m_editingProfile = true;
    emit editingProfileChanged();
}

void V5CompteState::annulerFicheProfil()
{
    if (!m_editingProfile) return;
    m_editingProfile = false;
    emit editingProfileChanged();
}

void V5CompteState::enregistrerFicheProfil()
{
    if (!m_editingProfile) return;
    V5Profile& profile = *m_sources.profile;
    // Writes to the profile only; the page's own texts follow through the profile signals linked
    // in the constructor.
    profile.setFirstName(m_drafts.firstName);
    profile.setLastName(m_drafts.lastName);
    profile.setEmail(m_drafts.email);
    m_editingProfile = false;
    emit editingProfileChanged();
}

void V5CompteState::chooseAvatar() { m_sources.profile->chooseAvatar(); }

void V5CompteState::removeAvatar() { m_sources.profile->removeAvatar(); }
