#pragma once
// The ground of a window with see-through parts (rounded corners, a card inside a larger window). With a
// compositing manager its alpha shows what lies beneath; without one the X server draws its clear pixels black, so
// the window is cut to the shape its content draws (the X shape extension) or, when the content gives no shape,
// filled with the design's opaque ground. It follows a compositing manager that starts or stops later, and reads
// the selection again whenever the window shows. Main thread.

#include <QColor>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <optional>

class CompositingWatch;

namespace WindowShape {

// What `from` draws opaque in `window`, in the window's coordinates; none takes it back. The window's shape is the
// union of what its contributors draw.
void contribute(QWindow& window, const QObject* from, std::optional<QPainterPath> path);
// The union; empty when nothing was contributed.
QPainterPath of(const QWindow& window);
// Runs `changed` after each change of the window's contributions, while `context` lives.
void follow(QWindow& window, const QObject* context, std::function<void()> changed);

}  // namespace WindowShape

class WindowGround : public QObject {
    Q_OBJECT
public:
    // Applied at once and at every change of the compositor or of the window's shape.
    WindowGround(QWindow& window, QColor ground, CompositingWatch& watch, QObject* parent = nullptr);
    // Over the application's own display.
    WindowGround(QWindow& window, QColor ground, QObject* parent = nullptr);

    void setGround(const QColor& ground);
    QColor ground() const { return m_ground; }
    // Cut to the content's shape now (no compositor, a shape given).
    bool cut() const { return m_cut; }
    // Filled with the opaque ground now (no compositor, no shape).
    bool filled() const { return m_filled; }

private:
    void apply();

    QPointer<QWindow> m_window;
    QColor m_ground;
    CompositingWatch& m_watch;
    bool m_cut = false;
    bool m_filled = false;
};
