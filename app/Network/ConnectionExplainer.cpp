/*
 * Turns a process name or an address into one French sentence and a system flag by searching
 * constant tables, without asking the network. describe goes to describeProcess first, which
 * lowers the name, looks it up in a hash merged from the two exact tables, then walks the prefix
 * rows in order. Only a name that yields nothing leads to describeIP, which compares the address
 * text with fixed addresses and ranges. The row lists are built on first use and only read
 * afterwards, so references to them stay valid while the program runs.
 */
#include "Network/ConnectionExplainer.h"

#include <QHash>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace ConnectionExplainer {

namespace {

// Gives every pair the same flag, so a table holds either system services or ordinary programs,
// and a row needing the other flag belongs in another table. Keys are stored as written and must
// already be lower case: describeProcess lowers the name it looks up, not the keys.
QList<Row> rows(std::initializer_list<std::pair<QString, QString>> entries, bool isSystemService)
{
    QList<Row> list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto& [key, summary] : entries) list.push_back(Row{key, ConnectionDescriptor{summary, isSystemService}});
    return list;
}

// Merges the two exact-name tables into one hash, so a lookup costs about the same however long
// they grow. The row functions build their lists when called from here, so no order of
// initialisation has to be arranged.
const QHash<QString, ConnectionDescriptor>& systemProcesses()
{
    // Built once; the initialisation of a function's static is thread-safe.
    static const QHash<QString, ConnectionDescriptor> table = [] {
        QHash<QString, ConnectionDescriptor> built;
        // insert replaces the value of a key already present, so a key added to both tables would
        // take the sentence of the Linux one, which comes second. As they stand, the tables share
        // no key.
        for (const QList<Row>* list : {&vendorProcessRows(), &linuxProcessRows()})
            for (const Row& row : *list) built.insert(row.key, row.descriptor);
        return built;
    }();
    return table;
}

bool startsWithAny(const QString& text, std::initializer_list<QStringView> prefixes)
{
    for (const QStringView prefix : prefixes)
        if (text.startsWith(prefix)) return true;
    return false;
}

}  // namespace

// Being exact, a key covers one name: "trustd" is found, while "trustd-helper" goes on to the
// prefix rows and matches none. The lookup does not test which system is running, so these keys
// take part in it here as well.
const QList<Row>& vendorProcessRows()
{
    static const QList<Row> list = rows(
        {
            {u"mdnsresponder"_s, u"Découverte du réseau local (Bonjour, AirDrop, AirPlay)."_s},
            {u"trustd"_s, u"Vérification des certificats de sécurité (HTTPS)."_s},
            {u"apsd"_s, u"Notifications push Apple (Messages, Mail, apps)."_s},
            {u"bird"_s, u"Synchronisation iCloud Drive."_s},
            {u"cloudd"_s, u"Synchronisation iCloud (CloudKit)."_s},
            {u"cloudpaird"_s, u"Continuité avec ton Apple Watch / iPhone."_s},
            {u"nsurlsessiond"_s, u"Téléchargements en arrière-plan (mises à jour, photos)."_s},
            {u"rapportd"_s, u"Continuity — Handoff, AirDrop, presse-papier universel."_s},
            {u"replicatord"_s, u"Synchronisation de la Photothèque iCloud."_s},
            {u"syncdefaultsd"_s, u"Synchronisation des préférences iCloud entre tes appareils."_s},
            {u"commerce"_s, u"App Store et Mac App Store."_s},
            {u"softwareupdated"_s, u"Recherche de mises à jour du système."_s},
            {u"assistantd"_s, u"Siri."_s},
            {u"siriinferenced"_s, u"Siri (analyse locale)."_s},
            {u"knowledge-agent"_s, u"Spotlight et suggestions Siri."_s},
            {u"knowledgeconstructiond"_s, u"Spotlight (indexation)."_s},
            {u"routined"_s, u"Localisation routinière (Plans, Souvenirs Photos)."_s},
            {u"locationd"_s, u"Services de localisation."_s},
            {u"accountsd"_s, u"Tes comptes (iCloud, Mail, Google, etc.)."_s},
            {u"callservicesd"_s, u"FaceTime et appels téléphoniques."_s},
            {u"imagent"_s, u"Messages (iMessage)."_s},
            {u"imtransferagent"_s, u"Transferts de pièces jointes Messages."_s},
            {u"searchpartyuseragent"_s, u"Localiser — réseau de recherche FindMy."_s},
            {u"fmfd"_s, u"Localiser mes amis."_s},
            {u"captiveagent"_s, u"Détection des portails Wi-Fi (hôtels, aéroports)."_s},
            {u"captivenetworkagent"_s, u"Détection des portails Wi-Fi."_s},
            {u"timed"_s, u"Synchronisation de l'horloge système."_s},
            {u"ntpd"_s, u"Synchronisation de l'horloge (NTP)."_s},
            {u"configd"_s, u"Configuration réseau du système."_s},
            {u"geod"_s, u"Plans (Apple Maps)."_s},
            {u"weatherd"_s, u"Application Météo."_s},
            {u"stocksd"_s, u"Application Bourse."_s},
            {u"newsd"_s, u"Apple News."_s},
            {u"homed"_s, u"Maison (HomeKit)."_s},
            {u"sharingd"_s, u"AirDrop, partage de fichiers."_s},
            {u"identityservicesd"_s, u"Comptes Apple (iMessage, FaceTime)."_s},
            {u"appleidauthagent"_s, u"Authentification Apple ID."_s},
            {u"akd"_s, u"Authentification Apple ID."_s},
            {u"tccd"_s, u"Permissions de confidentialité du système."_s},
            {u"wifianalyticsagent"_s, u"Statistiques Wi-Fi anonymisées (Apple)."_s},
            {u"ckdiscretionaryd"_s, u"Synchronisation iCloud différée."_s},
            {u"biomesyncd"_s, u"Synchronisation des suggestions intelligentes."_s},
            {u"rtcreportingd"_s, u"Rapports d'analyse du système (anonymes)."_s},
            {u"duetexpertd"_s, u"Suggestions Siri (apprentissage local)."_s},
            {u"passd"_s, u"Wallet (cartes, billets)."_s},
            {u"deleted"_s, u"Nettoyage automatique du stockage."_s},
            {u"parsec-fbf"_s, u"Spotlight web (suggestions)."_s},
            {u"spotlightnetworkhelper"_s, u"Spotlight (indexation web)."_s},
        },
        true);
    return list;
}

// A key longer than 15 characters would not match a name the kernel has cut, so a new row needs
// the cut form, even when it ends on a hyphen as "flatpak-system-" does.
// "evolution-source-registry" is thus listed as "evolution-sourc". Names sharing a beginning, such
// as "gvfsd" and "gvfsd-http", need a row each because the match is exact.
const QList<Row>& linuxProcessRows()
{
    // The kernel keeps 15 bytes of a command's name: "systemd-resolved" is listed as "systemd-resolve".
    static const QList<Row> list = rows(
        {
            {u"systemd-resolve"_s, u"Résolution des noms de domaine (DNS) du système."_s},
            {u"networkmanager"_s, u"Gestion des connexions réseau (Wi-Fi, Ethernet, VPN)."_s},
            {u"avahi-daemon"_s, u"Découverte du réseau local (mDNS, imprimantes, partages)."_s},
            {u"cupsd"_s, u"Service d'impression."_s},
            {u"cups-browsed"_s, u"Découverte des imprimantes du réseau."_s},
            {u"systemd-timesyn"_s, u"Synchronisation de l'horloge système."_s},
            {u"chronyd"_s, u"Synchronisation de l'horloge (NTP)."_s},
            {u"fwupd"_s, u"Recherche de mises à jour des micrologiciels."_s},
            {u"packagekitd"_s, u"Recherche de mises à jour du système."_s},
            {u"flatpak"_s, u"Flatpak (installation et mises à jour d'applications)."_s},
            {u"flatpak-system-"_s, u"Flatpak (installation et mises à jour d'applications)."_s},
            {u"gnome-software"_s, u"Logithèque (applications et mises à jour)."_s},
            {u"gvfsd"_s, u"Accès aux fichiers distants et partages réseau."_s},
            {u"gvfsd-http"_s, u"Accès aux fichiers distants (HTTP)."_s},
            {u"gvfsd-smb"_s, u"Accès aux partages Windows (SMB)."_s},
            {u"evolution-sourc"_s, u"Tes comptes (agenda, contacts, courrier)."_s},
            {u"evolution-calen"_s, u"Synchronisation des agendas en ligne."_s},
            {u"evolution-addre"_s, u"Synchronisation des carnets d'adresses en ligne."_s},
            {u"goa-daemon"_s, u"Tes comptes en ligne (Google, Nextcloud, etc.)."_s},
            {u"geoclue"_s, u"Services de localisation."_s},
            {u"snapd"_s, u"Snap (installation et mises à jour d'applications)."_s},
            {u"wpa_supplicant"_s, u"Authentification Wi-Fi."_s},
            {u"modemmanager"_s, u"Gestion des modems mobiles."_s},
            {u"dhclient"_s, u"Attribution de l'adresse IP (DHCP)."_s},
            {u"dnsmasq"_s, u"Serveur DNS et DHCP local."_s},
            {u"tracker-miner-f"_s, u"Recherche de fichiers (indexation)."_s},
        },
        true);
    return list;
}

// The first row that fits wins, so if one key were the beginning of another, the longer would have
// to come first; no key here begins another. A key also takes in versions and suffixes: "python"
// covers "python3.11". Only the beginning counts, which is why "com.docker" has its own row beside
// "docker". The flag is false throughout, as these are applications and not system services.
const QList<Row>& prefixRows()
{
    static const QList<Row> list = rows(
        {
            {u"google chrome"_s, u"Navigateur Google Chrome."_s},
            {u"chrome helper"_s, u"Helper de Google Chrome (un par onglet/extension)."_s},
            {u"firefox"_s, u"Navigateur Firefox."_s},
            {u"safari"_s, u"Navigateur Safari."_s},
            {u"microsoft edge"_s, u"Navigateur Microsoft Edge."_s},
            {u"brave browser"_s, u"Navigateur Brave."_s},
            {u"arc"_s, u"Navigateur Arc."_s},
            {u"spotify"_s, u"Spotify (streaming musical)."_s},
            {u"slack"_s, u"Slack (messagerie professionnelle)."_s},
            {u"discord"_s, u"Discord (messagerie communautaire)."_s},
            {u"zoom"_s, u"Zoom (visioconférence)."_s},
            {u"microsoft teams"_s, u"Microsoft Teams (messagerie d'entreprise)."_s},
            {u"whatsapp"_s, u"WhatsApp."_s},
            {u"telegram"_s, u"Telegram."_s},
            {u"signal"_s, u"Signal (messagerie chiffrée)."_s},
            {u"docker"_s, u"Docker (conteneurs)."_s},
            {u"com.docker"_s, u"Docker (composant interne)."_s},
            {u"node"_s, u"Process Node.js (un projet web ou un outil dev)."_s},
            {u"python"_s, u"Process Python (script ou app dev)."_s},
            {u"ruby"_s, u"Process Ruby."_s},
            {u"ollama"_s, u"Ollama (IA locale)."_s},
            {u"dropbox"_s, u"Dropbox (synchro de fichiers)."_s},
            {u"onedrive"_s, u"Microsoft OneDrive (synchro de fichiers)."_s},
            {u"google drive"_s, u"Google Drive (synchro de fichiers)."_s},
            {u"figma"_s, u"Figma."_s},
            {u"notion"_s, u"Notion."_s},
            {u"obsidian"_s, u"Obsidian (prise de notes)."_s},
            {u"1password"_s, u"1Password (gestionnaire de mots de passe)."_s},
            {u"bitwarden"_s, u"Bitwarden (gestionnaire de mots de passe)."_s},
            {u"github desktop"_s, u"GitHub Desktop."_s},
            {u"visual studio code"_s, u"VS Code (éditeur de code)."_s},
            {u"xcode"_s, u"Xcode (développement Apple)."_s},
            {u"vlc"_s, u"VLC (lecteur multimédia)."_s},
            {u"steam"_s, u"Steam (jeux)."_s},
        },
        false);
    return list;
}

// Exact names come before prefixes, so a service keeps its own sentence even if its name begins
// like a program's. "Python3.11" becomes "python3.11", misses the hash, then matches the "python"
// row.
std::optional<ConnectionDescriptor> describeProcess(const QString& processName)
{
    if (processName.isEmpty()) return std::nullopt;
    const QString name = processName.toLower();
    if (const auto found = systemProcesses().constFind(name); found != systemProcesses().cend()) return *found;
    for (const Row& row : prefixRows())
        if (name.startsWith(row.key)) return row.descriptor;
    return std::nullopt;
}

// No address can satisfy two of these tests, so their order does not change the result. A new
// range that overlaps an existing one would make it matter, the earlier test winning.
std::optional<ConnectionDescriptor> describeIP(const QString& ip)
{
    if (ip.isEmpty()) return std::nullopt;
    if (ip.startsWith(u"17."))
        return ConnectionDescriptor{u"Serveur Apple (iCloud, App Store, services Apple)."_s, true};
    if (ip == u"1.1.1.1" || ip == u"1.0.0.1") return ConnectionDescriptor{u"DNS Cloudflare (1.1.1.1)."_s, true};
    if (ip == u"8.8.8.8" || ip == u"8.8.4.4") return ConnectionDescriptor{u"DNS Google."_s, true};
    if (startsWithAny(ip, {u"142.250.", u"142.251.", u"172.217."}))
        return ConnectionDescriptor{u"Serveur Google (Search, Gmail, YouTube, Drive, Maps)."_s, false};
    if (startsWithAny(ip, {u"104.16.", u"104.17.", u"104.18.", u"104.19.", u"104.20.", u"104.21."}))
        return ConnectionDescriptor{u"CDN Cloudflare (le site visité s'appuie dessus)."_s, false};
    // Each prefix is a whole first number, far wider than the two-number ranges around it. The
    // sentence can name only the host, not the service running there.
    if (startsWithAny(ip, {u"52.", u"54.", u"3.", u"18."}))
        return ConnectionDescriptor{u"Serveur Amazon Web Services (hébergement cloud)."_s, false};
    if (startsWithAny(ip, {u"31.13.", u"157.240."}))
        return ConnectionDescriptor{u"Serveur Meta (Facebook, Instagram, WhatsApp)."_s, false};
    if (startsWithAny(ip, {u"13.107.", u"40.74.", u"40.76."}))
        return ConnectionDescriptor{u"Serveur Microsoft Azure (cloud, Outlook, Teams)."_s, false};
    // Only 172.16 to 172.21 of the private 172.16/12 block are taken as the local network.
    if (startsWithAny(ip,
                      {u"192.168.", u"10.", u"172.16.", u"172.17.", u"172.18.", u"172.19.", u"172.20.", u"172.21."}))
        return ConnectionDescriptor{u"Appareil de ton réseau local (routeur, imprimante, NAS, autre ordinateur)."_s,
                                    true};
    return std::nullopt;
}

std::optional<ConnectionDescriptor> describe(const QString& processName, const QString& remoteIP)
{
    if (auto known = describeProcess(processName)) return known;
    return describeIP(remoteIP);
}

}  // namespace ConnectionExplainer
