#pragma once
// The notch controller's sources on this system: the screens through Qt, the frontmost application through the
// X display's active window. What is not built here yet answers null, and the controller goes on without it.
// Needs a QGuiApplication; main thread.

#include "HUD/V5FabriqueDeLEncoche.h"

#include <memory>

class QtDesktopScreens;

class V5FabriqueDeLEncocheDuSysteme final : public V5FabriqueDeLEncoche {
public:
    V5FabriqueDeLEncocheDuSysteme();
    ~V5FabriqueDeLEncocheDuSysteme() override;

    DesktopScreens* ecrans() override;
    ActiveApplicationWatch* premierPlan() override;  // null without an X display
    Espaces* espaces() override { return nullptr; }
    Media* media() override { return nullptr; }
    Etagere* etagere() override { return nullptr; }
    Chouette* chouette() override { return nullptr; }

private:
    std::unique_ptr<QtDesktopScreens> m_ecrans;
    std::unique_ptr<ActiveApplicationWatch> m_premierPlan;
};
