#pragma once
// A throw-away home: HOME and the XDG folders point into a fresh temporary folder for the life of the object,
// and are put back afterwards. XDG_RUNTIME_DIR is created 0700, as a login session would.

#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    std::filesystem::path root() const;
    std::filesystem::path home() const;
    std::filesystem::path dataHome() const;
    std::filesystem::path configHome() const;
    std::filesystem::path cacheHome() const;
    std::filesystem::path runtimeDir() const;

    // Permission bits of a file or folder (07777), 0 when it cannot be read.
    static unsigned fileMode(const std::filesystem::path& path);

    // Writes `contents` at `relative` (below the temporary root), creating parents; returns the full path.
    std::filesystem::path write(const std::filesystem::path& relative, const std::string& contents) const;

private:
    QTemporaryDir m_dir;
    std::map<std::string, std::optional<std::string>> m_saved;
};
