#pragma once
// V5Motion in QML: whether animations are skipped (Reduce Motion), and the curves and durations of V5Motion as
// values an animation binds to (`easing.bezierCurve: V5Motion.standard`, durations in milliseconds). One instance
// per process: the desktop is asked once, when QML first reads it; the override variable or an explicit
// setReduce() wins over the desktop's answer, also when that answer comes later.

#include <QList>
#include <QObject>
#include <QtQmlIntegration>

class QJSEngine;
class QQmlEngine;

class V5MotionValues : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(V5Motion)
    QML_SINGLETON
    Q_PROPERTY(bool reduce READ reduce NOTIFY reduceChanged)
    Q_PROPERTY(QList<qreal> standard READ standard CONSTANT)
    Q_PROPERTY(QList<qreal> entrance READ entrance CONSTANT)
    Q_PROPERTY(int pressDuration READ pressDuration CONSTANT)
    Q_PROPERTY(int progressDuration READ progressDuration CONSTANT)
    Q_PROPERTY(int entranceDuration READ entranceDuration CONSTANT)
    Q_PROPERTY(int focusRingDuration READ focusRingDuration CONSTANT)

public:
    static V5MotionValues* instance();
    static V5MotionValues* create(QQmlEngine*, QJSEngine*);

    bool reduce() const { return m_reduce; }
    // Sets the value for the rest of the process; the desktop's answer no longer counts.
    void setReduce(bool reduce);

    QList<qreal> standard() const;
    QList<qreal> entrance() const;
    int pressDuration() const;
    int progressDuration() const;
    int entranceDuration() const;
    int focusRingDuration() const;

signals:
    void reduceChanged();

private:
    V5MotionValues();
    void applyDesktop(std::optional<bool> reduce);

    bool m_reduce = false;
    bool m_isOverridden = false;
};
