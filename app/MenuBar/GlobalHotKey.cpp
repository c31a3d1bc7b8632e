/*
 * Grabs the shortcuts through the port and turns each press into a posted notification. Whether
 * the summon key fell back is kept in one process-wide flag, which the static keycap lookup reads,
 * so callers need no instance. Before registration that lookup gives the ordinary keycap.
 */
#include "GlobalHotKey.h"

#include "Notifications/UiNotificationCenter.h"
#include "SystemWords.h"

#include <atomic>

namespace {

std::atomic<bool> g_summonFallsBack = false;

}  // namespace

GlobalHotKey::GlobalHotKey(HotKeyPort& port, UiNotificationCenter& notifications,
                           std::function<void(const QString&)> console)
    : m_port(port), m_notifications(notifications), m_console(std::move(console))
{}

bool GlobalHotKey::summonFallsBack() { return g_summonFallsBack; }

QString GlobalHotKey::summonKeycap()
{
    return summonFallsBack() ? kFallbackKeycap.toString() : SystemWords::commandBarHotKey();
}

void GlobalHotKey::registerKeys()
{
    if (m_registered) return;
    // Set before the port is checked, so a call that finds it unavailable is not retried later.
    m_registered = true;
    const auto say = [this](const QString& line) {
        if (m_console) m_console(line);
    };
    if (!m_port.available()) {
        say(QStringLiteral("Raccourcis globaux indisponibles : ce bureau n'est pas un bureau X11."));
        return;
    }
    // The handler goes in before the first grab, so a held key has somewhere to report.
    m_port.setPressed([this](int id) { pressed(id); });
    bool fallsBack = false;
    if (m_port.grab(summon, kSummonChord) != HotKeyPort::Grab::held) {
        say(QStringLiteral("Raccourci Alt+Espace déjà pris par une autre application : Ctrl+Alt+Espace à la place."));
        fallsBack = m_port.grab(summonFallback, kSummonFallbackChord) == HotKeyPort::Grab::held;
        if (!fallsBack) say(QStringLiteral("Raccourci Ctrl+Alt+Espace déjà pris par une autre application."));
    }
    g_summonFallsBack = fallsBack;
    if (m_port.grab(keyboard, kKeyboardChord) != HotKeyPort::Grab::held) {
        say(QStringLiteral("Raccourci Alt+Maj+Espace déjà pris par une autre application."));
    }
}

// The fallback id also ends in kSummon, so listeners need not know which chord was held.
void GlobalHotKey::pressed(int id)
{
    // post() delivers on a later turn of the event loop, after this press's handling has returned.
    m_notifications.post(id == keyboard ? kKeyboard : kSummon);
}
