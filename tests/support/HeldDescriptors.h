#pragma once
// Descriptors a test opens (sockets, pipes), closed with the object.

#include <vector>

#include <unistd.h>

struct HeldDescriptors {
    std::vector<int> fds;
    HeldDescriptors() = default;
    HeldDescriptors(const HeldDescriptors&) = delete;
    HeldDescriptors& operator=(const HeldDescriptors&) = delete;
    ~HeldDescriptors()
    {
        for (const int fd : fds) ::close(fd);
    }
    // Keeps `fd` when it is one, and gives it back.
    int add(int fd)
    {
        if (fd >= 0) fds.push_back(fd);
        return fd;
    }
};
