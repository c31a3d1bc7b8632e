/*
 * Finds privileged helpers that no application claims any more and turns them into startup
 * entries. declaredHelpers gathers the claimed names from the installed applications;
 * orphanHelpers then lists the helpers folder and leaves out what is claimed or already launched
 * by a known startup item. Names are compared with the declared set in lower case on both sides,
 * while launched programs are matched by exact full path. isOrphanHelper applies the same claim
 * test to a single program that has already been found.
 */
#include "Startup/StartupHelpers.h"

#include "Bundles/AppScan.h"
#include "Bundles/PropertyList.h"
#include "Startup/StartupScanner.h"

#include <QByteArrayView>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

using namespace Qt::StringLiterals;

namespace StartupScanner {

namespace {

// Works on the half-open range from first to last. Text made only of spaces and tabs ends with
// first equal to last and gives an empty string, which fallbackName relies on.
QString trimmedSpacesAndTabs(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && (text[first] == u' ' || text[first] == u'\t')) ++first;
    while (last > first && (text[last - 1] == u' ' || text[last - 1] == u'\t')) --last;
    return text.mid(first, last - first);
}

// An error, such as a missing path, counts as "not a folder" instead of throwing.
bool isFolder(const QString& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path.toStdString(), ec);
}

}  // namespace

QSet<QString> declaredHelpers(const StartupItemsScanner::Places& places)
{
    QSet<QString> declared;
    for (const auto& bundle : AppScan::installedAppURLs(places.applicationRoots)) {
        const auto info = PropertyList::read(bundle / "Contents/Info.plist");
        // An application that cannot be read is skipped, so its helpers may look unclaimed unless
        // another application declares them.
        if (!info) continue;
        const PlistValue* helpers = info->find("SMPrivilegedExecutables");
        if (!helpers || !helpers->dictionary()) continue;
        // Only the keys matter; the values are not looked at. Lower-casing here is what lets the
        // lookups below ignore case, so a caller that builds its own set must do the same.
        for (const auto& [key, value] : *helpers->dictionary()) declared.insert(QString::fromStdString(key).toLower());
    }
    return declared;
}

std::optional<bool> isOrphanHelper(const std::optional<QString>& program, const std::optional<QString>& label,
                                   const QSet<QString>& declared, const StartupItemsScanner::Places& places)
{
    // The added slash keeps out a folder whose name merely begins like the helpers folder. The
    // empty answer means "not a helper", which differs from false, "a helper that is claimed".
    if (!program || !program->startsWith(places.helperTools + u'/')) return std::nullopt;
    const QString name = program->section(u'/', -1).toLower();
    // Without a label the file name stands in for it, so the second lookup just repeats the first.
    // With one, either name being declared is enough to make the helper claimed.
    const QString key = label ? label->toLower() : name;
    return !declared.contains(name) && !declared.contains(key);
}

QString fallbackName(const QString& helperFileName, const QString& publisher)
{
    const QStringList parts = helperFileName.split(u'.');
    // "com.example.net-helper.v2" loses its first two components and becomes "net-helper v2", then
    // "net helper v2". A name of one or two components leaves nothing, and neither does
    // "com.example.-", whose dash turns into a space that is trimmed; both take the publisher's
    // text.
    QString name = parts.mid(2).join(u' ');
    name.replace(u'-', u' ');
    name = trimmedSpacesAndTabs(name);
    if (!name.isEmpty()) return name;
    return publisher + u" — agent privilégié"_s;
}

// The two sets must be complete before the call: a program missing from seenPrograms or a name
// missing from declared is reported as an orphan.
std::vector<StartupEntry> orphanHelpers(const QSet<QString>& seenPrograms, const QSet<QString>& declared,
                                        const SystemDisabledLookup& isDisabled,
                                        const StartupItemsScanner::Places& places, const Signatures& signatures)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(places.helperTools.toStdString(), ec);
    if (ec) return {};
    std::vector<std::string> names;
    for (const auto end = std::filesystem::directory_iterator(); it != end; it.increment(ec)) {
        if (ec) return {};
        std::string name = it->path().filename().string();
        // A name that is not UTF-8 has no faithful text form for a label or a later removal: left out.
        if (QByteArrayView(name.data(), static_cast<qsizetype>(name.size())).isValidUtf8())
            names.push_back(std::move(name));
    }
    // A directory is listed in no particular order; sorting keeps the result the same from one
    // scan to the next.
    std::sort(names.begin(), names.end());

    std::vector<StartupEntry> entries;
    for (const std::string& rawName : names) {
        const QString name = QString::fromStdString(rawName);
        const QString path = places.helperTools + u'/' + name;
        // The path is built exactly as isOrphanHelper expects it, folder, slash, name, and must be
        // spelled the same way in seenPrograms to be recognised.
        if (seenPrograms.contains(path) || declared.contains(name.toLower())) continue;
        // The vendor derived from the name is used only when the signatures give no trusted
        // publisher.
        const QString publisher = trustedPublisher(name, path, signatures).value_or(vendor(name));
        // The path serves as identifier, being unique in the folder. The label and the property
        // list's path are derived from the file name, without checking that such a daemon file
        // exists. An icon path is given only when the helper is itself a folder.
        entries.push_back(StartupEntry{
            .id = path,
            .name = fallbackName(name, publisher),
            .editor = publisher,
            .kind = StartupEntry::Kind::daemon,
            .when = StartupEntry::When::boot,
            .owner = StartupEntry::Owner::root,
            .risk = StartupEntry::Risk::safe,
            .readOnly = false,
            .needsAuth = true,
            .disabled = isDisabled(name),
            .orphan = true,
            .vendorGone = false,
            .what = u"Agent privilégié de "_s + publisher +
                    u" posé dans /Library/PrivilegedHelperTools. Aucune application installée ne le revendique : "
                    u"son logiciel a été désinstallé sans le retirer. Sans danger à retirer (mot de passe)."_s,
            .label = name,
            .plistPath = places.launchDaemons + u'/' + name + u".plist"_s,
            .programPath = path,
            .iconPath = isFolder(path) ? std::optional<QString>(path) : std::nullopt,
        });
    }
    return entries;
}

std::vector<StartupEntry> orphanHelpers(const QSet<QString>& seenPrograms, const QSet<QString>& declared,
                                        CommandRunner& runner, const StartupItemsScanner::Places& places,
                                        const Signatures& signatures)
{
    // The lambda captures by reference, which is enough because the lookup is used only while this
    // call lasts.
    return orphanHelpers(
        seenPrograms, declared,
        [&](const QString& label) { return isDisabledRoot(label, true, runner, places.launchctl); }, places,
        signatures);
}

}  // namespace StartupScanner
