/*
 * Builds a temporary folder laid out like a machine's root, so a reader given roots() finds only
 * what a test put there. The fixture constructor delegates to the default one, so proc and sys
 * exist before copying starts. Edits are const because they change the disk, not the object.
 * QTemporaryDir deletes the folder with the object, so paths taken from it must not outlive it.
 */
#include "FakeProcTree.h"

#include <cassert>
#include <fstream>

FakeProcTree::FakeProcTree()
{
    assert(m_dir.isValid());
    std::error_code error;
    std::filesystem::create_directories(root() / "proc", error);
    std::filesystem::create_directories(root() / "sys", error);
}

FakeProcTree::FakeProcTree(std::string_view fixtureCase) : FakeProcTree()
{
    for (const char* area : {"proc", "sys"}) {
        const auto source = fixturesDir() / area / fixtureCase;
        std::error_code error;
        if (std::filesystem::is_directory(source, error))
            std::filesystem::copy(source, root() / area, std::filesystem::copy_options::recursive, error);
        assert(!error);
    }
}

std::filesystem::path FakeProcTree::root() const { return m_dir.path().toStdString(); }

// The constructors create only proc and sys; etc, dev and home are missing until something is
// written below them.
SystemRoots FakeProcTree::roots() const
{
    return SystemRoots{.proc = root() / "proc",
                       .sys = root() / "sys",
                       .etc = root() / "etc",
                       .dev = root() / "dev",
                       .home = root() / "home",
                       .rootVolume = root()};
}

void FakeProcTree::write(const std::filesystem::path& relative, std::string_view contents) const
{
    // The path must stay relative: with a leading slash, operator/ drops root() and names the real
    // machine's file.
    const auto path = root() / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

void FakeProcTree::remove(const std::filesystem::path& relative) const
{
    std::filesystem::remove_all(root() / relative);
}

void FakeProcTree::symlink(const std::filesystem::path& target, const std::filesystem::path& relative) const
{
    const auto path = root() / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::create_symlink(target, path, error);
}

std::filesystem::path fixturesDir() { return ORVANEL_PROC_FIXTURES_DIR; }
