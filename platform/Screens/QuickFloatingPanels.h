#pragma once
// Floating panels as Qt Quick windows: a tool window without frame that stays on top, on every workspace, out of
// the task bar, taking the keyboard only when resizable or told to, never maximised. A resizable panel has its own edge
// handles, bounded by its size limits; releasing a handle ends the resize. Moves may be animated. Under Wayland the
// application runs through XWayland (this Qt has no Wayland platform plugin), so the workspace hints still apply.
// Where no compositing manager shows a panel's clear parts, the panel is cut to what its content draws (WindowGround).

#include "Screens/FloatingPanel.h"

class QuickFloatingPanels final : public FloatingPanels {
public:
    std::unique_ptr<FloatingPanel> create(const QRectF& frame, bool resizable,
                                          std::function<void()> resizeEnded) override;
};
