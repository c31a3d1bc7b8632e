#pragma once
// The persona gauges' drawn parts, each one painting pass: an arc with round caps (the rings), the tick gauge's
// ticks, one layer of ghost bars; and what their QML composition binds to. Main thread only.

#include "PaintedImageItem.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QtQmlIntegration>

// A circle inset by half its line width, stroked from `startDegrees` (clockwise from three o'clock) over
// `trim` of the whole turn, with round caps; nothing for a trim of 0.
class LumenoArc : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double startDegrees READ startDegrees WRITE setStartDegrees NOTIFY changed)
    Q_PROPERTY(double trim READ trim WRITE setTrim NOTIFY changed)
public:
    explicit LumenoArc(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double value);
    QColor color() const { return m_color; }
    void setColor(const QColor& value);
    double startDegrees() const { return m_startDegrees; }
    void setStartDegrees(double value);
    double trim() const { return m_trim; }
    void setTrim(double value);

signals:
    void changed();

private:
    template <typename T> void assign(T& field, const T& value);
    double m_lineWidth = 1;
    QColor m_color = Qt::black;
    double m_startDegrees = 0;
    double m_trim = 0;
};

// The tick gauge's ticks in a square: the first `lit` in `color`, the rest in `trackColor`.
class LumenoTicks : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int ticks READ ticks WRITE setTicks NOTIFY changed)
    Q_PROPERTY(int lit READ lit WRITE setLit NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY changed)
public:
    explicit LumenoTicks(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
    int ticks() const { return m_ticks; }
    void setTicks(int value);
    int lit() const { return m_lit; }
    void setLit(int value);
    QColor color() const { return m_color; }
    void setColor(const QColor& value);
    QColor trackColor() const { return m_trackColor; }
    void setTrackColor(const QColor& value);

signals:
    void changed();

private:
    template <typename T> void assign(T& field, const T& value);
    int m_ticks = 0;
    int m_lit = 0;
    QColor m_color = Qt::black;
    QColor m_trackColor = Qt::gray;
};

// One layer of bars, each its value's share of the height (every one whole with `full`), corners of radius 2.
class LumenoBars : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> values READ values WRITE setValues NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(bool full READ full WRITE setFull NOTIFY changed)
public:
    explicit LumenoBars(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
    QList<double> values() const { return m_values; }
    void setValues(const QList<double>& value);
    QColor color() const { return m_color; }
    void setColor(const QColor& value);
    bool full() const { return m_full; }
    void setFull(bool value);

signals:
    void changed();

private:
    template <typename T> void assign(T& field, const T& value);
    QList<double> m_values;
    QColor m_color = Qt::black;
    bool m_full = false;
};

class LumenoGaugeValues : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LumenoGauges)
    QML_SINGLETON
    Q_PROPERTY(int appearDuration READ appearDuration CONSTANT)
    Q_PROPERTY(int barsAppearDuration READ barsAppearDuration CONSTANT)
    Q_PROPERTY(int changeDuration READ changeDuration CONSTANT)
public:
    using QObject::QObject;
    static int appearDuration();
    static int barsAppearDuration();
    static int changeDuration();

    Q_INVOKABLE static double clamp(double x);
    Q_INVOKABLE static double scoreFillEnd(double value, double appearedFraction);
    Q_INVOKABLE static double countUp(double target, double seconds);
    Q_INVOKABLE static int litTicks(double fraction, double progress, int ticks);
    Q_INVOKABLE static QList<QRectF> marks(const QList<double>& marks, double width, double height);
    Q_INVOKABLE static QString trendArrow(bool up);
    Q_INVOKABLE static bool trendIsGood(bool up, bool goodWhenUp);
};
