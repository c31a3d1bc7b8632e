#include "Account/Views/V5CompteState.h"

#include "Clock.h"
#include "Defaults/Defaults.h"
#include "System/LocalFootprint.h"
#include "System/MacIdentityCard.h"
#include "System/V5Profile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

V5CompteState::Sources V5CompteState::ofThisMachine(Defaults& defaults, const Clock& clock, V5Profile& profile)
{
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
    };
}

V5CompteState::V5CompteState(Sources sources, QObject* parent) : QObject(parent), m_sources(std::move(sources))
{
    connect(m_sources.defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(V5CompteRules::kHistoryRangeKey)) emit historyRangeChanged();
        if (key == QLatin1String(LocalFootprint::kUsageDaysKey)) emit usageDaysChanged();
    });
    for (auto changed : {&V5Profile::displayNameChanged, &V5Profile::emailChanged, &V5Profile::avatarChanged})
        connect(m_sources.profile, changed, this, &V5CompteState::profileChanged);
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
    ++m_showing;
    mesurer();
}

void V5CompteState::disappear() { ++m_showing; }

void V5CompteState::mesurer()
{
    LocalFootprint::recordUsageToday(m_sources.clock->wallNow(), *m_sources.defaults);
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
        std::optional<std::int64_t> bytes = weigh ? weigh() : std::nullopt;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, showing, bytes, then] {
                if (self && self->m_showing == showing) then(bytes);
            },
            Qt::QueuedConnection);
    });
}

void V5CompteState::countConversations()
{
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
    profile.setFirstName(m_drafts.firstName);
    profile.setLastName(m_drafts.lastName);
    profile.setEmail(m_drafts.email);
    m_editingProfile = false;
    emit editingProfileChanged();
}

void V5CompteState::chooseAvatar() { m_sources.profile->chooseAvatar(); }

void V5CompteState::removeAvatar() { m_sources.profile->removeAvatar(); }
