#pragma once
// Audio outputs the test lays out by hand: which one is the default, each one's controls, and the change events it
// fires. Records every volume write.

#include "Audio/AudioDevices.h"

#include <map>
#include <tuple>
#include <vector>

class FakeAudioDevices final : public AudioDevices {
public:
    struct Device {
        std::optional<std::string> name = "Sortie";
        int channels = 2;
        AudioTransport transport = AudioTransport::other;
        std::optional<double> main = 0.5;  // none: no main volume control
        bool mainSettable = true;
        std::optional<bool> mute = false;  // none: no mute control
        std::vector<int> channelControls;  // the channels (1, 2) with a volume control of their own
    };
    struct Write {
        std::uint32_t device;
        int element;  // 0 for the main control, else the channel
        float value;
        friend bool operator==(const Write&, const Write&) = default;
    };

    std::map<std::uint32_t, Device> outputs;  // listed in id order
    std::optional<std::uint32_t> defaultId;
    bool listReadable = true;
    std::vector<Write> writes;
    int volumeReads = 0;

    std::optional<std::uint32_t> defaultOutput() override { return defaultId; }
    std::optional<double> mainVolume(std::uint32_t device) override
    {
        ++volumeReads;
        const auto found = outputs.find(device);
        return found == outputs.end() ? std::nullopt : found->second.main;
    }
    std::optional<bool> mute(std::uint32_t device) override
    {
        const auto found = outputs.find(device);
        return found == outputs.end() ? std::nullopt : found->second.mute;
    }
    bool mainVolumeSettable(std::uint32_t device) override
    {
        const auto found = outputs.find(device);
        return found != outputs.end() && found->second.main && found->second.mainSettable;
    }
    bool setMainVolume(std::uint32_t device, float value) override
    {
        writes.push_back({device, 0, value});
        outputs[device].main = value;
        return true;
    }
    std::optional<bool> setChannelVolume(std::uint32_t device, int channel, float value) override
    {
        const auto found = outputs.find(device);
        if (found == outputs.end()) return std::nullopt;
        const auto& controls = found->second.channelControls;
        if (std::find(controls.begin(), controls.end(), channel) == controls.end()) return std::nullopt;
        writes.push_back({device, channel, value});
        return true;
    }
    std::optional<std::vector<AudioOutputDevice>> devices() override
    {
        if (!listReadable) return std::nullopt;
        std::vector<AudioOutputDevice> list;
        for (const auto& [id, device] : outputs)
            list.push_back({.id = id, .name = device.name, .channels = device.channels, .transport = device.transport});
        return list;
    }

    // Events, delivered when the test processes posted events.
    void changeDefault(std::optional<std::uint32_t> id)
    {
        defaultId = id;
        notifyDefaultOutput();
    }
    void changeVolume(std::uint32_t id, double value)
    {
        outputs[id].main = value;
        notifyDevice(id, AudioDeviceProperty::volume);
    }
    void changeMute(std::uint32_t id, bool muted)
    {
        outputs[id].mute = muted;
        notifyDevice(id, AudioDeviceProperty::mute);
    }
    // An event that changes nothing.
    void poke(std::uint32_t id, AudioDeviceProperty property) { notifyDevice(id, property); }
};
