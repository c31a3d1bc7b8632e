/*
 * Decides how a window's see-through parts look from two inputs: whether the display is
 * composited, and the shape its content has contributed. Contributions sit in a named child object
 * of the window, and a real change to them emits a signal that leads to apply(), as do a
 * compositor change and a new ground. apply() works out mask and colour afresh from the current
 * state, so the order in which these changes arrive does not matter.
 */
#include "Screens/WindowGround.h"

#include "Screens/Compositing.h"

#include <QPolygon>
#include <QRegion>

#include <map>

namespace {

// The contributions, kept by the window itself so they go with it.
class Contributions final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The keys are compared, never dereferenced. An entry stays until its contributor takes it
    // back or the window goes.
    std::map<const QObject*, QPainterPath> paths;
    QPainterPath united() const
    {
        QPainterPath all;
        for (const auto& [from, path] : paths) all.addPath(path);
        return all.simplified();
    }
signals:
    void changed();
};

constexpr char kName[] = "orvanel-window-shape";

Contributions* contributionsOf(const QWindow& window)
{
    return window.findChild<Contributions*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
}

Contributions& contributionsFor(QWindow& window)
{
    // Made on first use, so following a window's shape and contributing to it may come in either
    // order.
    if (Contributions* found = contributionsOf(window)) return *found;
    auto* made = new Contributions(&window);
    made->setObjectName(QLatin1String(kName));
    return *made;
}

}  // namespace

void WindowShape::contribute(QWindow& window, const QObject* from, std::optional<QPainterPath> path)
{
    Contributions& all = contributionsFor(window);
    const auto found = all.paths.find(from);
    if (!path) {
        // Taking back nothing, or giving the same path again, emits no signal and so spares the
        // window a new mask and a repaint.
        if (found == all.paths.end()) return;
        all.paths.erase(found);
    } else {
        if (found != all.paths.end() && found->second == *path) return;
        all.paths[from] = *path;
    }
    emit all.changed();
}

QPainterPath WindowShape::of(const QWindow& window)
{
    const Contributions* all = contributionsOf(window);
    return all ? all->united() : QPainterPath();
}

void WindowShape::follow(QWindow& window, const QObject* context, std::function<void()> changed)
{
    QObject::connect(&contributionsFor(window), &Contributions::changed, context, std::move(changed));
}

WindowGround::WindowGround(QWindow& window, QColor ground, QObject* parent)
    : WindowGround(window, std::move(ground), CompositingWatch::ofTheApplication(), parent)
{}

WindowGround::WindowGround(QWindow& window, QColor ground, CompositingWatch& watch, QObject* parent)
    : QObject(parent), m_window(&window), m_ground(std::move(ground)), m_watch(watch)
{
    connect(&watch, &CompositingWatch::compositedChanged, this, &WindowGround::apply);
    connect(&contributionsFor(window), &Contributions::changed, this, &WindowGround::apply);
    connect(&window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible) m_watch.recheck();  // applies again when the answer changed
    });
    apply();
}

void WindowGround::setGround(const QColor& ground)
{
    m_ground = ground;
    apply();
}

void WindowGround::apply()
{
    // The window may be destroyed before this object; the QPointer is null then.
    if (!m_window) return;
    const bool composited = m_watch.composited();
    const QPainterPath shape = composited ? QPainterPath() : WindowShape::of(*m_window);
    // At most one of the two flags is set, and under a compositor neither is: the mask is then
    // empty and the colour clear.
    m_cut = !composited && !shape.isEmpty();
    m_filled = !composited && shape.isEmpty();
    // Set only when it changes: a platform without masks (offscreen) says so at each call.
    const QRegion mask = m_cut ? QRegion(shape.toFillPolygon().toPolygon(), Qt::WindingFill) : QRegion();
    if (mask != m_window->mask()) m_window->setMask(mask);
    // A Qt Quick window clears to its colour before drawing its content.
    m_window->setProperty("color", m_filled ? m_ground : QColor(Qt::transparent));
    // A new colour shows only in the next frame, so one is asked for.
    m_window->requestUpdate();
}

#include "WindowGround.moc"
