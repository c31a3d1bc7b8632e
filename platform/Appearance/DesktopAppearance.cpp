/*
 * Keeps one dark flag fed by two sources, an asynchronous Read and the SettingChanged signal. Both
 * values pass through isDarkScheme and then setDark, which emits only when the flag really flips.
 */
#include "DesktopAppearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

namespace {
const QString kService = u"org.freedesktop.portal.Desktop"_s;
const QString kPath = u"/org/freedesktop/portal/desktop"_s;
const QString kInterface = u"org.freedesktop.portal.Settings"_s;
const QString kNamespace = u"org.freedesktop.appearance"_s;
const QString kKey = u"color-scheme"_s;
constexpr uint kPreferDark = 1;
}  // namespace

DesktopAppearance::DesktopAppearance(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus))
{
    // Without a bus answered() is never emitted, so callers check hasAnswered() before waiting for
    // it.
    if (!m_bus.isConnected()) {
        m_hasAnswered = true;
        return;
    }
    // Subscribed before Read is sent, so a change in between is not missed.
    m_bus.connect(kService, kPath, kInterface, u"SettingChanged"_s, this,
                  SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, u"Read"_s);
    read << kNamespace << kKey;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // An error leaves the flag as it was, yet still counts as answered.
        if (!reply.isError() && !m_heardChange) setDark(isDarkScheme(QVariant::fromValue(reply.value())));
        m_hasAnswered = true;
        emit answered();
    });
}

bool DesktopAppearance::isDarkScheme(const QVariant& value)
{
    QVariant inner = value;
    // Older portals wrap the answer of Read twice.
    for (int depth = 0;
         depth < 4 && inner.canConvert<QDBusVariant>() && inner.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth)
        inner = inner.value<QDBusVariant>().variant();
    // The type is checked first because toUInt would also convert a string "1"; a doubly wrapped
    // uint 1 is dark, uint 2 is not.
    return inner.metaType() == QMetaType::fromType<uint>() && inner.toUInt() == kPreferDark;
}

void DesktopAppearance::settingChanged(const QString& space, const QString& key, const QDBusVariant& value)
{
    // Other settings must not set m_heardChange, or the pending Read answer would be dropped.
    if (space != kNamespace || key != kKey) return;
    m_heardChange = true;
    setDark(isDarkScheme(value.variant()));
}

void DesktopAppearance::setDark(bool isDark)
{
    if (isDark == m_isDark) return;
    m_isDark = isDark;
    emit isDarkChanged();
}
