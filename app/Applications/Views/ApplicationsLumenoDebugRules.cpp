/*
 * Turns the debug settings into a single action, picks the applications it works on and writes its
 * outcome as one line. No state is kept between calls: action() reads the settings it is handed,
 * and the pickers walk the list in its own order and return copies. The line builders only join
 * text, so names reach writeLog() with their line breaks, and it flattens them and adds the
 * ending.
 */
#include "ApplicationsLumenoDebugRules.h"

#include "System/V5Profile.h"

#include <QByteArray>

using namespace Qt::StringLiterals;

namespace ApplicationsLumenoDebug {

namespace {
std::optional<QString> text(const Defaults& defaults, const char* key)
{
    const std::optional<std::string> value = defaults.stringValue(key);
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}
}  // namespace

Action action(const Defaults& defaults)
{
    // The order of these tests is the priority: with both this setting and the bulk one present,
    // only this one acts. Both count even when their text is empty.
    if (const std::optional<QString> id = text(defaults, kAutoUninstallKey))
        return {.kind = Action::Kind::autoUninstall, .value = *id};
    if (const std::optional<QString> bulk = text(defaults, kBulkKey))
        return {.kind = Action::Kind::bulk, .value = *bulk};
    const std::optional<QString> stage = text(defaults, kStageKey);
    // An empty stage, unlike the two settings above, counts as absent and gives the default
    // action, of kind none; the identifier to select is then not read.
    if (!stage || stage->isEmpty()) return {};
    return {.kind = Action::Kind::stage, .value = *stage, .select = text(defaults, kSelectKey)};
}

bool isCandidate(const ApplicationsLumeno::AppEntry& app)
{
    return !ApplicationsLumeno::isSystemApp(app) && app.bundleID != QStringView(kOwnIdentifier);
}

std::vector<ApplicationsLumeno::AppEntry> bulkCandidates(const std::vector<ApplicationsLumeno::AppEntry>& apps)
{
    std::vector<ApplicationsLumeno::AppEntry> picked;
    for (const ApplicationsLumeno::AppEntry& app : apps) {
        // With candidates at positions 0, 2, 3 and 5, the first three are taken and the walk
        // stops; a shorter list gives what it has, possibly nothing.
        if (picked.size() == 3) break;
        if (isCandidate(app)) picked.push_back(app);
    }
    return picked;
}

std::optional<ApplicationsLumeno::AppEntry> withBundleID(const std::vector<ApplicationsLumeno::AppEntry>& apps,
                                                         const QString& bundleID)
{
    for (const ApplicationsLumeno::AppEntry& app : apps)
        if (app.bundleID == bundleID) return app;
    return std::nullopt;
}

std::optional<ApplicationsLumeno::AppEntry> firstNotSystem(const std::vector<ApplicationsLumeno::AppEntry>& apps)
{
    for (const ApplicationsLumeno::AppEntry& app : apps)
        if (!ApplicationsLumeno::isSystemApp(app)) return app;
    return std::nullopt;
}

QString removedLine(const QString& name) { return u"OK "_s + name; }

QString failedLine(const QString& description) { return u"FAILED "_s + description; }

QString notFoundLine(const QString& bundleID, std::size_t listed)
{
    // The count separates a list that was still empty ("parc=0") from a filled one that lacks the
    // identifier.
    return u"introuvable "_s + bundleID + u" — parc="_s + QString::number(listed);
}

bool writeLog(const std::filesystem::path& path, const QString& line)
{
    // A name or an identifier may hold line breaks; the file stays one line.
    QString flat = line;
    for (QChar& c : flat)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
    // Renamed over the path (QSaveFile would write through a link planted there).
    return V5Profile::writeAtomically(path, flat.toUtf8() + '\n');
}

}  // namespace ApplicationsLumenoDebug
