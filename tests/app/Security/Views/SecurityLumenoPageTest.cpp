// The first-generation Security page's state: its tiers and bento rows, loaders, verdict tag, footer, dialog
// texts, card headers and settings links, and its showing over the real audit and startup models.

#include "Security/Views/SecurityLumenoPage.h"

#include "V5SecurityTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using PageTier = SecurityLumenoRules::Tier;

namespace {

// Both bounds are probed from each side: 1180 is wide and 1179.5 medium, 820 is medium and 819
// compact. The 1200 case is the width a new page starts with, so a page that has not been measured
// yet lays out as wide.
TEST(SecurityLumenoRules, TierBoundsBelongToTheWiderTier)
{
    const struct {
        double width;
        PageTier tier;
        int rows;
    } cases[] = {
        {1180, PageTier::wide, 2},   {1179.5, PageTier::medium, 3}, {820, PageTier::medium, 3},
        {819, PageTier::compact, 5}, {1200, PageTier::wide, 2},
    };
    // The row count is checked with the tier because the two must move together: two rows when
    // wide, three when medium, five when compact.
    for (const auto& c : cases) {
        EXPECT_EQ(SecurityLumenoRules::tier(c.width), c.tier) << c.width;
        EXPECT_EQ(SecurityLumenoRules::bentoRows(c.tier).size(), std::size_t(c.rows)) << c.width;
    }
    // Cards are named by their ids and the lists compare in order, so moving a card to another row
    // or swapping two neighbours fails here. All five cards must appear in both layouts.
    EXPECT_EQ(SecurityLumenoRules::bentoRows(PageTier::wide),
              (QList<QStringList>{{u"posture"_s, u"privacy"_s, u"integrity"_s}, {u"ports"_s, u"threats"_s}}));
    EXPECT_EQ(SecurityLumenoRules::bentoRows(PageTier::medium),
              (QList<QStringList>{{u"posture"_s, u"privacy"_s}, {u"integrity"_s, u"ports"_s}, {u"threats"_s}}));
}

// The wide rows: room to spare is shared once both needs are met; a need beyond the room is kept whole (the page
// then scrolls) rather than cut down to an equal half that hides the posture card's last checks.
TEST(SecurityLumenoRules, WideRowsKeepWhatTheirCardsNeed)
{
    // Room left after both needs is split in half and added to each. With 600 available and needs
    // of 400 and 100, the spare 100 gives 50 each, hence 450 and 150. With 520 and needs of 470
    // and 250, the sum of 720 exceeds the room and both needs are returned as they are. A need of
    // -5 is first raised to 0, which leaves 500 to share: 250 and 350.
    const struct {
        double available, first, second;
        std::array<double, 2> heights;
    } cases[] = {
        {600, 200, 200, {300, 300}},  // room to spare: equal rows, as before
        {600, 400, 100, {450, 150}},  // the posture card whole, the rest shared
        {520, 470, 250, {470, 250}},  // more than the room: both kept, the page scrolls
        {500, 0, 0, {250, 250}},      // nothing measured yet
        {0, 120, 80, {120, 80}},      // no room at all
        {600, -5, 100, {250, 350}},   // a negative need counts as none
    };
    // The heights are compared as exact doubles, which works because the halves in these cases
    // have exact binary values. A new case with thirds or tenths would need a tolerance.
    for (const auto& c : cases)
        EXPECT_EQ(SecurityLumenoRules::wideRowHeights(c.available, c.first, c.second), c.heights)
            << c.available << " " << c.first << " " << c.second;
}

TEST(SecurityLumenoRules, Loaders)
{
    using L = SecurityLumenoRules::Loaders;
    // The scan texts serve two purposes: they are the whole expected look of a rescan, and they
    // are also expected in the first scan and idle cases, where the popup itself is off. The
    // popup's title and phase are thus filled even when it is not shown.
    const L scan{
        .popup = true, .popupTitle = u"Contrôle de sécurité…"_s, .popupPhase = u"réglages, accès, intégrité"_s};
    // These texts replace the scan's when a reset is working and no check is loading.
    const L reset{.popup = true,
                  .popupTitle = u"Réinitialisation de l'accès…"_s,
                  .popupPhase = u"l'app redemandera la prochaine fois"_s};
    // What is already known picks between the two loaders: loading with nothing known gives the
    // full loader and no popup, while loading over known results gives the popup and leaves the
    // page visible.
    const struct {
        const char* name;
        bool known, loading, working;
        L expected;
    } cases[] = {
        {"first_scan",
         false,
         true,
         false,
         {.full = true, .popupTitle = scan.popupTitle, .popupPhase = scan.popupPhase}},
        {"rescan", true, true, false, scan},
        {"reset_without_scan", true, false, true, reset},
        {"idle", true, false, false, {.popupTitle = scan.popupTitle, .popupPhase = scan.popupPhase}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecurityLumenoRules::loaders(c.known, c.loading, c.working), c.expected) << c.name;
}

TEST(SecurityLumenoRules, ScanText)
{
    // A fixed present keeps the ages exact. The helper subtracts, so a negative age such as
    // ago(-300) is a date five minutes ahead of now.
    const Date now(800'000'000);
    const auto ago = [now](double seconds) { return std::optional<Date>(Date(now.secondsSinceReference() - seconds)); };
    // The loading flag matters only while there is no last check: the two hours case is loading
    // and still reads its age. Minutes begin at exactly 60 seconds, 59 being still "à l'instant",
    // and a date in the future, as after a clock set back, reads the same instead of giving a
    // negative age.
    const struct {
        const char* name;
        std::optional<Date> last;
        bool loading;
        QString text;
    } cases[] = {
        {"never_idle", std::nullopt, false, u"non contrôlé"_s},
        {"never_scanning", std::nullopt, true, u"contrôle en cours…"_s},
        {"fifty_nine_seconds", ago(59), false, u"contrôlé à l'instant"_s},
        {"sixty_seconds", ago(60), false, u"contrôlé il y a 1 min"_s},
        {"two_hours", ago(7200), true, u"contrôlé il y a 2 h"_s},
        {"future", ago(-300), false, u"contrôlé à l'instant"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(SecurityLumenoRules::scanText(c.last, c.loading, now), c.text) << c.name;
}

TEST(SecurityLumenoRules, DialogTexts)
{
    // A target that names no service stands for all the accesses of the application, which is why
    // the message says TOUS. The title uses the display name, not the client id.
    const SecurityLumenoResetTarget all{.id = u"a"_s, .client = u"org.example.Cam"_s, .name = u"Visio"_s};
    EXPECT_EQ(SecurityLumenoRules::resetTitle(all), u"Réinitialiser l'accès de « Visio » ?"_s);
    EXPECT_EQ(SecurityLumenoRules::resetMessage(all),
              u"Orvanel remettra TOUS ses accès à « non décidé ». L'app te les redemandera à sa prochaine "
              u"utilisation. Rien n'est supprimé."_s);
    // Same target with one service set: the message narrows to that access and names it in French,
    // and the plural wording goes.
    SecurityLumenoResetTarget camera = all;
    camera.service = TCCService::camera;
    EXPECT_EQ(
        SecurityLumenoRules::resetMessage(camera),
        u"Orvanel remettra son accès « Caméra » à « non décidé ». L'app te le redemandera. Rien n'est supprimé."_s);

    // Only the remote end varies between the established cases. The process name holds markup on
    // purpose: the expected texts contain it unchanged, so these functions neither escape nor
    // strip it, and whatever draws them must treat them as plain text.
    const auto connection = [](std::optional<QString> ip, std::optional<int> port) {
        return PortConnection{.id = u"c"_s,
                              .pid = 42,
                              .processName = u"<b>relay</b>"_s,
                              .proto = u"TCP"_s,
                              .kind = PortConnection::Kind::established,
                              .localPort = 50'000,
                              .remoteIP = std::move(ip),
                              .remotePort = port};
    };
    // A listener has no remote end, so its message is built from the local port, here 5000, and
    // speaks of "ce process" where the others repeat the name.
    PortConnection listening = connection(std::nullopt, std::nullopt);
    listening.kind = PortConnection::Kind::listening;
    listening.localPort = 5000;
    EXPECT_EQ(SecurityLumenoRules::cutTitle(listening), u"Couper « <b>relay</b> » ?"_s);
    // An IPv6 address is put in brackets so that its own colons cannot be confused with the one
    // before the port. When the port is absent the whole remote end becomes "?", even though the
    // address is known.
    const struct {
        const char* name;
        PortConnection connection;
        QString message;
    } cases[] = {
        {"listening", listening,
         u"Ce process écoute le port 5000. Orvanel lui demandera de se fermer (SIGTERM) — tu pourras le relancer."_s},
        {"ipv4", connection(u"192.0.2.10"_s, 443),
         u"Orvanel demandera à « <b>relay</b> » de se fermer, ce qui interrompra sa connexion à 192.0.2.10:443."_s},
        {"ipv6", connection(u"2001:db8::7"_s, 443),
         u"Orvanel demandera à « <b>relay</b> » de se fermer, ce qui interrompra sa connexion à [2001:db8::7]:443."_s},
        {"no_port", connection(u"192.0.2.10"_s, std::nullopt),
         u"Orvanel demandera à « <b>relay</b> » de se fermer, ce qui interrompra sa connexion à ?."_s},
    };
    for (const auto& c : cases) EXPECT_EQ(SecurityLumenoRules::cutMessage(c.connection), c.message) << c.name;
}

TEST(SecurityLumenoRules, Headers)
{
    // Two clients with one granted access each, of different kinds. Camera is among the accesses
    // the normal mode lists and contacts is not, so the same ledger counts 1 normally and 2 in
    // expert mode.
    const TCCGrant camera{.client = u"org.example.Cam"_s, .accesses = {{TCCService::camera, TCCAuthValue::granted}}};
    const TCCGrant contacts{.client = u"org.example.Book"_s,
                            .accesses = {{TCCService::contacts, TCCAuthValue::granted}}};
    const PrivacyTCCLedger::Ledger readable{.grants = {contacts, camera}, .isReadable = true};
    const PrivacyTCCLedger::Ledger unreadable = PrivacyTCCLedger::Ledger::unreadable();
    using Look = SecurityLumenoHeaderLook;

    // Every count is left at its default here. The checks header still shows its 0, whereas ports
    // and threats hide theirs, and the integrity header has no count at all.
    const auto none = SecurityLumenoRules::headers({.ledger = &readable});
    ASSERT_EQ(none.size(), 5u);
    EXPECT_EQ(none[0], (Look{u"Réglages de sécurité"_s, true, 0, u"lecture seule"_s}));
    EXPECT_EQ(none[1], (Look{u"Qui peut te voir"_s, true, 1, u"caméra · micro · écran · disque"_s}));
    EXPECT_EQ(none[2], (Look{u"Intégrité"_s, false, 0, u"verdict du système"_s}));
    EXPECT_EQ(none[3], (Look{u"Ports & connexions"_s, false, 0, u"réseau ouvert"_s}));
    EXPECT_EQ(none[4], (Look{u"Menaces & persistances"_s, false, 0, u"au démarrage"_s}));

    // Ports and threats gain their count once it is above zero. Expert mode changes the privacy
    // header twice: its note becomes "toutes les autorisations" and the contacts client joins the
    // count.
    const auto counted =
        SecurityLumenoRules::headers({.checks = 6, .ledger = &readable, .ports = 3, .threats = 2, .expertMode = true});
    EXPECT_EQ(counted[0].count, 6);
    EXPECT_EQ(counted[1], (Look{u"Qui peut te voir"_s, true, 2, u"toutes les autorisations"_s}));
    EXPECT_EQ(counted[2].hasCount, false);
    EXPECT_EQ(counted[3], (Look{u"Ports & connexions"_s, true, 3, u"réseau ouvert"_s}));
    EXPECT_EQ(counted[4], (Look{u"Menaces & persistances"_s, true, 2, u"au démarrage"_s}));

    // A ledger that could not be read shows no count in either mode, since a 0 would claim that no
    // application has access.
    for (const bool expert : {false, true})
        EXPECT_FALSE(SecurityLumenoRules::headers({.ledger = &unreadable, .expertMode = expert})[1].hasCount) << expert;
}

TEST(SecurityLumenoRules, VerdictTag)
{
    // The tag pairs a label with the name of a colour token, and both are compared, so a state
    // cannot take another one's colour unnoticed.
    EXPECT_EQ(SecurityLumenoRules::verdictTag(SecurityState::protectedSystem),
              (SecurityLumenoRules::VerdictTag{u"Protégé"_s, u"good"_s}));
    EXPECT_EQ(SecurityLumenoRules::verdictTag(SecurityState::review),
              (SecurityLumenoRules::VerdictTag{u"À examiner"_s, u"amberDeep"_s}));
    EXPECT_EQ(SecurityLumenoRules::verdictTag(SecurityState::action),
              (SecurityLumenoRules::VerdictTag{u"Action requise"_s, u"alert"_s}));
}

// The page over the real models, with recorders for the settings opener and the two gestures.
struct LumenoPageFixture : V5SecurityTest::ModelsFixture {
    // Declaration order matters from here down: the host's initialiser takes the address of the
    // surfaces and the page is given the host, so each must be built before the next. Destruction
    // runs the other way, and the page goes before the host it points to.
    AISurfaceRegistry surfaces;
    std::vector<std::pair<QString, std::optional<TCCService>>> resets;
    std::vector<std::pair<std::vector<std::int32_t>, QString>> cuts;
    // The two gestures only append to the vectors above, so confirming a dialog in these tests
    // resets no permission and signals no process. The lambdas capture this, which ties the host
    // to the fixture's address.
    SecurityLumenoHost host{
        {.model = &model,
         .startup = &startup.model,
         .defaults = &defaults,
         .clock = &clock,
         .surfaces = &surfaces,
         .openAddress = opener(),
         .resetAccess = [this](const QString& client,
                               std::optional<TCCService> service) { resets.emplace_back(client, service); },
         .cutProcesses = [this](const std::vector<std::int32_t>& pids,
                                const QString& name) { cuts.emplace_back(pids, name); }}};
    std::unique_ptr<SecurityLumenoContent> page = makePage();

    // Separate from the member's initialiser because some tests need a second page on the same
    // host, either beside the first or in its place.
    std::unique_ptr<SecurityLumenoContent> makePage()
    {
        auto made = std::make_unique<SecurityLumenoContent>();
        made->setHost(&host);
        return made;
    }
    // The destructor's body runs before any member is destroyed, so a check still under way ends
    // while the page, the host and the models it reports to are all alive.
    ~LumenoPageFixture() { finishScan(); }
};

TEST(SecurityLumenoPage, StartsWideAndKeepsItsWidthUnderTheFullLoader)
{
    LumenoPageFixture f;
    EXPECT_EQ(f.page->pageW(), 1200);
    EXPECT_EQ(f.page->tier(), PageTier::wide);
    // The hold has to be in place before the page appears, because appearing starts the check. It
    // keeps that first check unfinished, and with nothing known yet the page stays under its full
    // loader for as long as the test needs.
    f.probes->hold("protections");
    f.page->appear();
    f.probes->waitUntilHeld();
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(f.page->showsFullLoader());
    // A width that arrives under the full loader is not applied at once: the page still reports
    // 1200 here, and 700 after the check has ended. As 700 is below 820, the tier then falls to
    // compact.
    f.page->setPageW(700);
    EXPECT_EQ(f.page->pageW(), 1200);
    f.probes->release();
    f.finishScan();
    // The page column takes the width measured meanwhile.
    EXPECT_FALSE(f.page->showsFullLoader());
    EXPECT_EQ(f.page->pageW(), 700);
    EXPECT_EQ(f.page->tier(), PageTier::compact);
}

TEST(SecurityLumenoPage, FirstShowingLoadsAbsorbsScansThenSurfaces)
{
    LumenoPageFixture f;
    // The entries are placed on the machine without loading the startup model, so the load seen
    // below is one the page itself asks for.
    f.startup.machine->entries = {V5StartupTest::cuttable("a"), V5StartupTest::leftover("b"),
                                  V5StartupTest::cuttable("c")};
    // Both models append to one list, which turns the relative order of their starts into
    // something that can be compared.
    std::vector<std::string> steps;
    QObject::connect(&f.startup.model, &StartupViewModel::isLoadingChanged, [&] {
        if (f.startup.model.isLoading()) steps.push_back("load");
    });
    QObject::connect(&f.model, &SecurityLumenoViewModel::isLoadingChanged, [&] {
        // The signal also fires when loading ends, and only starts are of interest. At that moment
        // the startup figures must already be marked as measured, and the surface must still be
        // unset: the assistant is given the model after the check has started.
        if (!f.model.isLoading()) return;
        steps.push_back(f.model.startupMeasured() ? "scan after absorb" : "scan");
        EXPECT_EQ(f.surfaces.active, nullptr);
    });
    f.page->appear();
    EXPECT_EQ(steps, (std::vector<std::string>{"load", "scan after absorb"}));
    EXPECT_EQ(f.surfaces.active, &f.model);
    // Appearing returned before the startup load had its entries, so the counts can only be right
    // if the page hands them over again when the load ends. Of the three, b is the one leftover.
    // The later handover must not start a second check.
    f.finishScan();
    // The load ends after the showing: its three entries are handed over once.
    EXPECT_EQ(f.model.startupCount(), 3);
    EXPECT_EQ(f.model.startupOrphans(), 1);
    EXPECT_EQ(f.scans(), 1u);
}

TEST(SecurityLumenoPage, ReturnAfterAScanAbsorbsAndSurfacesWithoutScanning)
{
    LumenoPageFixture f;
    // The startup load and the check both end before any page is shown, which is the state a user
    // finds on coming back to the page.
    f.startup.load({V5StartupTest::cuttable("a")});
    f.scanToEnd();
    ASSERT_EQ(f.scans(), 1u);
    // Clearing the surface and building a new page make sure that what is asserted below comes
    // from this showing and not from an earlier one.
    f.surfaces.active = nullptr;
    f.page = f.makePage();
    QSignalSpy threats(&f.model, &SecurityLumenoViewModel::threatsChanged);
    f.page->appear();
    f.settle();
    EXPECT_EQ(f.scans(), 1u);
    EXPECT_EQ(f.surfaces.active, &f.model);
    EXPECT_TRUE(f.model.startupMeasured());
    EXPECT_EQ(f.model.startupCount(), 1);
}

TEST(SecurityLumenoPage, ANewEntryCountAbsorbsOnce)
{
    LumenoPageFixture f;
    f.startup.load({V5StartupTest::cuttable("a"), V5StartupTest::cuttable("b"), V5StartupTest::cuttable("c")});
    f.scanToEnd();
    // The check is already done, so this showing only hands over the three entries and registers
    // the surface. It sets the count from which the reloads below are measured.
    f.page->appear();
    f.settle();
    ASSERT_EQ(f.model.startupCount(), 3);
    f.startup.machine->entries = {V5StartupTest::cuttable("a"), V5StartupTest::cuttable("b"),
                                  V5StartupTest::cuttable("c"), V5StartupTest::leftover("d"),
                                  V5StartupTest::leftover("e")};
    // Going from three entries to five is a change of count, so the page passes the new figures on
    // by itself: 5 entries, of which d and e are leftovers.
    f.startup.model.reload();
    f.settle();
    EXPECT_EQ(f.model.startupCount(), 5);
    EXPECT_EQ(f.model.startupOrphans(), 2);
    // Five entries again, one more of them dead: the count did not change, so nothing is handed over.
    f.startup.machine->entries[2] = V5StartupTest::leftover("c");
    f.startup.model.reload();
    f.settle();
    // The startup model does see three leftovers, c, d and e. The security model keeps 2 because
    // the page reacts to the number of entries and not to their contents.
    ASSERT_EQ(f.startup.model.orphanCount(), 3);
    EXPECT_EQ(f.model.startupOrphans(), 2);
}

TEST(SecurityLumenoPage, DialogsCallTheModelOnceAndClear)
{
    LumenoPageFixture f;
    // The first confirmation clears the target as it calls the gesture, so the second finds none
    // and does nothing. A double click therefore sends one reset, with the client id and the
    // single service of the target.
    f.page->setResetTarget(SecurityLumenoResetTarget{.id = u"org.example.Cam"_s,
                                                     .client = u"org.example.Cam"_s,
                                                     .service = TCCService::microphone,
                                                     .name = u"Cam"_s});
    EXPECT_TRUE(f.page->hasResetTarget());
    f.page->confirmReset();
    f.page->confirmReset();
    ASSERT_EQ(f.resets.size(), 1u);
    EXPECT_EQ(f.resets[0].first, u"org.example.Cam"_s);
    EXPECT_EQ(f.resets[0].second, TCCService::microphone);
    EXPECT_FALSE(f.page->hasResetTarget());

    // Dismissing the dialog drops the target without calling the gesture. The same target is then
    // set again to show that confirming is what triggers the cut, with the one pid passed as a
    // list.
    f.page->setCutTarget(PortConnection{.id = u"p"_s, .pid = 4242, .processName = u"relay"_s, .localPort = 5000});
    f.page->clearCutTarget();
    EXPECT_TRUE(f.cuts.empty());
    f.page->setCutTarget(PortConnection{.id = u"p"_s, .pid = 4242, .processName = u"relay"_s, .localPort = 5000});
    f.page->confirmCut();
    ASSERT_EQ(f.cuts.size(), 1u);
    EXPECT_EQ(f.cuts[0].first, (std::vector<std::int32_t>{4242}));
    EXPECT_EQ(f.cuts[0].second, u"relay"_s);
}

TEST(SecurityLumenoPage, ExpertModeIsTheApplicationsSetting)
{
    LumenoPageFixture f;
    // Two pages share the host and its defaults. The choice made on one must reach the other
    // through the stored setting, with a single change signal, so no page may keep a private copy
    // of the mode.
    auto other = f.makePage();
    QSignalSpy changed(other.get(), &SecurityLumenoContent::expertModeChanged);
    f.page->chooseDetail(1);
    EXPECT_EQ(f.defaults.boolValue("orvanel.expertMode"), std::optional<bool>(true));
    EXPECT_TRUE(other->expertMode());
    EXPECT_EQ(changed.count(), 1);
    f.page->chooseDetail(0);
    EXPECT_FALSE(other->expertMode());
}

TEST(SecurityLumenoPage, OpenSettingsOnlyHandsSettingsLinksToTheDesktop)
{
    LumenoPageFixture f;
    const QString users = u"x-apple.systempreferences:com.apple.Users-Groups-Settings.extension"_s;
    const QString noPane = u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Privacy_AllFiles"_s;
    // The empty text and the sentence are dropped silently, while both links with the settings
    // scheme reach the opener unchanged and in order. The second shows that a link is passed on
    // with its query intact.
    for (const QString& text : {QString(), u"pas une adresse"_s, users, noPane}) f.page->openSettings(text);
    EXPECT_EQ(f.opened, (std::vector<QString>{users, noPane}));
}

}  // namespace
