#pragma once
// Activity probes that measure nothing and see no process or application: for lighten flows whose candidates the
// test gives some other way.

#include "Processes/Views/LightenSources.h"

class NoProbes final : public ActivityProbes {
public:
    bool beginNetwork(int) override { return false; }
    NetworkActivityResult finishNetwork(std::uint64_t) override { return {}; }
    void beginDisk(const std::vector<std::int32_t>&) override {}
    PidSet finishDisk(const std::vector<std::int32_t>&, std::uint64_t) override { return {}; }
    std::vector<SystemProcess> snapshot() override { return {}; }
    std::vector<RunningApplication> runningApplications() override { return {}; }
};
