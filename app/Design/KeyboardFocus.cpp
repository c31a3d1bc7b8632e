#include "KeyboardFocus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlContext>
#include <QQuickWindow>

#include <algorithm>

namespace {

bool movesTheKeyboard(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

bool presses(int key) { return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter; }

QQuickItem* flickableAround(QQuickItem* item)
{
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem())
        if (up->inherits("QQuickFlickable")) return up;
    return nullptr;
}

// Scrolls the nearest scrolling ancestor, and those around it, so that `item` shows whole where it can.
void bringIntoView(QQuickItem* item)
{
    for (QQuickItem* flick = flickableAround(item); flick; flick = flickableAround(flick)) {
        auto* content = flick->property("contentItem").value<QQuickItem*>();
        if (!content) continue;
        const QRectF box = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const double margin = 12;
        const double height = flick->height();
        const double contentHeight = flick->property("contentHeight").toDouble();
        double y = flick->property("contentY").toDouble();
        if (box.top() - margin < y)
            y = box.top() - margin;
        else if (box.bottom() + margin > y + height)
            y = std::min(box.bottom() + margin, contentHeight) - height;
        y = std::clamp(y, 0.0, std::max(0.0, contentHeight - height));
        if (std::abs(y - flick->property("contentY").toDouble()) > 0.5) flick->setProperty("contentY", y);
        item = flick;
    }
}

}  // namespace

KeyboardFocus::KeyboardFocus(QObject* parent) : QObject(parent) {}

KeyboardFocus::~KeyboardFocus()
{
    if (m_window) m_window->removeEventFilter(this);
    if (m_ring) m_ring->deleteLater();
}

void KeyboardFocus::setHost(QQuickItem* host)
{
    if (host == m_host) return;
    if (m_host) disconnect(m_host, nullptr, this, nullptr);
    m_host = host;
    if (m_host) connect(m_host, &QQuickItem::windowChanged, this, &KeyboardFocus::follow);
    follow(m_host ? m_host->window() : nullptr);
    emit hostChanged();
}

void KeyboardFocus::setRing(QQmlComponent* ring)
{
    if (ring == m_ringComponent) return;
    m_ringComponent = ring;
    if (m_ring) m_ring->deleteLater();
    m_ring = nullptr;
    place();
    emit ringChanged();
}

bool KeyboardFocus::isControl(const QQuickItem* item)
{
    if (!item || !item->isVisible() || !item->isEnabled()) return false;
    // The toolkit's controls tell screen readers their role only while one listens: they are known by their kind.
    for (const char* kind : {"QQuickAbstractButton", "QQuickComboBox", "QQuickSlider", "QQuickSpinBox"})
        if (item->inherits(kind)) return true;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QQuickItem*>(item));
    if (!accessible) return false;
    switch (accessible->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::List:
    case QAccessible::PageTabList:
    case QAccessible::Table:
    case QAccessible::Tree: return true;
    default: return false;
    }
}

void KeyboardFocus::follow(QQuickWindow* window)
{
    if (window == m_window) return;
    if (m_window) {
        m_window->removeEventFilter(this);
        disconnect(m_windowLink);
    }
    m_window = window;
    disconnect(m_frameLink);
    if (m_window) {
        m_window->installEventFilter(this);
        m_windowLink = connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &KeyboardFocus::focusMoved);
        // Whatever moved the control (a scroll, a layout) drew a frame: the ring follows before the next.
        m_frameLink = connect(m_window, &QQuickWindow::afterAnimating, this, [this] {
            if (m_ring && m_ring->isVisible()) place();
        });
    }
    focusMoved();
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        if (m_shown) {
            m_shown = false;
            place();
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (movesTheKeyboard(key->key())) {
            // The move itself happens after this: the ring follows the item the key leads to.
            const bool was = m_shown;
            m_shown = true;
            if (!was) place();
        } else if (presses(key->key()) && !key->isAutoRepeat() &&
                   (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && m_window) {
            QQuickItem* item = m_window->activeFocusItem();
            if (isControl(item) && press(item, key->key())) return true;
        }
        break;
    }
    default: break;
    }
    return false;
}

bool KeyboardFocus::press(QQuickItem* item, int key)
{
    // A button of the toolkit presses itself with Space: Return and Enter are given to it as that key.
    if (item->inherits("QQuickAbstractButton")) {
        if (key == Qt::Key_Space) return false;
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(item, &down);
        QCoreApplication::sendEvent(item, &up);
        return true;
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    if (!accessible) return false;
    // Lists, tab bars and tables take their keys themselves.
    const QAccessible::Role role = accessible->role();
    if (role == QAccessible::List || role == QAccessible::PageTabList || role == QAccessible::Table ||
        role == QAccessible::Tree)
        return false;
    // Any other control is pressed as a screen reader presses it: its own press action.
    QAccessibleActionInterface* actions = accessible->actionInterface();
    if (!actions) return false;
    const QStringList names = actions->actionNames();
    for (const QString& action :
         {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()})
        if (names.contains(action)) {
            actions->doAction(action);
            return true;
        }
    return false;
}

void KeyboardFocus::focusMoved()
{
    QQuickItem* item = m_window ? m_window->activeFocusItem() : nullptr;
    if (item != m_control) {
        for (const QMetaObject::Connection& link : m_controlLinks) disconnect(link);
        m_controlLinks.clear();
        m_control = isControl(item) ? item : nullptr;
        if (m_control) {
            const auto again = [this] { place(); };
            m_controlLinks << connect(m_control, &QQuickItem::widthChanged, this, again)
                           << connect(m_control, &QQuickItem::heightChanged, this, again)
                           << connect(m_control, &QQuickItem::visibleChanged, this, again)
                           << connect(m_control, &QObject::destroyed, this, again);
        }
    }
    if (m_shown && m_control) bringIntoView(m_control);
    place();
}

void KeyboardFocus::place()
{
    QQuickItem* target = control();
    if (target && !m_ring && m_ringComponent) {
        // Made where the component was written, so that it sees the names around it.
        QQmlContext* context = m_ringComponent->creationContext();
        QObject* made = m_ringComponent->create(context ? context : qmlContext(this));
        m_ring = qobject_cast<QQuickItem*>(made);
        if (!m_ring) {
            delete made;
        } else {
            m_ring->setObjectName(QStringLiteral("keyboardFocusRing"));
            m_ring->setAcceptedMouseButtons(Qt::NoButton);
            m_ring->setEnabled(false);
        }
    }
    if (!m_ring) {
        emit controlChanged();
        return;
    }
    // Over everything of the host, never inside the control: a control that lays out its children would move it.
    if (m_ring->parentItem() != m_host) {
        m_ring->setParentItem(m_host);
        m_ring->setZ(1'000'000);
    }
    if (target && target->isVisible() && m_host) {
        const QRectF box = target->mapRectToItem(m_host, QRectF(0, 0, target->width(), target->height()))
                               .adjusted(-kOutset, -kOutset, kOutset, kOutset);
        if (m_ring->position() != box.topLeft()) m_ring->setPosition(box.topLeft());
        if (m_ring->size() != box.size()) m_ring->setSize(box.size());
        m_ring->setVisible(true);
    } else {
        m_ring->setVisible(false);
    }
    if (m_announced != target) {
        m_announced = target;
        emit controlChanged();
    }
}

#include "moc_KeyboardFocus.cpp"
