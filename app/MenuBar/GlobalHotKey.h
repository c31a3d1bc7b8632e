#pragma once
// The two system-wide shortcuts: Alt+Space summons the command bar, Alt+Shift+Space opens the notch panel for
// keyboard navigation (Alt stands where the other platform has Option). Each press becomes an in-process
// notification without object, posted after the key's own handling has returned; the keys know nothing of their
// listeners. Alt+Space is most window managers' window-menu key: when that grab is refused, the summon key falls
// back to Ctrl+Alt+Space. A refused grab stays unregistered and says so in one console line. Main thread only.

#include "HUD/Panel/AppPresences.h"
#include "Input/HotKeys.h"

#include <QString>
#include <QStringView>

#include <functional>

class UiNotificationCenter;

class GlobalHotKey final : public GlobalHotKeyPort {
public:
    static constexpr QStringView kSummon = u"com.orvanel.ui.hotKeySummon";
    static constexpr QStringView kKeyboard = u"com.orvanel.ui.encocheClavier";
    enum Id { summon = 1, keyboard = 2, summonFallback = 3 };
    static constexpr std::uint32_t kSpace = 0x20;
    static constexpr HotKeyChord kSummonChord{kSpace, HotKeyChord::alt};
    static constexpr HotKeyChord kKeyboardChord{kSpace, HotKeyChord::alt | HotKeyChord::shift};
    static constexpr HotKeyChord kSummonFallbackChord{kSpace, HotKeyChord::control | HotKeyChord::alt};
    static constexpr QStringView kFallbackKeycap = u"Ctrl+Alt+Espace";

    GlobalHotKey(HotKeyPort& port, UiNotificationCenter& notifications, std::function<void(const QString&)> console);

    // Grabs both keys once; a later call does nothing.
    void registerKeys() override;

    // True once the summon key is Ctrl+Alt+Space (the process's one instance sets it).
    static bool summonFallsBack();
    // The keycap of the summon key actually held, as every surface that names it shows it.
    static QString summonKeycap();

private:
    void pressed(int id);

    HotKeyPort& m_port;
    UiNotificationCenter& m_notifications;
    std::function<void(const QString&)> m_console;
    bool m_registered = false;
};
