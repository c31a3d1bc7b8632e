#pragma once
// Whether the desktop prefers a dark appearance: the settings portal's org.freedesktop.appearance color-scheme
// (1 prefer dark, 2 prefer light, 0 no preference), read once at creation and followed through the portal's
// SettingChanged signal. Without a portal, or without an answer, the appearance is light. Main thread only.

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>

class DesktopAppearance : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)

public:
    // Asks the portal on `bus` without blocking; isDark() is false until it answers.
    explicit DesktopAppearance(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    bool isDark() const { return m_isDark; }
    // The first read has been answered, or has failed (no portal, no such setting).
    bool hasAnswered() const { return m_hasAnswered; }

    // The portal's value (wrapped in any number of D-Bus variants) as dark: only the unsigned 1 is dark.
    static bool isDarkScheme(const QVariant& value);

signals:
    void isDarkChanged();
    void answered();

private slots:
    void settingChanged(const QString& space, const QString& key, const QDBusVariant& value);

private:
    void setDark(bool isDark);

    QDBusConnection m_bus;
    bool m_isDark = false;
    bool m_hasAnswered = false;
    bool m_heardChange = false;  // a change seen before the first read's answer wins over that answer
};
