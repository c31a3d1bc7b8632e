#pragma once
// Applications installed in a throw-away home as this desktop keeps them, for the tests of what the inventory does
// with its list (hydration, loads, profiles, uninstall): AppImages in ~/Applications, desktop entries of
// ~/.local/share/applications that start programs of a folder below the temporary root, and Flatpaks of the user's
// installation with their exported entries. scan() lists them through the inventory's own scan, which reads none of
// the machine's folders here.

#include "Bundles/DesktopApplications.h"
#include "TempHome.h"

#include <filesystem>
#include <string>
#include <vector>

class InstalledApplications {
public:
    explicit InstalledApplications(const TempHome& home) : m_home(home) {}

    // The home's places only: its XDG data folder and the user's Flatpak exports, its AppImage folders, bin() for
    // programs; no package database.
    DesktopApplicationPlaces places() const
    {
        return DesktopApplicationPlaces{
            .dataFolders = {m_home.dataHome(), m_home.dataHome() / "flatpak/exports/share"},
            .appImageFolders = {m_home.home() / "Applications", m_home.home() / ".local/bin"},
            .programFolders = {bin()},
            .dpkgAdmin = m_home.root() / "no-dpkg",
            .userFlatpak = m_home.dataHome() / "flatpak",
            .systemFlatpak = m_home.root() / "no-system-flatpak",
        };
    }
    std::vector<DesktopApplication> scan() const { return DesktopApplications::scan(places()); }

    // Where entries' programs lie: <root>/bin.
    std::filesystem::path bin() const { return m_home.root() / "bin"; }

    // An executable file of `bytes` bytes at `path` (its folders made); `path` itself.
    std::filesystem::path executable(const std::filesystem::path& path, std::size_t bytes = 5000) const
    {
        m_home.write(path.lexically_relative(m_home.root()), std::string(bytes, 'x'));
        std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
        return path;
    }

    // The executable AppImage <stem>.AppImage of `bytes` bytes in `folder` (~/Applications when empty). With a
    // `name`, the entry <stem>.desktop of ~/.local/share/applications starts it under that name; without, the scan
    // names it by its stem. Either way its identifier is its stem.
    std::filesystem::path appImage(const std::string& stem, const std::string& name = {}, std::size_t bytes = 5000,
                                   const std::filesystem::path& folder = {}) const
    {
        const std::filesystem::path image =
            executable((folder.empty() ? m_home.home() / "Applications" : folder) / (stem + ".AppImage"), bytes);
        if (!name.empty()) writeEntry(stem, "Name=" + name + "\nExec=\"" + image.string() + "\" %U\n");
        return image;
    }

    // The entry <id>.desktop of ~/.local/share/applications, named `name`, whose Exec starts `program` (an
    // absolute path; an executable of `bytes` bytes is made there when nothing is). The entry's own path.
    std::filesystem::path entry(const std::string& id, const std::string& name, const std::filesystem::path& program,
                                std::size_t bytes = 5000) const
    {
        std::error_code ec;
        if (!std::filesystem::exists(program, ec)) executable(program, bytes);
        return writeEntry(id, "Name=" + name + "\nExec=\"" + program.string() + "\" %F\n");
    }

    // The Flatpak `id` of the user's installation, named `name` by its exported entry, whose command
    // files/bin/<command> holds `bytes` bytes. Its deployment folder (<installation>/app/<id>/current/active).
    std::filesystem::path flatpak(const std::string& id, const std::string& name, std::size_t bytes = 5000) const
    {
        const std::filesystem::path installation = m_home.dataHome() / "flatpak";
        const std::filesystem::path app = installation / "app" / id;
        const std::filesystem::path commit = app / "x86_64/stable/0123abcd";
        m_home.write((commit / "metadata").lexically_relative(m_home.root()),
                     "[Application]\nname=" + id + "\ncommand=run\n");
        executable(commit / "files/bin/run", bytes);
        std::filesystem::create_symlink("x86_64/stable", app / "current");
        std::filesystem::create_symlink("0123abcd", app / "x86_64/stable/active");
        m_home.write(
            (installation / "exports/share/applications" / (id + ".desktop")).lexically_relative(m_home.root()),
            "[Desktop Entry]\nType=Application\nName=" + name + "\nX-Flatpak=" + id +
                "\nExec=/usr/bin/flatpak run --branch=stable --command=run " + id + "\n");
        return app / "current/active";
    }

private:
    std::filesystem::path writeEntry(const std::string& id, const std::string& body) const
    {
        return m_home.write((m_home.dataHome() / "applications" / (id + ".desktop")).lexically_relative(m_home.root()),
                            "[Desktop Entry]\nType=Application\n" + body);
    }

    const TempHome& m_home;
};
