#pragma once
// A throw-away /proc and /sys for the readers: a temporary folder holding proc/ and sys/, empty or copied from a
// fixture case (tests/fixtures/proc/<case>/ and tests/fixtures/sys/<case>/), which tests then edit between calls.

#include "Proc/SystemRoots.h"

#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <string_view>

class FakeProcTree {
public:
    FakeProcTree();
    // Copies the named fixture case; a case missing from either folder leaves that folder empty.
    explicit FakeProcTree(std::string_view fixtureCase);

    std::filesystem::path root() const;
    // proc, sys, etc and dev point into the tree; the root volume is the tree's own folder.
    SystemRoots roots() const;

    // Writes `contents` at `relative` (e.g. "proc/stat"), creating parents.
    void write(const std::filesystem::path& relative, std::string_view contents) const;
    void remove(const std::filesystem::path& relative) const;  // a file or a whole folder
    void symlink(const std::filesystem::path& target, const std::filesystem::path& relative) const;

private:
    QTemporaryDir m_dir;
};

// tests/fixtures in the source tree.
std::filesystem::path fixturesDir();
