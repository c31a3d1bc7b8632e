/*
 * Shows each panel as a frameless, transparent Qt Quick window, and converts between the callers'
 * frames and Qt's geometry through flippedRect and the primary screen's height. The panel owns the
 * view, the ground that shapes it and one animation, so setting a frame or starting a new
 * animation first stops the running one. The view handles edge resizing itself: a press records
 * the start, moves compute the geometry from that start, and the release reports the end through
 * the callback. The size limits given to makeResizable bound the handles and incoming resize
 * events alike.
 */
#include "Screens/QuickFloatingPanels.h"

#include "Desktop/WorkspaceStickiness.h"
#include "Screens/WindowGround.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QSurfaceFormat>
#include <QVariantAnimation>

namespace {

// Read anew at each conversion, so a changed primary screen counts from the next call on. Without
// a primary screen the height is 0.
double primaryHeight()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().height() : 0.0;
}

// The timing curves of the system's animations: ease-out (0, 0, 0.58, 1) and ease-in-out (0.42, 0, 0.58, 1).
QEasingCurve curve(FloatingPanel::Easing easing)
{
    QEasingCurve result(QEasingCurve::BezierSpline);
    if (easing == FloatingPanel::Easing::easeOut) {
        result.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    } else {
        // Any easing other than easeOut ends up here. The segment has to end at (1, 1), or the
        // animation would not finish on its end value.
        result.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    }
    return result;
}

// The window, with edge handles when resizable and no maximised or full-screen state.
class PanelView final : public QQuickView {
public:
    explicit PanelView(std::function<void()> resizeEnded) : m_resizeEnded(std::move(resizeEnded)) {}

    void setHandles(bool on) { m_handles = on; }

protected:
    bool event(QEvent* e) override
    {
        // Flags do not stop a window manager from maximising the window. The state is cleared, the
        // last normal geometry put back, and the event kept from the base class.
        if (e->type() == QEvent::WindowStateChange && (windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            setWindowStates(Qt::WindowNoState);
            setGeometry(m_normalGeometry);
            return true;
        }
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show) {
            // A geometry reported while maximised or full screen is left out, as it would
            // overwrite the one to return to.
            if (!(windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen))) m_normalGeometry = geometry();
        }
        return QQuickView::event(e);
    }

    void resizeEvent(QResizeEvent* e) override
    {
        // Limits hold whoever asks for the size: the program, the window manager or a handle.
        const QSize bounded = e->size().expandedTo(minimumSize()).boundedTo(maximumSize());
        // With a minimum width of 200, an event for 150 asks for 200 and stops here; the resize
        // that follows is within bounds and reaches the base class, so the content is not laid out
        // for the refused size.
        if (bounded != e->size()) {
            resize(bounded);
            return;
        }
        QQuickView::resizeEvent(e);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        const Qt::Edges edges = edgesAt(e->position());
        // Presses inside the edges, or with another button, belong to the QML content.
        if (!edges || e->button() != Qt::LeftButton) return QQuickView::mousePressEvent(e);
        m_resizing = edges;
        // Global, because dragging the left or top edge moves the window under the pointer and
        // local positions would shift with it.
        m_pressGlobal = e->globalPosition();
        m_pressGeometry = geometry();
        e->accept();
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        // With no drag going on, only the cursor shape changes here, and the content still gets
        // the move.
        if (!m_resizing) {
            const Qt::Edges edges = edgesAt(e->position());
            if (edges) {
                setCursor(shapeFor(edges));
            } else {
                unsetCursor();
            }
            return QQuickView::mouseMoveEvent(e);
        }
        // Measured from the press, not from the previous move: after the size hits a limit, the
        // edge follows again only once the pointer is back where the limit was reached.
        const QPoint delta = (e->globalPosition() - m_pressGlobal).toPoint();
        QRect g = m_pressGeometry;
        // std::clamp needs a lower bound no greater than the upper one, hence the inner max.
        const auto boundW = [this](int w) {
            return std::clamp(w, minimumWidth(), std::max(minimumWidth(), maximumWidth()));
        };
        const auto boundH = [this](int h) {
            return std::clamp(h, minimumHeight(), std::max(minimumHeight(), maximumHeight()));
        };
        if (m_resizing & Qt::RightEdge) g.setWidth(boundW(m_pressGeometry.width() + delta.x()));
        if (m_resizing & Qt::LeftEdge) {
            const int w = boundW(m_pressGeometry.width() - delta.x());
            // QRect::right() is left + width - 1. From left 100 and width 300 it is 399; dragging
            // the left edge 50 to the right gives w = 250 and a left of 399 + 1 - 250 = 150, so
            // the right edge stays put even when w was clamped.
            g.setLeft(m_pressGeometry.right() + 1 - w);
        }
        if (m_resizing & Qt::BottomEdge) g.setHeight(boundH(m_pressGeometry.height() + delta.y()));
        if (m_resizing & Qt::TopEdge) {
            const int h = boundH(m_pressGeometry.height() - delta.y());
            g.setTop(m_pressGeometry.bottom() + 1 - h);
        }
        setGeometry(g);
        e->accept();
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!m_resizing) return QQuickView::mouseReleaseEvent(e);
        // Cleared before the callback runs, so the drag is already over for whatever the callback
        // does to the window.
        m_resizing = {};
        e->accept();
        if (m_resizeEnded) m_resizeEnded();
    }

private:
    static constexpr qreal kHandle = 6;

    Qt::Edges edgesAt(const QPointF& p) const
    {
        // Near a corner two edges are set at once and both dimensions resize. In a window 300
        // wide, x below 6 is the left edge and x from 294 on the right one.
        if (!m_handles) return {};
        Qt::Edges edges;
        if (p.x() < kHandle) edges |= Qt::LeftEdge;
        if (p.x() >= width() - kHandle) edges |= Qt::RightEdge;
        if (p.y() < kHandle) edges |= Qt::TopEdge;
        if (p.y() >= height() - kHandle) edges |= Qt::BottomEdge;
        return edges;
    }

    static Qt::CursorShape shapeFor(Qt::Edges edges)
    {
        const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
        const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
        if (horizontal && vertical) {
            // The top-left and bottom-right corners share one diagonal cursor, the other two
            // corners the opposite one.
            const bool main =
                (edges & Qt::LeftEdge && edges & Qt::TopEdge) || (edges & Qt::RightEdge && edges & Qt::BottomEdge);
            return main ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
        }
        return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    }

    std::function<void()> m_resizeEnded;
    bool m_handles = false;
    Qt::Edges m_resizing;
    QPointF m_pressGlobal;
    QRect m_pressGeometry;
    QRect m_normalGeometry;
};

class QuickFloatingPanel final : public FloatingPanel {
public:
    QuickFloatingPanel(const QRectF& frame, bool resizable, std::function<void()> resizeEnded)
        : m_view(std::make_unique<PanelView>(std::move(resizeEnded)))
    {
        Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
        // Only the resizable window (the text window) takes the keyboard, unless told to (takeKeyboard).
        if (!resizable) flags |= Qt::WindowDoesNotAcceptFocus;
        m_view->setFlags(flags);
        // A clear background shows through only on a surface with an alpha channel.
        QSurfaceFormat format = m_view->format();
        format.setAlphaBufferSize(8);
        // Has to precede the creation of the native window, which takes its surface format at that
        // moment.
        m_view->setFormat(format);
        m_view->setColor(Qt::transparent);
        // Without a compositing manager: cut to what the content draws, or on the dark ground of the HUD.
        m_ground = std::make_unique<WindowGround>(*m_view, QColor(Qt::black));
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        // The program's QML module lies in its resources.
        m_view->engine()->addImportPath(QStringLiteral("qrc:/"));
        m_view->setGeometry(toQt(frame));
        // QVariantAnimation interpolates whole rectangles, so position and size change in step.
        QObject::connect(&m_animation, &QVariantAnimation::valueChanged, m_view.get(),
                         [view = m_view.get()](const QVariant& value) { view->setGeometry(value.toRect()); });
    }

    QRectF frame() const override { return flippedRect(QRectF(m_view->geometry()), primaryHeight()); }

    void setFrame(const QRectF& frame) override
    {
        // Otherwise the next animation step would overwrite the frame set here.
        m_animation.stop();
        m_view->setGeometry(toQt(frame));
    }

    void animateFrame(const QRectF& frame, double seconds, Easing easing) override
    {
        m_animation.stop();
        // Starts from where the window is now, so an animation replaced halfway goes on without a
        // jump. Seconds become whole milliseconds: 0.25 gives 250.
        m_animation.setStartValue(m_view->geometry());
        m_animation.setEndValue(toQt(frame));
        m_animation.setDuration(static_cast<int>(seconds * 1000));
        m_animation.setEasingCurve(curve(easing));
        m_animation.start();
    }

    bool isVisible() const override { return m_view->isVisible(); }

    void show() override
    {
        // The hints go on before the window is mapped, and again as requests once it is.
        WorkspaceStickiness::stickToEveryWorkspace(m_view->winId());
        m_view->show();
        m_view->raise();
        WorkspaceStickiness::stickToEveryWorkspace(m_view->winId());
    }

    void hide() override { m_view->hide(); }

    void activate() override { m_view->requestActivate(); }

    // Only lifts the refusal of focus; activate() still has to ask for it.
    void takeKeyboard() override { m_view->setFlag(Qt::WindowDoesNotAcceptFocus, false); }

    std::optional<DesktopScreen> screen() const override
    {
        // The screen under the panel's centre counts, even when the panel spans two; a centre
        // outside every screen gives no answer.
        const QScreen* screen = QGuiApplication::screenAt(m_view->geometry().center());
        if (!screen) return std::nullopt;
        const double height = primaryHeight();
        return DesktopScreen{flippedRect(QRectF(screen->geometry()), height),
                             flippedRect(QRectF(screen->availableGeometry()), height)};
    }

    void host(const QUrl& component) override { m_view->setSource(component); }

    // Null until host() has loaded a component.
    QObject* hostedRoot() const override { return m_view->rootObject(); }
    QWindow* window() const override { return m_view.get(); }

    void makeResizable(const QSizeF& minimum, const QSizeF& maximum) override
    {
        m_view->setMinimumSize(minimum.toSize());
        // Raised to the minimum where it is smaller: a minimum of 200 x 100 with a maximum of 150
        // x 400 gives 200 x 400.
        m_view->setMaximumSize(maximum.toSize().expandedTo(minimum.toSize()));
        // The edges respond from here on; the constructor's `resizable` decides only about the
        // keyboard.
        m_view->setHandles(true);
    }

private:
    static QRect toQt(const QRectF& frame) { return flippedRect(frame, primaryHeight()).toRect(); }

    // Destroyed in reverse order: the animation and the ground go before the view they act on.
    std::unique_ptr<PanelView> m_view;
    std::unique_ptr<WindowGround> m_ground;
    QVariantAnimation m_animation;
};

}  // namespace

std::unique_ptr<FloatingPanel> QuickFloatingPanels::create(const QRectF& frame, bool resizable,
                                                           std::function<void()> resizeEnded)
{
    return std::make_unique<QuickFloatingPanel>(frame, resizable, std::move(resizeEnded));
}
