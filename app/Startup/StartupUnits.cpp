#include "Startup/StartupUnits.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace StartupUnits {

namespace {

QStringList patterns()
{
    QStringList result;
    for (const QString& type : unitTypes()) result.append(u'*' + type);
    return result;
}

bool isRunning(const QString& activeState)
{
    return activeState == u"active" || activeState == u"activating" || activeState == u"reloading" ||
           activeState == u"deactivating";
}

bool isMasked(const QString& state) { return state.startsWith(u"masked"_s); }

// Units that start by themselves only through something else, or that a manager made: never startup items.
bool isNeverListed(const QString& state)
{
    return state == u"static" || state == u"indirect" || state == u"generated" || state == u"transient" ||
           state == u"alias";
}

}  // namespace

bool Unit::isCut() const { return state.startsWith(u"disabled"_s) || isMasked(state); }

// A file that could not be read ("bad") may start: unknown is never counted as off.
bool Unit::starts() const { return !isCut() && !state.startsWith(u"linked"_s); }

bool Unit::isDead() const
{
    if (facts.reading == UnitFileFacts::Reading::dangling) return true;
    return facts.program && facts.program->presence == UnitProgram::Presence::missing && !running;
}

const QStringList& unitTypes()
{
    static const QStringList types{u".service"_s, u".timer"_s, u".socket"_s,    u".path"_s,
                                   u".target"_s,  u".mount"_s, u".automount"_s, u".swap"_s};
    return types;
}

bool isTemplateBase(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 && name[dot - 1] == u'@';
}

QString stem(const QString& name)
{
    for (const QString& type : unitTypes())
        if (name.endsWith(type) && name.size() > type.size()) return name.chopped(type.size());
    return name;
}

QString frenchName(const QString& name)
{
    static const std::pair<QStringView, QStringView> kKinds[] = {
        {u".service", u"Service"}, {u".socket", u"Socket"},
        {u".timer", u"Minuterie"}, {u".path", u"Surveillance de chemin"},
        {u".target", u"Cible"},    {u".automount", u"Montage automatique"},
        {u".mount", u"Montage"},   {u".swap", u"Espace d’échange"},
    };
    for (const auto& [type, word] : kKinds)
        if (name.endsWith(type) && name.size() > type.size()) return word.toString() + u' ' + name.chopped(type.size());
    return name;
}

QString descriptionDetail(const UnitFileFacts& facts)
{
    if (!facts.description) return {};
    const QString line = facts.description->simplified();
    if (line.isEmpty()) return {};
    return u" Sa description : « "_s + line + u" »."_s;
}

Listing read(SystemdManager* manager, const UnitScope& scope)
{
    Listing listing;
    std::optional<std::vector<UnitFileRow>> rows;
    if (manager) rows = manager->listUnitFiles({}, patterns());
    QSet<QString> running;
    listing.answered = rows.has_value();
    if (rows) {
        if (const auto units = manager->listUnits())
            for (const UnitRow& unit : *units)
                if (isRunning(unit.activeState)) running.insert(unit.name);
    } else {
        UnitFileReading reading = SystemdUnitFolders::read(scope, unitTypes());
        rows = std::move(reading.rows);
        listing.unreadable = std::move(reading.unreadableFolders);
    }

    std::map<QString, Unit> byName;
    std::map<QString, const UnitFileRow*> templates;
    QSet<QString> ownFiles;  // names with a file of their own: a link of that name is no instance of a template
    const auto add = [&](const QString& name, const fs::path& file, const QString& state, const fs::path& link = {}) {
        Unit unit{.name = name,
                  .file = QString::fromStdString(file.string()),
                  .state = state,
                  .link = QString::fromStdString(link.string()),
                  .facts =
                      SystemdUnitFile::read(file, SystemdUnitFolders::dropInsFor(scope, name), name, scope.specifiers),
                  .running = running.contains(name)};
        // A file that cannot be read is listed with what is known of it; one that reads must say how it starts.
        if (unit.facts.reading == UnitFileFacts::Reading::unreadable) listing.unreadable.append(unit.file);
        if (unit.facts.reading == UnitFileFacts::Reading::read && !unit.facts.installable) return;
        byName.insert_or_assign(name, std::move(unit));
    };
    for (const UnitFileRow& row : *rows)
        if (const QString name = row.path.section(u'/', -1); isTemplateBase(name)) templates.emplace(name, &row);
    for (const UnitFileRow& row : *rows) {
        const QString name = row.path.section(u'/', -1);
        if (!SystemdUnitFolders::hasSuffix(name, unitTypes()) || isTemplateBase(name)) continue;
        ownFiles.insert(name);
        if (isNeverListed(row.state)) continue;
        fs::path file = row.path.toStdString();
        fs::path link;
        if (isMasked(row.state)) {
            std::optional<fs::path> covered = SystemdUnitFolders::fileUnderMask(scope, file);
            // A masked instance covers its template's file, which its mask tells from the other instances'.
            if (const auto base = SystemdUnitFolders::templateOf(name); !covered && base && templates.contains(*base)) {
                covered = templates.at(*base)->path.toStdString();
                link = file;
            }
            if (!covered) continue;  // masked as shipped: it never was a startup item
            file = *covered;
        }
        add(name, file, row.state, link);
    }

    // Each enabled instance is an item of its own, read from its template's file; a template with no instance
    // starts nothing.
    for (const EnabledInstance& instance : SystemdUnitFolders::enabledInstances(scope, unitTypes())) {
        if (ownFiles.contains(instance.name)) continue;
        const auto base = templates.find(*SystemdUnitFolders::templateOf(instance.name));
        if (base == templates.end()) {
            add(instance.name, instance.link, instance.runtime ? u"enabled-runtime"_s : u"enabled"_s, instance.link);
            continue;
        }
        // The template's own state says nothing of this instance ("indirect" when another one is enabled), but
        // its mask covers every instance.
        const UnitFileRow& row = *base->second;
        fs::path file = row.path.toStdString();
        QString state = instance.runtime ? u"enabled-runtime"_s : u"enabled"_s;
        if (isMasked(row.state)) {
            const std::optional<fs::path> covered = SystemdUnitFolders::fileUnderMask(scope, file);
            if (!covered) continue;
            file = *covered;
            state = row.state;
        }
        add(instance.name, file, state, instance.link);
    }
    for (auto& [name, unit] : byName) listing.units.push_back(std::move(unit));
    return listing;
}

}  // namespace StartupUnits
