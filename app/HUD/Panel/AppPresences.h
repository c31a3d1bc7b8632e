#pragma once
// The application's presences outside its main window, as the launch sequence drives them: the menu-bar status
// item, the earlier floating widget, the notch panel and its debugging shell window, the global hot keys and the
// command bar. Each is its own subsystem; the launch sequence holds them through these interfaces and goes on
// without any that is absent.

#include "HealthScore.h"

#include <functional>
#include <optional>

class AgentConnection;

class MenuBarManagerPort {
public:
    virtual ~MenuBarManagerPort() = default;
    // Creates the status item the first time; every call applies the tidying and the resident measures.
    virtual void setup(AgentConnection& connection) = 0;
    virtual void teardown() = 0;
    virtual void update(const std::optional<HealthScore>& score) = 0;
    // Whether the item is on show: without a tray host it never is, and the program must not outlive its window.
    virtual bool isShown() const { return true; }
};

class FloatingWidgetController {
public:
    virtual ~FloatingWidgetController() = default;
    virtual bool hasPanel() const = 0;
    // Brings the panel to the front, creating it first when there is none.
    virtual void show(AgentConnection& connection) = 0;
    // Orders the panel out and forgets it.
    virtual void closePanel() = 0;
};

class V5HudPanelControllerPort {
public:
    virtual ~V5HudPanelControllerPort() = default;
    virtual void afficher(AgentConnection& connection) = 0;
    virtual void cacher() = 0;  // harmless when not shown
    virtual void setSurMinuteurTermine(std::function<void()> callback) = 0;
    virtual void setSurReleve(std::function<void()> callback) = 0;
};

// The debugging window of the notch's module shell.
class V5CoquilleFenetre {
public:
    virtual ~V5CoquilleFenetre() = default;
    virtual bool panneauVisible() const = 0;
    virtual void masquer() = 0;  // orders the panel out without forgetting it
    // The notch panel whose readings it shows.
    virtual void setSource(V5HudPanelControllerPort* source) = 0;
    virtual void afficher() = 0;  // only while "orvanel.debug.coquille" is true
    virtual void rafraichir() = 0;
};

class GlobalHotKey {
public:
    virtual ~GlobalHotKey() = default;
    virtual void registerKeys() = 0;  // Option+Space and Option+Shift+Space; nothing when already done
};

class SpotlightBarController {
public:
    virtual ~SpotlightBarController() = default;
    virtual void show() = 0;
};

struct AppPresences {
    MenuBarManagerPort* menuBar = nullptr;
    FloatingWidgetController* floatingWidget = nullptr;
    V5HudPanelControllerPort* hud = nullptr;
    V5CoquilleFenetre* coquilleDEssai = nullptr;
    GlobalHotKey* globalHotKey = nullptr;
    SpotlightBarController* spotlightBar = nullptr;
};
