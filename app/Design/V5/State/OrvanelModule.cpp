/*
 * Maps modules to their texts and back through one table. Going forward is a direct index by
 * enumeration value; going back is a search over all modules, comparing exact, case-sensitive
 * names. The prefixed raw value and the bare AI key share the same case name.
 */
#include "OrvanelModule.h"

namespace OrvanelModules {

namespace {
struct ModuleText {
    QStringView caseName;
    QStringView icon;
};

// Indexed by the enumeration's value.
constexpr std::array<ModuleText, kAllOrvanelModules.size()> kTexts = {{
    {u"overview", u"square.grid.2x2"},
    {u"processes", u"cpu"},
    {u"storage", u"internaldrive"},
    {u"network", u"wifi"},
    {u"statistics", u"chart.line.uptrend.xyaxis"},
    {u"applications", u"app.badge"},
    {u"startup", u"power"},
    {u"security", u"shield.checkered"},
    {u"devCockpit", u"terminal"},
    {u"account", u"person.circle"},
    {u"settings", u"gearshape"},
}};

constexpr QStringView kRawPrefix = u"nav.";

// No bounds check: the value must be a declared module, and the table's rows must follow the
// enumeration's order.
const ModuleText& textOf(OrvanelModule module) { return kTexts[static_cast<std::size_t>(module)]; }
}  // namespace

QString caseName(OrvanelModule module) { return textOf(module).caseName.toString(); }

QString rawValue(OrvanelModule module)
{
    QString raw;
    raw.reserve(kRawPrefix.size() + textOf(module).caseName.size());
    return raw.append(kRawPrefix).append(textOf(module).caseName);
}

std::optional<OrvanelModule> fromRawValue(QStringView text)
{
    // The prefix is required: "nav.storage" leaves "storage" and matches, while "storage" alone
    // gives nothing.
    if (!text.startsWith(kRawPrefix)) return std::nullopt;
    const QStringView name = text.mid(kRawPrefix.size());
    for (const OrvanelModule module : kAllOrvanelModules)
        if (textOf(module).caseName == name) return module;
    return std::nullopt;
}

std::optional<OrvanelModule> fromAIKey(QStringView key)
{
    // The reverse holds here: "storage" matches and "nav.storage" does not.
    for (const OrvanelModule module : kAllOrvanelModules)
        if (textOf(module).caseName == key) return module;
    return std::nullopt;
}

QString icon(OrvanelModule module) { return textOf(module).icon.toString(); }

}  // namespace OrvanelModules
