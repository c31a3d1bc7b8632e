/*
 * Combines what a window shows with whether its user is there, and tells items when either answer
 * changes. One application-wide event filter passes input to the `WindowAttention` of the window
 * it reached, which counts idle time with a single pending wait. Each `ScreenPresence` follows its
 * item from window to window, listens to that window and its attention, and recomputes both
 * answers in `refresh` whenever a source changes.
 */
#include "ScreenPresence.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>

namespace {
const Clock* g_attentionClock = nullptr;
}  // namespace

// Sees every event the application delivers, once, before its receiver: the user's input to a window counts as
// attention there. Made with the first attention.
class AttentionInput : public QObject {
public:
    static void install()
    {
        static AttentionInput* input = nullptr;
        // Without an application object nothing is installed, and a later call tries again.
        if (input || !QCoreApplication::instance()) return;
        input = new AttentionInput(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(input);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Input reaches the window object before the items in it; accepting windows only counts it
        // once and skips the search for the other receivers. The result is false on every path, so
        // the event carries on to its receiver.
        if (!isInput(event->type()) || !watched->isWindowType()) return false;
        if (auto* attention = watched->findChild<WindowAttention*>(QString(), Qt::FindDirectChildrenOnly))
            attention->touch();
        return false;
    }

private:
    using QObject::QObject;
    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Enter:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::NativeGesture: return true;
        default: return false;
        }
    }
};

WindowAttention* WindowAttention::of(QWindow* window)
{
    if (!window) return nullptr;
    // The attention is a direct child of its window, so this search is what keeps it to one per
    // window.
    if (auto* attention = window->findChild<WindowAttention*>(QString(), Qt::FindDirectChildrenOnly)) return attention;
    AttentionInput::install();
    return new WindowAttention(window);
}

void WindowAttention::useClock(const Clock* clock) { g_attentionClock = clock; }

// The clock is held by reference for the object's whole life: one given to `useClock` must outlive
// every attention made with it.
WindowAttention::WindowAttention(QWindow* window)
    : QObject(window), m_clock(g_attentionClock ? *g_attentionClock : systemClock())
{
    connect(window, &QWindow::activeChanged, this, [this, window] {
        if (window->isActive()) touch();
    });
    // A window already in front when first asked about has just been brought there, as far as anyone knows.
    touch();
}

void WindowAttention::touch()
{
    m_lastTouch = m_clock.steadyNow();
    // While a wait is pending only the time of the touch is noted; `expire` works out what
    // remains.
    if (!m_armed) arm(kSpan);
    if (!m_attended) {
        m_attended = true;
        emit attendedChanged();
    }
}

// One wait at a time, moved on when it ends early: a pointer moving over the window arms nothing.
void WindowAttention::arm(std::chrono::steady_clock::duration delay)
{
    m_armed = true;
    // Rounded up to whole milliseconds, so the wait is not cut short and a remainder below one
    // millisecond does not become a wait of zero.
    m_clock.callAfter(std::chrono::ceil<std::chrono::milliseconds>(delay), this, [this] { expire(); });
}

void WindowAttention::expire()
{
    m_armed = false;
    const auto idle = m_clock.steadyNow() - m_lastTouch;
    // With touches at 0 s and 10 s, the first wait ends at 15 s with 5 s idle and arms 10 s more;
    // at 25 s the idle time is 15 s and the window is no longer attended.
    if (idle < kSpan) return arm(kSpan - idle);
    if (m_attended) {
        m_attended = false;
        emit attendedChanged();
    }
}

ScreenPresence* ScreenPresence::qmlAttachedProperties(QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    // Attached to anything but a `QQuickItem`, the type yields null; otherwise the item owns the
    // new object.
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
    // The old window's filter and connections go first, or it would keep triggering refreshes for
    // an item that has left it. `m_window` is null if that window has been destroyed.
    if (m_window) m_window->removeEventFilter(this);
    for (const QMetaObject::Connection& link : std::as_const(m_windowLinks)) disconnect(link);
    m_windowLinks.clear();
    m_window = window;
    m_attention = WindowAttention::of(window);
    if (window) {
        window->installEventFilter(this);
        m_windowLinks << connect(window, &QWindow::activeChanged, this, &ScreenPresence::refresh)
                      << connect(window, &QWindow::visibilityChanged, this, &ScreenPresence::refresh)
                      << connect(m_attention, &WindowAttention::attendedChanged, this, &ScreenPresence::refresh);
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
    // `shown` is tested first because it implies a non-null window, which makes the call on
    // `m_window` valid.
    const bool active = shown && m_window->isActive() && m_attention && m_attention->attended();
    const bool shownChanges = shown != m_shown;
    const bool activeChanges = active != m_active;
    // Both values are stored before either signal, so a handler of the first already reads the new
    // pair.
    m_shown = shown;
    m_active = active;
    if (shownChanges) emit shownChanged();
    if (activeChanges) emit activeChanged();
}

#include "moc_ScreenPresence.cpp"
