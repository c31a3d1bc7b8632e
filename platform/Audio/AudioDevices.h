#pragma once
// The machine's audio outputs as the sound server sees them: the default output, each output's volume (0 to 1)
// and mute, volume writes, the list of outputs, and change events. The readings may be called from any thread: off
// the main thread they wait up to a second for the server the first time; on the main thread they never wait and
// answer from what the last events brought. Listeners are called on the main thread, after the change they report
// is visible to the readings.

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class AudioTransport { builtIn, bluetooth, usb, display, network, other };

struct AudioOutputDevice {
    std::uint32_t id = 0;
    std::optional<std::string> name;  // none when it cannot be read
    int channels = 0;                 // output channels; 0 for a device that only records
    AudioTransport transport = AudioTransport::other;
    friend bool operator==(const AudioOutputDevice&, const AudioOutputDevice&) = default;
};

enum class AudioDeviceProperty { volume, mute };

class AudioDevices : public QObject {
    Q_OBJECT
public:
    using ListenerId = std::uint64_t;

    explicit AudioDevices(QObject* parent = nullptr);
    ~AudioDevices() override;

    // The process's sound server, connected on first use (from any thread) and kept, reconnecting every few
    // seconds while no server answers; lives on the main thread.
    static AudioDevices& shared();

    virtual std::optional<std::uint32_t> defaultOutput() = 0;
    // The device's main volume; none without a main control or when it cannot be read.
    virtual std::optional<double> mainVolume(std::uint32_t device) = 0;
    // None when the device has no mute control.
    virtual std::optional<bool> mute(std::uint32_t device) = 0;
    virtual bool mainVolumeSettable(std::uint32_t device) = 0;
    // Off the main thread, whether the write succeeded; on the main thread, whether the request went out.
    virtual bool setMainVolume(std::uint32_t device, float value) = 0;
    // None when the device has no volume control on that channel (1 or 2); else as setMainVolume.
    virtual std::optional<bool> setChannelVolume(std::uint32_t device, int channel, float value) = 0;
    // Makes the device the default output and moves the streams playing now to it. Off the main thread, whether
    // the server took the new default; on the main thread, whether the request went out. This default: refused.
    virtual bool setDefaultOutput(std::uint32_t device)
    {
        (void)device;
        return false;
    }
    // Every device that plays or records, in the server's order; none when the list cannot be read.
    virtual std::optional<std::vector<AudioOutputDevice>> devices() = 0;

    // Main thread. `fire` runs on the main thread while `context` lives and until the listener is removed.
    ListenerId listenDefaultOutput(QObject* context, std::function<void()> fire);
    ListenerId listen(std::uint32_t device, AudioDeviceProperty property, QObject* context, std::function<void()> fire);
    void removeListener(ListenerId id);
    std::size_t listenerCount() const { return m_listeners.size(); }
    // The devices with at least one listener on the given property.
    std::vector<std::uint32_t> listenedDevices(AudioDeviceProperty property) const;

protected:
    // From any thread: the listeners concerned are called later on the main thread.
    void notifyDefaultOutput();
    void notifyDevice(std::uint32_t device, AudioDeviceProperty property);

private:
    struct Listener {
        std::optional<std::uint32_t> device;  // none: the default output
        AudioDeviceProperty property = AudioDeviceProperty::volume;
        QPointer<QObject> context;
        std::function<void()> fire;
    };
    void deliver(std::optional<std::uint32_t> device, AudioDeviceProperty property);

    std::map<ListenerId, Listener> m_listeners;
    ListenerId m_nextId = 1;
};

// The sound server's client (PulseAudio, or PipeWire's pulse server), over libpulse's threaded main loop. The
// default output is the server's default sink, its id the sink's index; volume is the highest channel volume over
// the nominal one, capped at 1; a write scales the channels keeping their balance. Sinks always have a settable
// main volume, so there is no per-channel path.
std::unique_ptr<AudioDevices> makePulseAudioDevices();

// The kind of connection of a sink, from its "device.bus" and "device.api" properties and its active port: Bluetooth,
// USB, a PCI card's HDMI or DisplayPort port (a display), another PCI port (built in), anything else (null,
// virtual sinks; network sinks are told by the server's own flag before this). Any argument may be null.
AudioTransport pulseSinkTransport(const char* bus, const char* api, const char* portName, const char* portDescription);
