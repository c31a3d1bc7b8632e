#pragma once
// What can change where the machine's trust, traffic and browsing go: configuration profiles, DNS servers,
// hosts-file redirections and browser extensions, as one scan found them. Plain values.

#include <QString>
#include <QStringList>

#include <vector>

struct BrowserExtension {
    QString id;       // browser, "|", then the extension's folder name (Chromium family) or file name (Firefox)
    QString browser;  // "Chrome", "Chromium", "Brave", "Edge" or "Firefox"
    QString name;     // from the manifest; the extension's folder name when the manifest gives none
    bool isNamed = false;
    QString version;  // the version folder read; empty for Firefox

    friend bool operator==(const BrowserExtension&, const BrowserExtension&) = default;
};

struct VectorsReport {
    int configProfiles = -1;                   // distinct profile identifiers; -1 when not read (unknown, not none)
    QStringList dnsServers;                    // distinct, in order of first appearance
    int hostsOverrides = 0;                    // the number of hostsTargets
    std::vector<BrowserExtension> extensions;  // one per browser and name, sorted by name
    bool extensionsReadable = false;           // at least one supported browser's folder exists
    QStringList hostsTargets;                  // "names → address", one per redirecting hosts line
    QStringList profileIdentifiers;            // distinct, in order of first appearance

    // What the scan model holds before its first scan.
    static VectorsReport empty() { return VectorsReport{}; }

    friend bool operator==(const VectorsReport&, const VectorsReport&) = default;
};
