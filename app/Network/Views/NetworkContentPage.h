#pragma once
// What the network page binds to. The host carries what the window provides (the store's one connection-list
// model, the agent client, the settings and the clock); the page object is the page's own state, made anew each
// time the window shows the page: the throughput histories, the link values, the detail level (kept in the
// settings under "orvanel.expertMode" and followed there), and the looks of the top bar and the throughput card.
//
// Coming on screen (appear()), in order: the model's monitoring starts (one probe at once under the loader, then
// every 5 s); a new path monitor starts and sets `isOnline` at each update; the local address and link probe,
// then the DNS probe, start away from the main thread and write their values when they end, once per appearance.
// Leaving (leave(), or the page object going): the monitoring stops and the path monitor is cancelled; probes
// still running are not cancelled, and one that ends after the page object is gone writes nowhere. The
// throughput histories follow the upload rate of the client's latest sample from the page's creation on, whether
// the card is in view or not.
// Main thread only.

#include "Clock.h"
#include "ConnectionInspectorPage.h"
#include "Defaults/Defaults.h"
#include "Design/OrvanelControls.h"
#include "NetworkConnectionCards.h"
#include "Network/NetworkLinkProbes.h"
#include "Network/NetworkPageRules.h"
#include "Network/NetworkViewModel.h"
#include "Network/NetworkPathMonitor.h"
#include "XPC/AgentConnection.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <optional>

struct NetworkViewModelForeign {
    Q_GADGET
    QML_FOREIGN(NetworkViewModel)
    QML_NAMED_ELEMENT(NetworkViewModel)
    QML_UNCREATABLE("owned by the store")
};

// What the window hands the page. Every pointer outlives the host.
class NetworkHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window content")
    Q_PROPERTY(OrvanelClockHandle* clock READ clockHandle CONSTANT)
public:
    struct Setup {
        NetworkViewModel* model = nullptr;      // required: the store's model
        Defaults* defaults = nullptr;           // required: the standard settings
        AgentConnection* connection = nullptr;  // absent: no sample ever arrives
        const Clock* clock = &systemClock();
        // A new path monitor for each appearance of the page; absent: the page stays offline.
        std::function<std::unique_ptr<NetworkPathMonitor>()> makePathMonitor;
        // The local address, link and DNS probes; absent: the link values keep their initial values.
        std::shared_ptr<const NetworkLinkProbes> linkProbes;
        // Runs a blocking probe away from the main thread; absent: the shared thread pool.
        std::function<void(std::function<void()>)> background;
        // The inspector's language model; absent: no model is ever ready to be asked.
        std::shared_ptr<AIModelRuntime> modelRuntime;
        SystemRoots roots;  // where the inspector reads the process table
    };
    explicit NetworkHost(Setup setup, QObject* parent = nullptr);
    const Setup& setup() const { return m_setup; }
    OrvanelClockHandle* clockHandle() const { return m_clock.get(); }

private:
    Setup m_setup;
    std::unique_ptr<OrvanelClockHandle> m_clock;
};

// The top bar: titles, the link indicator and the detail switch.
class NetworkTopBarLook {
    Q_GADGET
    QML_VALUE_TYPE(networkTopBarLook)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString indicatorLabel MEMBER indicatorLabel CONSTANT)
    Q_PROPERTY(QColor indicatorColor MEMBER indicatorColor CONSTANT)
    Q_PROPERTY(QColor dotColor MEMBER dotColor CONSTANT)
    Q_PROPERTY(QString detailLabel MEMBER detailLabel CONSTANT)
    Q_PROPERTY(QString detailGlyph MEMBER detailGlyph CONSTANT)
    Q_PROPERTY(QColor detailColor MEMBER detailColor CONSTANT)
    Q_PROPERTY(QColor detailBackground MEMBER detailBackground CONSTANT)
public:
    QString title, subtitle, indicatorLabel;
    QColor indicatorColor, dotColor;
    QString detailLabel, detailGlyph;
    QColor detailColor, detailBackground;  // transparent while the switch is off
    friend bool operator==(const NetworkTopBarLook&, const NetworkTopBarLook&) = default;
};

// One slot of the throughput chart: the upload and the download bar's heights.
class NetworkBarLook {
    Q_GADGET
    QML_VALUE_TYPE(networkBarLook)
    Q_PROPERTY(double uploadHeight MEMBER uploadHeight CONSTANT)
    Q_PROPERTY(double downloadHeight MEMBER downloadHeight CONSTANT)
public:
    double uploadHeight = 0, downloadHeight = 0;
    friend bool operator==(const NetworkBarLook&, const NetworkBarLook&) = default;
};

class NetworkThroughputLook {
    Q_GADGET
    QML_VALUE_TYPE(networkThroughputLook)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString uploadText MEMBER uploadText CONSTANT)
    Q_PROPERTY(QString downloadText MEMBER downloadText CONSTANT)
    Q_PROPERTY(QString uploadLegend MEMBER uploadLegend CONSTANT)
    Q_PROPERTY(QString downloadLegend MEMBER downloadLegend CONSTANT)
    Q_PROPERTY(double chartHeight MEMBER chartHeight CONSTANT)
    Q_PROPERTY(double barWidth MEMBER barWidth CONSTANT)
    Q_PROPERTY(QList<NetworkBarLook> bars MEMBER bars CONSTANT)
public:
    QString title, uploadText, downloadText, uploadLegend, downloadLegend;
    double chartHeight = NetworkPageRules::kChartHeight;
    double barWidth = 0;
    QList<NetworkBarLook> bars;  // oldest first, one per slot
    friend bool operator==(const NetworkThroughputLook&, const NetworkThroughputLook&) = default;
};

// One label and value row of the link card.
class NetworkInfoRowLook {
    Q_GADGET
    QML_VALUE_TYPE(networkInfoRowLook)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
public:
    QString label, value;
    friend bool operator==(const NetworkInfoRowLook&, const NetworkInfoRowLook&) = default;
};

class NetworkSignalBarLook {
    Q_GADGET
    QML_VALUE_TYPE(networkSignalBarLook)
    Q_PROPERTY(double height MEMBER height CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
public:
    double height = 0;
    QColor color;
    friend bool operator==(const NetworkSignalBarLook&, const NetworkSignalBarLook&) = default;
};

// The link card: the link's symbol and name, the address rows, the signal bars and their label.
class NetworkLinkLook {
    Q_GADGET
    QML_VALUE_TYPE(networkLinkLook)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString wifiGlyph MEMBER wifiGlyph CONSTANT)
    Q_PROPERTY(QString ssid MEMBER ssid CONSTANT)
    Q_PROPERTY(QList<NetworkInfoRowLook> rows MEMBER rows CONSTANT)
    Q_PROPERTY(QList<NetworkSignalBarLook> bars MEMBER bars CONSTANT)
    Q_PROPERTY(QString signalLabel MEMBER signalLabel CONSTANT)
    Q_PROPERTY(QColor signalLabelColor MEMBER signalLabelColor CONSTANT)
    Q_PROPERTY(bool showsSignal MEMBER showsSignal CONSTANT)
public:
    QString title, wifiGlyph, ssid;
    QList<NetworkInfoRowLook> rows;  // "IP locale", "IP publique", "DNS"
    QList<NetworkSignalBarLook> bars;
    QString signalLabel;
    QColor signalLabelColor;
    bool showsSignal = true;  // a wired link has no signal to show
    friend bool operator==(const NetworkLinkLook&, const NetworkLinkLook&) = default;
};

// Faces and colours the page's views draw with.
class NetworkLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont cardTitle READ cardTitle CONSTANT)
    Q_PROPERTY(QFont indicator READ indicator CONSTANT)
    Q_PROPERTY(QFont detailWord READ detailWord CONSTANT)
    Q_PROPERTY(QFont detailSymbol READ detailSymbol CONSTANT)
    Q_PROPERTY(QFont rate READ rate CONSTANT)
    Q_PROPERTY(QFont legend READ legend CONSTANT)
    Q_PROPERTY(QFont wifiSymbol READ wifiSymbol CONSTANT)
    Q_PROPERTY(QFont ssid READ ssid CONSTANT)
    Q_PROPERTY(QFont infoLabel READ infoLabel CONSTANT)
    Q_PROPERTY(QFont infoValue READ infoValue CONSTANT)
    Q_PROPERTY(QFont signalLabel READ signalLabel CONSTANT)
    Q_PROPERTY(QColor uploadBar READ uploadBar CONSTANT)
    Q_PROPERTY(QColor downloadBar READ downloadBar CONSTANT)
public:
    using QObject::QObject;
    static QFont cardTitle();     // 8-point bold capitals, tracked 1.3
    static QFont indicator();     // 11 points
    static QFont detailWord();    // 10-point semibold, tracked 0.4
    static QFont detailSymbol();  // the symbol face at 9 points
    static QFont rate();          // 10-point monospaced
    static QFont legend();        // 9 points
    static QFont wifiSymbol();    // the symbol face at 28 points
    static QFont ssid();          // 13-point bold
    static QFont infoLabel();     // 10 points
    static QFont infoValue();     // 10-point monospaced
    static QFont signalLabel();   // 9-point monospaced
    static QColor uploadBar();    // the accent at 55 %
    static QColor downloadBar();  // the good state at 65 %
};

class NetworkContentPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NetworkHost* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString loaderCaption READ loaderCaption CONSTANT)
    Q_PROPERTY(bool expertMode READ expertMode NOTIFY expertModeChanged)
    Q_PROPERTY(bool showsNarrative READ showsNarrative NOTIFY expertModeChanged)
    Q_PROPERTY(bool showsExpertTable READ expertMode NOTIFY expertModeChanged)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY linkChanged)
    Q_PROPERTY(QString ssid READ ssid NOTIFY linkChanged)
    Q_PROPERTY(QString localIP READ localIP NOTIFY linkChanged)
    Q_PROPERTY(QString publicIP READ publicIP CONSTANT)
    Q_PROPERTY(QString dnsServer READ dnsServer NOTIFY linkChanged)
    Q_PROPERTY(int signalStrength READ signalStrength NOTIFY linkChanged)
    Q_PROPERTY(NetworkLinkLook link READ link NOTIFY linkChanged)
    Q_PROPERTY(NetworkTopBarLook topBar READ topBar NOTIFY topBarChanged)
    Q_PROPERTY(double chartWidth READ chartWidth WRITE setChartWidth NOTIFY throughputChanged)
    Q_PROPERTY(NetworkThroughputLook throughput READ throughput NOTIFY throughputChanged)
    Q_PROPERTY(NetworkConnectionsLook connectionsByApplication READ connectionsByApplication NOTIFY
                   connectionsByApplicationChanged)
    Q_PROPERTY(NetworkNarrativeLook narrative READ narrative NOTIFY narrativeChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY expertTableChanged)
    Q_PROPERTY(NetworkTableLook expertTable READ expertTable NOTIFY expertTableChanged)
    Q_PROPERTY(bool inspecting READ inspecting NOTIFY inspectedConnectionChanged)
    Q_PROPERTY(ConnectionInspectorPage* inspector READ inspector NOTIFY inspectedConnectionChanged)

public:
    explicit NetworkContentPage(QObject* parent = nullptr);
    ~NetworkContentPage() override;

    NetworkHost* host() const { return m_host; }
    void setHost(NetworkHost* host);
    NetworkViewModel* model() const;

    bool isLoading() const;
    QString loaderCaption() const { return NetworkPageRules::kLoaderCaption; }
    // "orvanel.expertMode"; anything but a stored Boolean reads false.
    bool expertMode() const;
    bool showsNarrative() const { return !expertMode(); }
    QList<NetworkPageRules::Card> cards() const { return NetworkPageRules::cards(expertMode()); }

    // The link values, at their initial values until the link probes write them. No request is ever made for the
    // public address.
    bool isOnline() const { return m_isOnline; }
    const QString& ssid() const { return m_local.ssid; }
    const QString& localIP() const { return m_local.localIP; }
    QString publicIP() const { return QStringLiteral("—"); }
    const QString& dnsServer() const { return m_dnsServer; }
    int signalStrength() const { return m_local.signalStrength; }
    NetworkLinkLook link() const;

    const NetworkPageRules::ThroughputHistory& history() const { return m_history; }
    NetworkTopBarLook topBar() const;
    double chartWidth() const { return m_chartWidth; }
    void setChartWidth(double width);
    NetworkThroughputLook throughput() const;

    // The connections by program and the narrative, over the model's whole list. Open groups are kept by process
    // name for the page's life, even while their program has no connection.
    NetworkConnectionsLook connectionsByApplication() const;
    NetworkNarrativeLook narrative() const;
    const QSet<QString>& expandedApps() const { return m_expandedApps; }
    Q_INVOKABLE void toggleApp(const QString& id);

    // The expert table: the model's list narrowed by the filter text (kept for the page's life, across the detail
    // switch) and sorted; a row's press keeps a copy of its connection for the inspector.
    const QString& filterText() const { return m_filterText; }
    void setFilterText(const QString& text);
    QList<NetworkConnection> filteredAndSortedConnections() const;
    NetworkTableLook expertTable() const;
    const std::optional<NetworkConnection>& inspectedConnection() const { return m_inspected; }
    bool inspecting() const { return m_inspected.has_value(); }
    // The sheet's state for the connection on show: a new one at each opening, gone with the sheet.
    ConnectionInspectorPage* inspector() const { return m_inspector.get(); }
    // The row of that id in the table as drawn; nothing when it is no longer there.
    Q_INVOKABLE void inspect(const QString& id);
    Q_INVOKABLE void closeInspector();

    bool isOnScreen() const { return m_onScreen; }

    // The page came on screen: the connection list's monitoring starts.
    Q_INVOKABLE void appear();
    // The page left the screen: the monitoring stops. Nothing when it is not on screen.
    Q_INVOKABLE void leave();
    // The detail switch: inverts "orvanel.expertMode".
    Q_INVOKABLE void toggleExpertMode();

signals:
    void hostChanged();
    void isLoadingChanged();
    void expertModeChanged();
    void linkChanged();
    void topBarChanged();
    void throughputChanged();
    void connectionsByApplicationChanged();
    void narrativeChanged();
    void expertTableChanged();
    void inspectedConnectionChanged();

private:
    std::optional<NetworkMetrics> sample() const;
    void sampleChanged();
    void setOnline(bool isOnline);
    void startLinkProbes();

    QPointer<NetworkHost> m_host;
    QList<QMetaObject::Connection> m_connections;
    bool m_onScreen = false;
    bool m_isOnline = false;
    NetworkLocalInfo m_local;
    QString m_dnsServer = QStringLiteral("—");
    std::unique_ptr<NetworkPathMonitor> m_pathMonitor;  // the one of the current appearance
    NetworkPageRules::ThroughputHistory m_history;
    std::optional<NetworkPageRules::ThroughputRecorder> m_recorder;
    double m_chartWidth = 0;
    QSet<QString> m_expandedApps;
    QString m_filterText;
    std::optional<NetworkConnection> m_inspected;
    struct LaterDelete {
        void operator()(QObject* object) const { object->deleteLater(); }
    };
    // Deleted once the sheet's items that bind to it are gone too.
    std::unique_ptr<ConnectionInspectorPage, LaterDelete> m_inspector;
};
