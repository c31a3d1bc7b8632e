#include "Startup/StartupExtensions.h"

#include "Bundles/PropertyList.h"
#include "Startup/StartupPublishers.h"

#include <QUrl>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;
using ExtCategory = StartupEntry::ExtCategory;
using ExtApproval = StartupEntry::ExtApproval;

namespace StartupScanner {

namespace {

QString trimmedSpacesAndTabs(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && (text[first] == u' ' || text[first] == u'\t')) ++first;
    while (last > first && (text[last - 1] == u' ' || text[last - 1] == u'\t')) --last;
    return text.mid(first, last - first);
}

// Anything at the path, a bundle folder included; links followed.
bool exists(const QString& path)
{
    std::error_code ec;
    return std::filesystem::exists(path.toStdString(), ec);
}

std::optional<QString> hostAppOf(const PlistValue& record)
{
    if (const PlistValue* container = record.find("container"))
        if (const auto bundlePath = container->text("bundlePath")) return QString::fromStdString(*bundlePath);
    const auto origin = record.text("originPath");
    if (!origin) return std::nullopt;
    const QString originPath = QString::fromStdString(*origin);
    const qsizetype app = originPath.indexOf(u".app/"_s);
    if (app < 0) return std::nullopt;
    return originPath.left(app + 4);
}

std::optional<QString> stagedBundleOf(const PlistValue& record)
{
    const PlistValue* staged = record.find("stagedBundleURL");
    if (!staged) return std::nullopt;
    const auto relative = staged->text("relative");
    if (!relative || relative->empty()) return std::nullopt;
    const QUrl url(QString::fromStdString(*relative), QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    QString path = url.path();
    // A bundle's address ends with "/"; its path does not.
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

ExtCategory categoryOfHeader(const QString& line)
{
    const QString word = trimmedSpacesAndTabs(line.mid(3)).section(u' ', 0, 0);
    if (word.endsWith(u".network_extension"_s)) return ExtCategory::network;
    if (word.endsWith(u".driver_extension"_s)) return ExtCategory::driver;
    if (word.endsWith(u".cmio"_s)) return ExtCategory::camera;
    if (word.endsWith(u".endpoint_security"_s)) return ExtCategory::endpointSecurity;
    return ExtCategory::other;
}

}  // namespace

ExtensionRegistry extensionRegistry(const StartupItemsScanner::Places& places)
{
    const auto database = PropertyList::read(places.extensionDatabase.toStdString());
    if (!database || !database->dictionary()) return {};
    const PlistValue* extensions = database->find("extensions");
    if (!extensions || !extensions->array()) return {};
    ExtensionRegistry registry;
    for (const PlistValue& record : *extensions->array()) {
        const auto identifier = record.text("identifier");
        if (!identifier) continue;
        registry[QString::fromStdString(*identifier)] =
            ExtensionRecord{.hostApp = hostAppOf(record), .stagedBundle = stagedBundleOf(record)};
    }
    return registry;
}

QString categoryWord(ExtCategory category)
{
    switch (category) {
    case ExtCategory::network: return u"réseau"_s;
    case ExtCategory::driver: return u"gestionnaire"_s;
    case ExtCategory::camera: return u"caméra"_s;
    case ExtCategory::endpointSecurity: return u"sécurité"_s;
    case ExtCategory::other: return u"système"_s;
    }
    return u"système"_s;
}

std::vector<StartupEntry> parseExtensions(const QString& output, const QSet<QString>& installedVendors,
                                          const ExtensionRegistry& registry)
{
    std::vector<StartupEntry> entries;
    ExtCategory category = ExtCategory::other;
    for (const QString& line : output.split(u'\n')) {
        if (line.startsWith(u"---"_s)) {
            category = categoryOfHeader(line);
            continue;
        }
        const QStringList columns = line.split(u'\t');
        if (columns.size() < 6) continue;
        const QString mark = trimmedSpacesAndTabs(columns[0]);
        if (mark == u"enabled"_s) continue;  // the column heading
        const QString identifierColumn = trimmedSpacesAndTabs(columns[3]);
        if (identifierColumn.isEmpty()) continue;
        const qsizetype version = identifierColumn.indexOf(u" ("_s);
        const QString bundleID = version < 0 ? identifierColumn : identifierColumn.left(version);

        const ExtApproval approval = mark == u"*"_s ? ExtApproval::checked
                                     : columns[5].toLower().contains(u"waiting for user"_s)
                                         ? ExtApproval::awaitingApproval
                                         : ExtApproval::uncheckedByUser;
        const auto found = registry.find(bundleID);
        const std::optional<ExtensionRecord> record =
            found == registry.end() ? std::nullopt : std::optional<ExtensionRecord>(found->second);
        const bool present =
            record && record->hostApp ? exists(*record->hostApp) : installedVendors.contains(vendorPrefix(bundleID));
        const QString publisher = vendor(bundleID);
        entries.push_back(StartupEntry{
            .id = u"ext:"_s + bundleID,
            .name = extensionDisplayName(columns[4], bundleID, category),
            .editor = publisher,
            .kind = StartupEntry::Kind::ext,
            .when = StartupEntry::When::boot,
            .owner = StartupEntry::Owner::system,
            .risk = StartupEntry::Risk::never,
            .readOnly = true,
            .needsAuth = false,
            .disabled = approval != ExtApproval::checked,
            .orphan = false,
            .vendorGone = !present,
            .extApproval = approval,
            .extCategory = category,
            .what = extensionWhat(publisher, category, approval, !present, record ? record->hostApp : std::nullopt),
            .label = bundleID,
            .plistPath = std::nullopt,
            .programPath = record ? record->stagedBundle : std::nullopt,
            .iconPath = extensionIcon(record),
        });
    }
    return entries;
}

QString extensionDisplayName(const QString& listedName, const QString& bundleID, ExtCategory category)
{
    const QString name = trimmedSpacesAndTabs(listedName);
    if (name.contains(u' ')) return name;
    return vendor(bundleID) + u" — extension "_s + categoryWord(category);
}

QString extensionWhat(const QString& vendor, ExtCategory category, ExtApproval approval, bool appGone,
                      const std::optional<QString>& hostApp)
{
    const QString word = categoryWord(category);
    const QString settings = StartupEntry::settingsPath(category);
    if (appGone) {
        QString text = u"L’application "_s + vendor;
        if (hostApp) text += u" (elle était dans "_s + *hostApp + u')';
        return text + u" n’est plus sur ce Mac, mais son extension "_s + word + u" y est restée. Essayez "_s +
               settings +
               u", puis « Supprimer l’extension ». Si macOS répond que vous n’avez pas les autorisations, c’est que "
               u"seule l’application qui l’a posée peut la retirer : réinstallez "_s +
               vendor + u", désinstallez-le proprement, et l’extension partira avec."_s;
    }
    switch (approval) {
    case ExtApproval::checked:
        return u"Extension "_s + word + u" de "_s + vendor +
               u", autorisée et active. C’est son application qui l’installe : elle se décoche dans "_s + settings +
               u'.';
    case ExtApproval::uncheckedByUser:
        return u"Extension "_s + word + u" de "_s + vendor +
               u", décochée dans les Réglages : elle ne se charge pas. Elle reste installée tant que son application "
               u"est là. Vous pouvez la recocher dans "_s +
               settings + u'.';
    case ExtApproval::awaitingApproval:
        return u"macOS a demandé votre autorisation pour cette extension "_s + word + u" de "_s + vendor +
               u" et ne l’a jamais reçue : elle est installée et ne fonctionne pas. À autoriser ou à supprimer dans "_s +
               settings + u'.';
    }
    return {};
}

std::optional<QString> extensionIcon(const std::optional<ExtensionRecord>& record)
{
    if (!record) return std::nullopt;
    if (record->hostApp && exists(*record->hostApp)) return record->hostApp;
    if (record->stagedBundle && exists(*record->stagedBundle)) return record->stagedBundle;
    return std::nullopt;
}

}  // namespace StartupScanner
