#pragma once
// Root passes by file permissions (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER), so a test of unreadable or
// read-only paths would check nothing there. Such a test starts with RUN_HELD_BY_FILE_PERMISSIONS(): as an
// ordinary user it goes on; with those capabilities the same test runs again in a copy of this program that has
// lost them for good (from its bounding set, so on every thread), and that run's outcome is the test's.

#include <gtest/gtest.h>

#include <string>

namespace file_permissions {

struct Outcome {
    bool here = false;     // this process is held by file permissions: the test body goes on
    bool skipped = false;  // the copy skipped the test
    bool passed = false;   // the copy ran it and it passed
    std::string output;    // what the copy printed
};

// Whether this process may pass by file permissions.
bool overridden();

// Runs the current test in a copy without the overriding capabilities, unless this process has none.
Outcome runHeld();

}  // namespace file_permissions

#define RUN_HELD_BY_FILE_PERMISSIONS()                                                                                 \
    do {                                                                                                               \
        const file_permissions::Outcome held = file_permissions::runHeld();                                            \
        if (held.here) break;                                                                                          \
        if (held.skipped) GTEST_SKIP() << "skipped without the permission capabilities:\n" << held.output;             \
        if (!held.passed) GTEST_FAIL() << "failed without the permission capabilities:\n" << held.output;              \
        return;                                                                                                        \
    } while (false)
