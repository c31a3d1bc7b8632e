/*
 * Turns signature verdicts, package records and dotted labels into a startup item's publisher
 * name. publisherOf() drives the fallback chain: packagedPublisher() judges the definition file,
 * trustedPublisher() judges the program against the label, and vendor() reads the label alone.
 * What is learnt about signatures and packages arrives through a Signatures value, so the same
 * rules run on a caller's own verdicts and index. packaging() answers the separate question of
 * which package stands behind an item. unifyPublishers() needs the whole list, because one item's
 * signature can rename others.
 */
#include "Startup/StartupPublishers.h"

#include "Desktop/DesktopEntry.h"

#include <map>

using namespace Qt::StringLiterals;

namespace StartupScanner {

Signatures Signatures::system()
{
    // The one-argument signingIdentifier() asks the same system index that gives the
    // distribution's name and the icons, so all three answers come from one set of package
    // records.
    return Signatures{.verdicts = CodeSignatureService::shared(),
                      .identifier = [](const QString& path) { return signingIdentifier(path); },
                      .distribution = QString::fromStdString(PackageIndex::system().distributionName()),
                      .packageIcon = desktopIconsOfPackages(PackageIndex::system())};
}

Signatures Signatures::of(CodeSignatureService& verdicts, PackageIndex& index)
{
    // packageIcon stays an empty std::function here, which is why packaging() tests it before
    // calling.
    return Signatures{.verdicts = verdicts,
                      .identifier = [&index](const QString& path) { return signingIdentifier(path, index); },
                      .distribution = QString::fromStdString(index.distributionName())};
}

std::function<std::optional<QString>(const QString&)> desktopIconsOfPackages(PackageIndex& index)
{
    // Read on the first question only: a scan that meets no packaged item never lists the entries.
    auto icons = std::make_shared<std::optional<QHash<QString, QString>>>();
    // std::function copies its closure, so the table sits behind a shared_ptr: copies of the
    // returned reader, and of the Signatures holding it, fill and read one table.
    return [icons, &index](const QString& package) -> std::optional<QString> {
        // The optional tells "not read yet" from "read and empty", so a session without matching
        // entries is still listed only once.
        if (!*icons) {
            QHash<QString, QString> byPackage;
            for (const DesktopEntry& entry : DesktopEntries::ofThisSession().all()) {
                if (entry.icon.isEmpty()) continue;
                const FileOwner owner = index.owner(entry.file);
                // Flatpak owners are left out, so the table's keys are package names alone.
                if (owner.kind != FileOwner::Kind::package) continue;
                // insert() replaces: a later entry of the same package overrides the earlier icon.
                byPackage.insert(QString::fromStdString(owner.name), entry.icon);  // one per package is enough
            }
            *icons = std::move(byPackage);
        }
        const auto found = (*icons)->constFind(package);
        if (found == (*icons)->constEnd()) return std::nullopt;
        return *found;
    };
}

const QHash<QString, QString>& vendorNames()
{
    // vendor() looks up a lower-cased component, so a key with a capital would never match. Keys
    // match whole components: "protonvpn" needs its own row beside "proton".
    static const QHash<QString, QString> names{
        {u"pqrs"_s, u"Karabiner"_s},
        {u"eventur"_s, u"Hide.me"_s},
        {u"obsproject"_s, u"OBS"_s},
        {u"protonvpn"_s, u"Proton VPN"_s},
        {u"proton"_s, u"Proton"_s},
        {u"adguard"_s, u"AdGuard"_s},
        {u"macpaw"_s, u"MacPaw"_s},
        {u"tailscale"_s, u"Tailscale"_s},
        {u"displaylink"_s, u"DisplayLink"_s},
        {u"cloudflare"_s, u"Cloudflare"_s},
        {u"nordvpn"_s, u"NordVPN"_s},
        {u"mullvad"_s, u"Mullvad"_s},
        {u"anthropic"_s, u"Anthropic"_s},
        {u"openai"_s, u"OpenAI"_s},
        {u"microsoft"_s, u"Microsoft"_s},
        {u"docker"_s, u"Docker"_s},
        {u"jetbrains"_s, u"JetBrains"_s},
        {u"logi"_s, u"Logitech"_s},
        {u"logitech"_s, u"Logitech"_s},
        {u"elgato"_s, u"Elgato"_s},
        {u"dropbox"_s, u"Dropbox"_s},
        {u"agilebits"_s, u"1Password"_s},
        {u"onepassword"_s, u"1Password"_s},
        {u"crowdstrike"_s, u"CrowdStrike"_s},
        {u"jamf"_s, u"Jamf"_s},
        {u"sophos"_s, u"Sophos"_s},
        {u"malwarebytes"_s, u"Malwarebytes"_s},
        {u"openssh"_s, u"OpenSSH"_s},
        {u"brew"_s, u"Homebrew"_s},
        {u"wacom"_s, u"Wacom"_s},
        {u"sonos"_s, u"Sonos"_s},
        {u"spotify"_s, u"Spotify"_s},
        {u"adobe"_s, u"Adobe"_s},
        {u"citrix"_s, u"Citrix"_s},
        {u"vmware"_s, u"VMware"_s},
        {u"parallels"_s, u"Parallels"_s},
        {u"zoom"_s, u"Zoom"_s},
        {u"raycast"_s, u"Raycast"_s},
        {u"rectangleapp"_s, u"Rectangle"_s},
        {u"utmapp"_s, u"UTM"_s},
        {u"objective-see"_s, u"Objective-See"_s},
        {u"objectivesee"_s, u"Objective-See"_s},
    };
    return names;
}

const std::vector<QString>& signingAuthoritiesThatNameNobody()
{
    // namesNobody() lower-cases only the name it tests, so a prefix written with a capital would
    // never match.
    static const std::vector<QString> prefixes{
        u"apple mac os application signing"_s,
        u"apple iphone os application signing"_s,
        u"software signing"_s,
        u"apple development"_s,
        u"apple distribution"_s,
    };
    return prefixes;
}

QString vendor(const QString& label)
{
    if (label.toLower().startsWith(u"com.apple"_s)) return u"Apple"_s;
    const QStringList parts = label.split(u'.');
    // "com.docker.helper" gives "docker", which the table turns into "Docker"; "org.myTool.agent"
    // has no row and becomes "MyTool", the rest of its case kept. "cron" has one part and "com..x"
    // an empty second one, so both reach the last line.
    if (parts.size() >= 2 && !parts[1].isEmpty()) {
        const auto known = vendorNames().constFind(parts[1].toLower());
        if (known != vendorNames().constEnd()) return *known;
        return parts[1].left(1).toUpper() + parts[1].mid(1);
    }
    return u"Éditeur inconnu"_s;
}

QString vendorPrefix(const QString& identifier)
{
    const QStringList parts = identifier.split(u'.');
    // Without a dot the whole name is the prefix: "firefox" equals another bare "firefox" but not
    // "firefox.desktop", which keeps both its parts.
    if (parts.size() < 2) return identifier.toLower();
    return (parts[0] + u'.' + parts[1]).toLower();
}

std::optional<QString> signingIdentifier(const std::optional<QString>& path)
{
    return signingIdentifier(path, PackageIndex::system());
}

std::optional<QString> signingIdentifier(const std::optional<QString>& path, PackageIndex& index)
{
    if (!path || path->isEmpty()) return std::nullopt;
    const FileOwner owner = index.owner(path->toStdString());
    if (owner.kind != FileOwner::Kind::package && owner.kind != FileOwner::Kind::flatpak) return std::nullopt;
    return QString::fromStdString(owner.name);
}

bool namesNobody(const QString& name)
{
    // A prefix test, so text after the authority does not matter: "Apple Development: X"
    // lower-cases to a string that starts with "apple development".
    const QString lower = name.toLower();
    for (const QString& prefix : signingAuthoritiesThatNameNobody())
        if (lower.startsWith(prefix)) return true;
    return false;
}

std::optional<QString> trustedPublisher(const std::optional<QString>& label, const std::optional<QString>& program,
                                        const Signatures& signatures)
{
    if (!label || !program || program->isEmpty()) return std::nullopt;
    const CodeSignatureService::Verdict verdict = signatures.verdicts.verdict(program->toStdString());
    // Refusing an empty name keeps publisherOf() from stopping at a blank instead of going on to
    // the label.
    if (verdict.kind != CodeSignatureService::Verdict::Kind::developerID || !verdict.developerName ||
        verdict.developerName->isEmpty())
        return std::nullopt;
    if (namesNobody(*verdict.developerName)) return std::nullopt;
    const auto identifier = signatures.identifier(*program);
    // The verdict tells who signed the program, not whose item runs it, and a unit may run another
    // vendor's tool. So the prefixes must match: identifier "com.example.Agent" and label
    // "com.example.sync.service" both give "com.example", while "org.other.tool" is refused.
    if (!identifier || vendorPrefix(*identifier) != vendorPrefix(*label)) return std::nullopt;
    return verdict.developerName;
}

std::optional<QString> packagedPublisher(const std::optional<QString>& definitionFile, const Signatures& signatures)
{
    if (!definitionFile || definitionFile->isEmpty()) return std::nullopt;
    const CodeSignatureService::Verdict verdict = signatures.verdicts.verdict(definitionFile->toStdString());
    switch (verdict.kind) {
    // The distribution may itself be absent; the empty answer then sends publisherOf() on to the
    // program and the label.
    case CodeSignatureService::Verdict::Kind::apple: return signatures.distribution;
    case CodeSignatureService::Verdict::Kind::developerID:
        if (!verdict.developerName || verdict.developerName->isEmpty() || namesNobody(*verdict.developerName))
            return std::nullopt;
        return verdict.developerName;
    case CodeSignatureService::Verdict::Kind::unsignedCode:
    case CodeSignatureService::Verdict::Kind::unknown: break;
    }
    return std::nullopt;
}

std::optional<Packaging> packaging(const std::optional<QString>& definitionFile, const Signatures& signatures)
{
    // The list holds one path, so each `continue` leads to the nullopt below.
    for (const std::optional<QString>& path : {definitionFile}) {
        if (!path || path->isEmpty()) continue;
        const CodeSignatureService::Verdict verdict = signatures.verdicts.verdict(path->toStdString());
        Packaging found;
        if (verdict.kind == CodeSignatureService::Verdict::Kind::apple) {
            found.fromDistribution = true;
            // origin is a plain QString, so an absent distribution gets a generic word here, where
            // packagedPublisher() would answer nothing.
            found.origin = signatures.distribution.value_or(u"la distribution"_s);
        } else if (verdict.kind == CodeSignatureService::Verdict::Kind::developerID && verdict.developerName &&
                   !verdict.developerName->isEmpty() && !namesNobody(*verdict.developerName)) {
            found.origin = *verdict.developerName;
        } else {
            continue;
        }
        found.package = signatures.identifier(*path);
        // Icons are keyed by package name, so an item without one gets no icon. Calling an empty
        // std::function would throw std::bad_function_call.
        if (found.package && signatures.packageIcon) found.icon = signatures.packageIcon(*found.package);
        return found;
    }
    return std::nullopt;
}

QString publisher(const QString& label, const std::optional<QString>& program,
                  const std::optional<QString>& definitionFile, const Signatures& signatures)
{
    // The two functions take the program and the file in opposite orders, and both are
    // optional<QString>, so a swap would compile unnoticed.
    return publisherOf(label, label, definitionFile, program, signatures);
}

QString publisherOf(const QString& label, const QString& namingLabel, const std::optional<QString>& file,
                    const std::optional<QString>& program, const Signatures& signatures)
{
    if (auto packaged = packagedPublisher(file, signatures)) return *packaged;
    // The full label is matched against the signature, the naming label is read for a vendor. From
    // "cron.service" vendor() would answer "Service"; from "cron" it answers "Éditeur inconnu".
    return trustedPublisher(label, program, signatures).value_or(vendor(namingLabel));
}

std::vector<StartupEntry> unifyPublishers(std::vector<StartupEntry> entries, const Signatures& signatures)
{
    std::map<QString, QString> proven;  // vendor prefix -> publisher; the last signed item of a prefix wins
    // What the user made stays the user's: no signature of what it runs makes it someone else's.
    for (const StartupEntry& entry : entries) {
        if (!entry.label || entry.madeByUser) continue;
        // Only a program's signature is proof here; a name learnt from packagedPublisher() is not
        // spread to other items.
        if (const auto publisher = trustedPublisher(entry.label, entry.programPath, signatures))
            proven[vendorPrefix(*entry.label)] = *publisher;
    }
    if (proven.empty()) return entries;
    // A second pass, since the item that proves a prefix may stand after others sharing it: if
    // "com.example.b" proves "Example", an earlier "com.example.a" gets that editor too, replacing
    // whatever it held.
    for (StartupEntry& entry : entries) {
        if (!entry.label || entry.madeByUser) continue;
        const auto found = proven.find(vendorPrefix(*entry.label));
        if (found != proven.end()) entry.editor = found->second;
    }
    return entries;
}

}  // namespace StartupScanner
