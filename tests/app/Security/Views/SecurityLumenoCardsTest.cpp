// The posture and privacy cards' looks: each check's tile, glyph, help, action and expert line; the network
// measures; the grants listed with their names, icons and badges; the gate's tiles and the target a row sets.

#include "Security/Views/SecurityLumenoCards.h"

#include "Security/HygieneAuditor.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using State = HygieneCheck::State;
using ID = HygieneCheck::ID;

namespace {

// Only the id, the state and the link vary. The fixed title comes back inside the expected
// question, and the fixed settings hint comes back as the help of the action, so changing either
// text here breaks the expectations below.
HygieneCheck check(ID id, State state, std::optional<QString> link)
{
    return {.id = id,
            .title = u"Protection du système"_s,
            .detail = u"Détail"_s,
            .state = state,
            .settingsHint = u"Paramètres ▸ Utilisateurs"_s,
            .settingsURL = std::move(link)};
}

const QString kUsers = u"x-apple.systempreferences:com.apple.Users-Groups-Settings.extension"_s;

// The state alone picks the tile, the glyph and the help. The action also needs the link: ok and
// unknown offer none even when a link is there, while a critical check without one falls back to
// the question.
TEST(SecurityLumenoPosture, StateDecidesTileGlyphHelpAndAction)
{
    using Look = SecurityLumenoCheckLook;
    const struct {
        const char* name;
        State state;
        std::optional<QString> link;
        QString fill;
        double opacity;
        QString ink, glyph, help;
        int action;
        QString title;
    } cases[] = {
        {"ok_with_link",
         State::ok,
         kUsers,
         u"good"_s,
         0.14,
         u"good"_s,
         u"checkmark.circle.fill"_s,
         u"Conforme"_s,
         Look::none,
         {}},
        {"unknown_with_link",
         State::unknown,
         kUsers,
         u"sunken"_s,
         1,
         u"inkFaint"_s,
         u"minus.circle"_s,
         u"Non vérifiable"_s,
         Look::none,
         {}},
        {"attention_with_link", State::attention, kUsers, u"amberWash"_s, 1, u"amberDeep"_s,
         u"exclamationmark.circle.fill"_s, u"À regarder"_s, Look::settings, u"Régler"_s},
        {"critical_with_link", State::critical, kUsers, u"alertWash"_s, 1, u"alert"_s,
         u"exclamationmark.triangle.fill"_s, u"Protection désactivée"_s, Look::settings, u"Régler"_s},
        {"critical_without_link", State::critical, std::nullopt, u"alertWash"_s, 1, u"alert"_s,
         u"exclamationmark.triangle.fill"_s, u"Protection désactivée"_s, Look::ask, u"Comment ?"_s},
    };
    // The opener is the predicate that says whether this desktop can open a settings address.
    // Accepting everything here leaves the state and the presence of a link as the only things
    // that decide the action.
    const auto opensEverything = [](const QString&) { return true; };
    for (const auto& c : cases) {
        const Look look = SecurityLumenoCards::checkLook(check(ID::sip, c.state, c.link), opensEverything);
        EXPECT_EQ(look.tileFill, c.fill) << c.name;
        EXPECT_EQ(look.tileFillOpacity, c.opacity) << c.name;
        EXPECT_EQ(look.tileInk, c.ink) << c.name;
        // The table has one ink per case because the glyph's colour and the tile's ink must stay
        // the same.
        EXPECT_EQ(look.stateColor, c.ink) << c.name;
        EXPECT_EQ(look.stateSymbol, c.glyph) << c.name;
        EXPECT_EQ(look.help, c.help) << c.name;
        EXPECT_EQ(look.action, c.action) << c.name;
        EXPECT_EQ(look.actionTitle, c.title) << c.name;
        // The hint goes with both actions, "Régler" and "Comment ?", but the link goes with
        // "Régler" alone, so an asking row carries no address.
        EXPECT_EQ(look.actionHelp, c.action == Look::none ? QString() : u"Paramètres ▸ Utilisateurs"_s) << c.name;
        EXPECT_EQ(look.actionLink, c.action == Look::settings ? kUsers : QString()) << c.name;
    }
    // No opener is passed here. With no link there is nothing to open, so the question is built
    // either way, from the check's title.
    EXPECT_EQ(SecurityLumenoCards::checkLook(check(ID::sip, State::critical, std::nullopt)).question,
              u"Comment réactiver « Protection du système » sur mon ordinateur ?"_s);
}

// A settings pane this desktop does not open gives no "Régler" that would do nothing: the question takes its place.
TEST(SecurityLumenoPosture, SettleOnlyWhereThePaneOpens)
{
    using Look = SecurityLumenoCheckLook;
    // Three ways for the pane not to open: no predicate at all, one that refuses every address,
    // and one that refuses just this address. The empty std::function would throw if it were
    // called, so checkLook has to test it first.
    const std::function<bool(const QString&)> openers[] = {
        {},
        [](const QString&) { return false; },
        [](const QString& address) { return address != kUsers; },
    };
    for (const auto& canOpen : openers) {
        const Look look = SecurityLumenoCards::checkLook(check(ID::sip, State::critical, kUsers), canOpen);
        EXPECT_EQ(look.action, Look::ask);
        EXPECT_EQ(look.actionTitle, u"Comment ?"_s);
        EXPECT_EQ(look.actionLink, QString());
        EXPECT_EQ(look.question, u"Comment réactiver « Protection du système » sur mon ordinateur ?"_s);
    }
    // The reverse case: a predicate that accepts this one address is enough to bring "Régler"
    // back, which shows that the check's own link is what gets passed to it.
    const Look opened = SecurityLumenoCards::checkLook(check(ID::sip, State::critical, kUsers),
                                                       [](const QString& address) { return address == kUsers; });
    EXPECT_EQ(opened.action, Look::settings);
    EXPECT_EQ(opened.actionLink, kUsers);
}

// The first-generation page says "tu": a check's tile shows the familiar sentence of the audit's finding.
TEST(SecurityLumenoPosture, DetailAddressesTheUserAsTu)
{
    // The finding comes from the real audit rather than from the helper above, since its sentence
    // is what gets reworded. Only the disk reading is given. The disk check must come first in the
    // result, which the assertion confirms before its text is compared.
    const std::vector<HygieneCheck> checks =
        HygieneAuditor::judge({.disk = ProtectionFiles::RootEncryption::encrypted});
    ASSERT_EQ(checks.front().id, ID::fileVault);
    EXPECT_EQ(SecurityLumenoCards::checkLook(checks.front()).detail,
              u"Tes fichiers sont illisibles sans ton mot de passe (LUKS actif)."_s);
}

TEST(SecurityLumenoPosture, SymbolsAndExpertLines)
{
    const std::pair<ID, const char16_t*> symbols[] = {
        {ID::fileVault, u"lock.fill"},  {ID::sip, u"shield.lefthalf.filled"}, {ID::gatekeeper, u"checkmark.shield"},
        {ID::firewall, u"lock.shield"}, {ID::firewallStealth, u"eye.slash"},  {ID::automaticLogin, u"key.fill"},
    };
    // The raw value is streamed into the message so that a failure names the check whose symbol
    // differs, as the loop itself gives no hint of it.
    for (const auto& [id, symbol] : symbols)
        EXPECT_EQ(SecurityLumenoCards::checkSymbol(id), QString::fromUtf16(symbol))
            << HygieneCheck::rawValue(id).toStdString();
    // The audit of this machine runs no command, so each line ends with the dash.
    const std::vector<HygieneCheck> audited = HygieneAuditor::judge(HygieneAuditor::Readings{});
    // This has to stop the test on a wrong size, because audited[0] is read next and would be out
    // of range on an empty list.
    ASSERT_EQ(audited.size(), 6u);
    EXPECT_EQ(SecurityLumenoCards::expertDetail(audited[0]), u"Se choisit à l’installation du système (LUKS)  ·  —"_s);
    for (const HygieneCheck& each : audited)
        EXPECT_EQ(SecurityLumenoCards::expertDetail(each), each.settingsHint + u"  ·  —"_s);
}

TEST(SecurityLumenoPosture, NetworkMeasures)
{
    // Starts from the empty report and sets just the three measures under test. The row order is
    // profiles, DNS servers, redirections, but the profiles row can drop out, and then every later
    // index moves down by one.
    const auto rows = [](int profiles, QStringList dns, int hosts) {
        VectorsReport report = VectorsReport::empty();
        report.configProfiles = profiles;
        report.dnsServers = std::move(dns);
        report.hostsOverrides = hosts;
        return SecurityLumenoCards::vectorRows(report);
    };
    // Profiles this system does not keep leave their row out rather than show it unread.
    const auto empty = SecurityLumenoCards::vectorRows(VectorsReport::empty());
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0], (SecurityLumenoVectorLook{u"network"_s, u"Serveurs DNS"_s, u"—"_s}));
    EXPECT_EQ(empty[1],
              (SecurityLumenoVectorLook{u"arrow.triangle.branch"_s, u"Redirections réseau (hosts)"_s, u"aucune"_s}));
    // Zero profiles is a reading, unlike the empty report above: the row is present and says
    // "aucun".
    EXPECT_EQ(rows(0, {}, 0).front(),
              (SecurityLumenoVectorLook{u"doc.badge.gearshape"_s, u"Profils imposés"_s, u"aucun"_s}));

    // Three servers go in and two come out, so the value is cut after the second address with no
    // sign of the third. Counts above zero warn and carry a hint, while the DNS row does not warn.
    const auto two = rows(2, {u"192.0.2.1"_s, u"192.0.2.2"_s, u"192.0.2.3"_s}, 3);
    EXPECT_EQ(two[0].value, u"2"_s);
    EXPECT_TRUE(two[0].warn);
    EXPECT_EQ(two[0].hint, u"Un profil peut imposer des réglages — vérifie son origine."_s);
    EXPECT_EQ(two[1].value, u"192.0.2.1, 192.0.2.2"_s);
    EXPECT_FALSE(two[1].warn);
    EXPECT_EQ(two[2].value, u"3"_s);
    EXPECT_TRUE(two[2].warn);
    EXPECT_EQ(two[2].hint, u"Des domaines sont redirigés localement — adware ou blocage volontaire."_s);

    const auto none = rows(0, {u"192.0.2.53"_s}, 0);
    EXPECT_EQ(none[0].value, u"aucun"_s);
    EXPECT_FALSE(none[0].warn);
    EXPECT_TRUE(none[0].hint.isEmpty());
    EXPECT_EQ(none[1].value, u"192.0.2.53"_s);
    // With -1 the profiles row is left out, so index 0 is now the DNS row. The dash is its empty
    // server list, and a row of servers raises no warning.
    EXPECT_EQ(rows(-1, {}, 0)[0].value, u"—"_s);
    EXPECT_FALSE(rows(-1, {}, 0)[0].warn);
}

// The map sorts its entries by service, so the order in which a test writes the accesses has no
// effect on the order in which they are stored.
TCCGrant grant(const char* client, std::map<TCCService, TCCAuthValue> accesses, bool path = false)
{
    return {.client = QString::fromUtf8(client), .isPathBased = path, .accesses = std::move(accesses)};
}

TEST(SecurityLumenoPrivacy, ListedGrantsAndTheirBadges)
{
    const TCCGrant book = grant("org.example.Book", {{TCCService::contacts, TCCAuthValue::granted}});
    const TCCGrant denied = grant("org.example.Denied", {{TCCService::camera, TCCAuthValue::denied},
                                                         {TCCService::microphone, TCCAuthValue::notDetermined}});
    const TCCGrant visio = grant("org.example.Visio", {{TCCService::camera, TCCAuthValue::granted},
                                                       {TCCService::contacts, TCCAuthValue::granted}});
    const TCCGrant voice = grant("org.example.Voice", {{TCCService::microphone, TCCAuthValue::limited}});
    // Neither grant belongs in the short list: one holds contacts, which is not a core access, and
    // the other has no access that was granted. The essential view is therefore empty, while the
    // expert view returns both, in the ledger's order.
    const PrivacyTCCLedger::Ledger noCore{.grants = {book, denied}, .isReadable = true};
    EXPECT_TRUE(SecurityLumenoCards::listedGrants(noCore, false).empty());
    EXPECT_EQ(SecurityLumenoCards::listedGrants(noCore, true), noCore.grants);

    const QHash<QString, QString> none;
    // The same grant is looked at twice. Essential mode keeps the camera alone, in amber; expert
    // mode adds contacts in the quiet colours and places it before the camera.
    const auto essential = SecurityLumenoCards::grantLook(visio, none, none, false);
    ASSERT_EQ(essential.badges.size(), 1);
    EXPECT_EQ(essential.badges[0],
              (SecurityLumenoBadgeLook{u"Caméra"_s, u"camera.fill"_s, u"Caméra"_s, u"amberDeep"_s, u"amberWash"_s}));
    const auto complete = SecurityLumenoCards::grantLook(visio, none, none, true);
    ASSERT_EQ(complete.badges.size(), 2);
    EXPECT_EQ(complete.badges[0], (SecurityLumenoBadgeLook{u"Contacts"_s, u"person.crop.circle"_s, u"Contacts"_s,
                                                           u"inkSoft"_s, u"sunken"_s}));
    EXPECT_EQ(complete.badges[1].word, u"Caméra"_s);

    // A limited answer counts as an access: it gets the same badge as the service has on its own,
    // with nothing to mark it as partial.
    const auto limited = SecurityLumenoCards::grantLook(voice, none, none, false);
    ASSERT_EQ(limited.badges.size(), 1);
    EXPECT_EQ(limited.badges[0], SecurityLumenoCards::badge(TCCService::microphone));
    EXPECT_EQ(limited.badges[0].word, u"Micro"_s);

    // Only denied or undecided answers: an empty badge row in expert mode.
    EXPECT_TRUE(SecurityLumenoCards::grantLook(denied, none, none, true).badges.isEmpty());
}

TEST(SecurityLumenoPrivacy, NamesIconsAndTheResetTarget)
{
    const TCCGrant tool = grant("/usr/local/bin/<sometool>", {{TCCService::camera, TCCAuthValue::granted}}, true);
    const TCCGrant bundle = grant("org.example.Nameless", {{TCCService::camera, TCCAuthValue::granted}});
    const TCCGrant known = grant("org.example.Known", {{TCCService::camera, TCCAuthValue::granted}});
    const QHash<QString, QString> names{{u"org.example.Known"_s, u"Visio"_s}};
    const QHash<QString, QString> icons{{u"org.example.Known"_s, u"/usr/share/pixmaps/visio.png"_s}};

    // Neither lookup table knows this client. Being path-based, it is named by the last component
    // of its path and gets the terminal symbol.
    const auto toolLook = SecurityLumenoCards::grantLook(tool, names, icons, false);
    EXPECT_EQ(toolLook.name, u"<sometool>"_s);
    EXPECT_EQ(toolLook.fallbackSymbol, u"terminal"_s);
    EXPECT_TRUE(toolLook.picture.isEmpty());
    // A bundle identifier missing from the names is shown in full, and its fallback symbol differs
    // from that of a path-based client.
    const auto bundleLook = SecurityLumenoCards::grantLook(bundle, names, icons, false);
    EXPECT_EQ(bundleLook.name, u"org.example.Nameless"_s);
    EXPECT_EQ(bundleLook.fallbackSymbol, u"app.dashed"_s);
    EXPECT_TRUE(bundleLook.picture.isEmpty());
    const auto knownLook = SecurityLumenoCards::grantLook(known, names, icons, false);
    EXPECT_EQ(knownLook.name, u"Visio"_s);
    // The picture address is a fixed prefix followed directly by the absolute path, whose leading
    // slash serves as the separator.
    EXPECT_EQ(knownLook.picture, u"image://platformicon/picture/usr/share/pixmaps/visio.png"_s);

    // The identifier stays the raw client and only the name is the friendly one. No service is
    // set, because the target was made from a whole row and not from one of its badges.
    EXPECT_EQ(SecurityLumenoCards::resetTarget(known, names),
              (SecurityLumenoResetTarget{.id = u"org.example.Known"_s,
                                         .client = u"org.example.Known"_s,
                                         .service = std::nullopt,
                                         .name = u"Visio"_s}));
}

TEST(SecurityLumenoPrivacy, GateTilesInCoreOrder)
{
    QStringList words;
    // The words are collected first and compared as one list, so a missing, extra or reordered
    // tile fails with the full order in view.
    for (const SecurityLumenoBadgeLook& tile : SecurityLumenoCards::gateTiles()) words << tile.word;
    EXPECT_EQ(words, (QStringList{u"Caméra"_s, u"Micro"_s, u"Écran"_s, u"Fichiers"_s}));
}

}  // namespace
