// The connection explainer: exact service names before prefixes, prefixes in their order, the address ranges in
// their order on the text as given; and the encryption verdict by remote port, per connection and per program.

#include "Network/ConnectionExplainer.h"
#include "Network/EncryptionVerdict.h"

#include "Design/Lumeno.h"

#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
namespace E = ConnectionExplainer;
using Encryption = NetworkConnection::Encryption;

namespace {

// Checks, from tables of cases, how a connection is explained and how its encryption is judged. A
// name is lower-cased and tried against whole service names, then against prefixes; an address is
// compared as text; describe asks about the program first and falls back on the address. The
// encryption side goes by the remote port alone, combines the verdicts of a program's connections,
// and turns the result into a badge, a colour and a wording. Finding nothing is a normal answer:
// an unmatched name or address gives an empty optional, and an unlisted port gives unknown.
const QString kBonjour = u"Découverte du réseau local (Bonjour, AirDrop, AirPlay)."_s;
const QString kLocal = u"Appareil de ton réseau local (routeur, imprimante, NAS, autre ordinateur)."_s;
const QString kAws = u"Serveur Amazon Web Services (hébergement cloud)."_s;

// The flag in a descriptor is isSystemService, which the whole-name rows set and the prefix rows
// do not. A prefix needs no word boundary: ArchiveService begins with arc and is therefore
// explained as the browser. Names are not trimmed either, so the space in front of safari is
// enough to miss its row.
TEST(ConnectionExplainer, ProcessNames)
{
    struct Case {
        QString name;
        std::optional<ConnectionDescriptor> expected;
    };
    // systemd-resolve is what remains of systemd-resolved once the kernel has kept 15 bytes of the
    // name, so the short form is the one to look up.
    const Case cases[] = {
        {u"mDNSResponder"_s, ConnectionDescriptor{kBonjour, true}},
        {u"MDNSRESPONDER"_s, ConnectionDescriptor{kBonjour, true}},
        {u"mDNSResponderHelper"_s, std::nullopt},  // no exact row, no prefix
        {u"Google Chrome Helper (Renderer)"_s, ConnectionDescriptor{u"Navigateur Google Chrome."_s, false}},
        {u"Chrome Helper"_s, ConnectionDescriptor{u"Helper de Google Chrome (un par onglet/extension)."_s, false}},
        {u"com.docker.backend"_s, ConnectionDescriptor{u"Docker (composant interne)."_s, false}},
        {u"Docker Desktop"_s, ConnectionDescriptor{u"Docker (conteneurs)."_s, false}},
        {u"ArchiveService"_s, ConnectionDescriptor{u"Navigateur Arc."_s, false}},
        {u"python3.12"_s, ConnectionDescriptor{u"Process Python (script ou app dev)."_s, false}},
        {u"timed"_s, ConnectionDescriptor{u"Synchronisation de l'horloge système."_s, true}},  // plain apostrophe
        {u"Microsoft Teams Helper"_s, ConnectionDescriptor{u"Microsoft Teams (messagerie d'entreprise)."_s, false}},
        // This system's services by their kernel names.
        {u"NetworkManager"_s, ConnectionDescriptor{u"Gestion des connexions réseau (Wi-Fi, Ethernet, VPN)."_s, true}},
        {u"systemd-resolve"_s, ConnectionDescriptor{u"Résolution des noms de domaine (DNS) du système."_s, true}},
        {u"avahi-daemon"_s, ConnectionDescriptor{u"Découverte du réseau local (mDNS, imprimantes, partages)."_s, true}},
        {u"firefox-esr"_s, ConnectionDescriptor{u"Navigateur Firefox."_s, false}},
        // A name of several words is matched whole, never word by word.
        {u"my firefox"_s, std::nullopt},
        {u"cupsd helper"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u" safari"_s, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(E::describeProcess(c.name), c.expected) << c.name.toStdString();
}

TEST(ConnectionExplainer, LowerCasingIsUnicodesFullMapping)
{
    // "İ" (U+0130) lower-cases to "i̇" (i and a combining dot): no longer "ollama"-like text matches a row.
    EXPECT_EQ(E::describeProcess(u"SPOTİFY"_s), std::nullopt);
    // A prefix has to stand at the very start of the name: one accented letter in front of it
    // prevents the match, while plain capitals and further words after it do not.
    EXPECT_EQ(E::describeProcess(u"ÉSPOTIFY"_s), std::nullopt);
    EXPECT_EQ(E::describeProcess(u"SPOTIFY Helper"_s),
              (ConnectionDescriptor{u"Spotify (streaming musical)."_s, false}));
}

TEST(ConnectionExplainer, Addresses)
{
    struct Case {
        QString ip;
        std::optional<ConnectionDescriptor> expected;
    };
    const Case cases[] = {
        {u"17.253.144.10"_s, ConnectionDescriptor{u"Serveur Apple (iCloud, App Store, services Apple)."_s, true}},
        {u"172.217.20.14"_s, ConnectionDescriptor{u"Serveur Google (Search, Gmail, YouTube, Drive, Maps)."_s, false}},
        {u"1.0.0.1"_s, ConnectionDescriptor{u"DNS Cloudflare (1.1.1.1)."_s, true}},
        {u"1.1.1.1"_s, ConnectionDescriptor{u"DNS Cloudflare (1.1.1.1)."_s, true}},
        {u"1.1.1.2"_s, std::nullopt},
        {u"8.8.4.4"_s, ConnectionDescriptor{u"DNS Google."_s, true}},
        {u"104.21.3.4"_s, ConnectionDescriptor{u"CDN Cloudflare (le site visité s'appuie dessus)."_s, false}},
        {u"104.22.3.4"_s, std::nullopt},
        {u"10.0.0.1"_s, ConnectionDescriptor{kLocal, true}},
        {u"192.168.1.3"_s, ConnectionDescriptor{kLocal, true}},
        {u"172.20.0.5"_s, ConnectionDescriptor{kLocal, true}},
        {u"172.25.0.5"_s, std::nullopt},
        {u"100.64.0.1"_s, std::nullopt},
        {u"2a00:1450:4007:80e::200e"_s, std::nullopt},
        {u"fe80::1"_s, std::nullopt},
        {u"3.120.0.1"_s, ConnectionDescriptor{kAws, false}},
        {u"18.194.0.1"_s, ConnectionDescriptor{kAws, false}},
        {u"157.240.1.35"_s, ConnectionDescriptor{u"Serveur Meta (Facebook, Instagram, WhatsApp)."_s, false}},
        {u"40.76.4.15"_s, ConnectionDescriptor{u"Serveur Microsoft Azure (cloud, Outlook, Teams)."_s, false}},
        {u"185.60.216.35"_s, std::nullopt},
        {u" 10.0.0.1"_s, std::nullopt},  // the text as given
        {u""_s, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(E::describeIP(c.ip), c.expected) << c.ip.toStdString();
}

// A known program wins even when the address is known too, as with Slack on 8.8.8.8. curl has no
// row, so the address answers for it, and when neither is known the result is empty.
TEST(ConnectionExplainer, TheProgramBeforeTheAddress)
{
    EXPECT_EQ(E::describe(u"Spotify"_s, u"185.60.216.35"_s),
              (ConnectionDescriptor{u"Spotify (streaming musical)."_s, false}));
    EXPECT_EQ(E::describe(u"curl"_s, u"8.8.8.8"_s), (ConnectionDescriptor{u"DNS Google."_s, true}));
    EXPECT_EQ(E::describe(u"Slack"_s, u"8.8.8.8"_s),
              (ConnectionDescriptor{u"Slack (messagerie professionnelle)."_s, false}));
    EXPECT_EQ(E::describe(u"curl"_s, u"185.60.216.35"_s), std::nullopt);
}

TEST(ConnectionExplainer, TablesAndTheirShape)
{
    // The exact counts catch a row lost or added by accident, so a deliberate change to a table
    // has to be made here as well.
    EXPECT_EQ(E::vendorProcessRows().size(), 48);
    EXPECT_EQ(E::prefixRows().size(), 34);
    // One set covers both tables, because a key listed twice could answer with only one of its two
    // descriptors.
    QSet<QString> keys;
    for (const auto* list : {&E::vendorProcessRows(), &E::linuxProcessRows()})
        for (const E::Row& row : *list) {
            // Names are lower-cased before the lookup, so a key containing a capital could never
            // match.
            EXPECT_EQ(row.key, row.key.toLower());
            EXPECT_TRUE(row.descriptor.isSystemService) << row.key.toStdString();
            // Linux keeps at most 15 bytes of a process name, so a longer key in that table could
            // never match. The limit is in bytes and not characters, hence the UTF-8 size.
            EXPECT_LE(row.key.toUtf8().size(), list == &E::linuxProcessRows() ? 15 : 64) << row.key.toStdString();
            EXPECT_TRUE(row.descriptor.summary.endsWith(u'.')) << row.key.toStdString();
            EXPECT_FALSE(keys.contains(row.key)) << row.key.toStdString();
            keys.insert(row.key);
            // Every service row answers for its own name.
            EXPECT_EQ(E::describeProcess(row.key), row.descriptor) << row.key.toStdString();
        }
    for (const E::Row& row : E::prefixRows()) EXPECT_FALSE(row.descriptor.isSystemService);
    // Prefixes are tried in their order, which makes the order part of the data; the two ends of
    // the list are pinned here.
    EXPECT_EQ(E::prefixRows().front().key, u"google chrome"_s);
    EXPECT_EQ(E::prefixRows().back().key, u"steam"_s);
    // No shown sentence names the other system.
    for (const auto* list : {&E::vendorProcessRows(), &E::linuxProcessRows()})
        for (const E::Row& row : *list) EXPECT_FALSE(row.descriptor.summary.contains(u"macOS"_s));
}

TEST(ConnectionExplainer, FirstUseFromSeveralThreads)
{
    std::vector<std::optional<ConnectionDescriptor>> seen(8);
    std::vector<QThread*> threads;
    // seen has its full size before a thread starts, so its elements do not move and each thread
    // writes its own one without a lock. They are read only after each thread has been waited for.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.push_back(QThread::create([&seen, i] { seen[i] = E::describeProcess(u"mdnsresponder"_s); }));
    // All the threads start before the first wait, so that their lookups can overlap; starting and
    // waiting one by one would run them in turn.
    for (QThread* t : threads) t->start();
    for (QThread* t : threads) {
        t->wait();
        // A QThread has to be finished before it is destroyed, and QThread::create leaves the
        // object to its caller, hence wait and then delete.
        delete t;
    }
    for (const auto& s : seen) EXPECT_EQ(s, (ConnectionDescriptor{kBonjour, true}));
}

// ---- Encryption ---------------------------------------------------------------------------------------------------

NetworkConnection on(int port, const QString& proto = u"TCP"_s)
{
    // The program and the address are the same in each connection, so a difference between two
    // verdicts can come only from the port, or from the transport where a test sets it.
    NetworkConnection c;
    c.processName = u"Safari"_s;
    c.remoteIP = u"17.253.144.10"_s;
    c.remotePort = port;
    c.proto = proto;
    return c;
}

// The number alone decides: of the two mail ports, 465 counts as encrypted and 587 as plain text.
// Numbers beyond the port range are unknown and are not wrapped round: cut to 16 bits, 65'536
// would become 0 and 70'443 would become 4907.
TEST(EncryptionVerdict, ByRemotePort)
{
    struct Case {
        int port;
        Encryption expected;
    };
    const Case cases[] = {
        {443, Encryption::encrypted},       {80, Encryption::plaintext},   {8080, Encryption::unknown},
        {53, Encryption::unknown},          {853, Encryption::encrypted},  {587, Encryption::plaintext},
        {465, Encryption::encrypted},       {0, Encryption::unknown},      {-1, Encryption::unknown},
        {22, Encryption::encrypted},        {6667, Encryption::plaintext}, {65'536, Encryption::unknown},
        {70'000 + 443, Encryption::unknown}};
    for (const Case& c : cases) EXPECT_EQ(on(c.port).encryption(), c.expected) << c.port;
    EXPECT_EQ(on(443, u"UDP"_s).encryption(), Encryption::encrypted);  // the transport plays no part

    // The sets hold 13 and 8 ports and share none.
    EXPECT_EQ(NetworkConnection::encryptedPorts().size(), 13);
    EXPECT_EQ(NetworkConnection::plaintextPorts().size(), 8);
    // A port present in both sets would make its verdict depend on which set is asked first.
    for (const int port : NetworkConnection::encryptedPorts())
        EXPECT_FALSE(NetworkConnection::plaintextPorts().contains(port)) << port;
}

// One plain-text connection decides for the whole program, wherever it stands in the list. The
// encrypted verdict needs every connection to be encrypted: 443 with 8443 qualifies, while 443
// with 5228 falls back to unknown. An empty list is unknown too, although "all encrypted" would
// trivially hold for it.
TEST(EncryptionVerdict, ForAProgramsConnections)
{
    struct Case {
        const char* name;
        QList<NetworkConnection> connections;
        bool hasPlaintext;
        Encryption verdict;
    };
    const Case cases[] = {
        {"443_and_80", {on(443), on(80)}, true, Encryption::plaintext},
        {"80_first", {on(80), on(443)}, true, Encryption::plaintext},
        {"443_and_8443", {on(443), on(8443)}, false, Encryption::encrypted},
        {"443_and_5228", {on(443), on(5228)}, false, Encryption::unknown},
        {"empty", {}, false, Encryption::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncryptionVerdict::hasPlaintext(c.connections), c.hasPlaintext);
        EXPECT_EQ(EncryptionVerdict::groupVerdict(c.connections), c.verdict);
    }
}

// Each badge is compared whole, so its text, its colour and its flag have to change together; the
// flag is true for the unknown verdict only.
TEST(EncryptionVerdict, BadgeColourAndWording)
{
    using EncryptionVerdict::Badge;
    EXPECT_EQ(EncryptionVerdict::badge(Encryption::encrypted), (Badge{u"✓ Chiffré"_s, OrvanelColors::vCOk, false}));
    EXPECT_EQ(EncryptionVerdict::badge(Encryption::plaintext), (Badge{u"⚠ En clair"_s, OrvanelColors::vCCrit, false}));
    EXPECT_EQ(EncryptionVerdict::badge(Encryption::unknown), (Badge{u"—"_s, OrvanelColors::vCMuted, true}));
    // U+26A0 alone, without the emoji variation selector.
    EXPECT_EQ(EncryptionVerdict::badge(Encryption::plaintext).text.toStdU32String(), U"\u26A0 En clair");

    // The port's colours are not the badge's: encrypted takes the accent instead of the ok colour,
    // and unknown a text colour instead of the muted one. Only plain text uses the critical colour
    // in both places.
    EXPECT_EQ(EncryptionVerdict::portColor(Encryption::encrypted), OrvanelColors::vCAccent);
    EXPECT_EQ(EncryptionVerdict::portColor(Encryption::plaintext), OrvanelColors::vCCrit);
    EXPECT_EQ(EncryptionVerdict::portColor(Encryption::unknown), OrvanelColors::vCText2);
    EXPECT_EQ(EncryptionVerdict::inspectorWording(Encryption::encrypted), u"Chiffré (port connu : TLS/SSH)"_s);
    EXPECT_EQ(EncryptionVerdict::inspectorWording(Encryption::plaintext), u"En clair — protocole non chiffré"_s);
    EXPECT_EQ(EncryptionVerdict::inspectorWording(Encryption::unknown), u"Inconnu (port non standard)"_s);
}

}  // namespace
