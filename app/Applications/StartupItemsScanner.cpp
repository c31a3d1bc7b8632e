/*
 * Reads the user's launch agents and switches them on or off through launchctl. rawAgents() parses
 * the property lists, readDisabledLabels() asks launchd which labels are disabled, and
 * userAgents() joins the two by label, adds readable names and sorts. agents() filters that result
 * down to one application. The launchctl calls go through run(), which takes the tool's path from
 * Places, so a caller can redirect both the disk reads and the command.
 */
#include "Applications/StartupItemsScanner.h"

#include "Bundles/AppScan.h"
#include "Bundles/PropertyList.h"
#include "Security/LaunchAgentKnowledgeBase.h"
#include "Startup/StartupScanner.h"

#include <QCollator>
#include <QDir>
#include <QLocale>

#include <algorithm>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

// What one property list declares, before naming.
struct Raw {
    QString label;
    QString plistPath;
    std::optional<QString> programPath;
    bool runAtLoad = false;
};

QString launchAgentsFolder(const StartupItemsScanner::Places& places)
{
    return places.home + u"/Library/LaunchAgents"_s;
}

// Keeps "launchctl gave no output" (nothing) apart from "no label is disabled" (an empty set), a
// difference that userAgents() reports to its caller.
std::optional<QSet<QString>> readDisabledLabels(CommandRunner& runner, const StartupItemsScanner::Places& places)
{
    const auto output = StartupItemsScanner::run({u"print-disabled"_s, StartupScanner::userDomain()}, runner, places);
    if (!output) return std::nullopt;
    QSet<QString> labels;
    for (const QString& rawLine : output->split(u'\n', Qt::SkipEmptyParts)) {
        qsizetype first = 0;
        qsizetype last = rawLine.size();
        while (first < last && (rawLine[first] == u' ' || rawLine[first] == u'\t')) ++first;
        while (last > first && (rawLine[last - 1] == u' ' || rawLine[last - 1] == u'\t')) --last;
        const QStringView line = QStringView(rawLine).mid(first, last - first);
        // Only lines of the form "label" => disabled count. For "a.b" => disabled the quotes stand
        // at 0 and 4, so the three characters from 1 on, a.b, are the label; a line ending in
        // "enabled" is passed over.
        if (!line.endsWith(u"disabled"_s) || !line.contains(u"=>"_s) || !line.contains(u'"')) continue;
        const qsizetype open = line.indexOf(u'"');
        const qsizetype close = line.indexOf(u'"', open + 1);
        if (close < 0) continue;
        labels.insert(line.mid(open + 1, close - open - 1).toString());
    }
    return labels;
}

// Program wins over ProgramArguments, whose first element is used otherwise. A missing, empty or
// non-array list names no program.
std::optional<QString> programOf(const PlistValue& list)
{
    if (const auto program = list.text("Program")) return QString::fromStdString(*program);
    const PlistValue* arguments = list.find("ProgramArguments");
    if (!arguments || !arguments->array() || arguments->array()->empty()) return std::nullopt;
    for (const PlistValue& argument : *arguments->array())
        if (!argument.text()) return std::nullopt;  // only a list of texts names a program
    return QString::fromStdString(*arguments->array()->front().text());
}

std::vector<Raw> rawAgents(const StartupItemsScanner::Places& places)
{
    const std::filesystem::path folder = launchAgentsFolder(places).toStdString();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A missing or unreadable folder counts as having no agents.
    if (ec) return {};
    std::vector<std::string> names;
    for (const auto end = std::filesystem::directory_iterator(); it != end; it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        // A name that is not UTF-8 has no faithful text form to hand to launchctl later: skipped.
        if (name.ends_with(".plist") && QByteArrayView(name.data(), static_cast<qsizetype>(name.size())).isValidUtf8())
            names.push_back(std::move(name));
    }
    // The file system's order is arbitrary; byte order keeps ties between equal names stable from run to run.
    std::sort(names.begin(), names.end());

    std::vector<Raw> agents;
    for (const std::string& name : names) {
        const auto list = PropertyList::read(folder / name);
        if (!list || !list->dictionary()) continue;
        Raw raw;
        const QString fileName = QString::fromStdString(name);
        const auto label = list->text("Label");
        // A list without a text Label goes by its file name. The six characters removed are
        // ".plist", which the filter above guarantees: "org.tool.plist" becomes "org.tool".
        raw.label = label ? QString::fromStdString(*label) : fileName.chopped(6);
        raw.plistPath = launchAgentsFolder(places) + u'/' + fileName;
        raw.programPath = programOf(*list);
        // An absent RunAtLoad, or one that is not a boolean, counts as false.
        raw.runAtLoad = list->find("RunAtLoad") && list->find("RunAtLoad")->boolean().value_or(false);
        agents.push_back(std::move(raw));
    }
    return agents;
}

// A publisher word, only to build a readable name.
QString vendor(const QString& label)
{
    if (label.toLower().startsWith(u"com.apple"_s)) return u"Apple"_s;
    const QStringList parts = label.split(u'.');
    if (parts.size() >= 2 && !parts[1].isEmpty()) return parts[1].left(1).toUpper() + parts[1].mid(1);
    return u"Inconnu"_s;
}

// Both arguments must already be in lower case. The added dot keeps the match on whole components:
// "com.example.app.helper" matches "com.example.app", "com.example.appkit" does not.
bool matchesIdentifier(const QString& lowerName, const QString& lowerBundleID)
{
    return lowerName == lowerBundleID || lowerName.startsWith(lowerBundleID + u'.');
}

}  // namespace

namespace StartupItemsScanner {

// Sets only the fields that depend on the user or on other modules; the machine folders keep the
// defaults of their declarations.
Places Places::system()
{
    return Places{.home = QDir::homePath(),
                  .launchctl = QString::fromUtf16(StartupScanner::kLaunchctlPath),
                  .applicationRoots = AppScan::roots()};
}

std::optional<QString> run(const QStringList& arguments, CommandRunner& runner, const Places& places)
{
    return StartupScanner::run(places.launchctl, arguments, runner);
}

// Folds a failed read into an empty set. A caller that must tell the two apart uses the
// userAgents() overload with disabledListRead.
QSet<QString> disabledLabels(CommandRunner& runner, const Places& places)
{
    return readDisabledLabels(runner, places).value_or(QSet<QString>());
}

std::vector<StartupItem> userAgents(CommandRunner& runner, const Places& places)
{
    bool disabledListRead = false;
    return userAgents(disabledListRead, runner, places);
}

std::vector<StartupItem> userAgents(bool& disabledListRead, CommandRunner& runner, const Places& places)
{
    const auto disabled = readDisabledLabels(runner, places);
    disabledListRead = disabled.has_value();
    std::vector<StartupItem> items;
    for (Raw& raw : rawAgents(places)) {
        StartupItem item{
            .label = raw.label, .plistPath = raw.plistPath, .programPath = raw.programPath, .runAtLoad = raw.runAtLoad};
        if (const auto known = LaunchAgentKnowledgeBase::lookup(raw.label)) {
            item.humanName = known->humanName;
            item.summary = known->summary;
        } else {
            item.humanName = LaunchAgentKnowledgeBase::fallbackHumanName(raw.label, vendor(raw.label));
        }
        // Without a disabled list the item stays marked as enabled, which is why disabledListRead
        // has to be looked at alongside it.
        item.disabled = disabled && disabled->contains(raw.label);
        items.push_back(std::move(item));
    }
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort preserves the byte order set by rawAgents() when two names compare equal; a
    // plain sort could swap them between runs.
    std::stable_sort(items.begin(), items.end(), [&](const StartupItem& a, const StartupItem& b) {
        return collator.compare(a.humanName, b.humanName) < 0;
    });
    return items;
}

std::vector<StartupItem> agents(const QString& bundleID, const QString& appPath, CommandRunner& runner,
                                const Places& places)
{
    if (bundleID.isEmpty() || bundleID == u"—"_s) return {};
    const QString lowerID = bundleID.toLower();
    // The closing slash stops "/Applications/Foo.app" from claiming a program in
    // "/Applications/Foo.app2/".
    const QString appPrefix = appPath.endsWith(u'/') ? appPath : appPath + u'/';
    std::vector<StartupItem> found;
    for (StartupItem& item : userAgents(runner, places)) {
        // An empty appPath has to be ruled out first: its prefix would be "/", and every absolute
        // program path would match.
        const bool inApp = item.programPath && !appPath.isEmpty() &&
                           (*item.programPath == appPath || item.programPath->startsWith(appPrefix));
        const QString fileName = item.plistPath.section(u'/', -1);
        const QString fileStem = fileName.endsWith(u".plist"_s) ? fileName.chopped(6) : fileName;
        // The file name is tried besides the label because a list may declare a label that differs
        // from the name of its file.
        if (inApp || matchesIdentifier(item.label.toLower(), lowerID) || matchesIdentifier(fileStem.toLower(), lowerID))
            found.push_back(std::move(item));
    }
    return found;
}

// The order matters: launchd refuses to bootstrap a service that is still disabled. The second
// result is dropped, since bootstrap also fails for an agent that is already loaded.
bool enable(const QString& label, const QString& plistPath, CommandRunner& runner, const Places& places)
{
    const QString domain = StartupScanner::userDomain();
    const bool ran = run({u"enable"_s, domain + u'/' + label}, runner, places).has_value();
    run({u"bootstrap"_s, domain, plistPath}, runner, places);
    return ran;
}

// "disable" records a state that outlasts the session, and "bootout" unloads the copy loaded now.
// With the second alone, the agent could be loaded again at the next login.
bool disable(const QString& label, CommandRunner& runner, const Places& places)
{
    const QString target = StartupScanner::userDomain() + u'/' + label;
    const bool ran = run({u"disable"_s, target}, runner, places).has_value();
    run({u"bootout"_s, target}, runner, places);
    return ran;
}

}  // namespace StartupItemsScanner
