#pragma once
// Whether an item can be seen, for the animations that should rest when it cannot. In QML, on any item:
//   ScreenPresence.shown   the item is visible (with all its ancestors) in a window that is exposed and not
//                          minimised: a hidden page, a closed window or a minimised one shows nothing, so a loop
//                          that runs there costs processor time for no one;
//   ScreenPresence.active  shown, and its window is the active one: the only time a decorative loop (a blink, a
//                          pulse, an animated picture) runs.
// Exposure has no signal of its own on QWindow: the window's expose events are watched. Main thread only.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

class QQuickWindow;
class QWindow;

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
    QList<QMetaObject::Connection> m_windowLinks;
    bool m_shown = false;
    bool m_active = false;
};
