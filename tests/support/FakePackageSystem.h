#pragma once
// A small system below a temporary root, with the records dpkg, apt and Flatpak keep, for the package index and
// the signature verdicts. What it holds (paths are below the root; /bin and /lib lead to /usr/bin and /usr/lib):
//
// - distribution "Exemple GNU/Linux" (ID=exemple, home www.exemple.org); its source (Origin: Exemple, an lz4
//   index) offers outils 9.1-1, modifie 2.0-1, sans-sommes 1.0-1, coquille 0.5-1, autre-coquille 5.2-1,
//   libpartage 1.2-3 and vieux 1.0-2; a third-party source (Origin: Tiers, plain index) offers tiers 3.4;
// - outils (Équipe Outils <outils@lists.exemple.org>): /bin/outil, /usr/bin/verifie, /etc/outils.conf (a conffile)
//   and /usr/bin/remplace, which the administrator diverted to /usr/bin/remplace.orig; its list also holds a
//   relative line, a line of invalid UTF-8 and a line with a carriage return;
// - modifie: /usr/bin/modifie, changed since installation; sans-sommes: /usr/bin/sans-sommes, without md5sums;
// - coquille diverts /usr/bin/sh to /usr/bin/sh.distrib, where autre-coquille's /usr/bin/sh lies;
// - tiers (Atelier Tiers <paquets@tiers.example>): /opt/tiers/bin/tiers;
// - libpartage (Multi-Arch: same, amd64): /usr/lib/libpartage.so.1;
// - vieux 1.0-1 (the distribution offers only 1.0-2): /usr/bin/vieux; perso (Moi <moi@maison.example>) and
//   local (the distribution's maintainers), offered by no source: /usr/bin/perso, /usr/bin/local;
// - sans-liste, installed without a file list: /usr/bin/sans-liste;
// - unowned files: /usr/local/bin/maison, /opt/seul/seul; a loop of links /usr/bin/boucle; a dangling link
//   /usr/bin/pendant;
// - Flatpak installation /flatpak: org.exemple.Visionneuse from "flathub-fr" (deploy file) with an exported
//   desktop entry, org.exemple.SansDeploy from "depot-fr" (only its remote ref names the deployed commit), and
//   org.exemple.Boucle, whose current link is a loop.

#include "Packages/PackageIndex.h"

#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <string_view>

class FakePackageSystem {
public:
    FakePackageSystem();

    const std::filesystem::path& root() const { return m_root; }
    // `logical` ("/usr/bin/outil") below the root.
    std::filesystem::path at(std::string_view logical) const;
    PackagePlaces places() const;

    // Writes `contents` at `logical` below the root, creating its folders.
    void write(std::string_view logical, std::string_view contents) const;
    // A symbolic link at `logical` to `target`, as given.
    void link(std::string_view logical, std::string_view target) const;
    // Sets the modification time of `logical` to `unixSeconds`.
    void touch(std::string_view logical, std::int64_t unixSeconds) const;

    static constexpr std::string_view kVisionneuseCommit =
        "3b1d0c6ff2a94e7d8c5e1a0b9f7d6c5e4a3b2c1d0e9f8a7b6c5d4e3f2a1b0c9d";
    static constexpr std::string_view kSansDeployCommit =
        "9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b3a2f1e0d9c8b7a6f5e4d3c2b1a0f9e8d";

private:
    QTemporaryDir m_dir;
    std::filesystem::path m_root;
};
