/*
 * Keeps a registry of listeners and hands change reports to them in two steps. The protected
 * notify methods may run on any thread and merely queue a call to `deliver`, which then runs on
 * this object's own thread. That thread is also where listeners are added and removed, so the map
 * needs no lock. Readings and writes are left to the subclass that `shared` creates.
 */
#include "AudioDevices.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

AudioDevices::AudioDevices(QObject* parent) : QObject(parent) {}

AudioDevices::~AudioDevices() = default;

AudioDevices& AudioDevices::shared()
{
    static AudioDevices* const instance = [] {
        // Never destroyed: its connection thread may still be reporting while the process ends.
        AudioDevices* devices = makePulseAudioDevices().release();
        // The first caller may be on another thread; queued reports need the application thread's
        // event loop.
        if (QCoreApplication* application = QCoreApplication::instance()) devices->moveToThread(application->thread());
        return devices;
    }();
    return *instance;
}

AudioDevices::ListenerId AudioDevices::listenDefaultOutput(QObject* context, std::function<void()> fire)
{
    const ListenerId id = m_nextId++;
    m_listeners.emplace(id, Listener{std::nullopt, AudioDeviceProperty::volume, context, std::move(fire)});
    return id;
}

AudioDevices::ListenerId AudioDevices::listen(std::uint32_t device, AudioDeviceProperty property, QObject* context,
                                              std::function<void()> fire)
{
    const ListenerId id = m_nextId++;
    m_listeners.emplace(id, Listener{device, property, context, std::move(fire)});
    return id;
}

void AudioDevices::removeListener(ListenerId id) { m_listeners.erase(id); }

std::vector<std::uint32_t> AudioDevices::listenedDevices(AudioDeviceProperty property) const
{
    std::vector<std::uint32_t> devices;
    for (const auto& [id, listener] : m_listeners)
        if (listener.device && listener.property == property) devices.push_back(*listener.device);
    return devices;
}

void AudioDevices::notifyDefaultOutput()
{
    QMetaObject::invokeMethod(
        this, [this] { deliver(std::nullopt, AudioDeviceProperty::volume); }, Qt::QueuedConnection);
}

void AudioDevices::notifyDevice(std::uint32_t device, AudioDeviceProperty property)
{
    QMetaObject::invokeMethod(
        this, [this, device, property] { deliver(device, property); }, Qt::QueuedConnection);
}

void AudioDevices::deliver(std::optional<std::uint32_t> device, AudioDeviceProperty property)
{
    // Listeners may add or remove listeners while they run: the concerned ones are picked first, and each is
    // looked up again just before it runs.
    std::vector<ListenerId> concerned;
    // A default-output report carries no device, so the property is ignored for it; a device
    // report must match both.
    for (const auto& [id, listener] : m_listeners)
        if (listener.device == device && (!device || listener.property == property)) concerned.push_back(id);
    for (const ListenerId id : concerned) {
        const auto found = m_listeners.find(id);
        if (found == m_listeners.end() || !found->second.context) continue;
        // Copied because the callback may remove its own listener, which would destroy the
        // function while it runs.
        const std::function<void()> fire = found->second.fire;
        fire();
    }
}
