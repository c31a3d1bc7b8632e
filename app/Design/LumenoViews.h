#pragma once
// What the first-generation views bind to: the persona and workbench colours resolved for an appearance, the
// families' faces at a size, and the drawn owl's silhouette and eyes. Main thread only.

#include "Lumeno.h"
#include "PaintedImageItem.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPainterPath>
#include <QtQmlIntegration>

#include <chrono>

// One shadow of a persona card: its colour (opacity included), blur radius and downward offset in points.
class LumenoShadow {
    Q_GADGET
    QML_VALUE_TYPE(lumenoShadow)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(double blur MEMBER blur CONSTANT)
    Q_PROPERTY(double y MEMBER y CONSTANT)
public:
    QColor color;
    double blur = 0;
    double y = 0;
    friend bool operator==(const LumenoShadow&, const LumenoShadow&) = default;
};

class LumenoPalette {
    Q_GADGET
    QML_VALUE_TYPE(lumenoPalette)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor sunken MEMBER sunken CONSTANT)
    Q_PROPERTY(QColor hairline MEMBER hairline CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor inkSoft MEMBER inkSoft CONSTANT)
    Q_PROPERTY(QColor inkFaint MEMBER inkFaint CONSTANT)
    Q_PROPERTY(QColor amber MEMBER amber CONSTANT)
    Q_PROPERTY(QColor amberDeep MEMBER amberDeep CONSTANT)
    Q_PROPERTY(QColor amberWash MEMBER amberWash CONSTANT)
    Q_PROPERTY(QColor good MEMBER good CONSTANT)
    Q_PROPERTY(QColor alert MEMBER alert CONSTANT)
    Q_PROPERTY(QColor sand MEMBER sand CONSTANT)
    Q_PROPERTY(QColor sandWash MEMBER sandWash CONSTANT)
    Q_PROPERTY(QColor onInk MEMBER onInk CONSTANT)
    Q_PROPERTY(QColor onAmber MEMBER onAmber CONSTANT)
    Q_PROPERTY(QColor goodWash MEMBER goodWash CONSTANT)
    Q_PROPERTY(QColor alertWash MEMBER alertWash CONSTANT)
    // The card's two shadows, at rest and under a lifting pointer: a tight contact shadow, then a wide one.
    Q_PROPERTY(LumenoShadow restContact MEMBER restContact CONSTANT)
    Q_PROPERTY(LumenoShadow restAmbient MEMBER restAmbient CONSTANT)
    Q_PROPERTY(LumenoShadow hoverContact MEMBER hoverContact CONSTANT)
    Q_PROPERTY(LumenoShadow hoverAmbient MEMBER hoverAmbient CONSTANT)
    // The workbench family's colours (bench… where the persona family has the name) and the first control set's
    // page ground.
    Q_PROPERTY(QColor paperDeep MEMBER paperDeep CONSTANT)
    Q_PROPERTY(QColor paper MEMBER paper CONSTANT)
    Q_PROPERTY(QColor paperWarm MEMBER paperWarm CONSTANT)
    Q_PROPERTY(QColor benchHairline MEMBER benchHairline CONSTANT)
    Q_PROPERTY(QColor benchInkFaint MEMBER benchInkFaint CONSTANT)
    Q_PROPERTY(QColor paperCool MEMBER paperCool CONSTANT)
    Q_PROPERTY(QColor reliefTop MEMBER reliefTop CONSTANT)
    Q_PROPERTY(QColor reliefBottom MEMBER reliefBottom CONSTANT)
    Q_PROPERTY(QColor benchInk MEMBER benchInk CONSTANT)
    Q_PROPERTY(QColor benchInkSoft MEMBER benchInkSoft CONSTANT)
    Q_PROPERTY(QColor benchHairlineSoft MEMBER benchHairlineSoft CONSTANT)
    Q_PROPERTY(QColor ochre MEMBER ochre CONSTANT)
    Q_PROPERTY(QColor ochreDeep MEMBER ochreDeep CONSTANT)
    Q_PROPERTY(QColor ochreWash MEMBER ochreWash CONSTANT)
    Q_PROPERTY(QColor onOchre MEMBER onOchre CONSTANT)
    Q_PROPERTY(QColor dataBlue MEMBER dataBlue CONSTANT)
    Q_PROPERTY(QColor dataBlueWash MEMBER dataBlueWash CONSTANT)
    Q_PROPERTY(QColor signalGood MEMBER signalGood CONSTANT)
    Q_PROPERTY(QColor signalGoodWash MEMBER signalGoodWash CONSTANT)
    Q_PROPERTY(QColor signalGoodInk MEMBER signalGoodInk CONSTANT)
    Q_PROPERTY(QColor signalHot MEMBER signalHot CONSTANT)
    Q_PROPERTY(QColor scoreCalm MEMBER scoreCalm CONSTANT)
    Q_PROPERTY(QColor scoreWarm MEMBER scoreWarm CONSTANT)
    Q_PROPERTY(QColor scoreHot MEMBER scoreHot CONSTANT)
    Q_PROPERTY(QColor vCBg MEMBER vCBg CONSTANT)
public:
    QColor card, sunken, hairline, ink, inkSoft, inkFaint, amber, amberDeep, amberWash, good, alert;
    QColor sand, sandWash, onInk, onAmber, goodWash, alertWash;
    LumenoShadow restContact, restAmbient, hoverContact, hoverAmbient;
    QColor paperDeep, paper, paperWarm, benchHairline, benchInkFaint, vCBg;
    QColor paperCool, reliefTop, reliefBottom, benchInk, benchInkSoft, benchHairlineSoft, ochre, ochreDeep, ochreWash,
        onOchre;
    QColor dataBlue, dataBlueWash, signalGood, signalGoodWash, signalGoodInk, signalHot, scoreCalm, scoreWarm, scoreHot;
    static LumenoPalette of(bool isDark);
};

// The scan loader's texts and bar for what its caller knows.
class LumenoScanLoaderLook {
    Q_GADGET
    QML_VALUE_TYPE(lumenoScanLoaderLook)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString counterDone MEMBER counterDone CONSTANT)
    Q_PROPERTY(QString counterRest MEMBER counterRest CONSTANT)
    Q_PROPERTY(QString percent MEMBER percent CONSTANT)
    Q_PROPERTY(QString finishedMark MEMBER finishedMark CONSTANT)
    Q_PROPERTY(QString finishedGlyph MEMBER finishedGlyph CONSTANT)
    Q_PROPERTY(bool isMeasured MEMBER isMeasured CONSTANT)
    Q_PROPERTY(double fill MEMBER fill CONSTANT)
public:
    QString title, counterDone, counterRest, percent, finishedMark, finishedGlyph;
    bool isMeasured = false;  // a progress was given: the bar fills, else a segment sweeps
    double fill = 0;
};

class LumenoValues : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Lumeno)
    QML_SINGLETON
    // The workbench's engraved label: Archivo Bold 9.5 in capitals, tracked 1.5.
    Q_PROPERTY(QFont engraved READ engraved CONSTANT)
public:
    using QObject::QObject;
    Q_INVOKABLE static LumenoPalette palette(bool isDark) { return LumenoPalette::of(isDark); }
    // The faces by weight (QML's Font.Bold and the like) at a size in logical pixels, with a letter spacing in
    // pixels.
    Q_INVOKABLE static QFont bricolage(int weight, double pixels, double letterSpacing = 0);
    Q_INVOKABLE static QFont spline(int weight, double pixels);
    Q_INVOKABLE static QFont archivo(int weight, double pixels);
    // Archivo with letter spacing in logical pixels, as engraved labels are set.
    Q_INVOKABLE static QFont archivoSpaced(int weight, double pixels, double letterSpacing);
    // Archivo Regular falling back to the bundled colour emoji for pictographs.
    Q_INVOKABLE static QFont glyph(double pixels);
    // The italic voice face: Fraunces MediumItalic for the medium weight, Fraunces Italic for any other.
    Q_INVOKABLE static QFont fraunces(int weight, double pixels);
    static QFont engraved();
    // The workbench field's prompt face, Newsreader Italic.
    Q_INVOKABLE static QFont newsreaderItalic(double pixels);
    Q_INVOKABLE static double owlEyeScale(const QString& mood);
    // A `progress` that is not a number (undefined in QML) and a negative `done` stand for none given.
    Q_INVOKABLE static LumenoScanLoaderLook scanLoader(const QString& title, const QVariant& progress, qint64 done,
                                                       qint64 total, bool finished);
    Q_INVOKABLE static QString mascot(bool isDark, int side) { return Lumeno::mascotImage(isDark, side); }
    Q_INVOKABLE static double waitingMascotSide(double side) { return Lumeno::waitingMascotSide(side); }
};

namespace LumenoOwlGeometry {
inline constexpr double kGridWidth = 352;
inline constexpr double kGridHeight = 315;
inline constexpr double kEyeAnchorY = 0.469;  // the eyes close about this fraction of the height
// The silhouette (ear tufts, eye rims, beak) for an owl `width` points wide.
QPainterPath hull(double width);
// The vertical scale of the eyes for a mood: "normal" 1, "calm" 0.5, "wide" 1.12; 1 for another name.
double eyeScale(const QString& mood);
}  // namespace LumenoOwlGeometry

// The owl drawn from geometry: the silhouette in `hull`, the eyes (irises in `iris`) over it scaled vertically by `lid`
// x the mood's eye scale about the eyes' height.
class LumenoOwlDrawing : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor hull READ hull WRITE setHull NOTIFY changed)
    Q_PROPERTY(QColor iris READ iris WRITE setIris NOTIFY changed)
    Q_PROPERTY(double eyeScale READ eyeScale WRITE setEyeScale NOTIFY changed)
    // False draws the silhouette alone (the watermark).
    Q_PROPERTY(bool eyes READ eyes WRITE setEyes NOTIFY changed)
public:
    explicit LumenoOwlDrawing(QQuickItem* parent = nullptr);
    QColor hull() const { return m_hull; }
    void setHull(const QColor& hull);
    QColor iris() const { return m_iris; }
    void setIris(const QColor& iris);
    double eyeScale() const { return m_eyeScale; }
    void setEyeScale(double scale);
    bool eyes() const { return m_eyes; }
    void setEyes(bool eyes);
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QColor m_hull = Qt::black;
    QColor m_iris = QColor::fromRgb(0xE89A2B);
    double m_eyeScale = 1;
    bool m_eyes = true;
};

class Clock;

// The owl's blink rhythm: while running, `blink` fires 6 s after the start, then every 6.32 s, always at the same
// rhythm. The owl runs it only while its window is the active one, so an owl behind another window asks for no
// frames. Its waits are on the views' clock, which tests replace by one they move themselves.
class LumenoBlinkTimer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
public:
    static constexpr std::chrono::milliseconds kFirstBlink{6000};
    static constexpr std::chrono::milliseconds kPeriod{6320};

    using QObject::QObject;
    bool running() const { return m_running; }
    void setRunning(bool running);
    // Starts the rhythm over: the next blink comes 6 s from now.
    Q_INVOKABLE void restart();

    // The clock of every blink timer made afterwards or restarted; null puts the system's back. Main thread.
    static void useClock(const Clock* clock);

signals:
    void runningChanged();
    void blink();

private:
    void schedule(std::chrono::milliseconds delay);

    bool m_running = false;
    quint64 m_generation = 0;  // a wait from an earlier start finds it changed and does nothing
};
