#pragma once
// Whether the window's own screens (the install guard, the first view) are dark: "orvanel.theme" 1 light, 2 dark,
// otherwise the desktop's appearance. apply() reads the setting again; the desktop's changes and the setting's
// follow by themselves.
// Main thread only.

#include <QObject>

class Defaults;
class DesktopAppearance;

class WindowAppearance final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
public:
    // Both outlive the object; `desktop` may be null (light).
    WindowAppearance(const Defaults& defaults, const DesktopAppearance* desktop, QObject* parent = nullptr);

    bool isDark() const { return m_isDark; }
    void apply();

signals:
    void isDarkChanged();

private:
    const Defaults& m_defaults;
    const DesktopAppearance* m_desktop;
    bool m_isDark = false;
};
