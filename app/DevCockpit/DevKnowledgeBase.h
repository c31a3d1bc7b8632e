#pragma once
// The cockpit's built-in knowledge: well-known TCP ports, process names and the developer tools it probes, each
// with a plain French name and sentence. The tables are built once, on first use, and never change afterwards, so
// every function here may be called from any thread.

#include <QString>

#include <cstdint>
#include <optional>

namespace KnownPorts {

struct Info {
    enum class Kind { system, dev, info, suspicious };
    QString service;
    QString description;
    Kind kind = Kind::info;

    friend bool operator==(const Info&, const Info&) = default;
};

// The port's row; nothing for a port outside the table (no ranges: the number must match).
std::optional<Info> lookup(std::int64_t port);
// How many ports the table knows.
std::size_t count();

}  // namespace KnownPorts

namespace KnownProcesses {

struct Info {
    QString humanName;
    QString description;
    bool isAppleSystem = false;  // a component of the operating system

    friend bool operator==(const Info&, const Info&) = default;
};

// The row of the name, compared lower-cased: an exact name first, else the first prefix, in table order, that
// begins it; nothing otherwise.
std::optional<Info> lookup(const QString& process);
std::size_t exactCount();
std::size_t prefixCount();

}  // namespace KnownProcesses

namespace DevToolDescriptions {

// The sentence of a probed tool by its exact name, letter case included; "" for any other name.
QString describe(const QString& name);

}  // namespace DevToolDescriptions
