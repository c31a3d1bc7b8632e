#pragma once
// The first control set as QML reads it: the fixed content palette, the faces of the top bar and the page loader,
// and the loader's clock. The loader's clock counts on a steady clock the page hands it, so a wall clock set back
// never shows a negative time, and it stops when the loader goes. Main thread only.

#include "Clock.h"
#include "Design/Lumeno.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQmlIntegration>

#include <chrono>
#include <cstdint>
#include <optional>

// The content palette in one appearance (OrvanelColors, or OrvanelColors::Dark in a dark window), for QML.
class OrvanelContentPalette {
    Q_GADGET
    QML_VALUE_TYPE(orvanelContentPalette)
    Q_PROPERTY(QColor vCBg MEMBER vCBg CONSTANT)
    Q_PROPERTY(QColor vCCard MEMBER vCCard CONSTANT)
    Q_PROPERTY(QColor vCBorder MEMBER vCBorder CONSTANT)
    Q_PROPERTY(QColor vCBorder2 MEMBER vCBorder2 CONSTANT)
    Q_PROPERTY(QColor vCRow MEMBER vCRow CONSTANT)
    Q_PROPERTY(QColor vCHover MEMBER vCHover CONSTANT)
    Q_PROPERTY(QColor vCText MEMBER vCText CONSTANT)
    Q_PROPERTY(QColor vCText2 MEMBER vCText2 CONSTANT)
    Q_PROPERTY(QColor vCMuted MEMBER vCMuted CONSTANT)
    Q_PROPERTY(QColor vCAccent MEMBER vCAccent CONSTANT)
    Q_PROPERTY(QColor vCOk MEMBER vCOk CONSTANT)
    Q_PROPERTY(QColor vCWarn MEMBER vCWarn CONSTANT)
    Q_PROPERTY(QColor vCCrit MEMBER vCCrit CONSTANT)
    Q_PROPERTY(QColor vCViolet MEMBER vCViolet CONSTANT)
public:
    QColor vCBg, vCCard, vCBorder, vCBorder2, vCRow, vCHover, vCText, vCText2, vCMuted, vCAccent, vCOk, vCWarn, vCCrit,
        vCViolet;
    static OrvanelContentPalette of(bool isDark);
    friend bool operator==(const OrvanelContentPalette&, const OrvanelContentPalette&) = default;
};

// The content palette of a light window, its counterparts for a dark one, and the floating widget's own palette.
class OrvanelPaletteValues : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OrvanelPalette)
    QML_SINGLETON
    Q_PROPERTY(QColor vCBg READ vCBg CONSTANT)
    Q_PROPERTY(QColor vCCard READ vCCard CONSTANT)
    Q_PROPERTY(QColor vCBorder READ vCBorder CONSTANT)
    Q_PROPERTY(QColor vCBorder2 READ vCBorder2 CONSTANT)
    Q_PROPERTY(QColor vCRow READ vCRow CONSTANT)
    Q_PROPERTY(QColor vCHover READ vCHover CONSTANT)
    Q_PROPERTY(QColor vCText READ vCText CONSTANT)
    Q_PROPERTY(QColor vCText2 READ vCText2 CONSTANT)
    Q_PROPERTY(QColor vCMuted READ vCMuted CONSTANT)
    Q_PROPERTY(QColor vCAccent READ vCAccent CONSTANT)
    Q_PROPERTY(QColor vCOk READ vCOk CONSTANT)
    Q_PROPERTY(QColor vCWarn READ vCWarn CONSTANT)
    Q_PROPERTY(QColor vCCrit READ vCCrit CONSTANT)
    Q_PROPERTY(QColor vCViolet READ vCViolet CONSTANT)
    Q_PROPERTY(QColor vMenuBarBg READ vMenuBarBg CONSTANT)
    Q_PROPERTY(QColor vMenuBarText READ vMenuBarText CONSTANT)
    Q_PROPERTY(QColor vMenuBarAccent READ vMenuBarAccent CONSTANT)
    Q_PROPERTY(QColor vText2 READ vText2 CONSTANT)
    Q_PROPERTY(QColor vAmber READ vAmber CONSTANT)
    Q_PROPERTY(QColor vOk READ vOk CONSTANT)
    Q_PROPERTY(QColor vCrit READ vCrit CONSTANT)
    Q_PROPERTY(QColor vCritBright READ vCritBright CONSTANT)
    Q_PROPERTY(QColor vSidebarScoreEmpty READ vSidebarScoreEmpty CONSTANT)
public:
    using QObject::QObject;
    static QColor vCBg();
    static QColor vCCard();
    static QColor vCBorder();
    static QColor vCBorder2();
    static QColor vCRow();
    static QColor vCHover();
    static QColor vCText();
    static QColor vCText2();
    static QColor vCMuted();
    static QColor vCAccent();
    static QColor vCOk();
    static QColor vCWarn();
    static QColor vCCrit();
    static QColor vCViolet();
    static QColor vMenuBarBg();
    static QColor vMenuBarText();
    static QColor vMenuBarAccent();
    static QColor vText2();
    static QColor vAmber();
    static QColor vOk();
    static QColor vCrit();
    static QColor vCritBright();
    static QColor vSidebarScoreEmpty();
    // The content palette as a window of that appearance draws it; pages read it through V5Env.v5IsDark.
    Q_INVOKABLE static OrvanelContentPalette of(bool isDark) { return OrvanelContentPalette::of(isDark); }
    // A colour a page object built from the content palette, shown in the appearance (its alpha kept); any other
    // colour is unchanged.
    Q_INVOKABLE static QColor inAppearance(const QColor& colour, bool isDark);
};

// The set's corner radii, for QML.
class OrvanelRadiusValues : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OrvanelRadius)
    QML_SINGLETON
    Q_PROPERTY(double small READ small CONSTANT)
    Q_PROPERTY(double medium READ medium CONSTANT)
    Q_PROPERTY(double large READ large CONSTANT)
    Q_PROPERTY(double card READ card CONSTANT)
public:
    using QObject::QObject;
    static double small() { return OrvanelRadius::small; }
    static double medium() { return OrvanelRadius::medium; }
    static double large() { return OrvanelRadius::large; }
    static double card() { return OrvanelRadius::card; }
};

// The faces of the top bar and the page loader: the system face is the bundled text face, the monospaced design
// the bundled monospaced face; sizes in logical pixels.
class OrvanelControlLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont topBarTitle READ topBarTitle CONSTANT)
    Q_PROPERTY(QFont topBarSubtitle READ topBarSubtitle CONSTANT)
    Q_PROPERTY(QFont loaderCaption READ loaderCaption CONSTANT)
    Q_PROPERTY(QFont loaderElapsed READ loaderElapsed CONSTANT)
    Q_PROPERTY(QFont loaderSlow READ loaderSlow CONSTANT)
    Q_PROPERTY(QString loaderMascot READ loaderMascot CONSTANT)
    Q_PROPERTY(QString slowSentence READ slowSentence CONSTANT)
public:
    using QObject::QObject;
    static QFont topBarTitle();
    static QFont topBarSubtitle();
    static QFont loaderCaption();
    static QFont loaderElapsed();
    static QFont loaderSlow();
    static QString loaderMascot() { return QStringLiteral("orvanel-animated-light-256"); }
    static QString slowSentence();
    // A face at a size with a weight (QML's Font.Bold and the like); `mono` the monospaced one; letter spacing in
    // pixels.
    Q_INVOKABLE static QFont face(double pixels, int weight, bool mono = false, double letterSpacing = 0,
                                  bool upperCase = false, bool italic = false);
    // The symbol face at a size (the glyph text comes from V5Symbols).
    Q_INVOKABLE static QFont symbol(double pixels);
};

// A clock a page hands its views: they cannot be given a C++ reference themselves.
class OrvanelClockHandle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by a page")
public:
    explicit OrvanelClockHandle(const Clock& clock, QObject* parent = nullptr) : QObject(parent), m_clock(clock) {}
    const Clock& clock() const { return m_clock; }

private:
    const Clock& m_clock;
};

// The page loader's clock: from its creation (or from when it is given a clock), the seconds passed on the steady
// clock, read once a second; the slow-scan sentence shows from the first tick that finds more than 8 seconds.
// Ticking stops when the object goes or `running` turns false.
class OrvanelPageLoaderClock : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(OrvanelClockHandle* clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(double elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedChanged)
    Q_PROPERTY(bool showsSlowSentence READ showsSlowSentence NOTIFY elapsedChanged)
public:
    static constexpr std::chrono::seconds kTick{1};
    static constexpr double kSlowAfterSeconds = 8;

    explicit OrvanelPageLoaderClock(QObject* parent = nullptr);

    OrvanelClockHandle* clock() const { return m_clock; }
    void setClock(OrvanelClockHandle* clock);
    bool running() const { return m_running; }
    void setRunning(bool running);
    double elapsed() const { return m_elapsed; }
    QString elapsedText() const { return formatElapsed(m_elapsed); }
    bool showsSlowSentence() const { return m_elapsed > kSlowAfterSeconds; }

    // "m:ss" of the whole seconds (truncated); minutes are not folded into hours. A negative count reads as 0.
    static QString formatElapsed(double seconds);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void clockChanged();
    void runningChanged();
    void elapsedChanged();

private:
    void start();
    void schedule();

    QPointer<OrvanelClockHandle> m_clock;
    bool m_running = true;
    bool m_complete = false;
    std::optional<std::chrono::steady_clock::time_point> m_startedAt;
    double m_elapsed = 0;
    std::uint64_t m_generation = 0;  // a wait armed before a stop finds it changed and does nothing
};
