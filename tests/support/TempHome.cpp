/*
 * Redirects the process's home variables to folders under a temporary root, then restores them on
 * destruction. The constructor records the old values before changing any, and the destructor
 * replays that record, so overlapping objects must end in reverse order of creation. The path
 * methods all derive from the temporary directory, as do the files written below it.
 */
#include "TempHome.h"

#include <QStandardPaths>
#include <QThreadPool>

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

namespace {
// Must cover every name in the constructor's layout: one set there but absent here would keep its
// temporary path afterwards.
constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};

// setenv while another thread reads the environment is undefined (glibc may move it under the reader): work a
// previous test left on Qt's shared pool, such as a process snapshot that opens the system bus, ends first.
void letPooledWorkEnd() { QThreadPool::globalInstance()->waitForDone(60'000); }
}  // namespace

TempHome::TempHome()
{
    letPooledWorkEnd();
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        // Copied because a later setenv may invalidate getenv's pointer. Nullopt means unset,
        // which is distinct from set but empty.
        m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    const std::filesystem::path base = root();
    const std::pair<const char*, std::filesystem::path> layout[] = {{"HOME", home()},
                                                                    {"XDG_DATA_HOME", dataHome()},
                                                                    {"XDG_CONFIG_HOME", configHome()},
                                                                    {"XDG_CACHE_HOME", cacheHome()},
                                                                    {"XDG_RUNTIME_DIR", runtimeDir()}};
    for (const auto& [name, path] : layout) {
        std::filesystem::create_directories(path);
        ::setenv(name, path.c_str(), 1);
    }
    ::chmod(runtimeDir().c_str(), 0700);
}

// m_dir is destroyed after this body, so the variables stop naming the folder before it is
// removed.
TempHome::~TempHome()
{
    letPooledWorkEnd();
    for (const auto& [name, value] : m_saved) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

std::filesystem::path TempHome::root() const { return std::filesystem::path(m_dir.path().toStdString()); }
std::filesystem::path TempHome::home() const { return root() / "home"; }
std::filesystem::path TempHome::dataHome() const { return root() / "home/.local/share"; }
std::filesystem::path TempHome::configHome() const { return root() / "home/.config"; }
std::filesystem::path TempHome::cacheHome() const { return root() / "home/.cache"; }
std::filesystem::path TempHome::runtimeDir() const { return root() / "run"; }

std::filesystem::path TempHome::write(const std::filesystem::path& relative, const std::string& contents) const
{
    // Needs a relative path: with an absolute one, operator/ drops the root.
    const std::filesystem::path path = root() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the contents are flushed before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

unsigned TempHome::fileMode(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    // Drops the file type bits: 0100644 gives 0644.
    return info.st_mode & 07777;
}
