/*
 * Stands between the settings page and its sources: property reads go to the defaults, the engine
 * and the ledger, and their change signals are relayed as the page's own. Setters for stored
 * settings only write; the notification comes back through the defaults. The settings model is
 * built on first need, normally by appear(), which also makes the first count of learned names.
 * The confirmation, notice, sheet flag and launch error live in members, with a signal when they
 * change.
 */
#include "Settings/Views/SettingsContentState.h"

#include "Defaults/Defaults.h"
#include "Settings/SettingsKeys.h"
#include "Settings/Views/LearnedProcessesSheet.h"
#include "Settings/Views/SettingsContentRules.h"

#include <QDesktopServices>
#include <QVariantList>

#include <cassert>

using namespace Qt::Literals::StringLiterals;

namespace {
// These strings are the keys under which values are stored; changing one leaves the value already
// stored under the old key unread.
constexpr const char* kExpertMode = "orvanel.expertMode";
constexpr const char* kLanguage = "orvanel.language";
constexpr const char* kConfirmLevel = "orvanel.confirmLevel";
}  // namespace

QString SettingsContentState::proofNotice()
{
    return u"Le panneau de preuve détaillé arrive bientôt. Il te montrera en direct les vraies connexions réseau "
           u"d’Orvanel, celles que tient le registre des sorties. L’assistant, les scans et l’historique restent "
           u"entièrement sur ton ordinateur."_s;
}

SettingsContentState::SettingsContentState(Sources sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources))
{
    // A precondition for the whole object: the getters and setters of stored settings dereference
    // this pointer without testing it.
    assert(m_sources.defaults);
    // Whatever defaults the caller put in the model's setup are replaced, so the page and its
    // settings model work on the same settings.
    m_sources.model.defaults = m_sources.defaults;
    // A given engine is only borrowed; the substitute is owned here. Either way m_sources.engine
    // is set from now on, which stateDot(), stateText() and reload() count on.
    if (!m_sources.engine) {
        m_ownEngine = std::make_unique<InertAIEngine>();
        m_sources.engine = m_ownEngine.get();
    }
    connect(m_sources.defaults, &Defaults::changed, this, &SettingsContentState::settingsChanged);
    connect(m_sources.engine, &AIEngine::stateChanged, this, &SettingsContentState::engineStateChanged);
    // The same fallback as in privacy(): the ledger listened to must be the one read, or the card
    // would miss its changes.
    V5SortiesDeclarees& ledger = m_sources.ledger ? *m_sources.ledger : V5SortiesDeclarees::partage();
    connect(&ledger, &V5SortiesDeclarees::lignesChanged, this, &SettingsContentState::ledgerChanged);
}

SettingsContentRules::Privacy SettingsContentState::privacy() const
{
    const V5SortiesDeclarees& ledger = m_sources.ledger ? *m_sources.ledger : V5SortiesDeclarees::partage();
    // One reading of the clock serves both queries, so the title and the chips cover the same
    // period even around midnight. Nothing is cached: each of the four privacy properties computes
    // the whole result again.
    const Date now = (m_sources.clock ? *m_sources.clock : systemClock()).wallNow();
    return SettingsContentRules::privacy(ledger.resume(now), ledger.flux(now));
}

QVariantList SettingsContentState::flowChips() const
{
    QVariantList chips;
    for (const SettingsContentRules::FlowChip& chip : privacy().chips)
        chips.append(QVariantMap{{u"title"_s, chip.title}, {u"subtitle"_s, chip.subtitle}});
    return chips;
}

SettingsContentState::~SettingsContentState() = default;

// Builds the model on first call and connects its login signal at that moment. The setup is passed
// without being moved from, because versionText() still reads it later.
SettingsViewModel& SettingsContentState::model()
{
    if (!m_model) {
        m_model = std::make_unique<SettingsViewModel>(m_sources.model);
        connect(m_model.get(), &SettingsViewModel::isLaunchAtLoginEnabledChanged, this,
                &SettingsContentState::launchAtLoginChanged);
    }
    return *m_model;
}

int SettingsContentState::themeRaw() const
{
    return static_cast<int>(SettingsKeys::wholeValue(*m_sources.defaults, SettingsKeys::kTheme));
}
// No signal is emitted here, nor in the other setters of stored settings: Defaults::changed,
// connected in the constructor, becomes settingsChanged and makes the bindings read again.
void SettingsContentState::setThemeRaw(int value) { m_sources.defaults->setWholeNumber(SettingsKeys::kTheme, value); }

int SettingsContentState::expertIndex() const
{
    return SettingsKeys::boolValue(*m_sources.defaults, kExpertMode) ? 1 : 0;
}
// Only index 1 turns expert mode on; any other, such as the -1 of an empty selection, stores
// false.
void SettingsContentState::setExpertIndex(int index) { m_sources.defaults->setBool(kExpertMode, index == 1); }

bool SettingsContentState::menuBarIcon() const
{
    return SettingsKeys::boolValue(*m_sources.defaults, SettingsKeys::kMenuBarIcon);
}
void SettingsContentState::setMenuBarIcon(bool value)
{
    m_sources.defaults->setBool(SettingsKeys::kMenuBarIcon, value);
}

bool SettingsContentState::floatingWidget() const
{
    return SettingsKeys::boolValue(*m_sources.defaults, SettingsKeys::kFloatingWidget);
}
void SettingsContentState::setFloatingWidget(bool value)
{
    m_sources.defaults->setBool(SettingsKeys::kFloatingWidget, value);
}

QString SettingsContentState::language() const { return SettingsKeys::textValue(*m_sources.defaults, kLanguage); }

int SettingsContentState::confirmLevel() const
{
    return static_cast<int>(SettingsKeys::wholeValue(*m_sources.defaults, kConfirmLevel));
}
void SettingsContentState::setConfirmLevel(int value) { m_sources.defaults->setWholeNumber(kConfirmLevel, value); }

bool SettingsContentState::aiSuggestions() const
{
    return SettingsKeys::boolValue(*m_sources.defaults, SettingsKeys::kAiSuggestions);
}
void SettingsContentState::setAiSuggestions(bool value)
{
    m_sources.defaults->setBool(SettingsKeys::kAiSuggestions, value);
}

bool SettingsContentState::criticalAlerts() const
{
    return SettingsKeys::boolValue(*m_sources.defaults, SettingsKeys::kCriticalAlerts);
}
void SettingsContentState::setCriticalAlerts(bool value)
{
    m_sources.defaults->setBool(SettingsKeys::kCriticalAlerts, value);
}

bool SettingsContentState::dailySummary() const
{
    return SettingsKeys::boolValue(*m_sources.defaults, SettingsKeys::kDailySummary);
}
void SettingsContentState::setDailySummary(bool value)
{
    m_sources.defaults->setBool(SettingsKeys::kDailySummary, value);
}

int SettingsContentState::historyRange() const
{
    return static_cast<int>(SettingsKeys::wholeValue(*m_sources.defaults, SettingsKeys::kHistoryRange));
}
void SettingsContentState::setHistoryRange(int value)
{
    m_sources.defaults->setWholeNumber(SettingsKeys::kHistoryRange, value);
}

QString SettingsContentState::launchErrorLine() const
{
    // The test is for null, not for empty: a refusal that came without text still gives the line,
    // with nothing after the colon.
    return hasLaunchError() ? SettingsContentRules::refusalLine(m_launchError) : QString();
}

// Uses the count kept by refreshLearned(), not the store, so sentence, button and count change
// together on one signal.
QString SettingsContentState::learnedSentence() const { return SettingsContentRules::learnedSentence(m_learnedCount); }

QString SettingsContentState::learnedButton() const { return m_learnedCount >= 1 ? u"Gérer"_s : u"Aucun"_s; }

// Being const, it does not build the model: until model() has been called the answer is false.
bool SettingsContentState::isLaunchAtLoginEnabled() const { return m_model && m_model->isLaunchAtLoginEnabled(); }

QString SettingsContentState::versionText() const
{
    return SettingsContentRules::versionText(m_sources.model.version, m_sources.model.build);
}

QString SettingsContentState::stateDot() const
{
    return SettingsContentRules::stateLine(m_sources.engine->state().kind).dot;
}

QString SettingsContentState::stateText() const
{
    return SettingsContentRules::stateLine(m_sources.engine->state().kind).text;
}

QString SettingsContentState::siteHost() const { return SettingsContentRules::site(m_sources.site).host; }

QString SettingsContentState::updatesDescription() const
{
    // The check reads the feed address the settings give, not the product site, and verifies no signature.
    const QUrl& feed = m_sources.updateFeed;
    if (!feed.isValid() || feed.host().isEmpty()) return u"Aucune adresse de mises à jour n’est réglée."_s;
    return u"Mises à jour directement depuis "_s + feed.host() + u"."_s;
}

void SettingsContentState::appear()
{
    // The first showing builds the model here, through model().
    model().refreshLaunchAtLogin();
    refreshLearned();
    emit ledgerChanged();  // "today" may have moved since the last showing
}

void SettingsContentState::setLaunchAtLogin(bool enabled)
{
    const Result<bool, QString> outcome = model().setLaunchAtLogin(enabled);
    if (outcome) {
        setLaunchError({});
        return;
    }
    // A null text would mean "no error" to hasLaunchError(), so a refusal without text is kept as
    // an empty string that is not null.
    setLaunchError(outcome.error().isNull() ? u""_s : outcome.error());
    model().refreshLaunchAtLogin();
}

void SettingsContentState::setLaunchError(QString error)
{
    // QString treats null and empty as equal in ==, so nullness is compared separately; otherwise
    // going from no error to a refusal without text would emit nothing.
    if (error.isNull() == m_launchError.isNull() && error == m_launchError) return;
    m_launchError = std::move(error);
    emit launchErrorChanged();
}

void SettingsContentState::askReset()
{
    if (m_showResetConfirm) return;
    m_showResetConfirm = true;
    emit showResetConfirmChanged();
}

void SettingsContentState::answerReset(bool confirmed)
{
    // The reset depends on the answer alone, not on the flag, and runs before the confirmation is
    // taken down.
    if (confirmed) model().resetAllSettings();
    if (!m_showResetConfirm) return;
    m_showResetConfirm = false;
    emit showResetConfirmChanged();
}

void SettingsContentState::showProof()
{
    m_comingSoon = proofNotice();
    emit comingSoonChanged();
}

void SettingsContentState::closeComingSoon()
{
    if (m_comingSoon.isNull()) return;
    m_comingSoon = QString();
    emit comingSoonChanged();
}

void SettingsContentState::openLearned()
{
    if (m_showLearned) return;
    m_showLearned = true;
    emit showLearnedChanged();
}

void SettingsContentState::learnedClosed()
{
    if (m_showLearned) {
        m_showLearned = false;
        emit showLearnedChanged();
    }
    // Outside the test on purpose of order: the recount also happens when the flag was already
    // down, since names may have changed in the sheet.
    refreshLearned();
}

LearnedProcessesSheet* SettingsContentState::makeSheet(QObject* owner)
{
    // Leaves m_showLearned alone: openLearned() and learnedClosed() keep that flag, and the
    // caller's `owner` decides how long the sheet lives.
    auto* sheet = new LearnedProcessesSheet(*m_sources.defaults, owner);
    sheet->load();
    return sheet;
}

void SettingsContentState::reload() { m_sources.engine->resumeDownload(); }

void SettingsContentState::checkForUpdates()
{
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (m_sources.checkForUpdates) m_sources.checkForUpdates();
}

void SettingsContentState::openSite() { open(SettingsContentRules::site(m_sources.site).home); }

void SettingsContentState::open(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    // site() gives an empty home for an address it rejects, so openSite() ends here without
    // opening anything.
    if (address.isEmpty() || !url.isValid()) return;
    if (m_sources.open)
        m_sources.open(url);
    else
        QDesktopServices::openUrl(url);
}

QVariantMap SettingsContentState::arrangement(double width)
{
    const SettingsContentRules::Arrangement arranged = SettingsContentRules::arrange(width);
    QVariantList rows;
    for (const auto& row : arranged.rows) {
        QVariantList cards;
        for (const SettingsContentRules::PlacedCard& card : row)
            cards.append(QVariantMap{{u"card"_s, SettingsContentRules::cardName(card.card)},
                                     {u"width"_s, card.width},
                                     {u"fill"_s, card.fill}});
        // The QVariant wrapper keeps the nesting: appending a QVariantList directly would pick the
        // overload that joins lists, and the grid's seven cards would land in one flat list
        // instead of four rows.
        rows.append(QVariant(cards));
    }
    return {{u"grid"_s, arranged.grid},
            {u"available"_s, arranged.available},
            {u"column"_s, arranged.column},
            {u"rows"_s, rows}};
}

void SettingsContentState::refreshLearned()
{
    const int count = SettingsContentRules::learnedCount(*m_sources.defaults);
    // Only the number is compared: one name replaced by another emits nothing, which suffices
    // because the properties on this signal depend on the count alone.
    if (count == m_learnedCount) return;
    m_learnedCount = count;
    emit learnedCountChanged();
}
