#pragma once
// The application's presences outside its main window, as the launch sequence drives them: the menu-bar status
// item, the earlier floating widget, the notch panel and its debugging shell window, the global hot keys and the
// command bar. Each is its own subsystem; the launch sequence holds them through these interfaces and goes on
// without any that is absent.

#include "Design/V5/V5Status.h"
#include "HealthScore.h"
#include "HUD/State/V5HudPresentation.h"
#include "Overview/V5VerdictPartage.h"

#include <QList>

#include <functional>
#include <optional>

class AgentConnection;

class MenuBarManagerPort {
public:
    virtual ~MenuBarManagerPort() = default;
    // Creates the status item the first time (once a tray host is there); every call applies the tidying and the
    // resident measures. The item follows the window's verdict by itself.
    virtual void setup(AgentConnection& connection) = 0;
    virtual void teardown() = 0;
    // Whether the item is on show: without a tray host it never is, and the program must not outlive its window.
    virtual bool isShown() const { return true; }
};

class FloatingWidgetControllerPort {
public:
    virtual ~FloatingWidgetControllerPort() = default;
    virtual bool hasPanel() const = 0;
    // Brings the panel to the front, creating it first when there is none.
    virtual void show(AgentConnection& connection) = 0;
    // Orders the panel out and forgets it.
    virtual void closePanel() = 0;
};

// The monitor's live readings, for the module shell's debugging window.
struct V5ApercuDeLaCoquille {
    V5VerdictDuScore verdict;  // the window's, as the notch's own monitor shows it
    QList<V5HudVital> vitaux;
};

class V5HudPanelControllerPort {
public:
    virtual ~V5HudPanelControllerPort() = default;
    virtual void afficher(AgentConnection& connection) = 0;
    virtual void cacher() = 0;  // harmless when not shown
    virtual void setSurMinuteurTermine(std::function<void()> callback) = 0;
    virtual void setSurReleve(std::function<void()> callback) = 0;
    virtual V5ApercuDeLaCoquille apercuDeLaCoquille() const = 0;
};

// The debugging window of the notch's module shell.
class V5CoquilleFenetrePort {
public:
    virtual ~V5CoquilleFenetrePort() = default;
    virtual bool panneauVisible() const = 0;
    virtual void masquer() = 0;  // orders the panel out without forgetting it
    // The notch panel whose readings it shows.
    virtual void setSource(V5HudPanelControllerPort* source) = 0;
    virtual void afficher() = 0;  // only while "orvanel.debug.coquille" is true
    virtual void rafraichir() = 0;
};

class GlobalHotKeyPort {
public:
    virtual ~GlobalHotKeyPort() = default;
    virtual void registerKeys() = 0;  // Alt+Space and Alt+Shift+Space; nothing when already done
};

class SpotlightBarControllerPort {
public:
    virtual ~SpotlightBarControllerPort() = default;
    virtual void show() = 0;
};

struct AppPresences {
    MenuBarManagerPort* menuBar = nullptr;
    FloatingWidgetControllerPort* floatingWidget = nullptr;
    V5HudPanelControllerPort* hud = nullptr;
    V5CoquilleFenetrePort* coquilleDEssai = nullptr;
    GlobalHotKeyPort* globalHotKey = nullptr;
    SpotlightBarControllerPort* spotlightBar = nullptr;
};
