#pragma once
// Window snapping for the notch: whether snapping can act, the applications whose windows can be snapped, moving
// and resizing one of them into a zone, and asking for the permission. Nothing is kept between calls. Every call
// blocks on the display server and on /proc: the caller runs them off the main thread and hands in the screens
// it read there.

#include "Desktop/SettingsPanes.h"
#include "Desktop/WindowSnapping.h"
#include "V5Accrochage.h"

#include <vector>

class V5SourceAccrochage {
public:
    static constexpr const char* kAdresseDeLaPermission =
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";

    V5SourceAccrochage(WindowSnapping& fenetres, const SettingsPanes& reglages, std::int32_t proprePid);

    V5EtatDAccrochage etat();
    // The regular applications with a name and a window, this one, this product's and the session's own programs
    // excepted: the active one first, then by name (French order, case ignored), at most `limite`.
    std::vector<V5ApplicationRangeable> applicationsRangeables(int limite);
    // The process of the application that owns the active window, when there is one; while this product's own
    // window or the session's is active, the one that was in front before it.
    std::optional<std::int32_t> pidAuPremierPlan();
    // Size, position, size again: a refused write is skipped. False when nothing could be done.
    bool accrocher(V5ZoneDAccrochage zone, std::int32_t pid, const std::vector<DesktopScreen>& ecrans);
    // This system has no permission prompt; while snapping is not possible the settings are asked for a pane they
    // do not have, so nothing starts.
    void demander();

private:
    // Whether snapping may move the application's windows: not this one, not the session's own programs (panel,
    // desktop, compositor...) nor this product's, whoever runs them.
    bool estUnSujet(const RunningApplication& application) const;
    // The application in front that snapping may move: the active one, else the topmost of the others.
    std::optional<RunningApplication> devant(const std::vector<RunningApplication>& applications);

    WindowSnapping& m_fenetres;
    const SettingsPanes& m_reglages;
    std::int32_t m_proprePid;
};
