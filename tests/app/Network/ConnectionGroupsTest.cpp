// The connections grouped by program and the narrative card's verdict and body: grouping, ordering, counts,
// descriptions, port texts, the open groups, and the narrative's plural and listing rules.

#include "Network/ConnectionGroups.h"
#include "Network/EncryptionVerdict.h"

#include "Design/Lumeno.h"
#include "FormsOfAddress.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

using namespace Qt::StringLiterals;
namespace G = ConnectionGroups;
using Encryption = NetworkConnection::Encryption;

namespace {

// Program name and shown name start out equal, so a test that needs them to differ must change one
// afterwards, as noCommand does below. The id holds pid, address, port and protocol but no name:
// one-element lists built for "mail" and "Mail" on one port carry the same id, so expectations
// here rest on names and never on ids.
NetworkConnection conn(const QString& name, const QString& ip, int port, const QString& pid = u"1"_s)
{
    NetworkConnection c;
    c.app = name;
    c.processName = name;
    c.pid = pid;
    c.remoteIP = ip;
    c.remotePort = port;
    c.proto = u"TCP"_s;
    c.id = pid + u"-"_s + ip + u":"_s + QString::number(port) + u"-TCP"_s;
    return c;
}

QList<NetworkConnection> many(const QString& name, int count, int port = 443)
{
    QList<NetworkConnection> list;
    for (int i = 0; i < count; ++i) list.append(conn(name, u"10.0.0.%1"_s.arg(i + 1), port));
    return list;
}

// Keeps the order of the groups, so comparing the result checks their ranking as well as their
// names.
QStringList names(const QList<G::AppGroup>& groups)
{
    QStringList out;
    for (const G::AppGroup& g : groups) out.append(g.name);
    return out;
}

QStringList ips(const G::AppGroup& group)
{
    QStringList out;
    for (const NetworkConnection& c : group.connections) out.append(c.remoteIP);
    return out;
}

// ---- Groups ---------------------------------------------------------------------------------------------------

struct OrderCase {
    const char* name;
    QList<NetworkConnection> list;
    // Expected names from first group to last; the order is part of the expectation.
    QStringList groupNames;
};

// The count decides first: zeta with 5 leads although beta comes earlier in the list. Alpha and
// beta tie at 2 and fall back to the name, ignoring case. "mail" and "Mail" stay two groups, yet
// compare equal as names, so the one seen first leads; the pair of mirrored cases proves it. É
// sorts with e, and "ech" comes before "ecl", so Écho leads; by code point É would land after Z.
TEST(ConnectionGroupsOrder, ByCountThenFrenchCaseInsensitiveNameThenFirstSeen)
{
    const std::vector<OrderCase> cases{
        {"empty", {}, {}},
        {"zeta_alpha_beta",
         many(u"beta"_s, 2) + many(u"zeta"_s, 5) + many(u"Alpha"_s, 2),
         {u"zeta"_s, u"Alpha"_s, u"beta"_s}},
        {"case_counts_mail_first_seen", many(u"mail"_s, 1) + many(u"Mail"_s, 1), {u"mail"_s, u"Mail"_s}},
        {"case_counts_Mail_first_seen", many(u"Mail"_s, 1) + many(u"mail"_s, 1), {u"Mail"_s, u"mail"_s}},
        {"accents_sort_as_letters",
         many(u"Zoom"_s, 1) + many(u"Écho"_s, 1) + many(u"eclair"_s, 1),
         {u"Écho"_s, u"eclair"_s, u"Zoom"_s}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<G::AppGroup> groups = G::appGroups(c.list);
        EXPECT_EQ(names(groups), c.groupNames);
        for (const G::AppGroup& g : groups) {
            // The id is the name itself, case included, which is the kind of key the set of open
            // groups holds further down.
            EXPECT_EQ(g.id, g.name);
            // Stops the test on an empty group, since the loop below would otherwise pass without
            // checking anything.
            ASSERT_FALSE(g.connections.isEmpty());
            for (const NetworkConnection& member : g.connections) EXPECT_EQ(member.processName, g.name);
        }
    }
}

TEST(ConnectionGroupsOrder, AddressesInCodePointOrderStableAndOfferedToTheExplainer)
{
    // Same program and address but different pids, so the order of the two tied rows can be told
    // apart after sorting.
    NetworkConnection first = conn(u"worker"_s, u"9.9.9.9"_s, 443, u"10"_s);
    NetworkConnection second = conn(u"worker"_s, u"9.9.9.9"_s, 80, u"11"_s);
    const QList<G::AppGroup> groups =
        G::appGroups({conn(u"worker"_s, u"192.168.1.3"_s, 443), first, conn(u"worker"_s, u"192.168.1.20"_s, 443),
                      conn(u"worker"_s, u"10.0.0.5"_s, 443), second});
    // Guards the indexing of groups[0] below; going on without a group would read outside the
    // list.
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(ips(groups[0]),
              (QStringList{u"10.0.0.5"_s, u"192.168.1.20"_s, u"192.168.1.3"_s, u"9.9.9.9"_s, u"9.9.9.9"_s}));
    EXPECT_EQ(groups[0].connections[3].pid, u"10"_s);  // equal addresses keep the list's order
    EXPECT_EQ(groups[0].connections[4].pid, u"11"_s);

    // An unknown program is described by its first address in group order: 192.168.1.20 is the local network.
    const QList<G::AppGroup> local =
        G::appGroups({conn(u"worker"_s, u"192.168.1.3"_s, 443), conn(u"worker"_s, u"192.168.1.20"_s, 443)});
    EXPECT_EQ(G::description(local[0]), ConnectionExplainer::describeIP(u"192.168.1.20"_s));
    // Two empty optionals compare equal, so this check is needed to show that the comparison above
    // matched a real description.
    ASSERT_TRUE(G::description(local[0]).has_value());
}

// The first input is U+1F600, stored in UTF-16 as D83D DE00. Compared by units, D83D is below FF21
// and the input order would stay; compared by code points, FF21 is below 1F600 and the two must
// swap. An unsorted result therefore fails as well.
TEST(ConnectionGroupsOrder, AddressesAboveTheBasicPlaneSortByCodePointNotUtf16)
{
    // U+FF21 is above the surrogates in code points but below them in UTF-16 units.
    const QList<G::AppGroup> groups = G::appGroups(
        {conn(u"w"_s, QString::fromUtf8("\xF0\x9F\x98\x80"), 1), conn(u"w"_s, QString::fromUtf8("\xEF\xBC\xA1"), 1)});
    EXPECT_EQ(ips(groups[0]), (QStringList{QString::fromUtf8("\xEF\xBC\xA1"), QString::fromUtf8("\xF0\x9F\x98\x80")}));
}

// The first connection has a known program and a known address, so it shows which one wins; the
// last has neither and must give an empty optional, not an empty text.
TEST(ConnectionGroupsDescription, ProgramFirstThenAddressElseNothing)
{
    const auto byName = G::description(G::appGroups({conn(u"firefox"_s, u"192.168.1.20"_s, 443)})[0]);
    EXPECT_EQ(byName, ConnectionExplainer::describeProcess(u"firefox"_s));
    ASSERT_TRUE(byName.has_value());
    // The two descriptions must differ, otherwise the match on the program name would say nothing
    // about precedence.
    EXPECT_NE(byName, ConnectionExplainer::describeIP(u"192.168.1.20"_s));
    EXPECT_EQ(G::description(G::appGroups({conn(u"zz-unknown"_s, u"2001:db8::1"_s, 443)})[0]), std::nullopt);
}

// French keeps the singular for 0 as well as 1, so the plural starts at 2. In the header each noun
// follows its own count, and 1000 is written without a thousands separator.
TEST(ConnectionGroupsTexts, CountsAndPorts)
{
    EXPECT_EQ(G::headerCountText(0, 0), u"0 app · 0 connexion"_s);
    EXPECT_EQ(G::headerCountText(1, 1), u"1 app · 1 connexion"_s);
    EXPECT_EQ(G::headerCountText(12, 80), u"12 apps · 80 connexions"_s);
    EXPECT_EQ(G::rowCountText(0), u"0 connexion"_s);
    EXPECT_EQ(G::rowCountText(1), u"1 connexion"_s);
    EXPECT_EQ(G::rowCountText(2), u"2 connexions"_s);
    EXPECT_EQ(G::rowCountText(1000), u"1000 connexions"_s);

    struct PortCase {
        int port;
        QString text;
        std::uint32_t color;
    };
    // Zero and negative ports both read as a dash in the secondary text colour. The colour is
    // reached in two steps, port to encryption class and then class to colour, so this loop covers
    // both mappings together.
    for (const PortCase& c :
         {PortCase{0, u"—"_s, OrvanelColors::vCText2}, PortCase{-3, u"—"_s, OrvanelColors::vCText2},
          PortCase{443, u"443"_s, OrvanelColors::vCAccent}, PortCase{80, u"80"_s, OrvanelColors::vCCrit}}) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(G::portText(c.port), c.text);
        EXPECT_EQ(EncryptionVerdict::portColor(NetworkConnection::encryptionOfPort(c.port)), c.color);
    }
}

// Loading is tested before the count: with 4 rows at hand the body still shows the capture. The
// empty state needs both a finished capture and a count of 0.
TEST(ConnectionGroupsBody, LoadingHidesRowsEmptyOnlyWhenNothing)
{
    EXPECT_EQ(G::body(true, 0), G::Body::capturing);
    EXPECT_EQ(G::body(true, 4), G::Body::capturing);  // a cached list under a capture
    EXPECT_EQ(G::body(false, 4), G::Body::rows);
    EXPECT_EQ(G::body(false, 0), G::Body::empty);
}

// toggle sees only the set and one id, never the current groups, so nothing drops an id when its
// group disappears. Ids are case-sensitive: closing "Mail" leaves "mail" open.
TEST(ConnectionGroupsExpanded, ToggleKeepsIdsOfGroupsThatLeave)
{
    QSet<QString> open;
    G::toggle(open, u"Mail"_s);
    EXPECT_EQ(open, (QSet<QString>{u"Mail"_s}));
    G::toggle(open, u"mail"_s);
    EXPECT_EQ(open, (QSet<QString>{u"Mail"_s, u"mail"_s}));
    G::toggle(open, u"Mail"_s);
    EXPECT_EQ(open, (QSet<QString>{u"mail"_s}));
}

// ---- Narrative ------------------------------------------------------------------------------------------------

struct NarrativeCase {
    const char* name;
    QList<NetworkConnection> list;
    QString symbol;
    std::uint32_t tone;
    QString sentence;
    QString body;
};

// A single connection in clear is enough for the warning. Without one, a single port of unknown
// kind, such as 5228, is enough for the neutral sentence, and only a list wholly on encrypted
// ports earns the encrypted one.
TEST(NetworkNarrative, VerdictAndBody)
{
    const QString encrypted = u"Ton trafic est chiffré."_s;
    const QString clear = u"Une app transmet en clair."_s;
    const QString neutral = u"Aucune app ne transmet sur un port en clair connu."_s;
    const QString tail = u" sur un port non chiffré — tes données peuvent être lues sur le réseau local."_s;
    // The shown name is emptied while the process name stays "PID 4242", so the expected body
    // proves that the narrative takes its names from the process name.
    NetworkConnection noCommand = conn(u"PID 4242"_s, u"10.0.0.1"_s, 80, u"4242"_s);
    noCommand.app.clear();
    // The warning names at most three programs in code-point order: D (0x44) precedes a (0x61),
    // and c is left out of the four. Active programs go by count, with ties in first-seen order:
    // mid has 3, then zed precedes abc at 2 each, unlike the groups, which break ties by name. In
    // "example", curl has one connection on 443 and one on 80, and the latter alone gets it named;
    // 4 + 1 + 1 + 1 gives 7 connections for 3 programs.
    const std::vector<NarrativeCase> cases{
        {"empty",
         {},
         u"wifi.slash"_s,
         OrvanelColors::vCMuted,
         u"Ton ordinateur n'envoie rien sur le réseau."_s,
         u"Aucune connexion sortante active. Si tu attendais une synchronisation, vérifie que tu es bien "
         u"connecté au réseau."_s},
        {"one_on_443", many(u"Safari"_s, 1), u"lock.shield.fill"_s, OrvanelColors::vCOk, encrypted,
         u"1 connexion sortante vers 1 application. Les apps les plus actives : Safari."_s},
        {"only_5228_claims_nothing", many(u"chrome"_s, 2, 5228), u"lock.shield"_s, OrvanelColors::vCMuted, neutral,
         u"2 connexions sortantes vers 1 application. Les apps les plus actives : chrome."_s},
        {"443_with_5228_claims_nothing", many(u"chrome"_s, 1) + many(u"gms"_s, 1, 5228), u"lock.shield"_s,
         OrvanelColors::vCMuted, neutral,
         u"2 connexions sortantes vers 2 applications. Les apps les plus actives : chrome, gms."_s},
        {"four_in_clear", many(u"b"_s, 1, 80) + many(u"a"_s, 1, 21) + many(u"D"_s, 1, 23) + many(u"c"_s, 1, 80),
         u"exclamationmark.triangle.fill"_s, OrvanelColors::vCWarn, clear,
         u"4 connexions sortantes vers 4 applications. ⚠ D, a, b transmettent"_s + tail},
        {"no_command_named_by_pid",
         {noCommand},
         u"exclamationmark.triangle.fill"_s,
         OrvanelColors::vCWarn,
         clear,
         u"1 connexion sortante vers 1 application. ⚠ PID 4242 transmet"_s + tail},
        {"equal_counts_in_first_seen_order", many(u"zed"_s, 2) + many(u"abc"_s, 2) + many(u"mid"_s, 3),
         u"lock.shield.fill"_s, OrvanelColors::vCOk, encrypted,
         u"7 connexions sortantes vers 3 applications. Les apps les plus actives : mid, zed, abc."_s},
        {"example", many(u"Safari"_s, 4) + many(u"Mail"_s, 1, 993) + many(u"curl"_s, 1) + many(u"curl"_s, 1, 80),
         u"exclamationmark.triangle.fill"_s, OrvanelColors::vCWarn, clear,
         u"7 connexions sortantes vers 3 applications. ⚠ curl transmet"_s + tail},
        {"top_three_only", many(u"a"_s, 4) + many(u"b"_s, 3) + many(u"c"_s, 2) + many(u"d"_s, 1), u"lock.shield.fill"_s,
         OrvanelColors::vCOk, encrypted,
         u"10 connexions sortantes vers 4 applications. Les apps les plus actives : a, b, c."_s},
    };
    for (const NarrativeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(G::verdict(c.list), (G::Verdict{c.symbol, c.tone, c.sentence}));
        // The body receives both lists ready-made from the same connections, with 3 as the limit
        // for the active programs.
        EXPECT_EQ(G::narrativeBody(c.list, G::plaintextApps(c.list), G::topAppsByConnectionCount(c.list, 3)), c.body);
        // The network page speaks to the user as "tu", as its header does.
        EXPECT_TRUE(FormsOfAddress::formalWords(c.sentence + u' ' + c.body).isEmpty());
    }
}

// The rows of x are not adjacent and two have port 0, yet all count: 1 + 2 = 3. That ties with y,
// and x was seen first, so it also takes the only place when the limit is 1.
TEST(NetworkNarrative, TopAppsCountEveryConnectionAndKeepTheLimit)
{
    const QList<NetworkConnection> list = many(u"x"_s, 1, 80) + many(u"y"_s, 3) + many(u"x"_s, 2, 0);
    EXPECT_EQ(G::topAppsByConnectionCount(list, 3), (QList<G::AppCount>{{u"x"_s, 3}, {u"y"_s, 3}}));
    EXPECT_EQ(G::topAppsByConnectionCount(list, 1), (QList<G::AppCount>{{u"x"_s, 3}}));
    EXPECT_TRUE(G::topAppsByConnectionCount({}, 3).isEmpty());
    // Two rows of b on port 80 give one entry, and a on 443 gives none. B and b remain distinct,
    // with B first by code point.
    EXPECT_EQ(G::plaintextApps(many(u"b"_s, 2, 80) + many(u"a"_s, 1, 443) + many(u"B"_s, 1, 23)),
              (QList<QString>{u"B"_s, u"b"_s}));
}

}  // namespace
