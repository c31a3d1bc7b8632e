/*
 * Turns a port number, a process name or a developer tool's name into the French text shown for
 * it, using constant tables built into the program. Ports and tool names need an exact key; a
 * process name is lowercased, looked up whole, then compared with a list of name beginnings. The
 * three lookups share no state and can be called in any order, since each table is built on first
 * use and is only read afterwards. An unknown port or process gives an empty optional, an unknown
 * tool an empty string, so a miss is an ordinary result and not an error.
 */
#include "DevCockpit/DevKnowledgeBase.h"

#include <unordered_map>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

// Texts that named the other platform's machine name this one ("ton ordinateur", "du système", "Linux").

namespace KnownPorts {

namespace {
using Kind = Info::Kind;

// Hands out a reference to one table that lives until the program ends, so lookup() and count()
// read the same entries without copying them.
const std::unordered_map<std::int64_t, Info>& ports()
{
    // A function-local static is built on the first call, and the language makes threads that
    // arrive together wait for that single construction; being const afterwards, it needs no lock,
    // which row building on any thread relies on. Keys must be unique: a repeated port would leave
    // one entry, not two, and count() would not grow. The last field is chosen per port: 5432 is
    // dev, 53 is system, 21 is suspicious.
    static const std::unordered_map<std::int64_t, Info> table = {
        {80, {u"HTTP"_s, u"Page web non sécurisée — un serveur web local."_s, Kind::info}},
        {443, {u"HTTPS"_s, u"Page web sécurisée — un serveur web local en TLS."_s, Kind::info}},
        {8080, {u"HTTP alternatif"_s, u"Serveur web (Tomcat, proxy, dev local)."_s, Kind::dev}},
        {8443, {u"HTTPS alternatif"_s, u"Serveur web sécurisé en dev local."_s, Kind::dev}},
        {22, {u"SSH"_s, u"Connexion à distance sécurisée — utilisée par Git, Terminal."_s, Kind::info}},
        {21, {u"FTP"_s, u"Transfert de fichiers à l'ancienne (non chiffré, à éviter)."_s, Kind::suspicious}},
        {5000,
         {u"AirPlay Receiver"_s, u"Réception AirPlay — service système pour caster depuis l'iPhone/iPad."_s,
          Kind::system}},
        {7000,
         {u"AirPlay Receiver"_s, u"Réception AirPlay — service système pour caster depuis l'iPhone/iPad."_s,
          Kind::system}},
        {3000,
         {u"Dev local (Node/React)"_s, u"Serveur de développement web — généralement Next.js, React ou Express."_s,
          Kind::dev}},
        {3001,
         {u"Dev local"_s, u"Second serveur de dev — souvent un backend qui accompagne le frontend."_s, Kind::dev}},
        {4000, {u"Dev local"_s, u"Serveur de développement (Phoenix, Jekyll, ou autre)."_s, Kind::dev}},
        {5173, {u"Vite"_s, u"Serveur de développement Vite (Vue, React moderne, Svelte)."_s, Kind::dev}},
        {5500, {u"Live Server"_s, u"Live Server VS Code — preview HTML en direct."_s, Kind::dev}},
        {8000, {u"Dev local"_s, u"Serveur de développement (Django, Python http.server, …)."_s, Kind::dev}},
        {8888, {u"Jupyter"_s, u"Notebook Jupyter — environnement Python interactif."_s, Kind::dev}},
        {9000, {u"Dev local"_s, u"Serveur de développement (PHP-FPM, SonarQube…)."_s, Kind::dev}},
        {3306, {u"MySQL"_s, u"Base de données MySQL/MariaDB."_s, Kind::dev}},
        {5432, {u"PostgreSQL"_s, u"Base de données PostgreSQL."_s, Kind::dev}},
        {6379, {u"Redis"_s, u"Cache mémoire Redis (clé/valeur, queues)."_s, Kind::dev}},
        {27017, {u"MongoDB"_s, u"Base de données MongoDB (NoSQL)."_s, Kind::dev}},
        {9200, {u"Elasticsearch"_s, u"Moteur de recherche Elasticsearch."_s, Kind::dev}},
        {5984, {u"CouchDB"_s, u"Base de données CouchDB."_s, Kind::dev}},
        {11434, {u"Ollama"_s, u"API Ollama — fait tourner des modèles d'IA en local sur ton ordinateur."_s, Kind::dev}},
        {11435,
         {u"Ollama"_s,
          u"Instance secondaire d'Ollama. (Orvanel n'en lance aucune : son moteur tourne dans l'application.)"_s,
          Kind::dev}},
        {7860, {u"Gradio"_s, u"Interface web Gradio (apps IA, démos modèles)."_s, Kind::dev}},
        {8501, {u"Streamlit"_s, u"App Streamlit (data science / ML)."_s, Kind::dev}},
        {25, {u"SMTP"_s, u"Envoi d'emails (serveur sortant)."_s, Kind::info}},
        {587, {u"SMTP"_s, u"Envoi d'emails sécurisé (TLS)."_s, Kind::info}},
        {110, {u"POP3"_s, u"Réception d'emails à l'ancienne."_s, Kind::info}},
        {993, {u"IMAP"_s, u"Réception d'emails sécurisée."_s, Kind::info}},
        {5900,
         {u"VNC / Partage d'écran"_s,
          u"Partage d'écran — quelqu'un peut prendre la main sur ton ordinateur à distance."_s, Kind::info}},
        {53, {u"DNS"_s, u"Résolution de noms de domaine."_s, Kind::system}},
        {5353,
         {u"mDNS / Bonjour"_s, u"Découverte locale d'appareils sur le réseau (imprimantes, AirPlay)."_s, Kind::system}},
        {9418,
         {u"Git protocol"_s, u"Protocole Git natif — utilisé pour cloner depuis certains serveurs."_s, Kind::dev}},
    };
    return table;
}
}  // namespace

// The number alone decides, without the protocol or the process: 5000 gives the AirPlay text
// whichever program is listening there.
std::optional<Info> lookup(std::int64_t port)
{
    const auto& table = ports();
    const auto found = table.find(port);
    // There is no range check because none is needed: 0, a negative number or 70000 is simply
    // absent from the table and ends here, like an ordinary port nobody described.
    if (found == table.end()) return std::nullopt;
    // Returns a copy, so a caller may change its Info without touching the table; the strings are
    // implicitly shared, which keeps the copy cheap.
    return found->second;
}

// Counts distinct ports, not distinct texts: 5000 and 7000 carry the same text and count as two.
std::size_t count() { return ports().size(); }

}  // namespace KnownPorts

namespace KnownProcesses {

namespace {
// Names that must match in full, consulted before prefixes().
const std::unordered_map<QString, Info>& exact()
{
    // Keys must be written in lowercase, because lookup() lowercases the name before searching; a
    // key with a capital would never be found. The displayed name keeps its own case, as with
    // "mdnsresponder" and "mDNSResponder". The final flag is true for the operating system's own
    // services and false for tools and applications.
    static const std::unordered_map<QString, Info> table = {
        {u"rapportd"_s,
         {u"Rapportd"_s,
          u"Service Apple pour Continuity — AirDrop, Handoff, Universal Clipboard avec ton iPhone/iPad."_s, true}},
        {u"mdnsresponder"_s,
         {u"mDNSResponder"_s,
          u"Service Apple Bonjour — découverte d'appareils sur ton réseau local (imprimantes, AirPlay)."_s, true}},
        {u"sharingd"_s, {u"Sharingd"_s, u"Service Apple pour AirDrop, partage d'écran et Continuity Camera."_s, true}},
        {u"screensharingd"_s,
         {u"Partage d'écran"_s, u"Service système qui permet à quelqu'un de voir ton écran à distance."_s, true}},
        {u"ollama"_s,
         {u"Ollama"_s,
          u"IA locale qui fait tourner des modèles de langage (Qwen, Llama) directement sur ton ordinateur."_s, false}},
        {u"node"_s,
         {u"Node.js"_s, u"Runtime JavaScript — généralement un serveur web ou une app en cours de développement."_s,
          false}},
        {u"python"_s, {u"Python"_s, u"Programme Python — script ou serveur de développement."_s, false}},
        {u"python3"_s, {u"Python 3"_s, u"Programme Python — script ou serveur de développement."_s, false}},
        {u"ruby"_s, {u"Ruby"_s, u"Programme Ruby — souvent un serveur Rails ou Jekyll."_s, false}},
        {u"java"_s, {u"Java"_s, u"Application Java en cours d'exécution."_s, false}},
        {u"docker"_s, {u"Docker"_s, u"Service Docker — fait tourner les conteneurs de tes projets."_s, false}},
        {u"redis-server"_s, {u"Redis"_s, u"Cache mémoire Redis utilisé par tes apps."_s, false}},
        {u"postgres"_s, {u"PostgreSQL"_s, u"Base de données PostgreSQL."_s, false}},
        {u"mysqld"_s, {u"MySQL"_s, u"Base de données MySQL/MariaDB."_s, false}},
        {u"mongod"_s, {u"MongoDB"_s, u"Base de données MongoDB."_s, false}},
        {u"spokenly"_s, {u"Spokenly"_s, u"App de transcription vocale."_s, false}},
        {u"vlc"_s, {u"VLC"_s, u"Lecteur multimédia VLC."_s, false}},
        {u"spotify"_s, {u"Spotify"_s, u"App Spotify."_s, false}},
    };
    return table;
}

// Tried in this order: the first that begins the name wins.
const std::vector<std::pair<QString, Info>>& prefixes()
{
    // Keys are lowercase here too, and none may be empty, since an empty prefix begins every name
    // and would hide the entries after it. No prefix here begins another, so the order changes
    // nothing yet; a longer one that overlaps a shorter one has to come before it.
    static const std::vector<std::pair<QString, Info>> table = {
        {u"controlce"_s,
         {u"Centre de contrôle"_s,
          u"Centre de contrôle du système — gère AirPlay, le son, l'affichage. Apple système."_s, true}},
        {u"airplayxpc"_s,
         {u"AirPlay"_s, u"Service AirPlay — réception et émission depuis/vers d'autres appareils Apple."_s, true}},
        {u"identityserv"_s,
         {u"iCloud (Identity)"_s, u"Service Apple pour iCloud Drive et la sync entre tes appareils."_s, true}},
        {u"nsurlsessiond"_s, {u"Téléchargements iCloud"_s, u"Téléchargements iCloud en arrière-plan."_s, true}},
        {u"cfprefsd"_s, {u"Préférences système"_s, u"Service Apple qui gère les préférences des apps."_s, true}},
        {u"apsd"_s, {u"Notifications Apple"_s, u"Service de notifications push Apple."_s, true}},
        {u"bluetoothd"_s, {u"Bluetooth"_s, u"Service Bluetooth du système."_s, true}},
        {u"orvanel"_s,
         {u"Orvanel"_s, u"Composant Orvanel — agent de surveillance 24/7 ou programme auxiliaire."_s, false}},
    };
    return table;
}
}  // namespace

// "mDNSResponder" becomes "mdnsresponder" and is found in the exact table; "ControlCenter" becomes
// "controlcenter", misses there, then matches the prefix "controlce", as would the shortened
// "ControlCe".
std::optional<Info> lookup(const QString& process)
{
    // QString::toLower does not depend on the user's locale, so the same name gives the same key
    // on every machine.
    const QString lower = process.toLower();
    const auto& table = exact();
    // The exact table goes first so that a full name keeps its own text even if a prefix added
    // later also begins it.
    if (const auto found = table.find(lower); found != table.end()) return found->second;
    // A linear scan, because a hash table cannot search by beginning; it runs only for names the
    // exact table missed. Binding by reference avoids copying each pair.
    for (const auto& [prefix, info] : prefixes())
        if (lower.startsWith(prefix)) return info;
    // Reached by an empty name and by variants no prefix covers: "python3.11" is neither "python3"
    // nor begun by a listed prefix, so it stays unknown.
    return std::nullopt;
}

std::size_t exactCount() { return exact().size(); }
std::size_t prefixCount() { return prefixes().size(); }

}  // namespace KnownProcesses

namespace DevToolDescriptions {

// The match is exact and case-sensitive, unlike the process lookup: "Node.js" has a text,
// "node.js" and "Python" have none. Renaming a tool where its name is produced therefore means
// renaming its key here, or its description silently disappears.
QString describe(const QString& name)
{
    static const std::unordered_map<QString, QString> table = {
        {u"Homebrew"_s,
         u"Gestionnaire de paquets pour Linux — installer des outils en ligne de commande comme une logithèque."_s},
        {u"Git"_s, u"Suivi de versions de code — garde l'historique des modifications, base de tout projet de dev."_s},
        {u"Node.js"_s, u"Runtime JavaScript — fait tourner du JS hors d'un navigateur, base des sites web modernes."_s},
        {u"Bun"_s, u"Runtime JavaScript ultra-rapide — alternative moderne à Node.js."_s},
        {u"Deno"_s, u"Runtime JavaScript/TypeScript moderne — alternative à Node, sécurité par défaut."_s},
        {u"Python 3"_s, u"Langage de programmation — data science, IA, scripts d'automatisation."_s},
        {u"Ruby"_s, u"Langage de programmation — Ruby on Rails, Jekyll, scripts."_s},
        {u"Go"_s, u"Langage de programmation moderne créé par Google — performances + simplicité."_s},
        {u"Rust"_s, u"Langage système moderne — sûr et rapide, alternative au C++."_s},
        {u"SSH Agent"_s,
         u"Garde tes clés SSH en mémoire — pas besoin de retaper le mot de passe à chaque connexion Git ou serveur."_s},
    };
    const auto found = table.find(name);
    // A miss gives a null QString, for which isEmpty() is true; no entry has an empty text, so
    // empty always means unknown.
    return found == table.end() ? QString() : found->second;
}

}  // namespace DevToolDescriptions
