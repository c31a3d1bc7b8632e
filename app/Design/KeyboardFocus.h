#pragma once
// The keyboard in a window of the product: a visible ring around the control the keyboard is on, once the keyboard
// has moved there (Tab, Shift+Tab, an arrow) and until the pointer is pressed; Space, Return and Enter press that
// control as a screen reader does (its press action; a button of the toolkit, as its Space key). A control is a
// button, box or slider of the toolkit, or an item that announces itself as one to screen readers (a button, a check
// box, a tab...). In QML, once per window, inside its content:
//   KeyboardFocus { host: root; ring: Component { Rectangle { ... } } }
// The ring is made once from `ring` and laid over the host, a little outside the control, and follows it at each
// frame, wherever it scrolls. Main thread only.

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQmlIntegration>

class QQuickWindow;

class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(QQmlComponent* ring READ ring WRITE setRing NOTIFY ringChanged)
    Q_PROPERTY(QQuickItem* control READ control NOTIFY controlChanged)

public:
    explicit KeyboardFocus(QObject* parent = nullptr);
    ~KeyboardFocus() override;

    QQuickItem* host() const { return m_host; }
    void setHost(QQuickItem* host);
    QQmlComponent* ring() const { return m_ringComponent; }
    void setRing(QQmlComponent* ring);
    // The control the ring is around; none while the pointer leads or the keyboard is on no control.
    QQuickItem* control() const { return m_shown ? m_control.data() : nullptr; }
    // The ring item, once made (for tests).
    QQuickItem* ringItem() const { return m_ring; }

    // Whether `item` is a control: a button, box or slider of the toolkit, or an item whose accessible role is one a
    // person acts on; enabled and shown. Text fields draw their own focus and are none.
    static bool isControl(const QQuickItem* item);
    // How far outside the control the ring lies.
    static constexpr double kOutset = 3;

signals:
    void hostChanged();
    void ringChanged();
    void controlChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QQuickWindow* window);
    void focusMoved();
    void place();
    bool press(QQuickItem* item, int key);

    QPointer<QQuickItem> m_host;
    QPointer<QQmlComponent> m_ringComponent;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_control;
    QPointer<QQuickItem> m_ring;
    QList<QMetaObject::Connection> m_controlLinks;
    QMetaObject::Connection m_windowLink;
    QMetaObject::Connection m_frameLink;
    QPointer<QQuickItem> m_announced;
    bool m_shown = false;
};
