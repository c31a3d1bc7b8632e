#pragma once
// What the first-generation Startup page binds to. The host carries what the window provides (the one startup
// model of the store, the settings, the clock, the assistant's registry of surfaces and the notification centre);
// the page object is the page's own state, made anew each time the window shows the page: width, filter,
// selection and the refresh spin, with the detail level kept in the settings under "orvanel.expertMode". It
// rebuilds the look from the model and that state at every change. Main thread only.

#include "AI/AISurfaceRegistry.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Startup/StartupLumenoRules.h"
#include "Startup/StartupViewModel.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

class UiNotificationCenter;

struct StartupViewModelForeign {
    Q_GADGET
    QML_FOREIGN(StartupViewModel)
    QML_NAMED_ELEMENT(StartupViewModel)
    QML_UNCREATABLE("owned by the store")
};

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
    friend bool operator==(const StartupLumenoLook&, const StartupLumenoLook&) = default;
};

class StartupLumenoPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StartupLumenoHost* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(bool isDark READ isDark WRITE setDark NOTIFY lookChanged)
    Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth NOTIFY lookChanged)
    Q_PROPERTY(StartupLumenoLook look READ look NOTIFY lookChanged)
    // Apart from the look, so that the figures' delegates live on while their values stay the same.
    Q_PROPERTY(QList<StartupLumenoFigureLook> figures READ figures NOTIFY figuresChanged)
    Q_PROPERTY(bool expertMode READ expertMode NOTIFY lookChanged)
    Q_PROPERTY(int filter READ filterIndex NOTIFY lookChanged)
    Q_PROPERTY(QString selectedID READ selectedIDOrEmpty NOTIFY lookChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY lookChanged)

public:
    using Filter = StartupLumenoRules::Filter;
    explicit StartupLumenoPage(QObject* parent = nullptr);

    StartupLumenoHost* host() const { return m_host; }
    void setHost(StartupLumenoHost* host);
    bool isDark() const { return m_isDark; }
    void setDark(bool isDark);
    double pageWidth() const { return m_pageW; }
    // The page area's width; the page counts as 1200 wide until told.
    void setPageWidth(double width);
    const StartupLumenoLook& look() const { return m_look; }
    const QList<StartupLumenoFigureLook>& figures() const { return m_look.figures; }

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

    static const QString kHeroQuestion;

signals:
    void hostChanged();
    void lookChanged();
    void figuresChanged();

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
};
