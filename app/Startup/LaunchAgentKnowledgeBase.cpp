/*
 * Gives a startup item's label a readable French name, a description and a safety level.
 * Compile-time rows are converted once, on first use, into Qt strings held in a shared table that
 * is read-only afterwards. lookup tries the whole label through a hash index and then the known
 * prefixes in order, ignoring case in both. fallbackHumanName does not consult the table: it
 * derives a name from the label's own words and the vendor, so it also serves labels for which
 * lookup returns nothing, and the caller chooses between the two.
 */
#include "LaunchAgentKnowledgeBase.h"

#include <QStringList>

#include <QHash>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

using Safety = LaunchAgentKnowledgeEntry::Safety;

// One row of either table. Pointers to UTF-16 literals let both arrays be constexpr, so no QString
// is built until tables() first runs.
struct StaticRow {
    // A whole label in kExactRows, but the start of a label in kPrefixRows. Prefix keys end with a
    // dot so that they match complete pieces only: "com.docker." does not match
    // "com.dockerish.tool".
    const char16_t* key;
    const char16_t* humanName;
    const char16_t* summary;          // addressing the user as "vous"
    // Has to be filled in even when the text does not address the user; such rows repeat the
    // summary word for word. A change to one form usually needs the same change in the other.
    const char16_t* summaryFamiliar;  // the same in the familiar "tu" form
    // Copied unchanged into the entry. In a prefix row, the one level applies to every label that
    // reaches that row, so it has to suit the whole family and not just one component.
    Safety safety;
};

// Labels as their makers publish them; matching lower-cases both sides.
constexpr StaticRow kExactRows[] = {
    {u"com.google.keystone.agent", u"Mises à jour Google",
     u"Vérifie en arrière-plan si Chrome ou Drive doivent être mis à jour.",
     u"Vérifie en arrière-plan si Chrome ou Drive doivent être mis à jour.", Safety::safe},
    {u"com.google.keystone.xpcservice", u"Service de mise à jour Google", u"Composant secondaire de Google Updater.",
     u"Composant secondaire de Google Updater.", Safety::safe},
    {u"com.google.googleupdater.wake", u"Réveil de mise à jour Google",
     u"Réveille périodiquement le mécanisme de MAJ de Google.",
     u"Réveille périodiquement le mécanisme de MAJ de Google.", Safety::safe},
    {u"com.google.googleupdater", u"Google Updater", u"Met à jour automatiquement Chrome et les autres apps Google.",
     u"Met à jour automatiquement Chrome et les autres apps Google.", Safety::safe},
    {u"com.google.drivefs.settings", u"Google Drive", u"Synchronise vos fichiers avec Google Drive.",
     u"Synchronise tes fichiers avec Google Drive.", Safety::caution},
    {u"com.microsoft.update.agent", u"Mises à jour Microsoft Office",
     u"Vérifie les MAJ de Word, Excel, PowerPoint, Teams.", u"Vérifie les MAJ de Word, Excel, PowerPoint, Teams.",
     Safety::safe},
    {u"com.microsoft.autoupdate.helper", u"Microsoft AutoUpdate", u"Composant principal des mises à jour Office.",
     u"Composant principal des mises à jour Office.", Safety::safe},
    {u"com.adobe.acc.installer.v2", u"Installeur Adobe Creative Cloud",
     u"Installe et met à jour les apps Adobe (Photoshop, Illustrator…).",
     u"Installe et met à jour les apps Adobe (Photoshop, Illustrator…).", Safety::caution},
    {u"com.adobe.adobedesktopservice", u"Service Adobe Desktop", u"Coordonne Creative Cloud et vos apps Adobe.",
     u"Coordonne Creative Cloud et tes apps Adobe.", Safety::caution},
    {u"com.docker.helper", u"Docker Desktop", u"Service qui fait tourner les conteneurs Docker.",
     u"Service qui fait tourner les conteneurs Docker.", Safety::caution},
    {u"com.docker.socket", u"Docker — socket", u"Socket de communication entre Docker et vos outils.",
     u"Socket de communication entre Docker et tes outils.", Safety::caution},
    {u"com.spotify.client.helper", u"Spotify", u"Composant en arrière-plan de l'app Spotify.",
     u"Composant en arrière-plan de l'app Spotify.", Safety::safe},
    {u"us.zoom.zoomdaemon", u"Zoom — service", u"Service en arrière-plan utilisé pendant les visios Zoom.",
     u"Service en arrière-plan utilisé pendant les visios Zoom.", Safety::safe},
    {u"us.zoom.zoomautoupdater", u"Mises à jour Zoom", u"Vérifie automatiquement les MAJ de Zoom.",
     u"Vérifie automatiquement les MAJ de Zoom.", Safety::safe},
    {u"com.dropbox.dropboxmacupdate.agent", u"Mises à jour Dropbox", u"Vérifie automatiquement les MAJ de Dropbox.",
     u"Vérifie automatiquement les MAJ de Dropbox.", Safety::safe},
    {u"com.dropbox.client", u"Dropbox", u"Synchronise vos fichiers avec Dropbox.",
     u"Synchronise tes fichiers avec Dropbox.", Safety::caution},
    {u"com.github.githubclient.githubautoupdater", u"Mises à jour GitHub Desktop",
     u"Vérifie automatiquement les MAJ de GitHub Desktop.", u"Vérifie automatiquement les MAJ de GitHub Desktop.",
     Safety::safe},
    {u"com.1password.1password-launcher", u"1Password",
     u"Gestionnaire de mots de passe — actif au démarrage pour autoremplir.",
     u"Gestionnaire de mots de passe — actif au démarrage pour autoremplir.", Safety::caution},
    {u"com.agilebits.onepassword7", u"1Password",
     u"Gestionnaire de mots de passe — actif au démarrage pour autoremplir.",
     u"Gestionnaire de mots de passe — actif au démarrage pour autoremplir.", Safety::caution},
    {u"com.jetbrains.toolbox", u"JetBrains Toolbox", u"Gestionnaire des IDE JetBrains (IntelliJ, PyCharm, WebStorm…).",
     u"Gestionnaire des IDE JetBrains (IntelliJ, PyCharm, WebStorm…).", Safety::safe},
    {u"com.cloudflare.cloudflared", u"Cloudflare Tunnel", u"Expose vos services locaux via Cloudflare. Outil dev.",
     u"Expose tes services locaux via Cloudflare. Outil dev.", Safety::safe},
    {u"com.cloudflare.warp", u"Cloudflare WARP", u"VPN Cloudflare — chiffre votre connexion.",
     u"VPN Cloudflare — chiffre ta connexion.", Safety::caution},
    {u"com.displaylink.loginscreen", u"Pilote DisplayLink", u"Pilote pour moniteurs externes connectés en USB-C/USB-A.",
     u"Pilote pour moniteurs externes connectés en USB-C/USB-A.", Safety::caution},
    {u"com.displaylink.usermanager", u"DisplayLink User Manager", u"Composant utilisateur du pilote DisplayLink.",
     u"Composant utilisateur du pilote DisplayLink.", Safety::caution},
    {u"com.macpaw.cleanmymac.agent", u"CleanMyMac", u"Agent de surveillance de CleanMyMac (alertes, monitoring).",
     u"Agent de surveillance de CleanMyMac (alertes, monitoring).", Safety::safe},
    {u"com.macpaw.cleanmymac-setapp.agent", u"CleanMyMac (Setapp)",
     u"Agent de surveillance de CleanMyMac, version Setapp.", u"Agent de surveillance de CleanMyMac, version Setapp.",
     Safety::safe},
    {u"com.macpaw.cleanmymac.scheduledscanhelper", u"Scan planifié CleanMyMac",
     u"Lance les scans automatiques de CleanMyMac.", u"Lance les scans automatiques de CleanMyMac.", Safety::safe},
    {u"com.macpaw.setapp.agent", u"Setapp", u"Lanceur du catalogue d'apps Setapp.",
     u"Lanceur du catalogue d'apps Setapp.", Safety::safe},
    {u"com.objective-see.lulu", u"LuLu — pare-feu sortant",
     u"Bloque les connexions sortantes non autorisées. Outil de sécurité.",
     u"Bloque les connexions sortantes non autorisées. Outil de sécurité.", Safety::caution},
    {u"com.objective-see.blockblock", u"BlockBlock",
     u"Surveille toute nouvelle persistance suspecte. Outil de sécurité.",
     u"Surveille toute nouvelle persistance suspecte. Outil de sécurité.", Safety::caution},
    {u"org.mozilla.firefox.updater", u"Mises à jour Firefox", u"Vérifie automatiquement les MAJ de Firefox.",
     u"Vérifie automatiquement les MAJ de Firefox.", Safety::safe},
    {u"net.whatsapp.whatsapphelper", u"WhatsApp — assistant", u"Composant en arrière-plan de WhatsApp Desktop.",
     u"Composant en arrière-plan de WhatsApp Desktop.", Safety::safe},
    {u"notion.id.helper", u"Notion", u"Service en arrière-plan de Notion (notifications, sync).",
     u"Service en arrière-plan de Notion (notifications, sync).", Safety::safe},
    {u"com.tinyspeck.slackmacgap.helper", u"Slack", u"Service en arrière-plan de Slack — notifications et sync.",
     u"Service en arrière-plan de Slack — notifications et sync.", Safety::safe},
    {u"com.hnc.discord.helper", u"Discord", u"Service en arrière-plan de Discord (overlay, notifications).",
     u"Service en arrière-plan de Discord (overlay, notifications).", Safety::safe},
    {u"io.tailscale.ipn.macsys.login-item-helper", u"Tailscale",
     u"VPN maillé Tailscale — actif au démarrage pour rester connecté.",
     u"VPN maillé Tailscale — actif au démarrage pour rester connecté.", Safety::caution},
    {u"com.wireguard.macos", u"WireGuard", u"Tunnel VPN WireGuard — coupez-le si vous n'utilisez plus le tunnel.",
     u"Tunnel VPN WireGuard — coupe-le si tu n'utilises plus le tunnel.", Safety::caution},
    {u"net.mullvad.daemon", u"Mullvad VPN", u"Service Mullvad — nécessaire au tunnel VPN.",
     u"Service Mullvad — nécessaire au tunnel VPN.", Safety::caution},
    {u"com.protonvpn.ProtonVPNStarter", u"Proton VPN", u"Lance Proton VPN au démarrage.",
     u"Lance Proton VPN au démarrage.", Safety::safe},
    {u"com.expressvpn.ExpressVPN.helper", u"ExpressVPN", u"Service en arrière-plan d'ExpressVPN.",
     u"Service en arrière-plan d'ExpressVPN.", Safety::caution},
    {u"com.nordvpn.macos.NordVPNHelper", u"NordVPN", u"Service en arrière-plan de NordVPN.",
     u"Service en arrière-plan de NordVPN.", Safety::caution},
    {u"com.knollsoft.Rectangle", u"Rectangle", u"Gestionnaire de fenêtres — actif au démarrage pour les raccourcis.",
     u"Gestionnaire de fenêtres — actif au démarrage pour les raccourcis.", Safety::safe},
    {u"com.crowdcafe.windowmagnet", u"Magnet", u"Gestionnaire de fenêtres Magnet.", u"Gestionnaire de fenêtres Magnet.",
     Safety::safe},
    {u"com.runningwithcrayons.Alfred", u"Alfred", u"Lanceur Alfred — actif au démarrage pour les raccourcis globaux.",
     u"Lanceur Alfred — actif au démarrage pour les raccourcis globaux.", Safety::safe},
    {u"com.raycast.macos.RaycastBgService", u"Raycast", u"Service en arrière-plan de Raycast.",
     u"Service en arrière-plan de Raycast.", Safety::safe},
    {u"com.logi.optionsplus.updater", u"Logi Options+ — MAJ", u"Mises à jour Logi Options+. Coupez sans risque.",
     u"Mises à jour Logi Options+. Coupe sans risque.", Safety::safe},
    {u"com.logitech.manager.daemon", u"Logitech Options",
     u"Driver Logitech — gère souris, clavier, touches programmables.",
     u"Driver Logitech — gère souris, clavier, touches programmables.", Safety::caution},
    {u"com.razer.rzupdater", u"Razer Updater", u"Mises à jour pilotes Razer.", u"Mises à jour pilotes Razer.",
     Safety::safe},
    {u"com.brother.LOGINserver", u"Brother",
     u"Service d'impression Brother. Coupez si vous n'avez pas d'imprimante Brother.",
     u"Service d'impression Brother. Coupe si tu n'as pas d'imprimante Brother.", Safety::safe},
    {u"com.hp.HPSmart.helper", u"HP Smart", u"Service HP Smart pour les imprimantes.",
     u"Service HP Smart pour les imprimantes.", Safety::safe},
    {u"com.backblaze.bzbmenu", u"Backblaze", u"Sauvegarde cloud Backblaze. Coupez si vous n'utilisez plus le service.",
     u"Sauvegarde cloud Backblaze. Coupe si tu n'utilises plus le service.", Safety::caution},
    {u"com.code42.menubar", u"CrashPlan", u"Sauvegarde Code42/CrashPlan en arrière-plan.",
     u"Sauvegarde Code42/CrashPlan en arrière-plan.", Safety::caution},
    {u"com.bombich.ccc", u"Carbon Copy Cloner", u"Service de sauvegardes planifiées CCC.",
     u"Service de sauvegardes planifiées CCC.", Safety::caution},
    {u"com.evernote.EvernoteHelper", u"Evernote", u"Service en arrière-plan d'Evernote.",
     u"Service en arrière-plan d'Evernote.", Safety::safe},
    {u"com.todoist.mac.helper", u"Todoist", u"Service en arrière-plan de Todoist.",
     u"Service en arrière-plan de Todoist.", Safety::safe},
    {u"com.orvanel.agent", u"Agent Orvanel",
     u"Assure la surveillance 24/7 de l'ordinateur. Nécessaire au fonctionnement.",
     u"Assure la surveillance 24/7 de l'ordinateur. Nécessaire au fonctionnement.", Safety::never},
    {u"com.orvanel.helper", u"Orvanel Helper", u"Gère les opérations privilégiées d’Orvanel (root).",
     u"Gère les opérations privilégiées d’Orvanel (root).", Safety::never},
};

// Tried in this order, at the start of the lower-cased label only.
constexpr StaticRow kPrefixRows[] = {
    {u"homebrew.mxcl.", u"Service Homebrew", u"Service géré par Homebrew (`brew services list` pour le détail).",
     u"Service géré par Homebrew (`brew services list` pour le détail).", Safety::caution},
    {u"com.docker.", u"Docker", u"Composant de Docker Desktop.", u"Composant de Docker Desktop.", Safety::caution},
    {u"com.adobe.", u"Adobe Creative Cloud", u"Composant d'une app Adobe Creative Cloud.",
     u"Composant d'une app Adobe Creative Cloud.", Safety::caution},
    {u"com.microsoft.", u"Microsoft Office", u"Composant Microsoft Office / 365.", u"Composant Microsoft Office / 365.",
     Safety::safe},
    {u"com.parallels.", u"Parallels Desktop", u"Virtualisation Parallels — laisser actif si vous utilisez des VM.",
     u"Virtualisation Parallels — laisser actif si tu utilises des VM.", Safety::caution},
    {u"com.vmware.", u"VMware Fusion", u"Virtualisation VMware — laisser actif si vous utilisez des VM.",
     u"Virtualisation VMware — laisser actif si tu utilises des VM.", Safety::caution},
    {u"com.objective-see.", u"Outil Objective-See", u"Outil de sécurité de la suite Objective-See.",
     u"Outil de sécurité de la suite Objective-See.", Safety::caution},
    {u"com.jetbrains.", u"JetBrains", u"Composant d'un IDE JetBrains.", u"Composant d'un IDE JetBrains.", Safety::safe},
};

// Copies the literals into owned strings, so the resulting row does not refer to the static
// arrays. The key keeps its spelling here; lower-casing is left to tables(), which treats the two
// kinds of row differently.
LaunchAgentKnowledgeBase::Row toRow(const StaticRow& row)
{
    // fromUtf16 is given no length and reads up to the terminating zero, so each pointer in the
    // row must be a non-null, terminated literal.
    return {QString::fromUtf16(row.key),
            LaunchAgentKnowledgeEntry{QString::fromUtf16(row.humanName), QString::fromUtf16(row.summary),
                                      QString::fromUtf16(row.summaryFamiliar), row.safety}};
}

// The converted rows together with the index over them. The index is tied to the order of exact:
// reordering or erasing rows after the build would make lookup return the wrong entry.
struct Tables {
    // In source order, with keys spelled as in kExactRows, capitals included. These keys are
    // therefore not suitable for direct comparison with a lower-cased label.
    std::vector<LaunchAgentKnowledgeBase::Row> exact;
    // Keys are lower-cased in place, unlike those in exact, because lookup compares them directly
    // with the lower-cased label.
    std::vector<LaunchAgentKnowledgeBase::Row> prefixes;
    // Lower-cased key to position in exact. Positions stay valid while the vector grows, whereas
    // pointers to its elements would be lost when it reallocates.
    QHash<QString, std::size_t> exactByLowerKey;
};

// The reference stays valid until the program's static objects are destroyed. The first caller
// pays for the conversion; later calls only return the finished table.
const Tables& tables()
{
    // A function-local static: C++ guarantees one initialisation even when two threads arrive together.
    static const Tables built = [] {
        Tables t;
        for (const StaticRow& row : kExactRows) {
            // The size is read before push_back, so it is the position the row is about to take: 0
            // for the first row, 1 for the second. Swapping the two statements would make each
            // index point one row too far. If two keys differed only in case, the later one would
            // win in the index while both rows stayed in exact.
            t.exactByLowerKey.insert(QString::fromUtf16(row.key).toLower(), t.exact.size());
            t.exact.push_back(toRow(row));
        }
        for (const StaticRow& row : kPrefixRows) {
            LaunchAgentKnowledgeBase::Row r = toRow(row);
            // Without this, a prefix written with a capital would never match, since lookup
            // lower-cases the label but not the key.
            r.key = r.key.toLower();
            t.prefixes.push_back(std::move(r));
        }
        return t;
    }();
    return built;
}

// Expects a lower-cased piece, as the comparison is exact: "Com" would not be found. The caller
// lower-cases it first.
bool isDroppedTopLevelPiece(const QString& lowerPiece)
{
    // Function-local, so the strings are built on the first call, once even with several threads,
    // and reused afterwards.
    static const std::array<QString, 11> kPieces = {u"com"_s, u"org"_s, u"net"_s, u"io"_s, u"co"_s, u"dev"_s,
                                                    u"app"_s, u"me"_s,  u"fr"_s,  u"eu"_s, u"us"_s};
    return std::find(kPieces.begin(), kPieces.end(), lowerPiece) != kPieces.end();
}

// Words that tell the user nothing when they stand alone. Like the test above, it expects lower
// case. It only matters for names reduced to a single word; in longer names these words are kept.
bool isGenericWord(const QString& lowerWord)
{
    static const std::array<QString, 17> kWords = {u"app"_s,     u"core"_s,  u"agent"_s, u"helper"_s, u"service"_s,
                                                   u"daemon"_s,  u"ui"_s,    u"cli"_s,   u"tts"_s,    u"launcher"_s,
                                                   u"updater"_s, u"tool"_s,  u"main"_s,  u"bin"_s,    u"server"_s,
                                                   u"client"_s,  u"worker"_s};
    return std::find(kWords.begin(), kWords.end(), lowerWord) != kWords.end();
}

// First character upper-cased by Unicode rules, as a whole code point (a letter outside the BMP stays whole).
QString capitalised(const QString& word)
{
    // at(0) below requires at least one character.
    if (word.isEmpty()) return word;
    // A high surrogate counts as half of a pair only if something follows it; a lone one at the
    // end is taken as a single unit, so the length never exceeds the word.
    const int firstLength = word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1;
    // The tail is cut from the original word, not from the upper-cased text, because upper-casing
    // can lengthen the first character: "ß" becomes "SS".
    return word.left(firstLength).toUpper() + word.mid(firstLength);
}

}  // namespace

namespace LaunchAgentKnowledgeBase {

// The entry is returned as a copy, so the caller may change it without touching the shared table.
// "COM.Docker.Helper" finds its exact row, "com.docker.other" falls to the prefix "com.docker.",
// and "com.docker" without the final dot gives nothing.
std::optional<LaunchAgentKnowledgeEntry> lookup(const QString& label)
{
    const Tables& t = tables();
    const QString lower = label.toLower();
    // Exact rows come first because they are more specific: "com.docker.socket" also starts with
    // "com.docker." and would otherwise get the general Docker text.
    if (const auto found = t.exactByLowerKey.constFind(lower); found != t.exactByLowerKey.cend())
        return t.exact[*found].entry;
    // The first match wins. No current prefix is the start of another, so the order does not
    // affect results now; a longer prefix added under an existing one, such as
    // "com.docker.desktop.", has to be placed before it.
    for (const Row& row : t.prefixes) {
        if (lower.startsWith(row.key)) return row.entry;
    }
    return std::nullopt;
}

// Reduces a label to its meaningful words. "com.example.sync-helper" loses "com", then "example",
// and the remaining "sync-helper" becomes "Sync Helper". The result is empty only when the label
// itself is empty.
QString fallbackHumanName(const QString& label, const QString& vendor)
{
    // The comparison is exact and case-sensitive, and the label is returned untouched, dots
    // included.
    if (vendor == u"Apple") return label;

    QStringList pieces = label.split(u'.');
    // Both removals require two pieces, so at least one always remains: "com" alone stays and ends
    // as "Com". The sizes are tested again because the first removal changes them: "com.example"
    // loses "com", keeps "example" and gives "Example".
    if (pieces.size() >= 2 && isDroppedTopLevelPiece(pieces.first().toLower())) pieces.removeFirst();
    // Runs even when no top-level piece was dropped: "example.tool" loses "example" and leaves
    // "tool".
    if (pieces.size() >= 2) pieces.removeFirst();  // the publisher's part of the label

    QString joined = pieces.join(u' ');
    joined.replace(u'-', u' ').replace(u'_', u' ');
    // Skipping empty parts absorbs doubled dots, dashes and underscores, so "a--b" gives two words
    // and not three.
    const QStringList words = joined.split(u' ', Qt::SkipEmptyParts);
    // Reached when only separators remain, as with "com..", whose last pieces are empty; showing
    // the raw label is better than showing a blank name.
    if (words.isEmpty()) return label;

    // A lone generic word is qualified by the vendor: "com.example.Agent" with vendor "Example"
    // gives "Example — agent". An empty vendor or the literal "Éditeur inconnu" would add nothing,
    // so the word is then shown alone as "Agent". That text has to match the caller's wording
    // exactly, accent included.
    if (words.size() == 1 && isGenericWord(words.first().toLower()) && !vendor.isEmpty() &&
        vendor != u"Éditeur inconnu")
        return vendor + u" — "_s + words.first().toLower();

    QStringList shown;
    shown.reserve(words.size());
    // Only words entirely in lower case are capitalised; one with a capital anywhere keeps its
    // spelling, so "myTool" stays "myTool" while "sync" becomes "Sync".
    for (const QString& word : words) shown.push_back(word == word.toLower() ? capitalised(word) : word);
    return shown.join(u' ');
}

// Refers to the shared table without copying. The order is that of the source rows, and keys keep
// their original case, so a caller comparing labels must lower-case both sides.
const std::vector<Row>& exactRows() { return tables().exact; }
// Here the keys are already lower-cased, and the order is the one in which lookup tries them.
const std::vector<Row>& prefixRows() { return tables().prefixes; }

}  // namespace LaunchAgentKnowledgeBase
