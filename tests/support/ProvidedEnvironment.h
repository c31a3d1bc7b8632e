#pragma once
// What scripts/setup.sh installs (Xvfb, openbox, dbus, the sound server, the video encoder...) may be missing on a
// developer's machine, where a test that needs it skips; in CI (CI=true) it is there by construction, so its absence
// fails the test instead of hiding it behind a skip.

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace provided_environment {

inline bool inCi()
{
    const QByteArray value = qgetenv("CI").trimmed().toLower();
    return value == "true" || value == "1" || value == "yes";
}

}  // namespace provided_environment

// In a test body or SetUp: without `available`, skips with `reason`, or fails in CI.
#define REQUIRE_PROVIDED(available, reason)                                                                            \
    do {                                                                                                               \
        if (available) break;                                                                                          \
        if (provided_environment::inCi()) GTEST_FAIL() << reason << " (scripts/setup.sh provides it in CI)";           \
        GTEST_SKIP() << reason;                                                                                        \
    } while (false)
