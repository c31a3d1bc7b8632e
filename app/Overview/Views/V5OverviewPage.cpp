/*
 * Feeds the overview page from the agent connection, the overview model and the storage scan. A
 * change in a source leads to rebuild(), which gathers one set of sources, derives the
 * presentation m_p from it, hands copies to the card slices and announces a changed state while
 * the page is shown. Processor properties are computed when read, so they just need a signal.
 * Loading follows its own path: appear() and new samples start the history load, whose callback
 * asks for the episode. The card builders turn absent values into empty strings or NaN for the
 * view.
 */
#include "V5OverviewPage.h"

#include "Privacy/FullDiskAccess.h"
#include "Accessibility/AccessibleAnnouncer.h"
#include "Overview/Views/V5OverviewGauges.h"
#include "Design/V5/V5Motion.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "Design/V5/V5Type.h"
#include "Notifications/UiNotificationCenter.h"
#include "Proc/PowerSupply.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

V5OverviewReadingValue V5OverviewReadingValue::of(const V5Reading& reading)
{
    // An absent unit becomes an empty string, so isMeasured, and not an empty field, tells whether
    // there is a value.
    V5OverviewReadingValue v;
    v.isMeasured = reading.isMeasured;
    v.value = reading.value;
    v.unit = reading.unit.value_or(QString());
    v.reason = reading.reason;
    v.text = V5OverviewFrame::readingText(reading);
    return v;
}

V5OverviewBatteryCard V5OverviewBatteryCard::of(const TrancheBatterie& tranche)
{
    using namespace V5OverviewCards;
    const V5OverviewPresentation& p = tranche.p;
    V5OverviewBatteryCard card;
    const V5Reading charge = p.batteryCharge();
    std::optional<BatteryMetrics> battery;
    if (p.metrics) battery = p.metrics->battery;
    card.verdict = batteryVerdict(battery, charge).value_or(QString());
    card.charge = V5OverviewReadingValue::of(charge);
    // The gauge's fraction is a plain double, so NaN stands for "not measured" and cannot be
    // mistaken for an empty battery at 0.
    card.fraction = p.batteryFraction().value_or(std::numeric_limits<double>::quiet_NaN());
    const V5DynColor tint = batteryTint(charge);
    card.tint = {V5Tone{tint.light, tint.dark}};
    card.gaugeLabel = gaugeAccessibilityLabel();
    card.gaugeValue = gaugeAccessibilityValue(charge);
    for (const Indicator& indicator : batteryIndicators(p))
        card.indicators.append({indicator.title, V5OverviewReadingValue::of(indicator.reading), indicator.meaning,
                                indicatorAccessibleName(indicator)});
    card.etroite = tranche.etroite;
    // Absent means that a sample says so. Without a sample, or with one that has no battery data,
    // this stays false and the card shows unmeasured values instead.
    card.isAbsent = battery && !battery->isPresent;
    // Without advice the advice fields keep their defaults, so hasAdvice is to be read before
    // them.
    if (const std::optional<V5BatteryAdvice> advice = p.batteryAdvice()) {
        card.hasAdvice = true;
        card.adviceHeadline = advice->headline;
        card.adviceDetail = advice->detail;
        card.adviceStatus = int(advice->status);
        card.adviceAccent = {tone(advice->status)};
        card.adviceButton = adviceButtonTitle();
    }
    return card;
}

namespace {
V5ToneValue toneOf(const V5DynColor& colour) { return {V5Tone{colour.light, colour.dark}}; }
// NaN is unequal even to itself: a reader has to test for it with isNaN and not with a comparison.
constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();
}  // namespace

V5OverviewMemoryFigures V5OverviewMemoryFigures::of(const V5OverviewPresentation& p)
{
    using namespace V5OverviewGauges;
    V5OverviewMemoryFigures card;
    card.title = u"Mémoire"_s;
    card.verdict = p.memoryVerdict().value_or(QString());
    card.used = V5OverviewReadingValue::of(p.memoryUsed());
    card.totalText = memoryTotalText(p).value_or(QString());
    const QList<V5MemoryRow> rows = p.memoryBreakdown();
    // The optional fraction goes to the label as it is and to the gauge as NaN, so an unmeasured
    // row gets an unfilled gauge and "Non mesurée" together.
    for (const V5MemoryRow& row : rows)
        card.rows.append({row.label, V5OverviewReadingValue::of(row.reading), row.fraction.value_or(kNotMeasured),
                          memoryShareLabel(row.fraction)});
    card.gaugeTint = toneOf(kMemoryTint);
    card.hasSwapNote = showsSwapNote(rows);
    // The namespace has to be spelled out here: inside this class the bare name would find the
    // data member of the same name before the function.
    card.swapNoteLabel = V5OverviewGauges::swapNoteLabel();
    card.swapNoteText = V5OverviewGauges::swapNoteText();
    return card;
}

V5OverviewThermalFigures V5OverviewThermalFigures::of(const V5OverviewPresentation& p)
{
    using namespace V5OverviewGauges;
    V5OverviewThermalFigures card;
    // The verdict is taken once and used for both the text and the tint, so the colour cannot
    // contradict the word beside it.
    const std::optional<QString> verdict = V5OverviewFrame::thermalVerdict(p.metrics);
    card.title = u"Thermique"_s;
    card.verdict = verdict.value_or(QString());
    card.temperature = V5OverviewReadingValue::of(p.temperature());
    card.fan = V5OverviewReadingValue::of(p.fanSpeed());
    card.temperatureLabel = u"Température"_s;
    card.fanLabel = u"Ventilateur"_s;
    card.fraction = temperatureFraction(p.metrics).value_or(kNotMeasured);
    // Comes from the same function as the fraction, so hasGauge is false exactly when the fraction
    // is the NaN placeholder.
    card.hasGauge = temperatureFraction(p.metrics).has_value();
    card.threshold = kTemperatureThreshold;
    card.tint = toneOf(thermalTint(verdict));
    card.gaugeLabel = temperatureGaugeLabel();
    card.gaugeValue = temperatureAccessibility(p.metrics);
    card.scale = temperatureScaleLabels();
    return card;
}

V5OverviewMemoryRowValue V5OverviewMemoryFigures::row(int index) const
{
    // An index outside the list gives a default row, since QList::at() requires a valid one. A
    // view may still ask for an old index after the list has shrunk.
    return index >= 0 && index < rows.size() ? rows.at(index) : V5OverviewMemoryRowValue{};
}

V5OverviewStorageFigures V5OverviewStorageFigures::of(const TrancheStockage& tranche)
{
    using namespace V5OverviewGauges;
    const V5OverviewPresentation& p = tranche.p;
    V5OverviewStorageFigures card;
    card.title = u"Stockage"_s;
    card.verdict = V5OverviewFrame::storageVerdict(p).value_or(QString());
    card.used = V5OverviewReadingValue::of(V5OverviewFrame::diskUsedReading(p));
    card.totalText = diskTotalText(p).value_or(QString());
    card.fraction = V5OverviewFrame::diskUsedFraction(p).value_or(kNotMeasured);
    card.threshold = kStorageThreshold;
    card.tint = toneOf(kStorageTint);
    card.gaugeLabel = storageGaugeLabel();
    card.gaugeValue = storageAccessibility(p);
    card.freeLabel = u"Disponible"_s;
    card.free = V5OverviewReadingValue::of(V5OverviewFrame::diskFreeReading(p));
    card.reclaimableLabel = u"Récupérable"_s;
    card.reclaimable = V5OverviewReadingValue::of(p.storageReclaimable());
    card.reservedLabel = u"Réservé"_s;
    // The reserved line is optional: without a reading hasReserved stays false and the default
    // value must not be shown as a measurement.
    if (const std::optional<V5Reading> reserved = V5OverviewFrame::diskReservedReading(p)) {
        card.hasReserved = true;
        card.reserved = V5OverviewReadingValue::of(*reserved);
    }
    return card;
}

V5OverviewPage::V5OverviewPage(QObject* parent)
    : QObject(parent), m_clock(&systemClock()), m_ownAnnouncer(std::make_unique<AccessibleAnnouncer>()),
      m_now(m_clock->wallNow()), m_hasNoBattery(hasSystemBattery(SystemRoots{}) == false),
      m_sensors(ThermalSensors::readSensorPresence(SystemRoots{}))
{
    // The page starts with its own announcer and a layout for width 0. The rebuild then gives the
    // properties a consistent state before a source is set.
    m_announcer = m_ownAnnouncer.get();
    m_layout = V5OverviewFrame::layout(0, m_hasNoBattery);
    rebuild();
}

// Cuts the links while the members still exist. QObject's own destructor would do so after they
// are gone, and a signal in between would reach a half-destroyed page.
V5OverviewPage::~V5OverviewPage() { disconnectSources(); }

void V5OverviewPage::setSystemRoots(const SystemRoots& roots)
{
    m_hasNoBattery = hasSystemBattery(roots) == false;
    m_sensors = ThermalSensors::readSensorPresence(roots);
    // The layout has to be renewed before rebuild(), which copies batteryIsNarrow from it into the
    // battery slice.
    m_layout = V5OverviewFrame::layout(m_available, m_hasNoBattery);
    emit layoutChanged();
    rebuild();
}

void V5OverviewPage::setClock(const Clock& clock)
{
    // The clock is kept by address, so it has to outlive the page or be replaced first.
    m_clock = &clock;
    m_now = clock.wallNow();
    rebuild();
}

void V5OverviewPage::setAnnouncer(Announcer& announcer)
{
    // The pointer moves to the new announcer before the owned one is destroyed, so it does not
    // dangle in between. The page does not own the new one.
    m_announcer = &announcer;
    m_ownAnnouncer.reset();
}

void V5OverviewPage::setConnection(AgentConnection* connection)
{
    if (m_connection == connection) return;
    // m_links holds the connections of both sources in one list, so replacing one source cuts and
    // remakes the links of the two.
    disconnectSources();
    m_connection = connection;
    connectSources();
    emit sourcesChanged();
    rebuild();
}

void V5OverviewPage::setModel(V5OverviewModel* model)
{
    if (m_model == model) return;
    disconnectSources();
    m_model = model;
    connectSources();
    emit sourcesChanged();
    rebuild();
}

void V5OverviewPage::setStorage(StorageScanEngine* storage)
{
    if (m_storage == storage) return;
    m_storage = storage;  // read at each rebuild, never followed: the clock bounds how late the total is
    emit sourcesChanged();
    rebuild();
}

void V5OverviewPage::setShell(V5ShellState* shell)
{
    if (m_shell == shell) return;
    m_shell = shell;
    // No rebuild is needed: the shell is used by go() for navigation and feeds nothing into the
    // presentation.
    emit sourcesChanged();
}

void V5OverviewPage::disconnectSources()
{
    // Disconnecting by stored handle cuts just the links made in connectSources() and leaves other
    // listeners of the same sources alone.
    for (const QMetaObject::Connection& link : std::as_const(m_links)) QObject::disconnect(link);
    m_links.clear();
}

void V5OverviewPage::connectSources()
{
    // Expects m_links to be empty: connecting twice would run the slots twice for one signal. What
    // feeds the presentation leads to a rebuild, the history just to the processor properties, and
    // the episode's load flags just to its card.
    if (m_connection) {
        m_links << connect(m_connection, &AgentConnection::metricsChanged, this, &V5OverviewPage::sampleChanged);
        m_links << connect(m_connection, &AgentConnection::scoreChanged, this, &V5OverviewPage::scoreChanged);
        m_links << connect(m_connection, &AgentConnection::isConnectedChanged, this, &V5OverviewPage::rebuild);
    }
    if (m_model) {
        for (auto signal : {&V5OverviewModel::scoreTenuChanged, &V5OverviewModel::mesuresTenuesChanged,
                            &V5OverviewModel::episodeChanged})
            m_links << connect(m_model, signal, this, &V5OverviewPage::rebuild);
        for (auto signal : {&V5OverviewModel::cpuHistoryChanged, &V5OverviewModel::didLoadHistoryChanged})
            m_links << connect(m_model, signal, this, &V5OverviewPage::processorChanged);
        for (auto signal : {&V5OverviewModel::didLoadEpisodeChanged, &V5OverviewModel::episodeIsReadableChanged})
            m_links << connect(m_model, signal, this, &V5OverviewPage::refreshEpisode);
    }
}

void V5OverviewPage::setAvailable(double available)
{
    if (m_available == available) return;
    m_available = available;
    const V5OverviewFrame::Layout next = V5OverviewFrame::layout(available, m_hasNoBattery);
    // Cell widths may change with each new width, but the battery slice depends on the narrow flag
    // alone. It is patched here without a rebuild and signalled when that flag flips, so resizing
    // does not keep rebuilding the cards.
    const bool narrowChanged = next.batteryIsNarrow != m_layout.batteryIsNarrow;
    m_layout = next;
    emit layoutChanged();
    if (narrowChanged) {
        m_batterie.etroite = m_layout.batteryIsNarrow;
        emit slicesChanged();
    }
}

QList<int> V5OverviewPage::firstRowSpans() const
{
    // Without a battery the first row is a single card across 12 columns. Otherwise its first row
    // must hold two spans, as both are read without a check.
    if (!m_layout.showsBattery) return {12};
    return {m_layout.rows[0].spans[0], m_layout.rows[0].spans[1]};
}

QList<qreal> V5OverviewPage::cellWidths() const
{
    // The widths come out flat, row by row in layout order, so the view has to count its cells in
    // that same order.
    QList<qreal> widths;
    for (const V5OverviewFrame::Row& row : m_layout.rows)
        for (const V5OverviewFrame::Cell& cell : row.cells) widths << cell.width;
    return widths;
}

void V5OverviewPage::rebuild()
{
    V5OverviewFrame::Sources sources;
    if (m_connection) {
        sources.metrics = m_connection->metrics();
        sources.score = m_connection->score();
        sources.isConnected = m_connection->isConnected();
    }
    if (m_model) {
        sources.scoreTenu = m_model->scoreTenu();
        sources.mesuresTenues = m_model->mesuresTenues();
    }
    // Only the address is passed, to avoid copying the categories. It is used for the presentation
    // call below and belongs to the storage engine.
    if (m_storage) sources.categories = &m_storage->categories();
    sources.now = m_now;
    // Asked again at each rebuild, so a permission granted while the page is open shows at the
    // next tick or sample.
    sources.hasFullDiskAccess = fullDiskAccessGranted();
    sources.hasNoBattery = m_hasNoBattery;
    sources.sensors = m_sensors;
    m_p = V5OverviewFrame::presentation(sources);
    emit presentationChanged();
    // The processor's verdict and reading come from the connection and not from m_p, so they need
    // their own signal when a sample arrives.
    emit processorChanged();

    const TrancheBatterie batterie{m_p, m_layout.batteryIsNarrow};
    const TrancheStockage stockage{m_p};
    const TrancheAssistant assistant{m_p};
    m_batterie = batterie;
    m_stockage = stockage;
    m_assistant = assistant;
    emit slicesChanged();

    refreshEpisode();

    // A hidden page observes nothing, so state changes during that time are not spoken. appear()
    // resets the observer, and its rebuild then supplies the new starting state.
    if (m_isShown) {
        if (const std::optional<QString> text = m_announcements.observe(m_p.state()); text && m_announcer)
            m_announcer->announce(*text);
    }
}

void V5OverviewPage::refreshEpisode()
{
    // Gives the reference below a lasting empty value to bind to when there is no model.
    static const std::optional<V5Episode> kNoEpisode;
    const std::optional<V5Episode>& episode = m_model ? m_model->episode() : kNoEpisode;
    V5OverviewEpisodeLook card =
        V5OverviewEpisodeLook::of(episode, m_model && m_model->didLoadEpisode(),
                                  m_model && m_model->episodeIsReadable(), m_now, V5Episode::Calendar{*m_clock});
    // The card depends on m_now as well as on the episode, so it is rebuilt at each call and
    // compared. An unchanged card sends no signal, and the view is not refreshed at each tick for
    // nothing.
    if (!(card == m_episodeCard)) {
        m_episodeCard = std::move(card);
        emit episodeCardChanged();
    }
    // Presence has its own signal: it changes when an episode appears or goes, and stays quiet
    // when just the card's wording moves.
    if (episode.has_value() != m_hasEpisode) {
        m_hasEpisode = episode.has_value();
        emit hasEpisodeChanged();
    }
}

void V5OverviewPage::ask(const QString& question)
{
    // A centre set on the page takes precedence; otherwise the question goes to the shared one.
    UiNotificationCenter& center = m_notifications ? *m_notifications : UiNotificationCenter::shared();
    center.post(V5DashboardNotifications::aiQuery, question);
}

QString V5OverviewPage::thermalLabel() const
{
    return V5OverviewFrame::thermalLinkLabel(V5OverviewFrame::thermalVerdict(m_p.metrics));
}

QString V5OverviewPage::storageLabel() const
{
    return V5OverviewFrame::storageLinkLabel(V5OverviewFrame::storageVerdict(m_p));
}

QString V5OverviewPage::episodeLabel() const
{
    std::optional<QString> window;
    // The window is worded relative to m_now, the same instant the episode card uses, so the label
    // and the card agree.
    if (m_model && m_model->episode()) window = m_model->episode()->windowLabel(m_now, V5Episode::Calendar{*m_clock});
    return V5OverviewFrame::episodeLinkLabel(window);
}

QString V5OverviewPage::thermalVerdict() const
{
    return V5OverviewFrame::thermalVerdict(m_p.metrics).value_or(QString());
}
QString V5OverviewPage::storageVerdict() const { return V5OverviewFrame::storageVerdict(m_p).value_or(QString()); }
QString V5OverviewPage::memoryVerdict() const { return m_p.memoryVerdict().value_or(QString()); }

QVariant V5OverviewPage::trancheBatterie() const { return QVariant::fromValue(m_batterie); }
QVariant V5OverviewPage::trancheStockage() const { return QVariant::fromValue(m_stockage); }
QVariant V5OverviewPage::trancheAssistant() const { return QVariant::fromValue(m_assistant); }

QString V5OverviewPage::hint(const QString& destination) const
{
    // A name that is no known destination gives an empty hint.
    const std::optional<V5Destination> d = V5Destinations::fromString(destination);
    return d ? V5OverviewFrame::linkHint(*d) : QString();
}

QString V5OverviewPage::verdictActionLabel() const
{
    const std::optional<V5VerdictAction> action = m_p.verdictAction();
    return action ? action->label : QString();
}

QString V5OverviewPage::verdictActionDestination() const
{
    const std::optional<V5VerdictAction> action = m_p.verdictAction();
    return action ? V5Destinations::toString(action->destination) : QString();
}

double V5OverviewPage::consoleFraction() const
{
    return console().fraction.value_or(std::numeric_limits<double>::quiet_NaN());
}

void V5OverviewPage::setStageWidth(double width)
{
    if (width == m_stageWidth) return;
    m_stageWidth = width;
    const V5OverviewCards::Stage next = V5OverviewCards::stage(width);
    // Several widths map to one stage, so the signal is sent when the stage itself changes and not
    // for each pixel of a resize.
    if (next == m_stage) return;
    m_stage = next;
    emit stageChanged();
}

void V5OverviewPage::go(const QString& destination)
{
    const std::optional<V5Destination> d = V5Destinations::fromString(destination);
    // An unknown destination or a missing shell makes this a quiet no-op.
    if (d && m_shell) m_shell->goTo(*d);
}

// ---- Processor card --------------------------------------------------------------------------------------------

namespace {
// Lives as long as the program, so a reference to it stays valid when there is no model to supply
// a history.
const std::vector<SystemMetrics> kNoHistory;
}  // namespace

QString V5OverviewPage::cpuVerdict() const
{
    return V5OverviewProcessor::cpuVerdict(m_connection ? m_connection->metrics() : std::nullopt).value_or(QString());
}

V5OverviewReadingValue V5OverviewPage::cpuReading() const
{
    return V5OverviewReadingValue::of(
        V5OverviewProcessor::cpuReading(m_connection ? m_connection->metrics() : std::nullopt));
}

bool V5OverviewPage::hasCpuAverage() const
{
    return V5OverviewProcessor::cpuAverage(m_model ? m_model->cpuHistory() : kNoHistory).has_value();
}

QString V5OverviewPage::cpuAverageText() const
{
    const std::optional<double> average = V5OverviewProcessor::cpuAverage(m_model ? m_model->cpuHistory() : kNoHistory);
    return average ? V5OverviewProcessor::averageText(*average) : QString();
}

int V5OverviewPage::cpuChartForm() const
{
    // Points already present are drawn even if the load has not finished. With none, a finished
    // load means Empty; an unfinished one, or no model, means Loading.
    if (m_model && !m_model->cpuHistory().empty()) return Chart;
    return m_model && m_model->didLoadHistory() ? Empty : Loading;
}

V5OverviewCpuSeries V5OverviewPage::cpuSeries() const
{
    const std::vector<SystemMetrics>& history = m_model ? m_model->cpuHistory() : kNoHistory;
    // The points and the ceiling are derived from one history, so the scale fits the curve. The
    // series is computed at each read and not cached.
    return {V5OverviewProcessor::smoothedCPU(history), V5OverviewProcessor::cpuChartCeiling(history)};
}

std::optional<V5OverviewProcessor::CpuPoint> V5OverviewPage::pointSurvole() const
{
    if (!m_survolCPU) return std::nullopt;  // the series is not even built
    return V5OverviewProcessor::pointSurvole(cpuSeries().points, m_survolCPU);
}

V5OverviewCpuHover V5OverviewPage::pointSurvoleValue() const
{
    const std::optional<V5OverviewProcessor::CpuPoint> point = pointSurvole();
    if (!point) return {};
    // The date crosses to the view as seconds since the reference date, the unit that
    // setSurvolCPU() takes back.
    return {true, point->date.secondsSinceReference(), point->value,
            V5OverviewProcessor::readoutText(*point, QLocale(), QTimeZone::systemTimeZone())};
}

QString V5OverviewPage::cpuEmptyTitle() const { return u"Pas encore d\u2019historique"_s; }
QString V5OverviewPage::cpuEmptyMessage() const
{
    return u"L\u2019historique se remplit à mesure que le collecteur tourne."_s;
}
QString V5OverviewPage::cpuLoadingText() const
{
    return u"Lecture des soixante dernières minutes, depuis cet ordinateur."_s;
}
QString V5OverviewPage::cpuChartLabel() const { return u"Processeur sur les soixante dernières minutes"_s; }

void V5OverviewPage::setSurvolCPU(double secondsSinceReference)
{
    std::optional<Date> next;
    // NaN or an infinity clears the hover; V5OverviewCpuChart::dateAt() gives NaN off the plot.
    // Repeated moves out there compare equal below and send no signal.
    if (std::isfinite(secondsSinceReference)) next = Date(secondsSinceReference);
    if (next == m_survolCPU) return;
    m_survolCPU = next;
    emit processorChanged();
}

void V5OverviewPage::openBatterySettings() { m_panes->open(SettingsPanes::batteryAddress()); }

void V5OverviewPage::appear()
{
    if (m_isShown) return;
    // The flag has to be set first: rebuild() observes the state and the load callback continues
    // just while it is true. Clearing m_key then lets the keyed task run even if the sample is the
    // one seen before the page was hidden.
    m_isShown = true;
    m_announcements.reset();
    m_key.reset();
    rebuild();  // notes the state shown, unannounced
    startLoads(false);
    runKeyedTask();
}

void V5OverviewPage::disappear()
{
    m_isShown = false;
    // Makes pending keyed callbacks stale, so they stay without effect even if the page is shown
    // again before they return.
    ++m_keyedRun;
}

void V5OverviewPage::tick()
{
    // Between ticks the rebuilds reuse this instant, so ages and time windows in the texts move on
    // here and not with each sample.
    m_now = m_clock->wallNow();
    rebuild();
}

void V5OverviewPage::sampleChanged()
{
    rebuild();
    // Hidden pages still rebuild, which keeps their figures current, but start no loads and hold
    // no values.
    if (m_isShown) runKeyedTask();
}

// The client takes the score and the sample of one poll from two replies: a score that arrives after its sample
// still reaches the hold, without asking for the loads again.
void V5OverviewPage::scoreChanged()
{
    // The hold is updated before the rebuild, so the presentation is made from the new held
    // values.
    if (m_isShown && m_model && m_connection) m_model->tenir(m_connection->score(), m_connection->metrics());
    rebuild();
}

void V5OverviewPage::runKeyedTask()
{
    std::optional<Date> key;
    if (m_connection && m_connection->metrics()) key = m_connection->metrics()->timestamp;
    // The task is keyed by the sample's timestamp: a second notification for the same timestamp
    // ends here, while a later one holds the values and asks for the loads again.
    if (m_key && *m_key == key) return;
    m_key = key;
    if (m_model && m_connection) m_model->tenir(m_connection->score(), m_connection->metrics());
    startLoads(true);
}

void V5OverviewPage::startLoads(bool keyed)
{
    if (!m_model) return;
    // Keyed runs count from 1, which leaves 0 to mark the load started by appear(). If run 3 is
    // waiting when a new sample starts run 4, the callback of run 3 finds 4 in m_keyedRun and
    // leaves the episode to the newer run.
    const quint64 run = keyed ? ++m_keyedRun : 0;
    const V5OverviewModel::LoadInstant now = V5OverviewModel::LoadInstant::of(*m_clock);
    // The load may finish after the page has been deleted; the QPointer is then null and the
    // callback returns.
    QPointer<V5OverviewPage> self(this);
    // The episode is asked for once the history load reports back, and with the same captured
    // instant, so both loads refer to one moment.
    m_model->loadHistoryIfNeeded(now, [self, run, now] {
        if (!self || !self->m_isShown || !self->m_model) return;
        // A newer run of the keyed task asks for the episode itself.
        if (run != 0 && run != self->m_keyedRun) return;
        self->m_model->loadEpisodeIfNeeded(now);
    });
}

QFont V5OverviewLooks::titleFont() const
{
    QFont f = V5Type::body();
    f.setBold(true);
    return f;
}
QFont V5OverviewLooks::labelFont() const { return V5Type::label(); }
QFont V5OverviewLooks::calloutFont() const { return V5Type::callout(); }
QFont V5OverviewLooks::captionFont() const
{
    QFont f = V5Type::label();
    // The capitals come from the font, so the strings keep their normal case for other uses. The
    // spacing below is absolute, 1.1 pixels between letters, and not a percentage.
    f.setCapitalization(QFont::AllUppercase);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    return f;
}
// The type scale's faces have tabular digits already.
QFont V5OverviewLooks::valueFont() const { return V5Type::callout(); }
QFont V5OverviewLooks::strongValueFont() const { return V5Type::bodyStrong(); }
QFont V5OverviewLooks::indicatorValueFont() const
{
    QFont f = V5Type::body();
    f.setPixelSize(24);
    f.setWeight(QFont::DemiBold);
    return f;
}
int V5OverviewLooks::indicatorValueMinimumPixelSize() const
{
    // The smallest size a value may shrink to is 65 % of the normal one: 24 gives 15.6, rounded up
    // to 16 so that the limit is not undercut.
    return int(std::ceil(indicatorValueFont().pixelSize() * 0.65));
}
// Relies on the callout font being sized in pixels: Qt returns -1 from pixelSize() for a font
// sized in points.
int V5OverviewLooks::calloutMinimumPixelSize() const { return int(std::ceil(V5Type::callout().pixelSize() * 0.65)); }
QFont V5OverviewLooks::meaningFont() const
{
    QFont f = V5Type::label();
    f.setWeight(QFont::Normal);
    return f;
}
QFont V5OverviewLooks::adviceHeadlineFont() const { return V5Type::bodyStrong(); }
V5OverviewBatteryCard V5OverviewLooks::batteryCard(const QVariant& tranche) const
{
    // The slice arrives as a QVariant, which can be empty or hold another type while the view is
    // being set up; a default card is returned then.
    if (!tranche.canConvert<TrancheBatterie>()) return {};
    return V5OverviewBatteryCard::of(tranche.value<TrancheBatterie>());
}
V5OverviewStorageFigures V5OverviewLooks::storageCard(const QVariant& tranche) const
{
    if (!tranche.canConvert<TrancheStockage>()) return {};
    return V5OverviewStorageFigures::of(tranche.value<TrancheStockage>());
}
int V5OverviewLooks::entranceDelay(int rank) const
{
    // The delay becomes whole milliseconds, 0.04 s giving 40. Rounding, unlike a plain cast, does
    // not lose one when the product lands just under a whole number.
    return int(std::lround(V5Motion::entranceDelaySeconds(rank) * 1000));
}

#include "moc_V5OverviewPage.cpp"
