#pragma once
// Where the readers find the kernel's files. Production code uses the defaults; tests point every root into a
// fixture tree, so no reader ever needs this machine's /proc or /sys.

#include <filesystem>

struct SystemRoots {
    std::filesystem::path proc = "/proc";
    std::filesystem::path sys = "/sys";
    std::filesystem::path etc = "/etc";
    std::filesystem::path dev = "/dev";
    std::filesystem::path home;
    std::filesystem::path rootVolume = "/";  // the volume whose space the disk figures describe
};
