// The first-generation account page's rules and state: widths, verdict and well by measurement, the identity
// texts in the settings, the device facts over a fake machine, and measurements that finish when the test says.

#include "Account/Views/AccountContentRules.h"
#include "Account/Views/AccountContentState.h"
#include "Defaults/Defaults.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "LocalTime.h"
#include "ManualClock.h"
#include "TempHome.h"
#include "UpdaterDelegate.h"

#include <QCoreApplication>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <deque>
#include <fstream>

using namespace Qt::StringLiterals;

namespace {

// A TCP connection of this program, established unless the caller says otherwise. Passing {} gives
// an empty state, which the line texts below have to cope with.
OrvanelConnection conn(QString remote, QString state = u"ESTABLISHED"_s)
{
    return {u"Orvanel"_s, u"TCP"_s, std::move(remote), std::move(state)};
}

// The second member marks the measurement as having worked, so an empty list here means "no
// connection" and not "could not measure".
OrvanelConnectionsResult measuredWith(std::vector<OrvanelConnection> connections)
{
    return {std::move(connections), true};
}

// Measurements wait here until the test finishes them, first queued first.
struct FakeProbe {
    // One measurement asked for and not yet finished. The QPointer turns null by itself when its
    // object is destroyed, which is how a result for a vanished page is recognised.
    struct Pending {
        QPointer<QObject> context;
        AccountContentState::Done done;
    };
    std::deque<Pending> pending;
    // Counts the requests and does not go down when one finishes, so a test can tell how many were
    // started whatever is still waiting.
    int started = 0;

    // The returned function keeps a pointer to this probe, so the probe must stay where it is and
    // outlive the state that holds the function.
    std::function<void(QObject*, AccountContentState::Done)> sampler()
    {
        return [this](QObject* context, AccountContentState::Done done) {
            ++started;
            pending.push_back({context, std::move(done)});
        };
    }
    // Finishes the oldest waiting measurement. Its entry is taken off the queue before the
    // callback runs, so a callback that asks for a new measurement would add to a queue that is
    // already up to date. An empty queue is reported as a failure, but the ASSERT leaves only this
    // helper, not the test that called it.
    void finishNext(OrvanelConnectionsResult result)
    {
        ASSERT_FALSE(pending.empty());
        Pending next = std::move(pending.front());
        pending.pop_front();
        // Skips the callback when the object that asked is gone, since the callback may still
        // point to it.
        if (next.context) next.done(std::move(result));
    }
};

// Everything an account page needs, in an order that matters: members are built from top to
// bottom, so the time zone is set before the clock's local date is computed and the folder exists
// before the two stores use it. The state comes last because make() reads the members above it,
// and it is therefore destroyed first, before the things it points to.
struct Page {
    ScopedTimeZone paris{"Europe/Paris"};
    TempHome home;
    // Two separate stores below the temporary home: the page's settings here, the ledger's rows in
    // the next one.
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    Defaults outgoing{Defaults::kOutgoingSuite, home.configHome() / "Orvanel"};
    ManualClock clock{localDate(2026, 6, 15, 16)};
    V5SortiesDeclarees ledger{&outgoing, clock};
    FakeProbe probe;
    std::unique_ptr<AccountContentState> state = make();

    // Builds a new state over the same stores, clock and probe. Replacing the state with another
    // one from here plays the part of closing and showing the page again.
    std::unique_ptr<AccountContentState> make()
    {
        return std::make_unique<AccountContentState>(AccountContentState::Sources{
            .defaults = &defaults,
            .sample = probe.sampler(),
            .modelName = [] { return u"ThinkPad X1"_s; },
            .chip = [] { return AccountContent::chipText(std::nullopt); },
            .osVersion = [] { return u"Debian GNU/Linux 12"_s; },
            .feedHost = [this] { return UpdaterDelegate::hote(UpdaterSettings::fromDefaults(defaults)); },
            .ledger = &ledger,
            .clock = &clock,
        });
    }
    // One row declared now, the clock then moved on by `after` seconds.
    void declare(V5MotifDeSortie motif, const std::string& host, bool reached, double after = 60)
    {
        V5SortiesDeclarees::declarer(motif, host, reached, &ledger);
        // Delivers calls queued for the ledger straight away, so the row is taken in before the
        // clock moves on and before the test reads the page.
        QCoreApplication::sendPostedEvents(&ledger, QEvent::MetaCall);
        // Fractions of a second are dropped by the conversion.
        clock.advance(std::chrono::seconds(static_cast<long long>(after)));
    }
    // Only the texts of the well's lines, in the order shown; icon and colour are compared in the
    // rules test.
    QStringList lineTexts() const
    {
        QStringList texts;
        for (const QVariant& line : state->wellLinesValue()) texts << line.toMap().value(u"text"_s).toString();
        return texts;
    }
};

}  // namespace

TEST(AccountContentRules, WideFromTheBreakpointAndTheColumnCentredAtMost1280)
{
    struct Case {
        double offered;
        bool wide;
        double width;
        double x;
    };
    // The column is the offered width less 26 on each side, at most 1280 and never below 0: 859
    // gives 807, 1332 gives exactly 1280, and 40 gives 0 and not -12. Once capped it is centred,
    // so 2000 starts at (2000 - 1280) / 2 = 360. 859 and 860 lie on the two sides of the
    // breakpoint.
    for (const Case c : {Case{859, false, 807, 26}, Case{860, true, 808, 26}, Case{1332, true, 1280, 26},
                         Case{2000, true, 1280, 360}, Case{40, false, 0, 26}}) {
        SCOPED_TRACE(c.offered);
        EXPECT_EQ(AccountContent::isWide(c.offered), c.wide);
        EXPECT_DOUBLE_EQ(AccountContent::columnWidth(c.offered), c.width);
        EXPECT_DOUBLE_EQ(AccountContent::columnX(c.offered), c.x);
    }
}

TEST(AccountContentRules, VerdictAndWellByMeasurement)
{
    const QString measured = u"Mesuré sur les process Orvanel, à l'instant."_s;
    struct Case {
        bool available;
        std::vector<OrvanelConnection> connections;
        AccountContent::Verdict verdict;
        std::vector<AccountContent::ProofLine> lines;
    };
    // Zero connections change the title and give one reassuring line. The third case lists the
    // same remote twice: both are counted and both are shown. Its second entry has no state, which
    // leaves "TCP " with the space at the end. In the last case a connection is passed although
    // the measurement failed, and it must show up in neither the figure nor the lines.
    const std::vector<Case> cases = {
        {true,
         {},
         {u"0"_s, u"connexion sortante en ce moment"_s, measured},
         {{u"checkmark.seal.fill"_s, u"signalGoodInk"_s, u"Aucune connexion active — Orvanel est silencieux."_s}}},
        {true,
         {conn(u"1.2.3.4:443"_s)},
         {u"1"_s, u"connexion(s) sortante(s)"_s, measured},
         {{u"arrow.up.right"_s, u"dataBlue"_s, u"Orvanel → 1.2.3.4:443  ·  TCP ESTABLISHED"_s}}},
        {true,
         {conn(u"1.2.3.4:443"_s), conn(u"[2001:db8::1]:53"_s, {}), conn(u"1.2.3.4:443"_s)},
         {u"3"_s, u"connexion(s) sortante(s)"_s, measured},
         {{u"arrow.up.right"_s, u"dataBlue"_s, u"Orvanel → 1.2.3.4:443  ·  TCP ESTABLISHED"_s},
          {u"arrow.up.right"_s, u"dataBlue"_s, u"Orvanel → [2001:db8::1]:53  ·  TCP "_s},
          {u"arrow.up.right"_s, u"dataBlue"_s, u"Orvanel → 1.2.3.4:443  ·  TCP ESTABLISHED"_s}}},
        {false,
         {conn(u"1.2.3.4:443"_s)},
         {u"—"_s, u"mesure indisponible"_s, u"lsof n'a pas pu mesurer — on n'invente pas de « 0 »."_s},
         {{u"questionmark.circle"_s, u"benchInkFaint"_s, u"Mesure réseau indisponible sur cet ordinateur."_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connections.size());
        // The verdict needs only the number of connections, the lines need the connections
        // themselves; both get the availability separately, so a failed measurement cannot pass
        // for a zero.
        EXPECT_EQ(AccountContent::verdict(c.available, static_cast<int>(c.connections.size())), c.verdict);
        EXPECT_EQ(AccountContent::wellLines(c.available, c.connections), c.lines);
    }
}

TEST(AccountContentRules, CountryLabelAndChip)
{
    EXPECT_EQ(AccountContent::countryLabel({}), u"Pays"_s);
    // An empty text means that no country was chosen; the label then falls back to the word "Pays"
    // as a prompt.
    EXPECT_FALSE(AccountContent::countryIsSet({}));
    EXPECT_EQ(AccountContent::countryLabel(u"Groenland"_s), u"Groenland"_s);
    EXPECT_EQ(AccountContent::countries().size(), 11);
    EXPECT_EQ(AccountContent::countries().front(), u"France"_s);
    EXPECT_EQ(AccountContent::countries().back(), u"Autre"_s);
    EXPECT_EQ(AccountContent::chipText(std::nullopt), u"—"_s);
    // Blanks alone are treated like a missing name and give the dash.
    EXPECT_EQ(AccountContent::chipText(u"  "_s), u"—"_s);
    EXPECT_EQ(AccountContent::chipText(u"AMD Ryzen 7 5800U"_s), u"AMD Ryzen 7 5800U"_s);
}

TEST(MacIdentity, ModelFamilyOverTheMachinesProductName)
{
    struct Case {
        const char* written;  // nullptr: no file
        QString model;
    };
    // A known family is recognised at the start of the product name and the model number is
    // dropped. "Mac13,1" belongs to none of them and stays as written, as do other makers' names.
    // The first value ends in a line break, which must not reach the result, and a missing file
    // gives "Ordinateur".
    for (const Case& c : {Case{"MacBookPro18,3\n", u"MacBook Pro"_s}, Case{"MacBookAir10,1", u"MacBook Air"_s},
                          Case{"iMac21,1", u"iMac"_s}, Case{"Macmini9,1", u"Mac mini"_s},
                          Case{"MacPro7,1", u"Mac Pro"_s}, Case{"Mac13,1", u"Mac13,1"_s},
                          Case{"ThinkPad X1 Carbon", u"ThinkPad X1 Carbon"_s}, Case{nullptr, u"Ordinateur"_s}}) {
        SCOPED_TRACE(c.model.toStdString());
        TempHome home;
        // Points the lookup at a folder in the temporary home, so the result does not depend on
        // the machine running the test.
        SystemRoots roots{.sys = home.root() / "sys"};
        if (c.written) {
            std::filesystem::create_directories(roots.sys / "class/dmi/id");
            std::ofstream(roots.sys / "class/dmi/id/product_name") << c.written;
        }
        EXPECT_EQ(MacIdentity::modelName(roots), c.model);
    }
    TempHome home;
    // This proc folder was not created, so a known key without a source gives nullopt; the next
    // line expects the same for an unknown key.
    EXPECT_EQ(MacIdentity::sysctl("machdep.cpu.brand_string", {.proc = home.root() / "proc"}), std::nullopt);
    EXPECT_EQ(MacIdentity::sysctl("kern.unknown"), std::nullopt);
}

TEST(AccountContentState, FirstLaunchIdentityAndEachKeystrokeStoredAsTyped)
{
    Page page;
    EXPECT_EQ(page.state->firstName(), QString());
    EXPECT_EQ(page.state->email(), QString());
    // A default that is shown but not stored: the key is still absent two lines below, so reading
    // the page does not count as a choice.
    EXPECT_EQ(page.state->country(), u"France"_s);
    EXPECT_TRUE(page.state->countrySet());
    EXPECT_FALSE(page.defaults.contains(AccountContent::kCountryKey));  // nothing written until edited

    page.state->setFirstName(u" Élise "_s);
    page.state->setEmail(u"pas une adresse@"_s);
    // Clearing the country stores an empty text, which is not the same as having no entry: with no
    // entry the page would show "France" again.
    page.state->setCountry({});
    // The surrounding spaces and the incomplete address are kept, because trimming or checking
    // during typing would change the text under the user's hands.
    EXPECT_EQ(page.defaults.stringValue(AccountContent::kFirstNameKey), " Élise ");
    EXPECT_EQ(page.defaults.stringValue(AccountContent::kEmailKey), "pas une adresse@");
    EXPECT_EQ(page.state->countryLabel(), u"Pays"_s);
    EXPECT_FALSE(page.state->countrySet());

    // A new showing reads the same settings.
    page.state = page.make();
    // The empty country also survives the new state, so it was read from the settings and not
    // replaced by the default.
    EXPECT_EQ(page.state->firstName(), u" Élise "_s);
    EXPECT_EQ(page.state->countryLabel(), u"Pays"_s);
    // The second-generation profile's keys are not these.
    for (const std::string& key : page.defaults.keys()) EXPECT_EQ(key.rfind("orvanel.account.", 0), 0u) << key;
}

TEST(AccountContentState, ZeroAndSpinnerUntilTheFirstResultThenEachQueuedResultInTurn)
{
    Page page;
    QSignalSpy measured(page.state.get(), &AccountContentState::measured);
    page.state->appear();
    // appear() starts the first measurement. Until it ends the figure and title are those of an
    // empty result, and only the spinner tells the two apart.
    EXPECT_TRUE(page.state->isSampling());
    EXPECT_EQ(page.state->verdictFigure(), u"0"_s);
    EXPECT_EQ(page.state->verdictTitle(), u"connexion sortante en ce moment"_s);
    // A second request is not merged with the running one or refused: both are started and both
    // results will be applied.
    page.state->sample();  // "Actualiser" while the first runs
    EXPECT_EQ(page.probe.started, 2);

    page.probe.finishNext(measuredWith({conn(u"1.2.3.4:443"_s)}));
    EXPECT_FALSE(page.state->isSampling());  // the first end stops the spinner
    EXPECT_EQ(page.state->verdictFigure(), u"1"_s);
    // Each result replaces the list instead of adding to it: after one and then two connections
    // the figure is 2, not 3.
    page.probe.finishNext(measuredWith({conn(u"5.6.7.8:443"_s), conn(u"9.9.9.9:53"_s, {})}));
    EXPECT_EQ(page.state->verdictFigure(), u"2"_s);
    EXPECT_EQ(page.lineTexts(),
              (QStringList{u"Orvanel → 5.6.7.8:443  ·  TCP ESTABLISHED"_s, u"Orvanel → 9.9.9.9:53  ·  TCP "_s}));
    // One signal per finished measurement, none for starting one.
    EXPECT_EQ(measured.count(), 2);

    page.state->sample();
    // The two connections from before are still held at this point, which is what makes the empty
    // list below worth checking.
    page.probe.finishNext(OrvanelConnectionsResult::unavailable());
    EXPECT_FALSE(page.state->probeAvailable());
    EXPECT_TRUE(page.state->connections().empty());  // the previous list cleared
    EXPECT_EQ(page.state->verdictFigure(), u"—"_s);
    EXPECT_EQ(page.lineTexts(), QStringList{u"Mesure réseau indisponible sur cet ordinateur."_s});
}

TEST(AccountContentState, AResultForAPageGoneReachesNothing)
{
    Page page;
    page.state->appear();
    // Destroys the page while its measurement is still waiting; the probe itself lives on in the
    // Page.
    page.state.reset();
    page.probe.finishNext(measuredWith({conn(u"1.2.3.4:443"_s)}));  // would crash on a dangling page
    // The entry was taken off the queue even though its callback was skipped.
    EXPECT_TRUE(page.probe.pending.empty());
}

// The flows block says what the ledger holds: nothing claimed while it is empty, and a morning of failed model
// downloads named as such beside last week's update check, never "the only allowed exit".
TEST(AccountContentState, TheFlowsAreTheLedgersMotives)
{
    Page page;
    QSignalSpy changes(page.state.get(), &AccountContentState::ledgerChanged);
    page.state->appear();
    EXPECT_TRUE(page.state->flowsValue().isEmpty());
    // An empty ledger is a statement in itself, so the sentence and the title have wordings of
    // their own for it.
    EXPECT_EQ(page.state->ledgerSentence(), u"Rien n’est sorti de cet ordinateur."_s);
    EXPECT_EQ(page.state->proofTitle(), u"Rien n'est sorti — la preuve"_s);
    EXPECT_EQ(page.state->updatesNote(),
              u"Les mises à jour d’Orvanel ne vont vers orvanel.app que quand tu les vérifies."_s);

    // One successful update check a week before the "today" of this test, then the clock is set to
    // the morning of 15 June.
    page.clock.setWall(localDate(2026, 6, 8, 11));
    page.declare(V5MotifDeSortie::orvanel, "orvanel.app", true);
    page.clock.setWall(localDate(2026, 6, 15, 9));
    // Each attempt moves the clock on by ten minutes, so the five rows fall at 9:00, 9:10, 9:20,
    // 9:30 and 9:40. The last one gives the "9 h 40" expected below, while the clock itself ends
    // at 9:50.
    for (int attempt = 0; attempt < 5; ++attempt) page.declare(V5MotifDeSortie::moteur, "huggingface.co", false, 600);
    EXPECT_GE(changes.count(), 6) << "the page follows the ledger";

    const QVariantList flows = page.state->flowsValue();
    // Six rows become two flows, one for each motive, with the most recently used first.
    ASSERT_EQ(flows.size(), 2);
    const QVariantMap engine = flows[0].toMap();
    EXPECT_EQ(engine.value(u"title"_s), u"Moteur de réponses"_s);
    EXPECT_EQ(engine.value(u"endpoint"_s), u"huggingface.co"_s);
    EXPECT_EQ(engine.value(u"when"_s), u"5 sorties aujourd’hui, la dernière à 9 h 40"_s);
    // The attempts were declared with reached false, which the badge reports; the flow is listed
    // all the same, because an attempt that failed is still an exit.
    EXPECT_EQ(engine.value(u"badge"_s), u"échouée"_s);
    EXPECT_EQ(flows[1].toMap().value(u"title"_s), u"Mises à jour d’Orvanel"_s);
    EXPECT_EQ(flows[1].toMap().value(u"badge"_s), u"aboutie"_s);
    // Counts today's rows only: the update check of 8 June appears among the flows but not in this
    // sentence.
    EXPECT_EQ(page.state->ledgerSentence(), u"5 sorties aujourd’hui : moteur de réponses."_s);
    EXPECT_EQ(page.state->proofTitle(), u"Ce qui sort — la preuve"_s);
}

TEST(AccountContentState, DeviceFactsAndTheFeedsHost)
{
    Page page;
    page.state->appear();
    const QVariantList facts = page.state->deviceFactsValue();
    ASSERT_EQ(facts.size(), 3);
    EXPECT_EQ(facts[0].toList(), (QVariantList{u"Modèle"_s, u"ThinkPad X1"_s}));
    // The fake chip source has no name to give, so the fact keeps its place in the list with a
    // dash.
    EXPECT_EQ(facts[1].toList(), (QVariantList{u"Processeur"_s, u"—"_s}));
    EXPECT_EQ(facts[2].toList(), (QVariantList{u"Système"_s, u"Debian GNU/Linux 12"_s}));
    // Neither a feed nor a host has been set yet, so this is the built-in host.
    EXPECT_EQ(page.state->feedHost(), u"orvanel.app"_s);

    // A stored feed address and a fallback host, both optional, with the host that the page should
    // show.
    struct Case {
        std::optional<std::string> feed;
        std::optional<std::string> host;
        QString shown;
    };
    // A feed that parses gives its own host. One that does not parse, or is absent, gives way to
    // the fallback host. The first case has to run before a fallback is stored, as nothing removes
    // it between cases.
    for (const Case& c : {Case{"https://maj.exemple.example/appcast.xml", std::nullopt, u"maj.exemple.example"_s},
                          Case{"pas une adresse", "miroir.example", u"miroir.example"_s},
                          Case{std::nullopt, "miroir.example", u"miroir.example"_s}}) {
        SCOPED_TRACE(c.shown.toStdString());
        // Removed when the case has none, otherwise the previous case's feed would still be in the
        // store.
        c.feed ? page.defaults.setString(UpdaterSettings::kFeedKey, *c.feed)
               : page.defaults.remove(UpdaterSettings::kFeedKey);
        if (c.host) page.defaults.setString(UpdaterSettings::kDefaultHostKey, *c.host);
        page.state->appear();
        EXPECT_EQ(page.state->feedHost(), c.shown);
    }
}
