#pragma once
// What the developer cockpit page binds to. The host carries what the window provides (the store's one cockpit
// model, where a load asks for the agent's snapshot, the clock and the desktop's gestures); the page object is made
// anew each time the window shows the page and holds no state of its own: every look below is recomputed from
// the model's published values whenever one of them changes.
//
// Coming on screen (appear()) loads only while all four sections are idle, so a model restored from the disk cache
// or loaded earlier starts nothing. Main thread only.

#include "Clock.h"
#include "Design/OrvanelControls.h"
#include "DevCockpit/DevCockpitDockerStarter.h"
#include "DevCockpit/DevCockpitSectionScans.h"
#include "DevCockpit/DevCockpitViewModel.h"
#include "DevCockpit/Views/DevCockpitCardTexts.h"
#include "DevCockpit/Views/DevCockpitPageTexts.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

class Defaults;

#include <functional>
#include <memory>
#include <optional>

// What the window hands the page. Every pointer outlives the host.
class DevCockpitHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window content")
    Q_PROPERTY(OrvanelClockHandle* clock READ clockHandle CONSTANT)
public:
    struct Setup {
        DevCockpitViewModel* model = nullptr;     // required: the store's model
        DevCockpitStateSource* source = nullptr;  // absent: loads go straight to the local scans
        const Clock* clock = &systemClock();
        // Opens a settings address; false when this desktop has nothing for it. Absent: nothing opens.
        std::function<bool(const QString& address)> openSettings;
        // Whether this desktop has a pane for an address. Absent: none has, and the "Réglages" button is hidden.
        std::function<bool(const QString& address)> canOpenSettings;
        // Shows a folder selected in the file manager. Absent: tiles reveal nothing.
        std::function<void(const QString& path)> reveal;
        // Where the container tool's download page address is kept; absent: the default address.
        Defaults* defaults = nullptr;
        // Opens an address in the default browser. Absent: the desktop's opener.
        std::function<void(const QUrl& address)> openUrl;
        // Starts the container engine, when this system has a way to; absent: "Lancer Docker" is not offered.
        std::shared_ptr<DockerStarter> dockerStarter;
    };
    explicit DevCockpitHost(Setup setup, QObject* parent = nullptr);
    const Setup& setup() const { return m_setup; }
    OrvanelClockHandle* clockHandle() const { return m_clock.get(); }

private:
    Setup m_setup;
    std::unique_ptr<OrvanelClockHandle> m_clock;
};

// The hero strip: the headline, the counts and, when the latest project has a date, its activity line.
class DevCockpitHeroLook {
    Q_GADGET
    QML_VALUE_TYPE(devCockpitHeroLook)
    Q_PROPERTY(QString headline MEMBER headline CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString activity MEMBER activity CONSTANT)
public:
    QString headline, subtitle;
    QString activity;  // empty: no line
    friend bool operator==(const DevCockpitHeroLook&, const DevCockpitHeroLook&) = default;
};

// One card's header and which body it shows. `body`: "failed", "loading" or "ready"; the container card's failed
// body is an empty panel without retry.
class DevCockpitCardLook {
    Q_GADGET
    QML_VALUE_TYPE(devCockpitCardLook)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString meta MEMBER meta CONSTANT)
    Q_PROPERTY(QColor metaColor MEMBER metaColor CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QString emptySymbol MEMBER emptySymbol CONSTANT)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyHint MEMBER emptyHint CONSTANT)
public:
    QString title;     // in capitals, as the card draws it
    QString subtitle;  // empty: none
    QString meta;      // empty: none
    QColor metaColor;
    QString body;
    QString caption;  // the loading panel's
    QString message;  // the failed section's text, for the cards that show it
    // The empty panel shown in place of the body: the container card's failed section, the ports card's empty list.
    QString emptySymbol, emptyTitle, emptyHint;
    friend bool operator==(const DevCockpitCardLook&, const DevCockpitCardLook&) = default;
};

class DevCockpitToolRowLook {
    Q_GADGET
    QML_VALUE_TYPE(devCockpitToolRowLook)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)
    Q_PROPERTY(QColor dotColor MEMBER dotColor CONSTANT)
    Q_PROPERTY(QColor nameColor MEMBER nameColor CONSTANT)
    Q_PROPERTY(QColor detailColor MEMBER detailColor CONSTANT)
    Q_PROPERTY(bool isLast MEMBER isLast CONSTANT)
public:
    QString name, detail, tooltip;
    QColor dotColor, nameColor, detailColor;
    bool isLast = false;
    friend bool operator==(const DevCockpitToolRowLook&, const DevCockpitToolRowLook&) = default;
};

class DevCockpitPortRowLook {
    Q_GADGET
    QML_VALUE_TYPE(devCockpitPortRowLook)
    Q_PROPERTY(QString port MEMBER port CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)
    Q_PROPERTY(QColor tone MEMBER tone CONSTANT)
    Q_PROPERTY(bool isLast MEMBER isLast CONSTANT)
public:
    QString port, label, tooltip;
    QColor tone;
    bool isLast = false;
    friend bool operator==(const DevCockpitPortRowLook&, const DevCockpitPortRowLook&) = default;
};

class DevCockpitContainerRowLook {
    Q_GADGET
    QML_VALUE_TYPE(devCockpitContainerRowLook)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QColor dotColor MEMBER dotColor CONSTANT)
public:
    QString name;
    QColor dotColor;
    friend bool operator==(const DevCockpitContainerRowLook&, const DevCockpitContainerRowLook&) = default;
};

// One project tile. `date` is empty when the project has no last commit.
class DevCockpitTileLook {
    Q_GADGET
    QML_VALUE_TYPE(devCockpitTileLook)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(QString branch MEMBER branch CONSTANT)
    Q_PROPERTY(QColor dotColor MEMBER dotColor CONSTANT)
    Q_PROPERTY(QString dotTooltip MEMBER dotTooltip CONSTANT)
    Q_PROPERTY(QString languageLine MEMBER languageLine CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
public:
    QString name, path, branch;
    QColor dotColor;
    QString dotTooltip, languageLine, summary, date;
    friend bool operator==(const DevCockpitTileLook&, const DevCockpitTileLook&) = default;
};

// A project section: its header and content. `content`: "failed", "loading", "empty" or "tiles".
class DevCockpitSectionLook {
    Q_GADGET
    QML_VALUE_TYPE(devCockpitSectionLook)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(bool refreshes MEMBER refreshes CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(QString emptySymbol MEMBER emptySymbol CONSTANT)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyHint MEMBER emptyHint CONSTANT)
    Q_PROPERTY(QString loadingText MEMBER loadingText CONSTANT)
    Q_PROPERTY(bool large MEMBER large CONSTANT)
    Q_PROPERTY(QList<DevCockpitTileLook> tiles MEMBER tiles CONSTANT)
public:
    QString title, subtitle;
    QString badge;  // empty: no badge
    bool refreshes = false;
    QString content;
    QString emptySymbol, emptyTitle, emptyHint, loadingText;
    bool large = false;
    QList<DevCockpitTileLook> tiles;
    friend bool operator==(const DevCockpitSectionLook&, const DevCockpitSectionLook&) = default;
};

class DevCockpitGridLook {
    Q_GADGET
    QML_VALUE_TYPE(devCockpitGridLook)
    Q_PROPERTY(int columns MEMBER columns CONSTANT)
    Q_PROPERTY(double columnWidth MEMBER columnWidth CONSTANT)
    Q_PROPERTY(double rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
public:
    int columns = 1;
    double columnWidth = 0, rowHeight = 0, spacing = DevCockpitCards::kGridSpacing;
    friend bool operator==(const DevCockpitGridLook&, const DevCockpitGridLook&) = default;
};

// Fixed texts, glyphs and faces of the page.
class DevCockpitLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString refreshGlyph READ refreshGlyph CONSTANT)
    Q_PROPERTY(QString warningGlyph READ warningGlyph CONSTANT)
    Q_PROPERTY(QString settingsGlyph READ settingsGlyph CONSTANT)
public:
    using QObject::QObject;
    static QString refreshGlyph();   // "arrow.clockwise"
    static QString warningGlyph();   // "exclamationmark.triangle.fill"
    static QString settingsGlyph();  // "arrow.up.forward.app"
    // The glyph text of a symbol of the catalogue.
    Q_INVOKABLE static QString glyph(const QString& symbol);
};

class DevCockpitContentPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DevCockpitHost* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString expertBadge READ expertBadge CONSTANT)
    Q_PROPERTY(QString refreshAllLabel READ refreshAllLabel CONSTANT)
    Q_PROPERTY(QString loaderCaption READ loaderCaption CONSTANT)
    Q_PROPERTY(QString bannerTitle READ bannerTitle CONSTANT)
    Q_PROPERTY(QString bannerButton READ bannerButton CONSTANT)
    Q_PROPERTY(bool showsBannerButton READ showsBannerButton NOTIFY hostChanged)
    Q_PROPERTY(QString cardRefreshTooltip READ cardRefreshTooltip CONSTANT)
    Q_PROPERTY(QString errorTitle READ errorTitle CONSTANT)
    Q_PROPERTY(QString retryLabel READ retryLabel CONSTANT)
    Q_PROPERTY(bool showsLoader READ showsLoader NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(DevCockpitHeroLook hero READ hero NOTIFY changed)
    Q_PROPERTY(bool showsOtherProjects READ showsOtherProjects NOTIFY changed)
    Q_PROPERTY(DevCockpitCardLook toolsCard READ toolsCard NOTIFY changed)
    Q_PROPERTY(DevCockpitCardLook portsCard READ portsCard NOTIFY changed)
    Q_PROPERTY(DevCockpitCardLook dockerCard READ dockerCard NOTIFY changed)
    Q_PROPERTY(double containerCardWidth READ containerCardWidth CONSTANT)
    Q_PROPERTY(double cardMinimumHeight READ cardMinimumHeight CONSTANT)
    Q_PROPERTY(QList<DevCockpitToolRowLook> toolRows READ toolRows NOTIFY changed)
    Q_PROPERTY(QList<DevCockpitPortRowLook> portRows READ portRows NOTIFY changed)
    Q_PROPERTY(QString portsOverflow READ portsOverflow NOTIFY changed)
    Q_PROPERTY(QString dockerBody READ dockerBody NOTIFY changed)
    Q_PROPERTY(QList<DevCockpitContainerRowLook> containerRows READ containerRows NOTIFY changed)
    Q_PROPERTY(QString containersOverflow READ containersOverflow NOTIFY changed)
    Q_PROPERTY(bool offersDockerLaunch READ offersDockerLaunch NOTIFY changed)
    Q_PROPERTY(QString dockerPanelSymbol READ dockerPanelSymbol NOTIFY changed)
    Q_PROPERTY(QString dockerPanelTitle READ dockerPanelTitle NOTIFY changed)
    Q_PROPERTY(QString downloadLabel READ downloadLabel CONSTANT)
    Q_PROPERTY(QString launchDockerLabel READ launchDockerLabel CONSTANT)
    Q_PROPERTY(QString refreshLabel READ refreshLabel CONSTANT)
    Q_PROPERTY(DevCockpitSectionLook currentProjects READ currentProjects NOTIFY changed)
    Q_PROPERTY(DevCockpitSectionLook otherProjects READ otherProjects NOTIFY changed)

public:
    static constexpr double kContainerCardWidth = 220;
    static constexpr double kCardMinimumHeight = 280;

    explicit DevCockpitContentPage(QObject* parent = nullptr);
    ~DevCockpitContentPage() override;

    DevCockpitHost* host() const { return m_host; }
    void setHost(DevCockpitHost* host);
    DevCockpitViewModel* model() const;

    QString title() const { return DevCockpitPage::kTitle; }
    QString subtitle() const { return DevCockpitPage::kSubtitle; }
    QString expertBadge() const { return DevCockpitPage::kExpertBadge; }
    QString refreshAllLabel() const { return DevCockpitPage::kRefreshAll; }
    QString loaderCaption() const { return DevCockpitPage::kLoaderCaption; }
    QString bannerTitle() const { return DevCockpitPage::kBannerTitle; }
    QString bannerButton() const { return DevCockpitPage::kBannerButton; }
    bool showsBannerButton() const;
    QString cardRefreshTooltip() const { return DevCockpitPage::kCardRefreshTooltip; }
    QString errorTitle() const { return DevCockpitPage::kErrorTitle; }
    QString retryLabel() const { return DevCockpitPage::kRetry; }

    bool showsLoader() const;
    QString bannerText() const;  // empty: no banner
    DevCockpitHeroLook hero() const;
    bool showsOtherProjects() const;
    DevCockpitCardLook toolsCard() const;
    DevCockpitCardLook portsCard() const;
    DevCockpitCardLook dockerCard() const;
    double containerCardWidth() const { return kContainerCardWidth; }
    double cardMinimumHeight() const { return kCardMinimumHeight; }

    QList<DevCockpitToolRowLook> toolRows() const;
    QList<DevCockpitPortRowLook> portRows() const;
    QString portsOverflow() const;  // empty: none
    // "unavailable", "loading", "notInstalled", "daemonStopped" or "list".
    QString dockerBody() const;
    QList<DevCockpitContainerRowLook> containerRows() const;
    QString containersOverflow() const;  // empty: none
    bool offersDockerLaunch() const;
    // The not-installed and daemon-stopped panels' symbol and title; empty for the other bodies.
    QString dockerPanelSymbol() const;
    QString dockerPanelTitle() const;
    QString downloadLabel() const { return QStringLiteral("Télécharger"); }
    QString launchDockerLabel() const { return QStringLiteral("Lancer Docker"); }
    QString refreshLabel() const { return QStringLiteral("Rafraîchir"); }
    DevCockpitSectionLook currentProjects() const;
    DevCockpitSectionLook otherProjects() const;
    // The columns of a tile grid in `width`.
    Q_INVOKABLE DevCockpitGridLook grid(double width, bool large) const;

    // The settings key of the container tool's download page, and its address when the setting holds none.
    static constexpr auto kDownloadKey = "orvanel.devCockpit.dockerDownloadURL";
    static constexpr auto kDefaultDownload = "https://docs.docker.com/engine/install/";
    // The address "Télécharger" opens: the setting's, only when it is an https address with a host.
    std::optional<QUrl> downloadAddress() const;

    // The page came into view: a full load when nothing was loaded or restored yet.
    Q_INVOKABLE void appear();
    // "Tout rafraîchir": the four sections restart whatever their state.
    Q_INVOKABLE void refreshAll();
    Q_INVOKABLE void refreshPorts();
    Q_INVOKABLE void refreshServices();
    Q_INVOKABLE void refreshDocker();
    Q_INVOKABLE void refreshGit();
    // "Réglages": the files-and-folders privacy list; false when this desktop has none (nothing happens then).
    Q_INVOKABLE bool openFilesAndFoldersPane();
    // A tile's click: the project's folder selected in the file manager; nothing when the folder is gone.
    Q_INVOKABLE void revealProject(const QString& path);
    // "Télécharger": the download page in the default browser, when the setting holds an https address.
    Q_INVOKABLE void openDockerDownload();
    // "Lancer Docker".
    Q_INVOKABLE void launchDocker();

signals:
    void hostChanged();
    void changed();

private:
    QPointer<DevCockpitHost> m_host;
    QList<QMetaObject::Connection> m_connections;
};
