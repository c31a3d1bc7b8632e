#include "ApplicationsLumenoDebugRules.h"

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>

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
    if (const std::optional<QString> id = text(defaults, kAutoUninstallKey))
        return {.kind = Action::Kind::autoUninstall, .value = *id};
    if (const std::optional<QString> bulk = text(defaults, kBulkKey))
        return {.kind = Action::Kind::bulk, .value = *bulk};
    const std::optional<QString> stage = text(defaults, kStageKey);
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
    return u"introuvable "_s + bundleID + u" — parc="_s + QString::number(listed);
}

bool writeLog(const std::filesystem::path& path, const QString& line)
{
    // QSaveFile would write through a link planted at the path; a rename replaces the entry itself.
    QTemporaryFile fresh(QString::fromStdString(path.string()) + u".XXXXXX"_s);  // created 0600, never reused
    if (!fresh.open()) return false;
    // A name or an identifier may hold line breaks; the file stays one line.
    QString flat = line;
    for (QChar& c : flat)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
    const QByteArray bytes = flat.toUtf8() + '\n';
    if (fresh.write(bytes) != bytes.size() || !fresh.flush()) return false;
    fresh.close();
    if (std::rename(QFile::encodeName(fresh.fileName()).constData(), path.c_str()) != 0) return false;
    fresh.setAutoRemove(false);  // it is the log now
    return true;
}

}  // namespace ApplicationsLumenoDebug
