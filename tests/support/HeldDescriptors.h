#pragma once
// Descriptors a test opens (sockets, pipes), closed with the object.

#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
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

// A TCP connection over loopback held in `held`: a listener, the client connected to it and the accepted end, each
// -1 when it could not be made; `address` is the listener's.
struct LoopbackConnection {
    int listener = -1, client = -1, accepted = -1;
    sockaddr_in address{};
};
inline LoopbackConnection connectOverLoopback(HeldDescriptors& held)
{
    LoopbackConnection c;
    c.address.sin_family = AF_INET;
    c.address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof c.address;
    c.listener = held.add(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (c.listener < 0 || ::bind(c.listener, reinterpret_cast<sockaddr*>(&c.address), sizeof c.address) != 0 ||
        ::listen(c.listener, 4) != 0 ||
        ::getsockname(c.listener, reinterpret_cast<sockaddr*>(&c.address), &length) != 0)
        return c;
    c.client = held.add(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (c.client < 0 || ::connect(c.client, reinterpret_cast<sockaddr*>(&c.address), sizeof c.address) != 0) return c;
    c.accepted = held.add(::accept4(c.listener, nullptr, nullptr, SOCK_CLOEXEC));
    return c;
}
