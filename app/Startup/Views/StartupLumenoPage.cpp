/*
 * Turns the startup model's entries and the page's own state into plain look values for the view
 * to bind to. Model signals, the stored detail level, clicks, width and theme all lead to
 * rebuild(), which recomputes every look from scratch, stores the results and then signals what
 * changed. Wording, counts, filtering and layout choices come from StartupLumenoRules, so this
 * code mostly gathers inputs and resolves colours and glyphs. User actions travel the other way,
 * through the host's setup to the model, settings, notifications or desktop. The host may be
 * missing at any time, so each path checks for it first.
 */
#include "StartupLumenoPage.h"

#include "Design/V5/State/V5DashboardNotifications.h"

#include "Design/Lumeno.h"
#include "Design/LumenoEmphasis.h"
#include "Startup/Views/V5StartupPresentation.h"
#include "Design/V5/V5Icon.h"
#include "Notifications/UiNotificationCenter.h"

#include <QUrl>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Reading, writing and change listening all use this one key, so the three stay in step.
const std::string kExpertModeKey = "orvanel.expertMode";
// How long the refresh button spins, whatever the scan takes.
constexpr auto kRefreshSpin = 950ms;
}  // namespace

const QString StartupLumenoPage::kHeroQuestion =
    u"Qu'est-ce qui se lance au démarrage de mon ordinateur, et qu'est-ce que je peux couper sans risque pour "
    u"accélérer ma connexion ?"_s;

// The setup is copied, but the pointers inside it stay borrowed: the host deletes none of them.
StartupLumenoHost::StartupLumenoHost(Setup setup, QObject* parent) : QObject(parent), m_setup(setup) {}

StartupLumenoListTexts StartupLumenoListTexts::make()
{
    // Designated initializers must follow the declaration order of the members, so a new text goes
    // at the same place here as in the class.
    return {.orphanTag = u"reste"_s,
            .cutTag = u"coupé"_s,
            .settings = u"Paramètres"_s,
            .settingsGlyph = V5Symbols::text(u"arrow.up.forward"),
            .settingsTip = u"Ouvrir les Paramètres ▸ Extensions"_s,
            .protectedText = u"protégé"_s,
            .protectedGlyph = V5Symbols::text(u"lock.shield.fill"),
            .protectedTip = u"Service essentiel (sécurité, accès distant ou gestion) — Orvanel ne le coupe pas"_s,
            .protectedAccessible = u"Service protégé, non coupable"_s,
            .remove = u"Retirer"_s,
            .padlockGlyph = V5Symbols::text(u"lock.fill"),
            .padlockTip = u"Couper demande ton mot de passe"_s};
}

DotLineX::DotLineX(QQuickItem* parent) : PaintedImageItem(parent)
{
    setAntialiasing(true);
    // The line width and dash properties also notify through colorChanged, so this one connection
    // repaints for all four properties.
    connect(this, &DotLineX::colorChanged, this, [this] { update(); });
}

void DotLineX::setColor(const QColor& color)
{
    if (color == m_color) return;
    m_color = color;
    emit colorChanged();
}

// Only the rectangle's top, height and width count; x starts at 0 whatever its left edge. A
// rectangle with top 4, height 10 and width 200 gives a line from (0, 9) to (200, 9).
QLineF DotLineX::path(const QRectF& rect)
{
    const double middle = rect.top() + rect.height() / 2;
    return {QPointF(0, middle), QPointF(rect.width(), middle)};
}

QPen DotLineX::pen(const QColor& color, double width, double on, double off)
{
    // Flat caps keep each dash at its nominal length, where square or round caps would lengthen it
    // and eat into the gap. With the defaults, 1 on and 3 off at width 1.5 become a pattern of
    // about 0.67 and 2 pen widths. The width divides both lengths, so it must be above zero.
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths count in pen widths.
    pen.setDashPattern({on / width, off / width});
    pen.setDashOffset(0);
    return pen;
}

void DotLineX::paint(QPainter* painter)
{
    painter->setPen(pen(m_color, m_lineWidth, m_dashOn, m_dashOff));
    painter->drawLine(path(QRectF(0, 0, width(), height())));
}

// Building once without a host gives bindings the fixed texts and zero counts to read before
// setHost() runs.
StartupLumenoPage::StartupLumenoPage(QObject* parent) : QObject(parent) { rebuild(); }

void StartupLumenoPage::setHost(StartupLumenoHost* host)
{
    if (host == m_host) return;
    // The old model and settings can outlive their use here; without this they would go on
    // triggering rebuilds after a change of host.
    for (const QMetaObject::Connection& connection : m_connections) disconnect(connection);
    m_connections.clear();
    m_host = host;
    if (StartupViewModel* vm = model()) {
        // The list compiles only because the four signals have the same signature and so one
        // member pointer type.
        for (auto signal : {&StartupViewModel::entriesChanged, &StartupViewModel::isLoadingChanged,
                            &StartupViewModel::workingChanged, &StartupViewModel::iconsChanged})
            m_connections << connect(vm, signal, this, &StartupLumenoPage::rebuild);
    }
    if (m_host && m_host->setup().defaults)
        m_connections << connect(m_host->setup().defaults, &Defaults::changed, this, [this](const QString& key) {
            // The signal reports whichever setting changed; only the detail level affects this
            // page.
            if (key.toStdString() == kExpertModeKey) rebuild();
        });
    // Also makes bindings re-read canOpenExtensionSettings, which depends on the host alone. The
    // look is still the previous one until the rebuild that follows.
    emit hostChanged();
    rebuild();
}

void StartupLumenoPage::setDark(bool isDark)
{
    // No signal of its own is needed: the property notifies through lookChanged, which rebuild()
    // emits.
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

// Null without a host, and also once the host has been destroyed, because m_host is a QPointer. A
// non-null result therefore proves that m_host can be dereferenced.
StartupViewModel* StartupLumenoPage::model() const { return m_host ? m_host->setup().model : nullptr; }

bool StartupLumenoPage::expertMode() const
{
    // A setting that was never stored counts as "Essentiel".
    return m_host && m_host->setup().defaults && m_host->setup().defaults->boolValue(kExpertModeKey).value_or(false);
}

void StartupLumenoPage::shown()
{
    StartupViewModel* vm = model();
    if (!vm) return;
    vm->loadIfNeeded();
    if (AISurfaceRegistry* surfaces = m_host->setup().surfaces) surfaces->active = vm;
}

void StartupLumenoPage::chooseDetail(int index)
{
    // The settings are the only place the detail level lives, so without them the choice has no
    // effect.
    if (!m_host || !m_host->setup().defaults) return;
    m_host->setup().defaults->setBool(kExpertModeKey, index == 1);
    rebuild();
}

void StartupLumenoPage::seeAll()
{
    // Two separate steps: setFilter() does nothing when the filter is already "all", so the detail
    // change has to bring its own rebuild.
    chooseDetail(1);
    setFilter(Filter::all);
}

void StartupLumenoPage::refresh()
{
    StartupViewModel* vm = model();
    if (m_refreshing || !vm) return;
    // Set before the reload, so a rebuild set off by the scan already shows the busy label and
    // glyph.
    setRefreshing(true);
    vm->reload();
    // The spin ends on the clock, not on the model: a longer scan goes on after the button is free
    // again, and the footer follows the model's loading state instead. The clock is used
    // unchecked, so a setup must keep it non-null.
    m_host->setup().clock->callAfter(kRefreshSpin, this, [this] { setRefreshing(false); });
}

void StartupLumenoPage::figureClicked(int index)
{
    // The rule may ask for a detail change, a filter, both or neither; without a filter the
    // current one stays.
    const StartupLumenoRules::FigureClick click = StartupLumenoRules::figureClick(index);
    if (click.expertMode) chooseDetail(1);
    if (click.filter) setFilter(*click.filter);
}

void StartupLumenoPage::ask() { postQuestion(kHeroQuestion); }

void StartupLumenoPage::chooseFilter(int filter)
{
    // The index arrives as a plain int, so it is checked before the cast; -1 or 5 is ignored. The
    // bound relies on ext being the last filter, so one added after it would be refused until this
    // line changes.
    if (filter < 0 || filter > static_cast<int>(Filter::ext)) return;
    setFilter(static_cast<Filter>(filter));
}

void StartupLumenoPage::rowClicked(const QString& id)
{
    // Clicking "a", then "b", then "b" again selects a, then b, then nothing. The id is not
    // checked here; rebuild() shows no inspector for one it cannot find among the listed rows.
    m_selectedID = m_selectedID == id ? std::nullopt : std::optional<QString>(id);
    rebuild();
}

void StartupLumenoPage::toggleEntry(const QString& id)
{
    StartupViewModel* vm = model();
    if (!vm) return;
    // Looks the id up in the model's full list, not just the filtered rows, and holds its own copy
    // of the entry while the model changes it. An unknown id does nothing. There is no rebuild
    // here, since the model's signals bring one.
    if (const std::optional<StartupEntry> entry = StartupLumenoRules::selected(vm->entries(), id)) vm->toggle(*entry);
}

namespace {
bool opensHere(const StartupLumenoHost::Setup& setup, const char* address)
{
    // Without a probe the address counts as openable, and the result of openAddress decides.
    return !setup.canOpenAddress || setup.canOpenAddress(QString::fromLatin1(address));
}
}  // namespace

bool StartupLumenoPage::canOpenExtensionSettings() const
{
    if (!m_host || !m_host->setup().openAddress) return false;
    return opensHere(m_host->setup(), StartupLumenoRules::kExtensionSettingsAddress) ||
           opensHere(m_host->setup(), StartupLumenoRules::kLoginItemsSettingsAddress);
}

void StartupLumenoPage::openExtensionSettings()
{
    if (!m_host) return;
    const StartupLumenoHost::Setup& setup = m_host->setup();
    if (!setup.openAddress) return;
    for (const char* address :
         {StartupLumenoRules::kExtensionSettingsAddress, StartupLumenoRules::kLoginItemsSettingsAddress})
        if (opensHere(setup, address) && setup.openAddress(QString::fromLatin1(address))) return;
}

void StartupLumenoPage::closeInspector()
{
    if (!m_selectedID) return;
    m_selectedID.reset();
    rebuild();
}

void StartupLumenoPage::askAboutSelected()
{
    const StartupViewModel* vm = model();
    if (!vm) return;
    if (const std::optional<StartupEntry> entry = StartupLumenoRules::selected(vm->entries(), m_selectedID))
        postQuestion(StartupLumenoRules::question(*entry));
}

void StartupLumenoPage::actOnSelected()
{
    // The selection is kept, so the inspector stays on the entry while it changes.
    if (m_selectedID) toggleEntry(*m_selectedID);
}

void StartupLumenoPage::setFilter(Filter filter)
{
    // The selected id is left alone: if the new filter hides its row the inspector disappears, and
    // it returns when a later filter lists the row again.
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
    if (m_host && m_host->setup().notifications)
        m_host->setup().notifications->post(V5DashboardNotifications::aiQuery, question);
}

// Works in locals and touches the members only at the end, so nobody can read a half-built page.
// It changes neither the model nor the selection, which lets it run any number of times.
void StartupLumenoPage::rebuild()
{
    namespace R = StartupLumenoRules;
    const StartupViewModel* vm = model();
    const std::vector<StartupEntry> none;
    // The named empty list gives the reference something to bind to when there is no model.
    const std::vector<StartupEntry>& entries = vm ? vm->entries() : none;
    const R::Counts counts{
        .entries = vm ? vm->startingCount() : 0,
        .orphans = vm ? vm->orphanCount() : 0,
        .cut = vm ? vm->cutCount() : 0,
        .indispensable = vm ? vm->indispensable() : 0,
        .priority = vm ? static_cast<int>(vm->priority().size()) : 0,
    };
    const bool isLoading = vm && vm->isLoading();
    const R::Tier tier = R::tier(m_pageW);
    const bool expert = expertMode();
    // The effective filter is worked out for this pass only; m_filter keeps the user's choice
    // across a change of detail level.
    const std::vector<R::Section> shownSections = R::sections(entries, R::effectiveFilter(m_filter, expert));
    // The inspector shows an entry of the list only: a filter that shows no row shows no item.
    std::vector<StartupEntry> shown;
    for (const R::Section& section : shownSections)
        shown.insert(shown.end(), section.entries.begin(), section.entries.end());
    const std::optional<StartupEntry> selected = R::selected(shown, m_selectedID);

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
    look.heroTitle = LumenoEmphasis::markup(R::heroTitle(counts));
    look.heroVoice = R::heroVoice(counts.priority, counts.orphans, counts.entries);
    look.askLabel = u"Demander à Orvanel"_s;
    look.askGlyph = V5Symbols::text(u"arrow.up.right");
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
        // The index comes back through figureClicked(), so it must match the order the rules give
        // the figures.
        look.figures << StartupLumenoFigureLook{.value = figure.value,
                                                .label = figure.label,
                                                .sub = figure.sub,
                                                .valueColor = R::kindColor(figure.kind).resolved(m_isDark),
                                                .index = i};
    }
    // One optional decides both the visibility and the width, so a hidden side inspector has width
    // 0.
    const std::optional<double> side = R::sideInspectorWidth(tier, selected.has_value());
    look.showsSideInspector = side.has_value();
    look.sideInspectorWidth = side.value_or(0);
    look.showsStackedInspector = R::showsStackedInspector(tier, selected.has_value());
    look.footerLeading = R::footerLeading(counts);
    look.footerTrailing = R::footerTrailing(isLoading);

    look.showsListTools = expert;
    QList<StartupLumenoPillLook> pills;
    // Pills are built from all the entries, not the shown sections, so their counts do not move
    // when a filter is chosen. The filter number is what chooseFilter() receives back.
    for (const R::Pill& pill : R::pills(entries))
        pills << StartupLumenoPillLook{
            .filter = static_cast<int>(pill.filter), .title = pill.title, .count = QString::number(pill.count)};
    const QHash<QString, QString> none2;
    const QHash<QString, QString>& icons = vm ? vm->icons() : none2;
    QList<StartupLumenoSectionLook> sections;
    for (const R::Section& section : shownSections) {
        StartupLumenoSectionLook sectionLook{.title = section.title, .count = QString::number(section.entries.size())};
        for (const StartupEntry& e : section.entries) {
            const std::optional<QString> picture = R::picture(icons, e);
            const R::RowAction action = R::rowAction(e);
            // The action number is the enum's own value, so reordering RowAction would change what
            // the view draws. A disabled entry gets faint ink, a switch that is off and a picture
            // at half opacity. The padlock accompanies the switch only, even if an entry with
            // another action needs authentication.
            sectionLook.rows << StartupLumenoRowLook{
                .id = e.id,
                .name = e.name,
                .nameColor = (e.disabled ? Lumeno::inkFaint : Lumeno::ink).resolved(m_isDark),
                .riskColor = R::riskDotColor(e.risk).resolved(m_isDark),
                .riskLabel = R::riskLabel(e.risk),
                .showsOrphanTag = e.orphan,
                .showsCutTag = V5StartupCounsels::isCut(e),
                .sub = R::rowSub(e, expert),
                .action = static_cast<int>(action),
                .showsPadlock = action == R::RowAction::toggle && e.needsAuth,
                .isOn = !e.disabled,
                .hasPicture = picture.has_value(),
                .picture = picture ? QUrl::fromLocalFile(*picture).toString() : QString(),
                .pictureFile = picture.value_or(QString()),
                .pictureOpacity = e.disabled ? 0.5 : 1,
                .badgeColor = R::badgeColor(e).resolved(m_isDark),
                .kindGlyph = V5Symbols::text(R::kindSymbol(e.kind)),
                .markText = R::protectedMark(e).text,
                .markTip = R::protectedMark(e).tip,
            };
        }
        sections << sectionLook;
    }

    std::optional<StartupLumenoInspectorLook> inspector;
    if (selected) {
        const StartupEntry& e = *selected;
        const R::ActionLook action = R::actionLook(e);
        const QColor clear = Qt::transparent;
        QColor stroke = clear;
        // The button has three styles, and filled wins over dim. Filled: amber fill, no stroke.
        // Dim: clear fill, hairline stroke, faint ink. Neither: clear fill, amber stroke at 45 %
        // opacity, deep amber ink.
        if (!action.filled)
            stroke = action.dim ? Lumeno::hairline.resolved(m_isDark) : [this] {
                QColor amber = Lumeno::amber.resolved(m_isDark);
                amber.setAlphaF(0.45);
                return amber;
            }();
        QList<StartupLumenoFactLook> facts;
        for (const R::Fact& fact : R::facts(e))
            facts << StartupLumenoFactLook{.label = fact.label, .value = fact.value, .warn = fact.warn};
        // The button is disabled while the model lists this id as being worked on; workingChanged
        // triggers the rebuild that enables it again.
        inspector = StartupLumenoInspectorLook{
            .id = e.id,
            .name = e.name,
            .editor = R::editorText(e),
            .badgeColor = R::badgeColor(e).resolved(m_isDark),
            .kindGlyph = V5Symbols::text(R::kindSymbol(e.kind)),
            .closeGlyph = V5Symbols::text(u"xmark"),
            .heading = u"À QUOI ÇA SERT"_s,
            .what = e.whatFamiliar,
            .facts = facts,
            .askTitle = u"Demander à Orvanel"_s,
            .askHint = R::askHint(e.risk),
            .askGlyph = V5Symbols::text(u"arrow.up.right"),
            .actionState = static_cast<int>(R::actionState(e)),
            .actionGlyph = V5Symbols::text(action.symbol),
            .actionTitle = action.title,
            .filled = action.filled,
            .dim = action.dim,
            .actionInk = (action.filled ? Lumeno::onAmber
                          : action.dim  ? Lumeno::inkFaint
                                        : Lumeno::amberDeep)
                             .resolved(m_isDark),
            .actionFill = action.filled ? Lumeno::amber.resolved(m_isDark) : clear,
            .actionStroke = stroke,
            .actionEnabled = !(vm && vm->working().contains(e.id)),
            .caption = action.caption,
        };
    }

    // The comparisons must come before the moves below: afterwards the old values are gone and the
    // locals are emptied.
    const bool figuresChange = look.figures != m_look.figures;
    const bool inspectorChange = inspector != m_inspector;
    m_inspector = std::move(inspector);
    const bool pillsChange = pills != m_pills;
    const bool sectionsChange = sections != m_sections;
    m_look = std::move(look);
    m_pills = std::move(pills);
    m_sections = std::move(sections);
    // Everything is stored by now, so a slot reading any property sees one consistent state. This
    // signal is sent even when the look is equal, because it also announces theme, width, filter
    // and selection, which the look does not hold directly.
    emit lookChanged();
    // The lists and the inspector signal only real changes, so their delegates are not recreated
    // for nothing. A new page width, for example, feeds none of them and sends lookChanged alone.
    if (figuresChange) emit figuresChanged();
    if (pillsChange) emit pillsChanged();
    if (sectionsChange) emit sectionsChanged();
    if (inspectorChange) emit inspectorChanged();
}

#include "moc_StartupLumenoPage.cpp"
