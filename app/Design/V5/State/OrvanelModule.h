#pragma once
// The eleven pages of the main window: the one vocabulary in which the application names "a page".
//
// A page's raw value is "nav." followed by its case name, capitals kept ("nav.devCockpit"). It is also the key of
// the page's title and the object of orvanelOuvrirDestination. Some older texts give bare case names as raw values;
// they are not: "overview" does not parse as a raw value. The assistant names pages by bare case names and maps them
// back with its own exact comparison against caseName(), never through fromRawValue().

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

enum class OrvanelModule {
    overview,
    processes,
    storage,
    network,
    statistics,
    applications,
    startup,
    security,
    devCockpit,
    account,
    settings,
};

// Every page, in the order the navigation lists them.
inline constexpr std::array<OrvanelModule, 11> kAllOrvanelModules = {
    OrvanelModule::overview,   OrvanelModule::processes,    OrvanelModule::storage,  OrvanelModule::network,
    OrvanelModule::statistics, OrvanelModule::applications, OrvanelModule::startup,  OrvanelModule::security,
    OrvanelModule::devCockpit, OrvanelModule::account,      OrvanelModule::settings,
};

namespace OrvanelModules {
// The case name as spelled above: "devCockpit".
QString caseName(OrvanelModule module);
// "nav." + caseName: the page's identity, its title key and what orvanelOuvrirDestination carries.
QString rawValue(OrvanelModule module);
// The page whose raw value is exactly `text` (case-sensitive, no trimming); nothing for anything else.
std::optional<OrvanelModule> fromRawValue(QStringView text);
// The page whose case name is exactly `key` (case-sensitive, no trimming): how the assistant names pages.
std::optional<OrvanelModule> fromAIKey(QStringView key);
// Name of the page's symbol in the icon catalogue ("square.grid.2x2").
QString icon(OrvanelModule module);
}  // namespace OrvanelModules

// In-process notification that asks the main window to show a page; its object is the page's raw value (a QString).
// The receiver turns it back with fromRawValue() and ignores anything that does not parse.
inline constexpr QStringView orvanelOuvrirDestination = u"com.orvanel.ui.ouvrirDestination";
