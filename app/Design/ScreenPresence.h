#pragma once
// Whether an item can be seen, for the animations that should rest when it cannot. In QML, on any item:
//   ScreenPresence.shown   the item is visible (with all its ancestors) in a window that is exposed and not
//                          minimised: a hidden page, a closed window or a minimised one shows nothing, so a loop
//                          that runs there costs processor time for no one;
//   ScreenPresence.active  shown, its window is the active one and its user is there: the only time a decorative
//                          loop (a blink, a pulse, an animated picture) runs. On a desktop the window stays active
//                          when its user looks away or leaves, so a loop also rests once no pointer or key event
//                          has reached the window, and it has not been brought to the front, for
//                          WindowAttention::kSpan: a window left alone draws only what changes.
// Exposure has no signal of its own on QWindow: the window's expose events are watched. Main thread only.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

#include <chrono>

class Clock;
class QQuickWindow;
class QWindow;

// Whether a window's user is there: a pointer or key event reached it, or it became the active window, within the
// last kSpan. One per window, made on first ask and owned by the window. Main thread only.
class WindowAttention : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kSpan{15};

    static WindowAttention* of(QWindow* window);
    bool attended() const { return m_attended; }

    // The clock of every attention made afterwards; null puts the system's back. Main thread.
    static void useClock(const Clock* clock);

signals:
    void attendedChanged();

private:
    friend class AttentionInput;
    explicit WindowAttention(QWindow* window);
    void touch();
    void arm(std::chrono::steady_clock::duration delay);
    void expire();

    const Clock& m_clock;
    std::chrono::steady_clock::time_point m_lastTouch{};
    bool m_attended = false;
    bool m_armed = false;
};

class ScreenPresence : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ScreenPresence is an attached type")
    QML_ATTACHED(ScreenPresence)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)

public:
    static ScreenPresence* qmlAttachedProperties(QObject* object);

    bool shown() const { return m_shown; }
    bool active() const { return m_active; }

    // Whether a window puts anything on screen now: exposed, and neither hidden nor minimised.
    static bool windowShows(const QWindow* window);

signals:
    void shownChanged();
    void activeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenPresence(QQuickItem* item);
    void follow(QQuickWindow* window);
    void refresh();

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    QPointer<WindowAttention> m_attention;
    QList<QMetaObject::Connection> m_windowLinks;
    bool m_shown = false;
    bool m_active = false;
};
