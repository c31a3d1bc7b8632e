#pragma once
// The earlier floating widget's panel: made on the first show after start or after a close, 220 × 230, frameless
// and above other windows on every workspace, at the primary screen's usable right edge less 240 and centred
// vertically (the place is not remembered); it takes the keyboard for its field without ever becoming the main
// window. A press outside the field and the send button moves it. While shown it asks the local model now and
// then whether it is loaded, the footer showing only then. Main thread only.

#include "FloatingWidgetModel.h"
#include "HUD/Panel/AppPresences.h"
#include "Screens/FloatingPanel.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class DesktopScreens;
class UiNotificationCenter;

class FloatingWidgetController final : public QObject, public FloatingWidgetControllerPort {
    Q_OBJECT
public:
    static constexpr QSizeF kSize{220, 230};
    static constexpr std::chrono::seconds kEngineCheck{5};

    struct Setup {
        FloatingPanels* panels = nullptr;
        const DesktopScreens* screens = nullptr;
        UiNotificationCenter* notifications = nullptr;
        // Brings the application's main window forward (the question goes to its assistant).
        std::function<void()> raiseMainWindow;
        // Asks whether the local model is loaded; the reply may come on another thread. None: never loaded.
        std::function<void(std::function<void(bool)>)> askEngineLoaded;
        // The window's verdict, which the score and the badge show; none: no score.
        V5VerdictPartage* verdict = nullptr;
    };

    explicit FloatingWidgetController(Setup setup, QObject* parent = nullptr);
    ~FloatingWidgetController() override;

    bool hasPanel() const override { return m_panel != nullptr; }
    void show(AgentConnection& connection) override;
    void closePanel() override;

    // The panel's frame on a primary screen (y upwards); origin (0, 0) without one.
    static QRectF placement(const std::optional<DesktopScreen>& primary);
    // The raise of the application's windows other than its floating ones, to the front with the keyboard.
    static void raiseApplicationWindows();

    FloatingWidgetModel* model() const { return m_model.get(); }
    FloatingPanel* panel() const { return m_panel.get(); }

private:
    void checkEngine();

    Setup m_setup;
    QPointer<AgentConnection> m_connection;
    std::unique_ptr<FloatingWidgetModel> m_model;
    std::unique_ptr<FloatingPanel> m_panel;
    QTimer m_engineCheck;
};
