#pragma once
// Kernel modules loaded now that did not come with the kernel: their taint (/sys/module/NAME/taint) holds 'O'
// (built out of the kernel's tree) or 'E' (unsigned where the kernel checks signatures). Any thread; reads /sys.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct KernelModule {
    std::string name;
    std::string taint;  // the taint letters as the kernel writes them
    friend bool operator==(const KernelModule&, const KernelModule&) = default;
};

namespace KernelModules {

// In name order. Nothing when `sysModule` is there but cannot be listed; empty when it is missing.
std::optional<std::vector<KernelModule>> outOfTree(const std::filesystem::path& sysModule = "/sys/module");

}  // namespace KernelModules
