/*
 * Joins the network page to its host: it reads the model, the settings and the agent's metrics
 * through the host and hands QML looks that are rebuilt on each read. State kept here is what
 * those sources do not hold, such as open programs, filter text, link details, chart history and
 * the open inspector. A change in a source or in that state emits the signals of the looks it
 * affects, and QML then reads them again. setHost must come before appear, which starts monitoring
 * and the link probes; leave undoes the monitoring. Background results come back through the main
 * thread's event queue.
 */
#include "NetworkContentPage.h"

#include "Design/Lumeno.h"
#include "Design/V5/V5Icon.h"
#include "Network/ConnectionGroups.h"
#include "Network/ExpertConnectionTable.h"

#include <QCoreApplication>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace {
// The same key serves the read, the write and the test on the settings' change signal; if one of
// them differed, the switch would no longer follow its own setting.
const std::string kExpertModeKey = "orvanel.expertMode";

QColor token(std::uint32_t rgb, double alpha = 1)
{
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}
}  // namespace

// The clock is dereferenced while the host is built, so setup.clock must be set; the page tests
// the model, the settings and the agent connection for null before use.
NetworkHost::NetworkHost(Setup setup, QObject* parent)
    : QObject(parent), m_setup(setup), m_clock(std::make_unique<OrvanelClockHandle>(*setup.clock))
{}

QFont NetworkLooks::cardTitle() { return OrvanelControlLooks::face(8, QFont::Bold, false, 1.3, true); }
QFont NetworkLooks::indicator() { return OrvanelControlLooks::face(11, QFont::Normal); }
QFont NetworkLooks::detailWord() { return OrvanelControlLooks::face(10, QFont::DemiBold, false, 0.4); }
QFont NetworkLooks::detailSymbol() { return OrvanelControlLooks::symbol(9); }
QFont NetworkLooks::rate() { return OrvanelControlLooks::face(10, QFont::Normal, true); }
QFont NetworkLooks::legend() { return OrvanelControlLooks::face(9, QFont::Normal); }
QFont NetworkLooks::wifiSymbol() { return OrvanelControlLooks::symbol(28); }
QFont NetworkLooks::ssid() { return OrvanelControlLooks::face(13, QFont::Bold); }
QFont NetworkLooks::infoLabel() { return OrvanelControlLooks::face(10, QFont::Normal); }
QFont NetworkLooks::infoValue() { return OrvanelControlLooks::face(10, QFont::Normal, true); }
QFont NetworkLooks::signalLabel() { return OrvanelControlLooks::face(9, QFont::Normal, true); }
QColor NetworkLooks::uploadBar() { return token(OrvanelColors::vCAccent, 0.55); }
QColor NetworkLooks::downloadBar() { return token(OrvanelColors::vCOk, 0.65); }

NetworkContentPage::NetworkContentPage(QObject* parent) : QObject(parent) {}

// leave runs first, while the host's model can still be told to stop. The inspector is closed
// directly rather than through closeInspector, so no signal is emitted from a page that is being
// destroyed.
NetworkContentPage::~NetworkContentPage()
{
    leave();
    if (m_inspector) m_inspector->close();
}

// Accepts null, which leaves the page with empty looks. Monitoring does not carry over: leave
// clears m_onScreen, so the new host is monitored only after another call to appear.
void NetworkContentPage::setHost(NetworkHost* host)
{
    if (host == m_host) return;
    // Must run before m_host changes, because leave finds the model to stop through m_host;
    // afterwards it would stop the new one and leave the old one monitoring.
    leave();
    // An inspector open on the old host's connection would keep showing it, and asking the old host's model.
    closeInspector();
    // The old host's objects may live on, and without this their signals would still refresh a
    // page that no longer shows them.
    for (const QMetaObject::Connection& c : m_connections) disconnect(c);
    m_connections.clear();
    m_host = host;
    m_history = {};
    // The recorder starts from the new host's current sample, so this has to follow the assignment
    // of m_host, which sample() reads. The history is emptied with it, so bars from two hosts
    // never share a chart.
    m_recorder.emplace(sample());
    if (NetworkViewModel* vm = model()) {
        // The loading flag helps choose the body of both lists, so both are announced. The
        // narrative is left out because it is made from the connections alone.
        m_connections << connect(vm, &NetworkViewModel::isLoadingChanged, this, [this] {
            emit isLoadingChanged();
            emit connectionsByApplicationChanged();
            emit expertTableChanged();
        });
        m_connections << connect(vm, &NetworkViewModel::connectionsChanged, this, [this] {
            emit connectionsByApplicationChanged();
            emit narrativeChanged();
            emit expertTableChanged();
        });
    }
    if (m_host && m_host->setup().defaults)
        m_connections << connect(m_host->setup().defaults, &Defaults::changed, this, [this](const QString& key) {
            // The signal carries the key of whichever setting changed; the others are ignored. The
            // top bar is refreshed as well, since its detail switch is drawn from expert mode.
            if (key.toStdString() != kExpertModeKey) return;
            emit expertModeChanged();
            emit topBarChanged();
        });
    if (m_host && m_host->setup().connection)
        m_connections << connect(m_host->setup().connection, &AgentConnection::metricsChanged, this,
                                 &NetworkContentPage::sampleChanged);
    emit hostChanged();
    emit isLoadingChanged();
    emit expertModeChanged();
    emit topBarChanged();
    emit throughputChanged();
    emit connectionsByApplicationChanged();
    emit narrativeChanged();
    emit expertTableChanged();
}

NetworkViewModel* NetworkContentPage::model() const { return m_host ? m_host->setup().model : nullptr; }

bool NetworkContentPage::isLoading() const
{
    const NetworkViewModel* vm = model();
    return vm && vm->isLoading();
}

// False without a host, without settings, or while the setting has never been stored. The first
// toggle therefore writes true.
bool NetworkContentPage::expertMode() const
{
    return m_host && m_host->setup().defaults && m_host->setup().defaults->boolValue(kExpertModeKey).value_or(false);
}

void NetworkContentPage::toggleExpertMode()
{
    if (!m_host || !m_host->setup().defaults) return;
    // The settings' change signal redraws this page and any other that shows the setting.
    m_host->setup().defaults->setBool(kExpertModeKey, !expertMode());
}

// Without a model this is the look of an empty list that is not loading, so QML needs no separate
// case for a missing host.
NetworkConnectionsLook NetworkContentPage::connectionsByApplication() const
{
    const NetworkViewModel* vm = model();
    return NetworkConnectionCards::connectionsLook(vm ? vm->connections() : QList<NetworkConnection>{},
                                                   vm && vm->isLoading(), m_expandedApps);
}

NetworkNarrativeLook NetworkContentPage::narrative() const
{
    const NetworkViewModel* vm = model();
    return NetworkConnectionCards::narrativeLook(vm ? vm->connections() : QList<NetworkConnection>{});
}

// The set of open programs belongs to the page, not the model, so a group stays open when the
// connections are refreshed as long as its id is the same.
void NetworkContentPage::toggleApp(const QString& id)
{
    ConnectionGroups::toggle(m_expandedApps, id);
    emit connectionsByApplicationChanged();
}

void NetworkContentPage::setFilterText(const QString& text)
{
    if (text == m_filterText) return;
    m_filterText = text;
    emit expertTableChanged();
}

// Worked out afresh on each call. The table and inspect both use it, so a row is looked up in the
// same list it was drawn from, unless the connections changed in between.
QList<NetworkConnection> NetworkContentPage::filteredAndSortedConnections() const
{
    const NetworkViewModel* vm = model();
    return ExpertConnectionTable::filteredAndSorted(vm ? vm->connections() : QList<NetworkConnection>{}, m_filterText);
}

NetworkTableLook NetworkContentPage::expertTable() const
{
    return NetworkConnectionCards::tableLook(filteredAndSortedConnections(), isLoading(), m_filterText);
}

// Does nothing when the id is no longer in the filtered list, for instance when the connection
// ended just before the press. A match implies a model and thus a host, which is why m_host is
// used below without a test.
void NetworkContentPage::inspect(const QString& id)
{
    for (const NetworkConnection& connection : filteredAndSortedConnections()) {
        if (connection.id != id) continue;
        // Closing the earlier inspector before it is replaced makes it drop an answer still on its
        // way.
        if (m_inspector) m_inspector->close();
        // A copy is kept, so the sheet goes on showing this connection after the model's list has
        // moved on.
        m_inspected = connection;
        m_inspector.reset(new ConnectionInspectorPage(connection, ConnectionInspectorPage::Setup{
                                                                      .runtime = m_host->setup().modelRuntime,
                                                                      .roots = m_host->setup().roots,
                                                                      .background = m_host->setup().background,
                                                                  }));
        m_inspector->resolveExecutablePath();
        // Emitted last, so that a reader of the signal finds the new inspector already in place.
        emit inspectedConnectionChanged();
        return;
    }
}

void NetworkContentPage::closeInspector()
{
    // m_inspected tells whether a sheet is open; a second close, or a change of host with no
    // sheet, returns here without a signal.
    if (!m_inspected) return;
    m_inspected.reset();
    if (m_inspector) m_inspector->close();
    m_inspector.reset();
    emit inspectedConnectionChanged();
}

void NetworkContentPage::appear()
{
    // A repeated call must not start monitoring twice. Without a model m_onScreen stays false, so
    // appear can be called again once a host is set.
    if (m_onScreen || !model()) return;
    m_onScreen = true;
    model()->startMonitoring();
    if (m_host->setup().makePathMonitor) {
        m_pathMonitor = m_host->setup().makePathMonitor();
        if (m_pathMonitor) {
            // Connected before start, so that a path reported right away is not missed. The
            // monitor is made anew for each appearance because leave destroys it.
            connect(m_pathMonitor.get(), &NetworkPathMonitor::pathUpdated, this, &NetworkContentPage::setOnline);
            m_pathMonitor->start();
        }
    }
    startLinkProbes();
}

void NetworkContentPage::leave()
{
    // Makes the call harmless when the page is not on screen, as setHost and the destructor call
    // it without checking.
    if (!m_onScreen) return;
    m_onScreen = false;
    if (NetworkViewModel* vm = model()) vm->stopMonitoring();
    if (m_pathMonitor) {
        m_pathMonitor->cancel();
        m_pathMonitor.reset();
    }
}

void NetworkContentPage::setOnline(bool isOnline)
{
    if (isOnline == m_isOnline) return;
    m_isOnline = isOnline;
    emit linkChanged();
    emit topBarChanged();
}

// Runs the two lookups as separate jobs, so a slow DNS lookup does not hold back the local
// details. The jobs share ownership of the probes, which therefore outlive the page if need be.
void NetworkContentPage::startLinkProbes()
{
    const std::shared_ptr<const NetworkLinkProbes> probes = m_host->setup().linkProbes;
    if (!probes) return;
    const auto background = m_host->setup().background ? m_host->setup().background : [](std::function<void()> job) {
        QThreadPool::globalInstance()->start(std::move(job));
    };
    // The page may be destroyed while a job runs. The jobs only carry this pointer along; it is
    // tested and used on the main thread, where the page lives, so the page cannot vanish between
    // the test and the use.
    const QPointer<NetworkContentPage> self(this);
    background([self, probes] {
        NetworkLocalInfo local = probes->resolveLocalNetworkInfo();
        // Posted to the application object rather than to the page, since a worker thread could
        // not tell whether the page still exists at that moment.
        QMetaObject::invokeMethod(
            qApp,
            [self, local = std::move(local)] {
                if (!self) return;
                self->m_local = local;
                emit self->linkChanged();
                emit self->topBarChanged();  // the indicator names the link
            },
            Qt::QueuedConnection);
    });
    background([self, probes] {
        std::optional<QString> server = probes->fetchDNSServer();
        // When no server is found nothing is posted, and the value shown before stays.
        if (!server) return;
        QMetaObject::invokeMethod(
            qApp,
            [self, server = std::move(*server)] {
                if (!self) return;
                self->m_dnsServer = server;
                emit self->linkChanged();
            },
            Qt::QueuedConnection);
    });
}

// Empty without a host, without an agent connection, or before the first metrics have arrived; the
// throughput texts are made from this empty value too.
std::optional<NetworkMetrics> NetworkContentPage::sample() const
{
    if (!m_host || !m_host->setup().connection) return std::nullopt;
    const std::optional<SystemMetrics>& metrics = m_host->setup().connection->metrics();
    if (!metrics) return std::nullopt;
    return metrics->network;
}

void NetworkContentPage::sampleChanged()
{
    // The header follows every sample; the chart moves only when the rule records one.
    if (m_recorder) m_recorder->observe(sample(), m_history);
    emit throughputChanged();
}

NetworkTopBarLook NetworkContentPage::topBar() const
{
    // The indicator depends on both the online state and the kind of link, so a change to either
    // has to emit topBarChanged, as setOnline and the local probe do.
    const NetworkPageRules::LinkIndicator indicator = NetworkPageRules::linkIndicator(m_isOnline, m_local.link);
    const NetworkPageRules::DetailSwitch detail = NetworkPageRules::detailSwitch(expertMode());
    return NetworkTopBarLook{
        .title = NetworkPageRules::kTitle,
        .subtitle = NetworkPageRules::kSubtitle,
        .indicatorLabel = indicator.label,
        .indicatorColor = token(indicator.labelColor),
        .dotColor = token(indicator.dotColor),
        .detailLabel = NetworkPageRules::kDetailLabel,
        .detailGlyph = V5Symbols::text(detail.symbol),
        .detailColor = token(detail.color),
        .detailBackground = detail.tinted ? token(OrvanelColors::vCAccent, 0.1) : QColor(Qt::transparent),
    };
}

NetworkLinkLook NetworkContentPage::link() const
{
    NetworkLinkLook look{
        .title = NetworkPageRules::kLinkTitle,
        .wifiGlyph = V5Symbols::text(NetworkPageRules::linkSymbol(m_local)),
        .ssid = m_local.ssid,
        .rows = {{u"IP locale"_s, m_local.localIP}, {u"IP publique"_s, publicIP()}, {u"DNS"_s, m_dnsServer}},
        .signalLabel = NetworkPageRules::signalLabel(m_local.signalStrength),
        .signalLabelColor = token(NetworkPageRules::signalLabelColor(m_local.signalStrength)),
        .showsSignal = NetworkPageRules::showsSignal(m_local.link),
    };
    for (const NetworkPageRules::SignalBar& bar : NetworkPageRules::signalBars(m_local.signalStrength))
        look.bars.push_back(NetworkSignalBarLook{bar.height, token(bar.color)});
    return look;
}

void NetworkContentPage::setChartWidth(double width)
{
    // An unchanged width returns before the signal, so a layout pass that reports the same width
    // does not rebuild the chart.
    if (width == m_chartWidth) return;
    m_chartWidth = width;
    emit throughputChanged();
}

// The texts come from the current sample and the bars from the recorded history, so the figures
// can change while the bars stand still.
NetworkThroughputLook NetworkContentPage::throughput() const
{
    const std::optional<NetworkMetrics> now = sample();
    NetworkThroughputLook look{
        .title = NetworkPageRules::kThroughputTitle,
        .uploadText = NetworkPageRules::uploadText(now),
        .downloadText = NetworkPageRules::downloadText(now),
        .uploadLegend = NetworkPageRules::kUploadLegend,
        .downloadLegend = NetworkPageRules::kDownloadLegend,
        .barWidth = NetworkPageRules::barWidth(m_chartWidth),
    };
    // One scale serves both directions, so an upload bar and a download bar of the same height
    // mean the same rate.
    const double scale = m_history.scale();
    // Both lists are read with the same index but only the upload list is measured, so the history
    // must keep them equally long.
    for (qsizetype i = 0; i < m_history.upload.size(); ++i)
        look.bars.push_back(NetworkBarLook{NetworkPageRules::barHeight(m_history.upload[i], scale),
                                           NetworkPageRules::barHeight(m_history.download[i], scale)});
    return look;
}

#include "moc_NetworkContentPage.cpp"
