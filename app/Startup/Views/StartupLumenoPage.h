#pragma once
// What the first-generation Startup page binds to. The host carries what the window provides (the one startup
// model of the store, the settings, the clock, the assistant's registry of surfaces and the notification centre);
// the page object is the page's own state, made anew each time the window shows the page: width, filter,
// selection and the refresh spin, with the detail level kept in the settings under "orvanel.expertMode". It
// rebuilds the look from the model and that state at every change. Main thread only.

#include "AI/AISurfaceRegistry.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Desktop/SettingsPanes.h"
#include "Startup/StartupLumenoRules.h"
#include "Startup/StartupViewModel.h"
#include "Startup/Views/StartupViewModelForeign.h"
#include "PaintedImageItem.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

class UiNotificationCenter;

// What the window hands the page. Every pointer outlives the host.
class StartupLumenoHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window content")
public:
    struct Setup {
        StartupViewModel* model = nullptr;  // required: the store's model
        Defaults* defaults = nullptr;       // required: the standard settings
        const Clock* clock = &systemClock();
        AISurfaceRegistry* surfaces = nullptr;          // absent: the page registers no surface
        UiNotificationCenter* notifications = nullptr;  // absent: questions go nowhere
        // Asks the desktop to open a settings address; true when it did. By default this desktop's panes.
        std::function<bool(const QString& address)> openAddress = [](const QString& address) {
            return SettingsPanes().open(address);
        };
        // Whether an address opens anything on this desktop: a button to one that does not is not shown. By
        // default this desktop's panes.
        std::function<bool(const QString& address)> canOpenAddress = [](const QString& address) {
            return SettingsPanes().available(address);
        };
    };
    explicit StartupLumenoHost(Setup setup, QObject* parent = nullptr);
    const Setup& setup() const { return m_setup; }

private:
    Setup m_setup;
};

class StartupLumenoFigureLook {
    Q_GADGET
    QML_VALUE_TYPE(startupLumenoFigure)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString sub MEMBER sub CONSTANT)
    Q_PROPERTY(QColor valueColor MEMBER valueColor CONSTANT)
    Q_PROPERTY(int index MEMBER index CONSTANT)
public:
    QString value, label, sub;
    QColor valueColor;
    int index = 0;
    friend bool operator==(const StartupLumenoFigureLook&, const StartupLumenoFigureLook&) = default;
};

class StartupLumenoPillLook {
    Q_GADGET
    QML_VALUE_TYPE(startupLumenoPill)
    Q_PROPERTY(int filter MEMBER filter CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString count MEMBER count CONSTANT)
public:
    int filter = 0;
    QString title, count;
    friend bool operator==(const StartupLumenoPillLook&, const StartupLumenoPillLook&) = default;
};

// One list row. `action`: 0 the settings link, 1 the protected mark, 2 "Retirer", 3 the switch.
class StartupLumenoRowLook {
    Q_GADGET
    QML_VALUE_TYPE(startupLumenoRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QColor nameColor MEMBER nameColor CONSTANT)
    Q_PROPERTY(QColor riskColor MEMBER riskColor CONSTANT)
    Q_PROPERTY(QString riskLabel MEMBER riskLabel CONSTANT)
    Q_PROPERTY(bool showsOrphanTag MEMBER showsOrphanTag CONSTANT)
    Q_PROPERTY(bool showsCutTag MEMBER showsCutTag CONSTANT)
    Q_PROPERTY(QString sub MEMBER sub CONSTANT)
    Q_PROPERTY(int action MEMBER action CONSTANT)
    Q_PROPERTY(bool showsPadlock MEMBER showsPadlock CONSTANT)
    Q_PROPERTY(bool isOn MEMBER isOn CONSTANT)
    Q_PROPERTY(bool hasPicture MEMBER hasPicture CONSTANT)
    Q_PROPERTY(QString picture MEMBER picture CONSTANT)
    Q_PROPERTY(QString pictureFile MEMBER pictureFile CONSTANT)
    Q_PROPERTY(double pictureOpacity MEMBER pictureOpacity CONSTANT)
    Q_PROPERTY(QColor badgeColor MEMBER badgeColor CONSTANT)
    Q_PROPERTY(QString kindGlyph MEMBER kindGlyph CONSTANT)
    Q_PROPERTY(QString markText MEMBER markText CONSTANT)
    Q_PROPERTY(QString markTip MEMBER markTip CONSTANT)
public:
    QString id, name;
    QColor nameColor, riskColor;
    QString riskLabel;
    bool showsOrphanTag = false, showsCutTag = false;
    QString sub;
    int action = 3;
    bool showsPadlock = false;
    bool isOn = true;  // the switch's knob on the right: the item runs
    bool hasPicture = false;
    QString picture;      // a file URL
    QString pictureFile;  // the same file's path
    double pictureOpacity = 1;
    QColor badgeColor;
    QString kindGlyph;
    QString markText, markTip;  // a row without action: "protégé", or "hors d’atteinte" where nothing can change it
    friend bool operator==(const StartupLumenoRowLook&, const StartupLumenoRowLook&) = default;
};

class StartupLumenoSectionLook {
    Q_GADGET
    QML_VALUE_TYPE(startupLumenoSection)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString count MEMBER count CONSTANT)
    Q_PROPERTY(QList<StartupLumenoRowLook> rows MEMBER rows CONSTANT)
public:
    QString title, count;
    QList<StartupLumenoRowLook> rows;
    friend bool operator==(const StartupLumenoSectionLook&, const StartupLumenoSectionLook&) = default;
};

// The list's fixed texts and symbols.
class StartupLumenoListTexts {
    Q_GADGET
    QML_VALUE_TYPE(startupLumenoListTexts)
    Q_PROPERTY(QString orphanTag MEMBER orphanTag CONSTANT)
    Q_PROPERTY(QString cutTag MEMBER cutTag CONSTANT)
    Q_PROPERTY(QString settings MEMBER settings CONSTANT)
    Q_PROPERTY(QString settingsGlyph MEMBER settingsGlyph CONSTANT)
    Q_PROPERTY(QString settingsTip MEMBER settingsTip CONSTANT)
    Q_PROPERTY(QString protectedText MEMBER protectedText CONSTANT)
    Q_PROPERTY(QString protectedGlyph MEMBER protectedGlyph CONSTANT)
    Q_PROPERTY(QString protectedTip MEMBER protectedTip CONSTANT)
    Q_PROPERTY(QString protectedAccessible MEMBER protectedAccessible CONSTANT)
    Q_PROPERTY(QString remove MEMBER remove CONSTANT)
    Q_PROPERTY(QString padlockGlyph MEMBER padlockGlyph CONSTANT)
    Q_PROPERTY(QString padlockTip MEMBER padlockTip CONSTANT)
public:
    QString orphanTag, cutTag, settings, settingsGlyph, settingsTip, protectedText, protectedGlyph, protectedTip,
        protectedAccessible, remove, padlockGlyph, padlockTip;
    static StartupLumenoListTexts make();
};

// The dotted leader between a fact's label and value: one segment across the middle, from x = 0 of its own space
// to its width, 1.5 wide, 1 point drawn and 3 skipped, butt caps. Section rules stroke the same segment thinner
// with longer dashes.
class DotLineX : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double lineWidth MEMBER m_lineWidth NOTIFY colorChanged)
    Q_PROPERTY(double dashOn MEMBER m_dashOn NOTIFY colorChanged)
    Q_PROPERTY(double dashOff MEMBER m_dashOff NOTIFY colorChanged)
public:
    explicit DotLineX(QQuickItem* parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // The leader in a rectangle, and the pen it is stroked with.
    static QLineF path(const QRectF& rect);
    static QPen pen(const QColor& color, double width = 1.5, double on = 1, double off = 3);
    void paint(QPainter* painter) override;

signals:
    void colorChanged();

private:
    QColor m_color;
    double m_lineWidth = 1.5;
    double m_dashOn = 1;
    double m_dashOff = 3;
};

class StartupLumenoFactLook {
    Q_GADGET
    QML_VALUE_TYPE(startupLumenoFact)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool warn MEMBER warn CONSTANT)
public:
    QString label, value;
    bool warn = false;
    friend bool operator==(const StartupLumenoFactLook&, const StartupLumenoFactLook&) = default;
};

// The selected entry's inspector. `actionState`: 0 the settings button, 1 the protected badge, 2 the main button.
class StartupLumenoInspectorLook {
    Q_GADGET
    QML_VALUE_TYPE(startupLumenoInspector)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString editor MEMBER editor CONSTANT)
    Q_PROPERTY(QColor badgeColor MEMBER badgeColor CONSTANT)
    Q_PROPERTY(QString kindGlyph MEMBER kindGlyph CONSTANT)
    Q_PROPERTY(QString closeGlyph MEMBER closeGlyph CONSTANT)
    Q_PROPERTY(QString heading MEMBER heading CONSTANT)
    Q_PROPERTY(QString what MEMBER what CONSTANT)
    Q_PROPERTY(QList<StartupLumenoFactLook> facts MEMBER facts CONSTANT)
    Q_PROPERTY(QString askTitle MEMBER askTitle CONSTANT)
    Q_PROPERTY(QString askHint MEMBER askHint CONSTANT)
    Q_PROPERTY(QString askGlyph MEMBER askGlyph CONSTANT)
    Q_PROPERTY(int actionState MEMBER actionState CONSTANT)
    Q_PROPERTY(QString actionGlyph MEMBER actionGlyph CONSTANT)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle CONSTANT)
    Q_PROPERTY(bool filled MEMBER filled CONSTANT)
    Q_PROPERTY(bool dim MEMBER dim CONSTANT)
    Q_PROPERTY(QColor actionInk MEMBER actionInk CONSTANT)
    Q_PROPERTY(QColor actionFill MEMBER actionFill CONSTANT)
    Q_PROPERTY(QColor actionStroke MEMBER actionStroke CONSTANT)
    Q_PROPERTY(bool actionEnabled MEMBER actionEnabled CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
public:
    QString id, name, editor;
    QColor badgeColor;
    QString kindGlyph, closeGlyph, heading, what;
    QList<StartupLumenoFactLook> facts;
    QString askTitle, askHint, askGlyph;
    int actionState = 2;
    QString actionGlyph, actionTitle;
    bool filled = false, dim = false;
    QColor actionInk, actionFill, actionStroke;  // a clear fill or stroke draws nothing
    bool actionEnabled = true;                   // false while the entry's change is under way
    QString caption;
    friend bool operator==(const StartupLumenoInspectorLook&, const StartupLumenoInspectorLook&) = default;
};

class StartupLumenoLook {
    Q_GADGET
    QML_VALUE_TYPE(startupLumenoLook)
    Q_PROPERTY(bool showsLoader MEMBER showsLoader CONSTANT)
    Q_PROPERTY(QString loaderTitle MEMBER loaderTitle CONSTANT)
    Q_PROPERTY(QString loaderPhase MEMBER loaderPhase CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool showsCountChip MEMBER showsCountChip CONSTANT)
    Q_PROPERTY(QString countChip MEMBER countChip CONSTANT)
    Q_PROPERTY(QStringList detailOptions MEMBER detailOptions CONSTANT)
    Q_PROPERTY(int detailIndex MEMBER detailIndex CONSTANT)
    Q_PROPERTY(bool stacksTopRow MEMBER stacksTopRow CONSTANT)
    Q_PROPERTY(QString heroTitle MEMBER heroTitle CONSTANT)
    Q_PROPERTY(QString heroVoice MEMBER heroVoice CONSTANT)
    Q_PROPERTY(QString askLabel MEMBER askLabel CONSTANT)
    Q_PROPERTY(QString askGlyph MEMBER askGlyph CONSTANT)
    Q_PROPERTY(bool showsSeeButton MEMBER showsSeeButton CONSTANT)
    Q_PROPERTY(QString seeLabel MEMBER seeLabel CONSTANT)
    Q_PROPERTY(QString seeGlyph MEMBER seeGlyph CONSTANT)
    Q_PROPERTY(bool refreshing MEMBER refreshing CONSTANT)
    Q_PROPERTY(QString refreshLabel MEMBER refreshLabel CONSTANT)
    Q_PROPERTY(QString refreshGlyph MEMBER refreshGlyph CONSTANT)
    Q_PROPERTY(QList<StartupLumenoFigureLook> figures MEMBER figures CONSTANT)
    Q_PROPERTY(bool showsSideInspector MEMBER showsSideInspector CONSTANT)
    Q_PROPERTY(double sideInspectorWidth MEMBER sideInspectorWidth CONSTANT)
    Q_PROPERTY(bool showsStackedInspector MEMBER showsStackedInspector CONSTANT)
    Q_PROPERTY(QString footerLeading MEMBER footerLeading CONSTANT)
    Q_PROPERTY(QString footerTrailing MEMBER footerTrailing CONSTANT)
    Q_PROPERTY(bool showsListTools MEMBER showsListTools CONSTANT)
public:
    bool showsLoader = false;
    QString loaderTitle, loaderPhase;
    QString title;
    bool showsCountChip = false;
    QString countChip;
    QStringList detailOptions;
    int detailIndex = 0;
    bool stacksTopRow = false;
    QString heroTitle;  // styled text
    QString heroVoice;
    QString askLabel, askGlyph;
    bool showsSeeButton = false;
    QString seeLabel, seeGlyph;
    bool refreshing = false;
    QString refreshLabel, refreshGlyph;
    QList<StartupLumenoFigureLook> figures;
    bool showsSideInspector = false;
    double sideInspectorWidth = 0;
    bool showsStackedInspector = false;
    QString footerLeading, footerTrailing;
    bool showsListTools = false;  // the filter row, in "Complet" only
    friend bool operator==(const StartupLumenoLook&, const StartupLumenoLook&) = default;
};

class StartupLumenoPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StartupLumenoHost* host READ host WRITE setHost NOTIFY hostChanged)
    // Whether this desktop has a pane for the extensions or the login items: their buttons show only then.
    Q_PROPERTY(bool canOpenExtensionSettings READ canOpenExtensionSettings NOTIFY hostChanged)
    Q_PROPERTY(bool isDark READ isDark WRITE setDark NOTIFY lookChanged)
    Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth NOTIFY lookChanged)
    Q_PROPERTY(StartupLumenoLook look READ look NOTIFY lookChanged)
    // Apart from the look, so that the figures' delegates live on while their values stay the same.
    Q_PROPERTY(QList<StartupLumenoFigureLook> figures READ figures NOTIFY figuresChanged)
    Q_PROPERTY(QList<StartupLumenoPillLook> pills READ pills NOTIFY pillsChanged)
    Q_PROPERTY(QList<StartupLumenoSectionLook> sections READ sections NOTIFY sectionsChanged)
    Q_PROPERTY(StartupLumenoListTexts listTexts READ listTexts CONSTANT)
    Q_PROPERTY(bool hasInspector READ hasInspector NOTIFY inspectorChanged)
    Q_PROPERTY(StartupLumenoInspectorLook inspector READ inspectorOrEmpty NOTIFY inspectorChanged)
    Q_PROPERTY(bool expertMode READ expertMode NOTIFY lookChanged)
    Q_PROPERTY(int filter READ filterIndex NOTIFY lookChanged)
    Q_PROPERTY(QString selectedID READ selectedIDOrEmpty NOTIFY lookChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY lookChanged)

public:
    using Filter = StartupLumenoRules::Filter;
    explicit StartupLumenoPage(QObject* parent = nullptr);

    StartupLumenoHost* host() const { return m_host; }
    void setHost(StartupLumenoHost* host);
    bool canOpenExtensionSettings() const;
    bool isDark() const { return m_isDark; }
    void setDark(bool isDark);
    double pageWidth() const { return m_pageW; }
    // The page area's width; the page counts as 1200 wide until told.
    void setPageWidth(double width);
    const StartupLumenoLook& look() const { return m_look; }
    const QList<StartupLumenoFigureLook>& figures() const { return m_look.figures; }
    const QList<StartupLumenoPillLook>& pills() const { return m_pills; }
    const QList<StartupLumenoSectionLook>& sections() const { return m_sections; }
    StartupLumenoListTexts listTexts() const { return StartupLumenoListTexts::make(); }
    // The selected entry's inspector; nothing when no listed entry is selected.
    const std::optional<StartupLumenoInspectorLook>& inspector() const { return m_inspector; }
    bool hasInspector() const { return m_inspector.has_value(); }
    StartupLumenoInspectorLook inspectorOrEmpty() const { return m_inspector.value_or(StartupLumenoInspectorLook()); }

    bool expertMode() const;
    Filter filter() const { return m_filter; }
    int filterIndex() const { return static_cast<int>(m_filter); }
    const std::optional<QString>& selectedID() const { return m_selectedID; }
    QString selectedIDOrEmpty() const { return m_selectedID.value_or(QString()); }
    bool refreshing() const { return m_refreshing; }

    // The page came on screen: the model's first scan starts unless done or running, and the model becomes the
    // assistant's active surface.
    Q_INVOKABLE void shown();
    // The segmented control: 1 is "Complet", any other index "Essentiel"; stored at once.
    Q_INVOKABLE void chooseDetail(int index);
    // The hero's "see" button: "Complet" and every section.
    Q_INVOKABLE void seeAll();
    // Starts one rescan and spins the button for 0.95 s; ignored while it spins.
    Q_INVOKABLE void refresh();
    // A figure, 0 to 3 in reading order.
    Q_INVOKABLE void figureClicked(int index);
    // The hero's question to the assistant.
    Q_INVOKABLE void ask();
    // A filter pill (0 to 4 in the pills' order); the selection stays.
    Q_INVOKABLE void chooseFilter(int filter);
    // A row: selects it, or clears the selection when it was selected.
    Q_INVOKABLE void rowClicked(const QString& id);
    // The switch or "Retirer" of a row: the model's toggle of the listed entry with that id.
    Q_INVOKABLE void toggleEntry(const QString& id);
    // The system's extension settings: the extensions address, else the login items one; a failure is silent.
    Q_INVOKABLE void openExtensionSettings();
    // The inspector's close button and the dim layer of the narrow card: the selection is cleared.
    Q_INVOKABLE void closeInspector();
    // The inspector's question about the selected entry.
    Q_INVOKABLE void askAboutSelected();
    // The inspector's main button: the model's toggle of the selected entry, at once.
    Q_INVOKABLE void actOnSelected();

    static const QString kHeroQuestion;

signals:
    void hostChanged();
    void lookChanged();
    void figuresChanged();
    void pillsChanged();
    void sectionsChanged();
    void inspectorChanged();

private:
    StartupViewModel* model() const;
    void setFilter(Filter filter);
    void setRefreshing(bool refreshing);
    void postQuestion(const QString& question);
    void rebuild();

    QPointer<StartupLumenoHost> m_host;
    QList<QMetaObject::Connection> m_connections;
    bool m_isDark = false;
    double m_pageW = 1200;
    Filter m_filter = Filter::all;
    std::optional<QString> m_selectedID;
    bool m_refreshing = false;
    StartupLumenoLook m_look;
    QList<StartupLumenoPillLook> m_pills;
    QList<StartupLumenoSectionLook> m_sections;
    std::optional<StartupLumenoInspectorLook> m_inspector;
};
