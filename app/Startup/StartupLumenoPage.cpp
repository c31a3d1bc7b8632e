/*
 * Turns the startup model, the expert-mode setting, the theme and the page width into one
 * ready-to-draw look. rebuild computes the whole look anew, stores it in m_look and then signals;
 * nothing patches it in place. setHost wires the model's and the settings' signals to rebuild,
 * while setters and gestures change a field or a setting and call it themselves. Without a host or
 * a model the page still builds, with zero counts.
 */
#include "StartupLumenoPage.h"

#include "Design/V5/V5Icon.h"
#include "Notifications/UiNotificationCenter.h"

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
const std::string kExpertModeKey = "orvanel.expertMode";
constexpr QStringView kAIQuery = u"com.orvanel.ui.aiQuery";
// How long the refresh button spins, whatever the scan takes.
constexpr auto kRefreshSpin = 950ms;
}  // namespace

const QString StartupLumenoPage::kHeroQuestion =
    u"Qu'est-ce qui se lance au démarrage de mon Mac, et qu'est-ce que je peux couper sans risque pour accélérer "
    u"ma connexion ?"_s;

StartupLumenoHost::StartupLumenoHost(Setup setup, QObject* parent) : QObject(parent), m_setup(setup) {}

StartupLumenoPage::StartupLumenoPage(QObject* parent) : QObject(parent) { rebuild(); }

void StartupLumenoPage::setHost(StartupLumenoHost* host)
{
    if (host == m_host) return;
    // The old host's connections must go first, or its model would keep rebuilding this page after
    // the switch. m_connections holds each one made below.
    for (const QMetaObject::Connection& connection : m_connections) disconnect(connection);
    m_connections.clear();
    m_host = host;
    // model() reads m_host, so this must follow the assignment above. The four signals can share
    // one loop only because their signatures are the same; a signal with other arguments needs its
    // own connect.
    if (StartupViewModel* vm = model()) {
        for (auto signal : {&StartupViewModel::entriesChanged, &StartupViewModel::isLoadingChanged,
                            &StartupViewModel::workingChanged, &StartupViewModel::iconsChanged})
            m_connections << connect(vm, signal, this, &StartupLumenoPage::rebuild);
    }
    if (m_host && m_host->setup().defaults)
        m_connections << connect(m_host->setup().defaults, &Defaults::changed, this, [this](const QString& key) {
            if (key.toStdString() == kExpertModeKey) rebuild();
        });
    emit hostChanged();
    rebuild();
}

// rebuild resolves the figures' colours into the look, so a theme change needs a full pass.
void StartupLumenoPage::setDark(bool isDark)
{
    if (isDark == m_isDark) return;
    m_isDark = isDark;
    rebuild();
}

void StartupLumenoPage::setPageWidth(double width)
{
    if (width == m_pageW) return;
    m_pageW = width;
    rebuild();
}

StartupViewModel* StartupLumenoPage::model() const { return m_host ? m_host->setup().model : nullptr; }

bool StartupLumenoPage::expertMode() const
{
    return m_host && m_host->setup().defaults && m_host->setup().defaults->boolValue(kExpertModeKey).value_or(false);
}

void StartupLumenoPage::shown()
{
    StartupViewModel* vm = model();
    if (!vm) return;
    vm->loadIfNeeded();
    // A non-null model() implies a host, so m_host needs no test here.
    if (AISurfaceRegistry* surfaces = m_host->setup().surfaces) surfaces->active = vm;
}

// Index 1 is « Complet » and any other counts as « Essentiel », matching detailOptions and
// detailIndex in rebuild. The mode lives in Defaults alone, so without it the choice is ignored.
void StartupLumenoPage::chooseDetail(int index)
{
    if (!m_host || !m_host->setup().defaults) return;
    m_host->setup().defaults->setBool(kExpertModeKey, index == 1);
    rebuild();
}

void StartupLumenoPage::seeAll()
{
    chooseDetail(1);
    setFilter(Filter::all);
}

// The clock ends the spin, not the scan. A second press after 500 ms is dropped; one after 1 s
// calls reload again, whatever the model is doing by then.
void StartupLumenoPage::refresh()
{
    StartupViewModel* vm = model();
    if (m_refreshing || !vm) return;
    setRefreshing(true);
    vm->reload();
    m_host->setup().clock->callAfter(kRefreshSpin, this, [this] { setRefreshing(false); });
}

// The two parts of a click are independent: it may change the mode, the filter, both or neither.
void StartupLumenoPage::figureClicked(int index)
{
    const StartupLumenoRules::FigureClick click = StartupLumenoRules::figureClick(index);
    if (click.expertMode) chooseDetail(1);
    if (click.filter) setFilter(*click.filter);
}

void StartupLumenoPage::ask() { postQuestion(kHeroQuestion); }

void StartupLumenoPage::setFilter(Filter filter)
{
    if (filter == m_filter) return;
    m_filter = filter;
    rebuild();
}

void StartupLumenoPage::setRefreshing(bool refreshing)
{
    if (refreshing == m_refreshing) return;
    m_refreshing = refreshing;
    rebuild();
}

void StartupLumenoPage::postQuestion(const QString& question)
{
    if (m_host && m_host->setup().notifications) m_host->setup().notifications->post(kAIQuery, question);
}

void StartupLumenoPage::rebuild()
{
    namespace R = StartupLumenoRules;
    const StartupViewModel* vm = model();
    // `none` lives as long as the reference below, so without a model the rest runs on an empty
    // list instead of testing for null at each step.
    const std::vector<StartupEntry> none;
    const std::vector<StartupEntry>& entries = vm ? vm->entries() : none;
    const R::Counts counts{
        .entries = static_cast<int>(entries.size()),
        .orphans = vm ? vm->orphanCount() : 0,
        .cut = vm ? vm->cutCount() : 0,
        .indispensable = vm ? vm->indispensable() : 0,
        .priority = vm ? static_cast<int>(vm->priority().size()) : 0,
    };
    const bool isLoading = vm && vm->isLoading();
    const R::Tier tier = R::tier(m_pageW);
    const std::optional<StartupEntry> selected = R::selected(entries, m_selectedID);

    StartupLumenoLook look;
    look.showsLoader = R::showsLoader(!entries.empty(), isLoading);
    look.loaderTitle = u"J'inspecte ton démarrage…"_s;
    look.loaderPhase = u"agents, services, extensions"_s;
    look.title = u"Au démarrage"_s;
    look.showsCountChip = R::showsCountChip(tier);
    look.countChip = R::countChip(counts);
    look.detailOptions = {u"Essentiel"_s, u"Complet"_s};
    look.detailIndex = expertMode() ? 1 : 0;
    look.stacksTopRow = R::stacksTopRow(tier);
    look.heroTitle = R::boldMarkup(R::heroTitle(counts));
    look.heroVoice = R::heroVoice(counts.priority, counts.orphans, counts.entries);
    look.askLabel = u"Demander à Orvanel"_s;
    look.askGlyph = V5Symbols::text(u"arrow.up.right");
    // No label means no button; the empty text is only a filler.
    const std::optional<QString> see = R::seeLabel(counts);
    look.showsSeeButton = see.has_value();
    look.seeLabel = see.value_or(QString());
    look.seeGlyph = V5Symbols::text(u"bolt.slash");
    look.refreshing = m_refreshing;
    look.refreshLabel = m_refreshing ? u"Actualisation…"_s : u"Actualiser"_s;
    look.refreshGlyph = V5Symbols::text(m_refreshing ? u"arrow.triangle.2.circlepath" : u"arrow.clockwise");
    const std::array<R::Figure, 4> figures = R::figures(counts);
    for (int i = 0; i < 4; ++i) {
        const R::Figure& figure = figures[std::size_t(i)];
        look.figures << StartupLumenoFigureLook{.value = figure.value,
                                                .label = figure.label,
                                                .sub = figure.sub,
                                                .valueColor = R::kindColor(figure.kind).resolved(m_isDark),
                                                .index = i};
    }
    // One optional width says both whether the side inspector shows and how wide it is; 0 goes
    // with a hidden one.
    const std::optional<double> side = R::sideInspectorWidth(tier, selected.has_value());
    look.showsSideInspector = side.has_value();
    look.sideInspectorWidth = side.value_or(0);
    look.showsStackedInspector = R::showsStackedInspector(tier, selected.has_value());
    look.footerLeading = R::footerLeading(counts);
    look.footerTrailing = R::footerTrailing(isLoading);

    // Must be compared before the move, after which m_look already holds the new figures.
    // lookChanged fires on every pass, figuresChanged only on a difference: starting the refresh
    // spin with unchanged entries sends lookChanged alone.
    const bool figuresChange = look.figures != m_look.figures;
    m_look = std::move(look);
    emit lookChanged();
    if (figuresChange) emit figuresChanged();
}
