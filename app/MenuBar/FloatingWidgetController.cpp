/*
 * Builds the floating widget's panel and model together on the first show() and drops both in
 * closePanel(). In between, a timer asks for the engine state and passes the reply to the model. A
 * show() with the panel still present only points the model at the given connection and shows the
 * panel again.
 */
#include "FloatingWidgetController.h"

#include "Screens/DesktopScreens.h"
#include "XPC/AgentConnection.h"

#include <QGuiApplication>
#include <QUrl>
#include <QWindow>

FloatingWidgetController::FloatingWidgetController(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup))
{
    m_engineCheck.setInterval(kEngineCheck);
    connect(&m_engineCheck, &QTimer::timeout, this, &FloatingWidgetController::checkEngine);
}

// Members are destroyed in reverse order: the panel, whose view refers to the model, goes before
// the model.
FloatingWidgetController::~FloatingWidgetController() = default;

QRectF FloatingWidgetController::placement(const std::optional<DesktopScreen>& primary)
{
    if (!primary) return {QPointF(0, 0), kSize};
    const QRectF& visible = primary->visibleFrame;
    // 240 is the width of 220 plus a margin of 20, and 115 is half the height: a usable area of
    // 1920 × 1040 at (0, 0) gives the origin (1680, 405).
    return {QPointF(visible.x() + visible.width() - 240, visible.y() + visible.height() / 2 - 115), kSize};
}

void FloatingWidgetController::raiseApplicationWindows()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Qt::Tool consists of several bits, one shared with ordinary windows, so the whole mask
        // is compared.
        if (!window->isVisible() || (window->flags() & Qt::Tool) == Qt::Tool) continue;
        window->raise();
        window->requestActivate();
    }
}

void FloatingWidgetController::show(AgentConnection& connection)
{
    m_connection = &connection;
    if (m_panel) {
        m_model->follow(&connection, m_setup.verdict);
        m_panel->show();
        return;
    }
    if (!m_setup.panels || !m_setup.notifications) return;
    m_model = std::make_unique<FloatingWidgetModel>(*m_setup.notifications, homeVolumeDiskKind());
    m_model->setRaiseMainWindow(m_setup.raiseMainWindow);
    m_model->follow(&connection, m_setup.verdict);
    m_panel =
        m_setup.panels->create(placement(m_setup.screens ? m_setup.screens->mainScreen() : std::nullopt), false, {});
    m_panel->takeKeyboard();
    m_panel->host(QUrl(QStringLiteral("qrc:/Orvanel/FloatingWidgetPanel.qml")));
    if (QObject* root = m_panel->hostedRoot()) root->setProperty("model", QVariant::fromValue<QObject*>(m_model.get()));
    m_panel->show();
    // Asks at once, as the timer's first tick comes only after a full interval.
    checkEngine();
    m_engineCheck.start();
}

void FloatingWidgetController::closePanel()
{
    m_engineCheck.stop();
    if (m_panel) m_panel->hide();
    m_panel.reset();  // with its view and what was typed
    m_model.reset();
}

void FloatingWidgetController::checkEngine()
{
    if (!m_setup.askEngineLoaded || !m_model) return;
    m_setup.askEngineLoaded([self = QPointer(this)](bool loaded) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, loaded] {
                // Both are tested on arrival: the controller may be gone or the panel closed since
                // the question was asked.
                if (self && self->m_model) self->m_model->setEngineLoaded(loaded);
            },
            Qt::QueuedConnection);
    });
}

#include "moc_FloatingWidgetController.cpp"
