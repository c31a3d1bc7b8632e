#pragma once
// Whether a newer version of one installed application is offered. An application carrying an App Store receipt
// is answered without reading anything else; otherwise the feed its Info.plist declares ("SUFeedURL", HTTPS only)
// is read and its newest stable version compared with the installed one. Informational only: nothing is
// downloaded but the feed, nothing is cached, every call reads the bundle and the feed again.

#include "AppcastReader.h"

#include <QString>

#include <functional>

namespace AppUpdate {

struct State {
    enum class Kind { available, upToDate, appStore, unknown };
    Kind kind = Kind::unknown;
    QString version;  // available: the newer version as the feed gives it; empty otherwise

    static State available(const QString& version) { return {Kind::available, version}; }
    static State upToDate() { return {Kind::upToDate, {}}; }
    static State appStore() { return {Kind::appStore, {}}; }
    static State unknown() { return {Kind::unknown, {}}; }
    friend bool operator==(const State&, const State&) = default;
};

using Completion = std::function<void(State)>;

// appPath: absolute path of the bundle; installedVersion: the caller's version text, compared only when the
// bundle's own Info.plist gives none. Returns at once; done runs exactly once, on a worker thread, never with an
// error (any problem is unknown). Any number of checks may run at the same time, from any thread.
void check(const QString& appPath, const QString& installedVersion, Completion done,
           const AppcastReader::Settings& settings = {});

}  // namespace AppUpdate
