/*
 * Shows the command bar in a panel built on the first show and kept for later ones. Each show
 * places the panel, resets the view, then shows and activates the panel, and asks for field focus
 * after a delay. A hide request from the view hides the panel without destroying either.
 */
#include "SpotlightBarController.h"

#include "Screens/DesktopScreens.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>

SpotlightBarController::SpotlightBarController(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup))
{}

SpotlightBarController::~SpotlightBarController() = default;

std::optional<QRectF> SpotlightBarController::placement(const std::vector<DesktopScreen>& screens,
                                                        const std::optional<DesktopScreen>& main, QPointF pointer)
{
    std::optional<DesktopScreen> chosen;
    // QRectF::contains counts edges as inside, so on a border shared by two screens the first
    // listed wins.
    for (const DesktopScreen& screen : screens) {
        if (screen.frame.contains(pointer)) {
            chosen = screen;
            break;
        }
    }
    if (!chosen) chosen = main;
    if (!chosen && !screens.empty()) chosen = screens.front();
    if (!chosen) return std::nullopt;
    const QRectF& visible = chosen->visibleFrame;
    // The y axis points up here. With a visible frame at y 0 and 1000 high, the panel's upper edge
    // lands at 750, a quarter of the way down.
    const double top = visible.y() + visible.height();
    return QRectF(
        QPointF(chosen->frame.center().x() - kSize.width() / 2, top - 0.25 * visible.height() - kSize.height()), kSize);
}

void SpotlightBarController::build()
{
    if (!m_setup.panels) return;
    m_view = std::make_unique<SpotlightBarView>(m_setup.bar);
    m_panel = m_setup.panels->create(QRectF(QPointF(0, 0), kSize), false, {});
    // The view goes too, and with m_panel still null the next show tries the build again.
    if (!m_panel) {
        m_view.reset();
        return;
    }
    m_panel->takeKeyboard();
    m_panel->host(QUrl(QStringLiteral("qrc:/Orvanel/SpotlightBarPanel.qml")));
    if (QObject* root = m_panel->hostedRoot()) root->setProperty("bar", QVariant::fromValue<QObject*>(m_view.get()));
    connect(m_view.get(), &SpotlightBarView::hideRequested, this, [this] { m_panel->hide(); });
}

void SpotlightBarController::show()
{
    if (!m_panel) build();
    if (!m_panel) return;
    if (m_setup.screens) {
        const std::optional<QRectF> frame =
            placement(m_setup.screens->screens(), m_setup.screens->mainScreen(), m_setup.screens->pointer());
        if (frame) m_panel->setFrame(*frame);
    }
    m_view->reset();
    m_panel->show();
    m_panel->activate();
    // Once the window manager has given the panel the keyboard.
    QTimer::singleShot(kFocusDelay, m_view.get(), [view = m_view.get()] { emit view->focusFieldRequested(); });
}

#include "moc_SpotlightBarController.cpp"
