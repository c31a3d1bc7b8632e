#pragma once
// Where the thermal collector reads fan speeds, by the controller's key names: "FNum" (number of fans),
// "F<i>Ac" (fan i's current speed, RPM) and "F<i>Mx" (its maximum speed, RPM), fans counted from 0.
// Linux has no system management controller; hwmon's fan*_input and fan*_max carry the same readings.

#include "SystemRoots.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

class FanSource {
public:
    virtual ~FanSource() = default;
    // The key's decoded value; nullopt when the key is unknown or cannot be read.
    virtual std::optional<double> readValue(std::string_view key) = 0;
};

// Fans of every hwmon device in device then fan order: "F0Ac" is the first fan*_input found. "FNum" lists them
// again, so fans that appear later are found at the next count.
class HwmonFanSource final : public FanSource {
public:
    explicit HwmonFanSource(SystemRoots roots);
    std::optional<double> readValue(std::string_view key) override;

private:
    struct Fan {
        std::filesystem::path input, max;
    };
    bool discover();  // false when hwmon cannot be listed

    SystemRoots m_roots;
    std::vector<Fan> m_fans;
};
