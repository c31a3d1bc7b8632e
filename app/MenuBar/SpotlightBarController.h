#pragma once
// The command bar's panel: made on the first summons and kept, frameless, above other windows, taking the
// keyboard, 640 × 420 on the screen under the pointer (centred across the whole screen, its top a quarter of the
// visible height below the top of the visible area). Every show starts clean and focuses the field 0.05 s later.
// The panel hides on Escape, a recognised command, "Approfondir" and when it loses the keyboard. Main thread only.

#include "HUD/Panel/AppPresences.h"
#include "Screens/FloatingPanel.h"
#include "SpotlightBarView.h"

#include <QObject>
#include <QRectF>

#include <chrono>
#include <memory>
#include <vector>

class DesktopScreens;

class SpotlightBarController final : public QObject, public SpotlightBarControllerPort {
    Q_OBJECT
public:
    static constexpr QSizeF kSize{640, 420};
    static constexpr std::chrono::milliseconds kFocusDelay{50};

    struct Setup {
        FloatingPanels* panels = nullptr;
        const DesktopScreens* screens = nullptr;
        SpotlightBarView::Setup bar;
    };

    explicit SpotlightBarController(Setup setup, QObject* parent = nullptr);
    ~SpotlightBarController() override;

    void show() override;

    // The panel's frame (y upwards) for the pointer: on the first screen holding it, else the main screen, else the
    // first one; none without screens.
    static std::optional<QRectF> placement(const std::vector<DesktopScreen>& screens,
                                           const std::optional<DesktopScreen>& main, QPointF pointer);

    SpotlightBarView* view() const { return m_view.get(); }
    FloatingPanel* panel() const { return m_panel.get(); }

private:
    void build();

    Setup m_setup;
    std::unique_ptr<SpotlightBarView> m_view;
    std::unique_ptr<FloatingPanel> m_panel;
};
