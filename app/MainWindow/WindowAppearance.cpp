/*
 * Works out one dark flag from the theme setting and the desktop's appearance. Both sources call
 * apply() when they change, and it signals only when the result differs.
 */
#include "MainWindow/WindowAppearance.h"

#include "Appearance/DesktopAppearance.h"
#include "Defaults/Defaults.h"
#include "Shell/V5DashboardRules.h"

WindowAppearance::WindowAppearance(const Defaults& defaults, const DesktopAppearance* desktop, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_desktop(desktop)
{
    if (m_desktop) connect(m_desktop, &DesktopAppearance::isDarkChanged, this, &WindowAppearance::apply);
    // The theme toggle of the window's own screens writes the setting: the window follows at once.
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(V5DashboardRules::kThemeKey)) apply();
    });
    // The flag starts as false, so a dark result is signalled here, before an outside listener can
    // connect; such a listener reads isDark() first.
    apply();
}

void WindowAppearance::apply()
{
    const bool isDark = V5DashboardRules::isDark(m_defaults, m_desktop && m_desktop->isDark());
    if (isDark == m_isDark) return;
    m_isDark = isDark;
    emit isDarkChanged();
}
