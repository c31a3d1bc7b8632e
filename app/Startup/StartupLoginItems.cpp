/*
 * Builds the list of what opens at login from two sources: the desktop's current autostart
 * entries, and a dictionary in Defaults of the items that were switched off. The widest loginItems
 * overload does the work; the narrower ones fill in its arguments. It walks the listing first,
 * striking each listed name from the dictionary, then turns what is left there into disabled
 * entries, or drops an item whose program is gone. Both kinds start from loginEntry, and
 * listedEntry and productEntry then overwrite some of its fields, so a change to loginEntry
 * reaches every entry.
 */
#include "StartupLoginItems.h"

#include "OrvanelLog.h"
#include "Startup/StartupGuard.h"
#include "Startup/StartupPublishers.h"
#include "System/PlatformFacts.h"

#include <QDir>

#include <filesystem>
#include <optional>
#include <set>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace StartupLoginStore {

namespace {

// Replaces the whole stored dictionary, so callers pass the complete list. nlohmann's default
// object sorts its keys: B then A is stored, and later read back, as A then B.
void write(Defaults& defaults, const std::vector<std::pair<QString, QString>>& items)
{
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, path] : items) object[name.toStdString()] = path.toStdString();
    defaults.setValue(kKey, object);
}

}  // namespace

// One value that is not a text rejects the whole dictionary: {"A": "/usr/bin/a", "B": 3} gives an
// empty list, not A alone. The result is a copy, so a caller may change the store while walking
// it.
std::vector<std::pair<QString, QString>> disabled(const Defaults& defaults)
{
    const std::optional<nlohmann::json> stored = defaults.value(kKey);
    if (!stored || !stored->is_object()) return {};
    std::vector<std::pair<QString, QString>> items;
    for (const auto& [name, path] : stored->items()) {
        if (!path.is_string()) return {};
        items.emplace_back(QString::fromStdString(name), QString::fromStdString(path.get<std::string>()));
    }
    return items;
}

void setDisabled(Defaults& defaults, const QString& name, const QString& path)
{
    auto items = disabled(defaults);
    const auto same = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.first == name; });
    if (same != items.end())
        same->second = path;
    else
        items.emplace_back(name, path);
    write(defaults, items);
}

void clear(Defaults& defaults, const QString& name)
{
    auto items = disabled(defaults);
    const auto gone = std::remove_if(items.begin(), items.end(), [&](const auto& item) { return item.first == name; });
    // loginItems calls this for every listed name on each pass; the early return keeps a plain
    // listing from writing to Defaults.
    if (gone == items.end()) return;
    items.erase(gone, items.end());
    write(defaults, items);
}

}  // namespace StartupLoginStore

namespace StartupScanner {

namespace {

// The error_code overload keeps a failing lookup from throwing; a path that cannot be examined
// counts as missing, like an empty one.
bool fileExists(const QString& path)
{
    std::error_code error;
    return !path.isEmpty() && fs::exists(fs::path(path.toStdString()), error);
}

}  // namespace

// Only the last path segment counts, lowercased: "/usr/libexec/Foo-Bus" is looked up as "foo-bus".
// A path that ends in a slash has none and gives false.
bool startsSessionComponent(const QString& path)
{
    const QString file = path.section(u'/', -1).toLower();
    return !file.isEmpty() && PlatformFacts::isSessionProcessName(file.toStdString());
}

LoginItemOwners LoginItemOwners::system() { return {.signatures = Signatures::system(), .home = QDir::homePath()}; }

// The order decides: the package that owns the program, then the user's home, then unknown. An
// unpackaged, unsigned /home/u1/bin/x gives "Fichier personnel" when the home is /home/u1; the
// same file under /opt gives "Éditeur inconnu".
QString loginItemPublisher(const std::optional<QString>& program, const LoginItemOwners& owners)
{
    if (!program || program->isEmpty()) return u"Éditeur inconnu"_s;
    if (std::optional<QString> packaged = packagedPublisher(program, owners.signatures)) return std::move(*packaged);
    const QString home = QDir::cleanPath(owners.home);
    // The slash after `home` keeps /home/u10/x from counting as inside /home/u1. An empty home is
    // ruled out, since the prefix would shrink to "/" and match every absolute path. Cleaning the
    // program's path keeps /home/u1/../u2/x from passing as a file of u1.
    const bool inHome = !owners.home.isEmpty() && home != u"/"_s && QDir::cleanPath(*program).startsWith(home + u'/');
    // A file no package vouches for: the user's own when it lies in the home folder and nothing installed it there.
    if (inHome && owners.signatures.verdicts.verdict(program->toStdString()).kind ==
                      CodeSignatureService::Verdict::Kind::unsignedCode)
        return u"Fichier personnel"_s;
    return u"Éditeur inconnu"_s;
}

StartupEntry loginEntry(const QString& name, const QString& path, bool disabled, const LoginItemOwners& owners,
                        bool sessionPiece)
{
    // A disabled item is taken as present without a look at the disk: the caller must have checked
    // the file, as loginItems does. A listed one must name a path that is neither empty nor the
    // kMissingValue marker, and whose file is found.
    const bool present = disabled || (!path.isEmpty() && path != QString::fromUtf16(AutostartEntries::kMissingValue) &&
                                      fileExists(path));
    const QString editor = loginItemPublisher(present ? std::optional(path) : std::nullopt, owners);

    StartupEntry entry;
    entry.id = QStringLiteral("login:") + name;
    entry.name = name;
    entry.editor = editor;
    entry.kind = StartupEntry::Kind::loginItem;
    entry.when = StartupEntry::When::login;
    entry.owner = StartupEntry::Owner::user;
    // A piece of the desktop session itself: cutting it breaks the session (a screen reader loses its bus). One that
    // was cut is to be put back, so it stays switchable, and only that way once it starts again.
    const bool sessionComponent = present && (sessionPiece || startsSessionComponent(path));
    // A session program is `never` when listed and `caution` when remembered as cut. An orphan
    // ends up `safe` even under a session program's name, because sessionComponent requires
    // presence.
    entry.risk = !sessionComponent ? StartupEntry::Risk::safe
                 : disabled        ? StartupEntry::Risk::caution
                                   : StartupEntry::Risk::never;
    entry.disabled = disabled;
    entry.orphan = !present;
    // The order of the tests matters: absence wins, and the cut session piece comes before the
    // plain one, whose condition it also meets. Each branch fills both forms of address, `what`
    // with vous and `whatFamiliar` with tu, so a change to one text belongs in both.
    if (!present) {
        entry.what = QStringLiteral("Reste : « ") + name +
                     QStringLiteral(" » n'est plus installée mais reste dans vos ouvertures au démarrage. "
                                    "Sans danger à retirer.");
        entry.whatFamiliar = QStringLiteral("Reste : « ") + name +
                             QStringLiteral(" » n'est plus installée mais reste dans tes ouvertures au démarrage. "
                                            "Sans danger à retirer.");
    } else if (sessionComponent && disabled) {
        entry.what = QStringLiteral("Composant de votre session de bureau, coupé : le système en a besoin "
                                    "(accessibilité, son, trousseau…). Remettez-le au démarrage.");
        entry.whatFamiliar = QStringLiteral("Composant de ta session de bureau, coupé : le système en a besoin "
                                            "(accessibilité, son, trousseau…). Remets-le au démarrage.");
    } else if (sessionComponent) {
        entry.what = QStringLiteral("Composant de votre session de bureau : le système en a besoin (accessibilité, "
                                    "son, trousseau…). Le couper casserait la session. À ne pas couper.");
        entry.whatFamiliar = QStringLiteral("Composant de ta session de bureau : le système en a besoin "
                                            "(accessibilité, son, trousseau…). Le couper casserait la session. À ne "
                                            "pas couper.");
    } else {
        entry.what = QStringLiteral("S'ouvre toute seule à votre connexion. Sans danger à couper — vous pourrez "
                                    "toujours l'ouvrir à la main, ou la ré-activer ici.");
        entry.whatFamiliar = QStringLiteral("S'ouvre toute seule à ta connexion. Sans danger à couper — tu pourras "
                                            "toujours l'ouvrir à la main, ou la ré-activer ici.");
    }
    entry.label = name;
    if (present) entry.programPath = path;
    return entry;
}

namespace {

StartupEntry listedEntry(const AutostartItem& item, const LoginItemOwners& owners)
{
    StartupEntry entry = loginEntry(item.name, item.program, false, owners, item.isSessionPiece);
    if (!item.icon.isEmpty() && !entry.orphan) entry.iconPath = item.icon;
    // A machine entry keeps the publisher and texts that loginEntry gave it; the early return
    // spares it the "Vous" settings below.
    if (!item.isUsersOwn) {
        // The machine's entry (or the user's setting of it): the system's, whoever set it.
        entry.owner = StartupEntry::Owner::root;
        return entry;
    }
    // The user's own entry: its publisher is the user, whatever program it runs; the program is said.
    entry.madeByUser = true;
    entry.editor = u"Vous"_s;
    if (!entry.orphan) {
        // The origin sentence goes in front of the general text. An orphan skips this, since its
        // text already says the program is gone.
        entry.what = ownItemDetail(OwnItem::entry, item.program, owners, Address::formal) + u' ' + entry.what;
        entry.whatFamiliar =
            ownItemDetail(OwnItem::entry, item.program, owners, Address::familiar) + u' ' + entry.whatFamiliar;
    }
    return entry;
}

// An entry of this product: said as this product's, with what cutting it stops. One that runs this very copy is
// refused by the guard; one left by another copy may be cut.
StartupEntry productEntry(const QString& name, const QString& path, bool disabled, StartupGuard::ProductProgram program,
                          const fs::path& productFolder, const LoginItemOwners& owners)
{
    // The raw `name` goes in here so that id and label keep it; only the shown name is replaced
    // below. For an entry named "x", id stays "login:x" while name becomes the product's.
    StartupEntry entry = loginEntry(name, path, disabled, owners);
    const bool thisCopy = StartupGuard::runsThisProduct(path, productFolder);
    // Set only for a program that exists and belongs to another copy: /opt/b/orvanel gives
    // "/opt/b".
    const std::optional<QString> elsewhere =
        thisCopy || entry.orphan ? std::nullopt : std::optional(path.section(u'/', 0, -2));
    entry.name = productName(program);
    entry.editor = u"Orvanel"_s;
    entry.risk = StartupEntry::Risk::caution;
    entry.madeByUser = false;
    if (!entry.orphan) {
        entry.what = productWhat(program, Address::formal, elsewhere);
        entry.whatFamiliar = productWhat(program, Address::familiar, elsewhere);
    }
    return entry;
}

}  // namespace

// Joins a lead, the program and its origin in brackets into one sentence. The pronoun follows the
// noun's gender: « elle » for the entry, « il » for the service. Without a program, the lead alone
// is closed with a full stop.
QString ownItemDetail(OwnItem item, const std::optional<QString>& program, const LoginItemOwners& owners,
                      Address address)
{
    const bool formal = address == Address::formal;
    const bool entry = item == OwnItem::entry;
    QString lead = formal ? (entry ? u"Votre propre entrée, dans votre dossier personnel"_s
                                   : u"Votre propre service, dans votre dossier personnel"_s)
                          : (entry ? u"Ta propre entrée, dans ton dossier personnel"_s
                                   : u"Ton propre service, dans ton dossier personnel"_s);
    if (!program || program->isEmpty()) return lead + u'.';
    QString from;
    // Ownership by a package is asked before the home folder, so a packaged program inside the
    // home is credited to its package. A package whose name is absent is said as « d’un paquet ».
    if (const std::optional<Packaging> packaged = packaging(*program, owners.signatures))
        from = packaged->package ? u"du paquet « "_s + *packaged->package + u" »"_s : u"d’un paquet"_s;
    else if (!owners.home.isEmpty() && QDir::cleanPath(*program).startsWith(QDir::cleanPath(owners.home) + u'/'))
        from = formal ? u"un fichier de votre dossier personnel"_s : u"un fichier de ton dossier personnel"_s;
    else
        from = u"qu’aucun paquet n’a installé"_s;
    return lead + (entry ? u" : elle lance « "_s : u" : il lance « "_s) + *program + u" » ("_s + from + u")."_s;
}

QString productName(StartupGuard::ProductProgram program)
{
    return program == StartupGuard::ProductProgram::agent ? u"Orvanel — relevé des mesures"_s : u"Orvanel"_s;
}

// The agent has its own text and returns early; the rest is for the application itself.
// `elsewhere` is a folder and adds a last sentence naming that copy; productEntry leaves it absent
// for the running copy.
QString productWhat(StartupGuard::ProductProgram program, Address address, const std::optional<QString>& elsewhere)
{
    const bool formal = address == Address::formal;
    if (program == StartupGuard::ProductProgram::agent) {
        QString text = u"L’agent d’Orvanel, qui relève les mesures de cet ordinateur toutes les 2 secondes. Le couper "
                       u"arrête l’historique à chaque connexion : plus rien n’est relevé tant qu’Orvanel n’est pas "
                       u"ouvert."_s;
        if (elsewhere)
            text += (formal ? u" Cette entrée lance la copie d’Orvanel de « "_s
                            : u" Cette entrée lance la copie d’Orvanel de « "_s) +
                    *elsewhere + u" », pas celle-ci."_s;
        return text;
    }
    QString text = formal ? u"Orvanel lui-même, ouvert à votre connexion. Le couper : Orvanel ne s’ouvrira plus tout "
                            u"seul ; c’est aussi le réglage « Ouvrir avec la session » d’Orvanel."_s
                          : u"Orvanel lui-même, ouvert à ta connexion. Le couper : Orvanel ne s’ouvrira plus tout "
                            u"seul ; c’est aussi le réglage « Lancer au démarrage » d’Orvanel."_s;
    if (elsewhere) text += u" Cette entrée lance la copie d’Orvanel de « "_s + *elsewhere + u" », pas celle-ci."_s;
    return text;
}

std::vector<StartupEntry> loginItems(Defaults& defaults, const AutostartEntries& autostart, QStringList& unreadable,
                                     const fs::path& productFolder)
{
    return loginItems(defaults, autostart, unreadable, productFolder, LoginItemOwners::system());
}

std::vector<StartupEntry> loginItems(Defaults& defaults, const AutostartEntries& autostart, QStringList& unreadable,
                                     const fs::path& productFolder, const LoginItemOwners& owners)
{
    const AutostartListing listing = autostart.list();
    // `unreadable` is appended to, not cleared, so paths a caller already collected stay. The
    // return must come before both loops, because each of them can edit the store.
    if (!listing.unreadableFolders.empty()) {
        for (const fs::path& folder : listing.unreadableFolders) {
            const QString path = QString::fromStdString(folder.string());
            OrvanelLog::console("[Orvanel][Startup] login items error: " + path.toStdString() + " illisible");
            unreadable.append(path);
        }
        return {};
    }

    std::vector<StartupEntry> entries;
    std::set<QString> seen;
    for (const AutostartItem& item : listing.items) {
        seen.insert(item.name);
        StartupLoginStore::clear(defaults, item.name);  // listed again: no longer a cut item
        if (const auto product = StartupGuard::productProgramOf(item.program))
            entries.push_back(productEntry(item.name, item.program, false, *product, productFolder, owners));
        else
            entries.push_back(listedEntry(item, owners));
    }
    // Read after the first loop has cleared the listed names, and as a copy, so the clear below
    // does not disturb the walk. With A listed and A and B stored, only B is left: a disabled
    // entry if its file exists, otherwise forgotten.
    for (const auto& [name, path] : StartupLoginStore::disabled(defaults)) {
        if (seen.contains(name)) continue;
        if (fileExists(path)) {
            const auto product = StartupGuard::productProgramOf(path);
            // A remembered item is only a name and a path. The session flag therefore keeps its
            // default of false, and the file name alone can mark it as a session piece.
            entries.push_back(product ? productEntry(name, path, true, *product, productFolder, owners)
                                      : loginEntry(name, path, true, owners));
        } else
            StartupLoginStore::clear(defaults, name);
    }
    return entries;
}

std::vector<StartupEntry> loginItems(Defaults& defaults, const AutostartEntries& autostart, QStringList& unreadable)
{
    return loginItems(defaults, autostart, unreadable, StartupGuard::thisProductsFolder());
}

// Drops the list of unreadable folders, so its caller cannot tell a failed listing from an empty
// one; use the overload with `unreadable` where that matters.
std::vector<StartupEntry> loginItems(Defaults& defaults, const AutostartEntries& autostart)
{
    QStringList unreadable;
    return loginItems(defaults, autostart, unreadable);
}

}  // namespace StartupScanner
