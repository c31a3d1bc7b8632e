#pragma once
// Reads the trust vectors into a VectorsReport. This system has no configuration profiles, so their count stays
// unknown and no program is started for them; the DNS servers are this machine's resolver's (systemd-
// resolved through resolvectl when it answers on the system bus, else the nameserver lines of resolv.conf); the
// hosts file is this machine's own; the browsers' profiles are where they keep them on this system (.config for
// the Chromium family, .mozilla/firefox, and the same below their Flatpak and snap homes). Stateless and read-only;
// every operation may run on any thread, and scan() blocks while the tools run (worker threads only). Nothing here
// fails: what cannot be read counts as absent.

#include "Commands/SystemCommandRunner.h"
#include "Security/VectorsReport.h"

#include <optional>

namespace SecurityVectorsScanner {

// Where a scan reads; system() is this machine's. Tests point it at fixture files.
struct Places {
    QString home;                  // the user's home folder
    QString hostsFile;             // the hosts file
    QString hostName;              // this machine's host name, to recognise the line the installer writes for it
    QString resolvConf;            // the resolver's configuration file
    bool resolverAnswers = false;  // systemd-resolved holds its name on the system bus
    static Places system();        // asks the system bus, so worker threads only
};

VectorsReport scan(const SecurityCommandRunning& runner);
VectorsReport scan(const SecurityCommandRunning& runner, const Places& places);

// The distinct servers of `resolvectl dns` ("Global:" and one "Link N (name):" line per link), in order of first
// appearance.
QStringList parseResolvectlDNS(const QString& text);
// The distinct addresses of the "nameserver" lines of a resolv.conf text, in order.
QStringList parseResolvConf(const QString& text);
// One "names → address" text per hosts line that points a name somewhere other than where the system's own
// entries do. `hostName` is this machine's name (see PlatformFacts::isStandardHostsEntry).
QStringList hostsOverrideTargets(const QString& text, const QString& hostName);
QStringList hostsOverrideTargets(const QString& text);  // with this machine's host name

struct BrowserScan {
    std::vector<BrowserExtension> exts;
    bool readable = false;
};
// Extensions of the supported browsers below `home` (their own profile folders, then those of their Flatpak and
// snap homes), one per browser and name, sorted by name.
BrowserScan scanBrowserExtensions(const QString& home);
BrowserScan scanBrowserExtensions();  // below the user's home folder

// The readable name a browser-extension manifest gives, resolving a localised name through its _locales
// folder; nothing when the file is not a JSON object or names nothing.
std::optional<QString> manifestName(const QString& manifestPath);

}  // namespace SecurityVectorsScanner
