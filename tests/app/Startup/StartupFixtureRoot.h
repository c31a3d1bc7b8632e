#pragma once
// A throw-away machine for the startup scans: a home, the machine's launch folders, the helpers folder, the
// extension database and application folders under one temporary root, with places pointing there and at fixture
// tool paths that a FakeCommandRunner answers.

#include "Applications/StartupItemsScanner.h"
#include "TempHome.h"

#include <QString>

#include <filesystem>
#include <string>

#include <unistd.h>

class StartupFixtureRoot {
public:
    static inline const QString kLaunchctl = QStringLiteral("/fixture/bin/launchctl");
    static inline const QString kSystemextensionsctl = QStringLiteral("/fixture/bin/systemextensionsctl");

    StartupItemsScanner::Places places() const
    {
        return {.home = path("home"),
                .launchctl = kLaunchctl,
                .launchAgents = path("Library/LaunchAgents"),
                .launchDaemons = path("Library/LaunchDaemons"),
                .helperTools = path("Library/PrivilegedHelperTools"),
                .extensionDatabase = path("Library/SystemExtensions/db.plist"),
                .systemextensionsctl = kSystemextensionsctl,
                .applicationRoots = {m_temp.root() / "Applications"}};
    }

    // Full path of `relative` under the root, as text.
    QString path(const std::string& relative) const
    {
        return QString::fromStdString((m_temp.root() / relative).string());
    }
    QString write(const std::string& relative, const std::string& contents) const
    {
        return QString::fromStdString(m_temp.write(relative, contents).string());
    }
    QString makeFolder(const std::string& relative) const
    {
        std::filesystem::create_directories(m_temp.root() / relative);
        return path(relative);
    }

    // An application bundle under Applications with an Info.plist made of `dictBody` (XML inside <dict>).
    QString addApp(const std::string& name, const std::string& dictBody) const
    {
        write("Applications/" + name + "/Contents/Info.plist", xmlList("<dict>" + dictBody + "</dict>"));
        return path("Applications/" + name);
    }

    static std::string xmlList(const std::string& body)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
    }
    static std::string key(const std::string& name, const std::string& text)
    {
        return "<key>" + name + "</key><string>" + text + "</string>";
    }
    static std::string userDomain() { return "gui/" + std::to_string(::getuid()); }

private:
    TempHome m_temp;
};
