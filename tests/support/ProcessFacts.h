#pragma once
// What the kernel says of a running process, read the plainest way, for tests that find the processes their
// programs forked: its name and its parent. Nothing (an empty name, parent 0) once it has gone.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace process_facts {

inline std::string commOf(std::int32_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

inline std::int32_t parentOf(std::int32_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    std::int32_t parent = 0;
    rest >> state >> parent;
    return parent;
}

}  // namespace process_facts
