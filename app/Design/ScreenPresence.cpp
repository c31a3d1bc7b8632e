#include "ScreenPresence.h"

#include <QEvent>
#include <QQuickWindow>

ScreenPresence* ScreenPresence::qmlAttachedProperties(QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    return item ? new ScreenPresence(item) : nullptr;
}

ScreenPresence::ScreenPresence(QQuickItem* item) : QObject(item), m_item(item)
{
    connect(item, &QQuickItem::windowChanged, this, &ScreenPresence::follow);
    // Emitted for the item's effective visibility: an ancestor hidden or shown changes it too.
    connect(item, &QQuickItem::visibleChanged, this, &ScreenPresence::refresh);
    follow(item->window());
}

bool ScreenPresence::windowShows(const QWindow* window)
{
    if (!window || !window->isExposed()) return false;
    const QWindow::Visibility visibility = window->visibility();
    return visibility != QWindow::Hidden && visibility != QWindow::Minimized;
}

void ScreenPresence::follow(QQuickWindow* window)
{
    if (m_window) m_window->removeEventFilter(this);
    for (const QMetaObject::Connection& link : std::as_const(m_windowLinks)) disconnect(link);
    m_windowLinks.clear();
    m_window = window;
    if (window) {
        window->installEventFilter(this);
        m_windowLinks << connect(window, &QWindow::activeChanged, this, &ScreenPresence::refresh)
                      << connect(window, &QWindow::visibilityChanged, this, &ScreenPresence::refresh);
    }
    refresh();
}

bool ScreenPresence::eventFilter(QObject* watched, QEvent* event)
{
    // The window's exposed state is already updated when its expose event is delivered.
    if (watched == m_window && event->type() == QEvent::Expose) refresh();
    return false;
}

void ScreenPresence::refresh()
{
    const bool shown = m_item && m_item->isVisible() && windowShows(m_window);
    const bool active = shown && m_window->isActive();
    const bool shownChanges = shown != m_shown;
    const bool activeChanges = active != m_active;
    m_shown = shown;
    m_active = active;
    if (shownChanges) emit shownChanged();
    if (activeChanges) emit activeChanged();
}

#include "moc_ScreenPresence.cpp"
