// The first-generation Applications page's background facts over a real inventory model and reader doubles the
// test holds and lets go: the inspector's load (resets, the system's applications, cancelled and overtaken loads,
// the two scans one after the other), the startup and inspection sets (the ownership rule, one read of the agents a
// run, overlapping runs), and the update sweep, re-check and button.

#include "ApplicationsLumenoFixture.h"
#include "FakePackageSystem.h"
#include "Packages/PackageIndex.h"
#include "QmlHarness.h"
#include "V5QmlWarnings.h"
#include "Startup/StartupItemsScanner.h"
#include "SystemWords.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>

using namespace Qt::StringLiterals;
namespace A = ApplicationsLumeno;
using Verdict = CodeSignatureService::Verdict;
using UpdateKind = AppUpdate::State::Kind;

namespace {

// Keys a worker waits on until the test opens them; records what ran, in order.
class Gates {
public:
    // The key goes into m_waiting under the same lock that the wait releases, so a test that sees
    // isWaiting(key) knows the reader is held here. The condition is checked before the first
    // sleep, so a key opened beforehand lets its caller straight through.
    void wait(const QString& key)
    {
        std::unique_lock lock(m_mutex);
        m_waiting.insert(key);
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_open.contains(key) || m_all; });
        m_waiting.erase(key);
    }
    // Opening is permanent, as nothing removes a key from m_open. A later wait on the same key
    // returns at once, which the second load of Runner relies on.
    void open(const QString& key)
    {
        std::scoped_lock lock(m_mutex);
        m_open.insert(key);
        m_changed.notify_all();
    }
    // Releases the present waiters and makes later waits pass too, whatever their key.
    void openAll()
    {
        std::scoped_lock lock(m_mutex);
        m_all = true;
        m_changed.notify_all();
    }
    // False both before a reader has arrived and after it has been let go, so tests poll for true
    // before they take their next step.
    bool isWaiting(const QString& key)
    {
        std::scoped_lock lock(m_mutex);
        return m_waiting.contains(key);
    }
    void record(const std::string& call)
    {
        std::scoped_lock lock(m_mutex);
        m_calls.push_back(call);
    }
    // Returns a copy made under the lock, so a test can search it while workers still record.
    std::vector<std::string> calls()
    {
        std::scoped_lock lock(m_mutex);
        return m_calls;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Keys let through for good, and keys that hold a reader right now.
    std::set<QString> m_open, m_waiting;
    bool m_all = false;
    std::vector<std::string> m_calls;
};

// A page whose readers are doubles: they log their calls in `gates`, and the slow ones block there
// until the test lets them go. The leftovers reader has to run off the test's thread, since the
// test goes on and opens its gate while it waits.
struct Loading : ApplicationsLumenoFixture {
    Gates gates;
    // The verdict double looks in here without a lock, so tests fill it before they start a load.
    std::map<QString, Verdict> verdicts;  // by path; absent: unknown
    std::vector<StartupItem> agents;      // the user's
    // Counts the reads of the user's agents. The number of a read is also part of its gate key, so
    // the third one waits on "userAgents 3".
    std::atomic<int> agentReads = 0;
    // While false, reads of the agents pass without waiting; they are still counted.
    bool holdAgents = false;
    std::unique_ptr<ApplicationsLumenoContent> page;

    Loading()
    {
        ApplicationsLumenoSources sources;
        sources.verdict = [this](const QString& path) {
            gates.record("verdict " + path.toStdString());
            const auto found = verdicts.find(path);
            return found == verdicts.end() ? Verdict::unknown() : found->second;
        };
        // Has no answer to give, so a verdict that shows up in a test came from the recording
        // double above.
        sources.verdictWithoutReading = [](const QString&) { return std::optional<Verdict>(); };
        // Only the identifier "Runner" counts as running, so a true flag also tells whose load was
        // stored.
        sources.running = [this](const QString& bundleID, const QString&) {
            gates.record("running " + bundleID.toStdString());
            return bundleID == u"Runner"_s;
        };
        // The call is recorded before the wait, so the log shows a scan that began even while it
        // is held. The single path returned carries the identifier, "/left/B" for B, which lets a
        // test tell which load's result the page kept.
        sources.leftovers = [this](const QString& bundleID, const QString&, const QString&) {
            gates.record("leftovers " + bundleID.toStdString());
            gates.wait(u"leftovers "_s + bundleID);
            return std::vector<AppLeftover>{{.path = u"/left/"_s + bundleID}};
        };
        sources.agents = [this](const QString& bundleID, const QString&) {
            gates.record("agents " + bundleID.toStdString());
            return std::vector<StartupItem>{{.label = bundleID + u".agent"_s}};
        };
        sources.userAgents = [this] {
            // The number is taken before the wait, so two overlapping runs get different keys and
            // can be let go in either order.
            const int read = ++agentReads;
            if (holdAgents) gates.wait(u"userAgents %1"_s.arg(read));
            return agents;
        };
        useSources(std::move(sources));
        page = std::make_unique<ApplicationsLumenoContent>();
        page->setHost(host.get());
    }
    // The order matters. The gates open first, because a worker still held would make waitForDone
    // wait for ever. The page goes next, and the pool is drained last, before the members are
    // destroyed, because the doubles use them through `this`.
    ~Loading()
    {
        gates.openAll();
        page.reset();
        QThreadPool::globalInstance()->waitForDone();
    }
    // The scan finds these entries.
    void find(std::vector<DesktopApplication> entries)
    {
        // With no images, the inventory is made of `extra`. Assigning it replaces what an earlier
        // call had set, so a second find has to name again the entries that should stay.
        setImages({});
        extra = std::move(entries);
        model->load(nullptr);
        settle();
    }
    // The identifier serves as the name too, and the path is what the tests use as the
    // application's ID when they select it.
    static DesktopApplication entry(const std::string& bundleID, const std::string& path,
                                    DesktopAppKind kind = DesktopAppKind::appImage)
    {
        return {.kind = kind, .bundleID = bundleID, .name = bundleID, .path = path, .version = "1.0"};
    }
    // Runs the event loop before each look at the condition, so results that workers have posted
    // are delivered first. It gives up after ten seconds and returns false, which is why callers
    // wrap it in ASSERT_TRUE.
    bool waitFor(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return condition();
            },
            10000);
    }
};

}  // namespace

TEST(ApplicationsLumenoLoading, TheSystemsApplicationsAreResetAndStartNothing)
{
    Loading l;
    // Two ways to be the system's: "com.applesoft" starts with "com.apple" though no dot follows,
    // and "paquet" has a plain identifier but is a desktop entry outside the user's home.
    l.find({Loading::entry("com.applesoft", "/a/Soft"),
            Loading::entry("paquet", "/u/paquet.desktop", DesktopAppKind::entry)});
    for (const char16_t* id : {u"/a/Soft", u"/u/paquet.desktop"}) {
        // The checks follow the selection with no wait between them, so the reset has to be done
        // by the time the setter returns.
        l.page->setSelectedIDText(QString::fromUtf16(id));
        EXPECT_FALSE(l.page->signature());
        EXPECT_FALSE(l.page->leftoversLoading());
        EXPECT_FALSE(l.page->leftovers());
        EXPECT_TRUE(l.page->startupAgents().empty());
    }
    // The log is read only once the pool is drained and the posted events are handled, so a reader
    // started late would still show in it.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(l.gates.calls().empty()) << "no verdict, no running test, no scan";
}

TEST(ApplicationsLumenoLoading, OnlyTheCurrentSelectionsLoadIsStored)
{
    Loading l;
    // The two verdicts differ, so the signature checked below tells B's load from A's.
    l.verdicts = {{u"/a/A"_s, Verdict::unsignedCode()}, {u"/a/B"_s, Verdict::apple()}};
    l.find({Loading::entry("A", "/a/A"), Loading::entry("B", "/a/B"), Loading::entry("Runner", "/a/Runner")});

    // A, then B before A's scans end; A is let go last.
    l.page->setSelectedIDText(u"/a/A"_s);
    // The flag is already up when the setter returns, before a worker has had to report anything.
    EXPECT_TRUE(l.page->leftoversLoading());
    // A must be inside its scan before B is selected; otherwise A's load might not have got far
    // enough to be overtaken while it runs.
    ASSERT_TRUE(l.waitFor([&] { return l.gates.isWaiting(u"leftovers A"_s); }));
    l.page->setSelectedIDText(u"/a/B"_s);
    l.gates.open(u"leftovers B"_s);
    ASSERT_TRUE(l.waitFor([&] { return !l.page->leftoversLoading(); }));
    l.gates.open(u"leftovers A"_s);
    // Lets A's worker finish and then delivers what it posted. If the page stored overtaken loads,
    // A's values would have replaced B's by the checks below.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    ASSERT_TRUE(l.page->leftovers());
    EXPECT_EQ(l.page->leftovers()->front().path, u"/left/B"_s);
    EXPECT_EQ(l.page->startupAgents().front().label, u"B.agent"_s);
    EXPECT_EQ(l.page->signature(), Verdict::apple());
    // The flag belongs to the current selection: B is not running.
    EXPECT_FALSE(l.page->selectedRunning());

    // Clearing resets at once and the load going on stores nothing.
    l.page->setSelectedIDText(u"/a/Runner"_s);
    ASSERT_TRUE(l.waitFor([&] { return l.gates.isWaiting(u"leftovers Runner"_s); }));
    l.page->setSelectedID(std::nullopt);
    EXPECT_FALSE(l.page->leftoversLoading());
    EXPECT_FALSE(l.page->leftovers());
    // Ends the load of a selection that is gone. This gate stays open from here on, so the next
    // selection of Runner is not held.
    l.gates.open(u"leftovers Runner"_s);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(l.page->leftovers());
    EXPECT_FALSE(l.page->selectedRunning());

    // Runner, none, Runner: the second load stores, with the running flag read for it.
    l.page->setSelectedIDText(u"/a/Runner"_s);
    ASSERT_TRUE(l.waitFor([&] { return !l.page->leftoversLoading(); }));
    // The earlier load of Runner stored nothing, as checked above, so a true flag can only come
    // from the second one.
    EXPECT_TRUE(l.page->selectedRunning());
    EXPECT_EQ(l.page->leftovers()->front().path, u"/left/Runner"_s);
    const std::vector<std::string> calls = l.gates.calls();
    // The position of a call in the log. A call that was never made gives calls.size(), which is
    // larger than the position of a recorded one.
    const auto at = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    // A load's agents are read once its leftovers are in: A's never, as A was let go after B had ended.
    EXPECT_LT(at("leftovers B"), at("agents B"));
    // Holds when A's agents were never read, since `at` then gives the end of the log, and also
    // when they were read after B's.
    EXPECT_LT(at("agents B"), at("agents A"));
}

TEST(ApplicationsLumenoLoading, ThePlaceholderIdentifierGetsAVerdictAndIsStillAStartupApplication)
{
    Loading l;
    // Nothing is held in this test, so the load runs through by itself.
    l.gates.openAll();
    // The label has nothing in common with the identifier "—". The agent belongs to the
    // application only because its program lies under /a/Placeholder.
    l.agents = {{.label = u"zzz"_s, .programPath = u"/a/Placeholder/bin/run"_s}};
    l.find({Loading::entry("—", "/a/Placeholder")});
    l.page->setSelectedIDText(u"/a/Placeholder"_s);
    ASSERT_TRUE(l.waitFor([&] { return !l.page->leftoversLoading(); }));
    EXPECT_EQ(l.page->signature(), Verdict::unknown());
    const std::vector<std::string> calls = l.gates.calls();
    // The double also answers unknown for a path it was not given, so the log is what shows that
    // the verdict was really asked for.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "verdict /a/Placeholder"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "running —"), calls.end());
    l.page->computeStartupApps();
    ASSERT_TRUE(l.waitFor([&] { return !l.page->startupAppIDs().empty(); }));
    EXPECT_EQ(l.page->startupAppIDs(), (std::set<QString>{u"/a/Placeholder"_s}));
    // The run writes the size of the set to the model as well as the set to the page.
    EXPECT_EQ(l.model->startupAppCount(), 1);
}

TEST(ApplicationsLumenoLoading, StartupApplicationsByTheOwnershipRule)
{
    Loading l;
    l.find({Loading::entry("org.ex.Suffix", "/a/Suffix"), Loading::entry("org.ex.cont", "/a/Cont"),
            Loading::entry("org.ex.unit", "/a/Unit"), Loading::entry("org.ex.inside", "/a/Inside"),
            Loading::entry("org.ex.slash", "/a/Slash/"), Loading::entry("org.ex.none", "/a/None")});
    // No agent: an empty set and a count of 0.
    l.model->setStartupAppCount(5);
    l.page->computeStartupApps();
    ASSERT_TRUE(l.waitFor([&] { return l.model->startupAppCount() == 0; }));
    EXPECT_TRUE(l.page->startupAppIDs().empty());

    // Four of the six belong to an application. "org.ex.contmore" starts with "org.ex.cont", but
    // the next character is "m" and not a dot. "/a/Nonesuch/run" starts with "/a/None", but the
    // folder's name goes on. "/a/Slash/" already ends in the separator, so no second one may be
    // asked for.
    l.agents = {
        {.label = u"ORG.EX.SUFFIX.helper"_s},                             // a dot, another case
        {.label = u"org.ex.contmore"_s},                                  // continued without a dot
        {.label = u"x"_s, .plistPath = u"/units/org.ex.unit.service"_s},  // the unit file's name
        {.label = u"y"_s, .programPath = u"/a/Inside/bin/tool"_s},        // inside the folder
        {.label = u"z"_s, .programPath = u"/a/Slash/run"_s},              // a path ending in "/"
        {.label = u"w"_s, .programPath = u"/a/Nonesuch/run"_s},           // a neighbour's folder
    };
    // The count so far, so that the check below measures this run alone, however many went before.
    const int before = l.agentReads;
    l.page->computeStartupApps();
    ASSERT_TRUE(l.waitFor([&] { return l.model->startupAppCount() == 4; }));
    EXPECT_EQ(l.page->startupAppIDs(),
              (std::set<QString>{u"/a/Suffix"_s, u"/a/Unit"_s, u"/a/Inside"_s, u"/a/Slash/"_s}));
    EXPECT_EQ(l.agentReads, before + 1) << "the agents are read once a run";

    // Two runs ending in reverse order: the newer one's set stays.
    l.holdAgents = true;
    l.page->computeStartupApps();
    // The first run has to be inside its read before the second starts, or the numbers could be
    // swapped. With `before` at 1, the run checked above was read 2, and the two held here wait on
    // "userAgents 3" and "userAgents 4".
    ASSERT_TRUE(l.waitFor([&] { return l.gates.isWaiting(u"userAgents %1"_s.arg(before + 2)); }));
    l.agents = {};
    l.page->computeStartupApps();
    ASSERT_TRUE(l.waitFor([&] { return l.gates.isWaiting(u"userAgents %1"_s.arg(before + 3)); }));
    l.gates.open(u"userAgents %1"_s.arg(before + 3));
    ASSERT_TRUE(l.waitFor([&] { return l.page->startupAppIDs().empty(); }));
    l.gates.open(u"userAgents %1"_s.arg(before + 2));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(l.page->startupAppIDs().empty()) << "the older run's answer is dropped";
}

TEST(ApplicationsLumenoLoading, ApplicationsToInspectAreTheUnsignedOnes)
{
    Loading l;
    // /a/Unknown is left out on purpose, so the double answers unknown for it.
    l.verdicts = {{u"/a/Image"_s, Verdict::unsignedCode()},
                  {u"/a/Flatpak"_s, Verdict::developerID(u"Flathub"_s)},
                  {u"/a/Package"_s, Verdict::apple()}};
    // Only the system's: the set is left as it was.
    l.page->setInspectIDs({u"/kept"_s});
    l.find({Loading::entry("com.apple.x", "/a/Sys")});
    l.page->computeToInspect();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(l.page->inspectIDs(), (std::set<QString>{u"/kept"_s}));

    l.find({Loading::entry("img", "/a/Image"), Loading::entry("fp", "/a/Flatpak"), Loading::entry("pk", "/a/Package"),
            Loading::entry("unk", "/a/Unknown"), Loading::entry("com.apple.x", "/a/Sys")});
    l.page->computeToInspect();
    ASSERT_TRUE(l.waitFor([&] { return !l.page->inspectIDs().contains(u"/kept"_s); }));
    // A signed verdict keeps an application out, whether it is Apple's or a developer's, and so
    // does an unknown one: only a definite unsigned verdict puts it in.
    EXPECT_EQ(l.page->inspectIDs(), (std::set<QString>{u"/a/Image"_s}));
}

namespace {

// Update checks answered when the test says, in the order it says.
struct Updates : ApplicationsLumenoFixture {
    struct Pending {
        QString path;
        AppUpdate::Completion done;
    };
    std::deque<Pending> pending;
    // Guards `pending` alone.
    std::mutex mutex;
    // A path that is not listed gets a default UpdatePath, which gives the page no way to apply
    // the update.
    std::map<QString, AppUpdate::UpdatePath> paths;
    // Read afresh on each question, so a test can change it after the page has been built.
    bool centre = false;
    QStringList applied, opened;
    std::unique_ptr<ApplicationsLumenoContent> page;

    Updates()
    {
        ApplicationsLumenoSources sources;
        sources.checkUpdate = [this](const QString& path, const QString&, AppUpdate::Completion done) {
            std::scoped_lock lock(mutex);
            pending.push_back({path, std::move(done)});
        };
        sources.updatePath = [this](const QString& path) {
            const auto found = paths.find(path);
            return found == paths.end() ? AppUpdate::UpdatePath{} : found->second;
        };
        sources.hasSoftwareCentre = [this] { return centre; };
        // The callback for the end of the update is dropped, so an update once started never
        // finishes. That is what keeps the button busy in the tests that click it twice.
        sources.applyUpdate = [this](const AppUpdate::UpdatePath&, const QString& path, std::function<void(bool)>) {
            applied << path;
        };
        sources.openSoftwareCentre = [this](const QString& path) { opened << path; };
        useSources(std::move(sources));
        page = std::make_unique<ApplicationsLumenoContent>();
        page->setHost(host.get());
    }
    void find(std::vector<DesktopApplication> entries)
    {
        setImages({});
        extra = std::move(entries);
        model->load(nullptr);
        settle();
    }
    // The checks asked for and not yet answered, in the order they were asked.
    QStringList checking()
    {
        std::scoped_lock lock(mutex);
        QStringList paths;
        for (const Pending& p : pending) paths << p.path;
        return paths;
    }
    // Answers the check of `path`.
    void answer(const QString& path, AppUpdate::State state)
    {
        AppUpdate::Completion done;
        {
            std::scoped_lock lock(mutex);
            const auto found =
                std::find_if(pending.begin(), pending.end(), [&](const Pending& p) { return p.path == path; });
            // On a failure this leaves the helper only; the calling test carries on.
            ASSERT_NE(found, pending.end()) << path.toStdString();
            done = std::move(found->done);
            // Taken off the queue before the completion runs, so a check that the completion
            // starts is the only new entry `checking` then shows.
            pending.erase(found);
        }
        // Called with the lock released. In a re-check the completion can lead straight to the
        // next check, whose double locks the same mutex; std::mutex is not recursive, so holding
        // it here would deadlock.
        done(std::move(state));
        QCoreApplication::processEvents();
    }
};

DesktopApplication image(const std::string& path)
{
    // Drops the leading "/a/", so "/a/One" gives the identifier and name "One". A path shorter
    // than three characters would make substr throw.
    return {.kind = DesktopAppKind::appImage, .bundleID = path.substr(3), .name = path.substr(3), .path = path};
}

}  // namespace

TEST(ApplicationsLumenoUpdates, SweepsRechecksAndTheButton)
{
    Updates u;
    u.find({{.kind = DesktopAppKind::appImage, .bundleID = "com.applesoft", .name = "S", .path = "/a/S"}});
    u.page->checkUpdates(true);
    EXPECT_TRUE(u.checking().isEmpty()) << "the system's applications are never checked";

    u.find({image("/a/One"), image("/a/Two"), image("/a/Three")});
    u.page->checkUpdates(false);
    // None has been answered yet, so all three being queued shows that the sweep does not wait for
    // one before it starts the next.
    EXPECT_EQ(u.checking(), (QStringList{u"/a/One"_s, u"/a/Two"_s, u"/a/Three"_s})) << "every check at once";
    // Stored in finishing order.
    QSignalSpy stored(u.page.get(), &ApplicationsLumenoContent::listStateChanged);
    u.answer(u"/a/Three"_s, {.kind = UpdateKind::available, .version = u"v2.0"_s});
    EXPECT_EQ(u.page->updateStates().size(), 1u);
    // Unknown is stored like another answer and counts as a known state: the plain sweep below
    // does not ask for this one again.
    u.answer(u"/a/One"_s, {.kind = UpdateKind::unknown});
    u.answer(u"/a/Two"_s, {.kind = UpdateKind::available, .version = u"3"_s});
    EXPECT_EQ(u.page->updatesAvailable(), 2);

    u.page->checkUpdates(false);
    EXPECT_TRUE(u.checking().isEmpty()) << "a plain sweep with every state known";
    // With true, applications are asked again whatever state they already have.
    u.page->checkUpdates(true);
    EXPECT_EQ(u.checking().size(), 3);
    // Each check gets the state already stored for its path, so the sweep ends with nothing
    // changed: One unknown, Two and Three available.
    for (const char16_t* path : {u"/a/One", u"/a/Two", u"/a/Three"})
        u.answer(QString::fromUtf16(path), u.page->updateStates().at(QString::fromUtf16(path)));

    // The re-check: the available ones only, one after the other; unknown survives.
    emit u.page->becameActive();
    // Two and Three are both available, but only Two is queued: the re-check holds one question at
    // a time. One is passed over, being unknown.
    EXPECT_EQ(u.checking(), (QStringList{u"/a/Two"_s}));
    u.answer(u"/a/Two"_s, {.kind = UpdateKind::upToDate});
    EXPECT_EQ(u.checking(), (QStringList{u"/a/Three"_s})) << "the next once the first is stored";
    u.answer(u"/a/Three"_s, {.kind = UpdateKind::available, .version = u"v2.0"_s});
    EXPECT_TRUE(u.checking().isEmpty());
    EXPECT_EQ(u.page->updateStates().at(u"/a/One"_s).kind, UpdateKind::unknown);

    // The button: a Flatpak's update applies, the others show none.
    EXPECT_FALSE(u.page->updateButton(u"/a/Three"_s)) << "no path to apply it (an AppImage)";
    EXPECT_FALSE(u.page->updateButton(u"/a/One"_s)) << "unknown";
    EXPECT_FALSE(u.page->updateButton(u"/a/Two"_s)) << "up to date";
    u.paths[u"/a/Three"_s] = {.kind = AppUpdate::UpdatePath::Kind::flatpak, .flatpakID = "org.ex.Three"};
    const std::optional<A::UpdateButton> button = u.page->updateButton(u"/a/Three"_s);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text, u"Mettre à jour vers vv2.0"_s);
    EXPECT_TRUE(button->hot);
    // A copy, so that it can be compared with the entry after the clicks.
    const AppUpdate::State before = u.page->updateStates().at(u"/a/Three"_s);
    u.page->updateClicked(u"/a/Three"_s);
    u.page->updateClicked(u"/a/Three"_s);
    EXPECT_EQ(u.applied, (QStringList{u"/a/Three"_s})) << "once while it runs";
    EXPECT_EQ(u.page->updateStates().at(u"/a/Three"_s), before) << "the click leaves the entry";

    // A store application: the software centre when there is one, else no button.
    u.page->setUpdateStates({{u"/a/One"_s, {.kind = UpdateKind::appStore}}});
    EXPECT_FALSE(u.page->updateButton(u"/a/One"_s));
    u.centre = true;
    const std::optional<A::UpdateButton> store = u.page->updateButton(u"/a/One"_s);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->text, u"Voir dans "_s + SystemWords::softwareCentre());
    EXPECT_FALSE(store->hot);
    u.page->updateClicked(u"/a/One"_s);
    EXPECT_EQ(u.opened, (QStringList{u"/a/One"_s}));
    EXPECT_EQ(u.page->updateStates().at(u"/a/One"_s).kind, UpdateKind::appStore);
}

// Once end to end with the real check over the inventory's own entries (AppImages without update information):
// every state is unknown and no button shows.
TEST(ApplicationsLumenoUpdates, TheRealCheckOverFixtureEntries)
{
    ApplicationsLumenoFixture f({"Alpha", "Beta"});
    // Only the check and the path lookup are the real ones. The software centre is fixed as
    // absent, so the result does not depend on what the machine has installed.
    const ApplicationsLumenoSources real = ApplicationsLumenoSources::forUser();
    f.useSources(
        {.checkUpdate = real.checkUpdate, .updatePath = real.updatePath, .hasSoftwareCentre = [] { return false; }});
    ApplicationsLumenoContent page;
    page.setHost(f.host.get());
    f.model->load(nullptr);
    ASSERT_TRUE(f.settle());
    page.checkUpdates(false);
    // The fixture has two AppImages, so two states mean that both checks have ended.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            return page.updateStates().size() == 2;
        },
        10000));
    for (const auto& [id, state] : page.updateStates()) {
        EXPECT_EQ(state.kind, UpdateKind::unknown) << id.toStdString();
        EXPECT_FALSE(page.updateButton(id)) << id.toStdString();
    }
}

// The startup set with the real scanner over the fixture home's own unit folder (no manager answers: the units are
// read from the folder): a unit named after an application and a dot, in another case; one continued without a
// dot; one whose program is an application's file.
TEST(ApplicationsLumenoLoading, StartupApplicationsWithTheRealScanner)
{
    ApplicationsLumenoFixture f({"Inside", "Plain"});
    const std::filesystem::path own = f.home.configHome() / "systemd/user";
    const auto unit = [&](const std::string& file, const std::string& execStart) {
        // The fixture's write takes a path relative to its root, while `own` is absolute, hence
        // the conversion.
        f.home.write(std::filesystem::relative(own / file, f.home.root()),
                     "[Unit]\nDescription=x\n[Service]\nExecStart=" + execStart +
                         "\n[Install]\nWantedBy=default.target\n");
    };
    // Every place given here lies in the fixture's home, so units of the account running the test
    // play no part.
    const StartupItemsScanner::Places places{
        .home = QString::fromStdString(f.home.home().string()),
        .userUnits = {.searchPath = {{own, UnitFolder::Role::config}},
                      .specifiers = {.home = QString::fromStdString(f.home.home().string())}},
        .ownUnitFolders = {own}};
    // `places` is captured by value, so the reader keeps its own copy.
    f.useSources({.userAgents = [places] { return StartupItemsScanner::userAgents(places); }});
    f.extra = {{.kind = DesktopAppKind::flatpak, .bundleID = "org.ex.Notes", .name = "Notes", .path = "/fp/Notes"},
               {.kind = DesktopAppKind::flatpak, .bundleID = "org.ex.cont", .name = "Cont", .path = "/fp/Cont"}};
    ApplicationsLumenoContent page;
    page.setHost(f.host.get());
    f.model->load(nullptr);
    ASSERT_TRUE(f.settle());
    // A count the run always replaces marks its end.
    const auto run = [&] {
        // Needed because the first run finds nothing: its empty set looks like the starting one,
        // whereas -1 cannot be a size.
        f.model->setStartupAppCount(-1);
        page.computeStartupApps();
        return QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return f.model->startupAppCount() != -1;
            },
            10000);
    };
    ASSERT_TRUE(run());
    EXPECT_TRUE(page.startupAppIDs().empty()) << "no unit";
    EXPECT_EQ(f.model->startupAppCount(), 0);

    const std::string inside = (f.home.home() / "Applications/Inside.AppImage").string();
    // The first unit matches org.ex.Notes followed by a dot, ignoring case; the second goes on
    // from org.ex.cont without a dot. The third has an unrelated name and matches by its program,
    // with the argument "--daemon" left aside. That makes two applications out of three units.
    unit("ORG.EX.NOTES.sync.service", "/bin/true");
    unit("org.ex.contmore.service", "/bin/true");
    unit("runner.service", inside + " --daemon");
    // The units were written after the first run, so this one has to read the folder again.
    ASSERT_TRUE(run());
    EXPECT_EQ(page.startupAppIDs(), (std::set<QString>{u"/fp/Notes"_s, QString::fromStdString(inside)}));
    EXPECT_EQ(f.model->startupAppCount(), 2);
}

// The real signature check over a fixture machine's package records: an unowned program (an AppImage) is to be
// inspected, a Flatpak is not, nor the user's own desktop entry, which no package installed but which is no program.
TEST(ApplicationsLumenoLoading, ApplicationsToInspectWithTheRealSignatureCheck)
{
    // The declaration order keeps the references valid: the index is built on the system's places,
    // the service on the index, and the reader holds the service by reference. All three come
    // before the fixture and the page, so they are destroyed after them.
    const FakePackageSystem system;
    PackageIndex index(system.places());
    CodeSignatureService service(index);
    ApplicationsLumenoFixture f;
    f.useSources({.verdict = [&service](const QString& path) { return service.verdict(path.toStdString()); }});
    const std::string image = system.at("/opt/seul/seul").string();
    const std::string flatpak = system.at("/flatpak/app/org.exemple.SansDeploy").string();
    const std::filesystem::path mine =
        f.home.write("home/.local/share/applications/mien.desktop", "[Desktop Entry]\nType=Application\nName=M\n");
    f.extra = {{.kind = DesktopAppKind::appImage, .bundleID = "seul", .name = "Seul", .path = image},
               {.kind = DesktopAppKind::flatpak, .bundleID = "org.exemple.SansDeploy", .name = "S", .path = flatpak},
               {.kind = DesktopAppKind::entry, .bundleID = "mien", .name = "M", .path = mine}};
    ApplicationsLumenoContent page;
    page.setHost(f.host.get());
    f.model->load(nullptr);
    ASSERT_TRUE(f.settle());
    page.computeToInspect();
    // The set starts empty and one application is expected in it, so its first content marks the
    // end of the run.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            return !page.inspectIDs().empty();
        },
        10000));
    EXPECT_EQ(page.inspectIDs(), (std::set<QString>{QString::fromStdString(image)}));
}

// The button on the offscreen window, light and dark: hidden without a way to apply the update, filled for a
// Flatpak's update, which one click starts; outlined for the software centre.
TEST(ApplicationsLumenoUpdates, TheButtonOnTheWindow)
{
    for (const bool isDark : {false, true}) {
        Updates u;
        u.find({image("/a/Three")});
        // The state is set directly, with no check run, as only the display matters here.
        u.page->setUpdateStates({{u"/a/Three"_s, {.kind = UpdateKind::available, .version = u"2.1"_s}}});
        // Declared after `u`, so the window is gone before the page it was handed as a plain
        // pointer.
        QmlHarness qml;
        auto created = qml.create(
            QStringLiteral("file://" ORVANEL_SOURCE_DIR
                           "/tests/app/Applications/Views/ApplicationsLumenoUpdateWindow.qml"),
            {{"page", QVariant::fromValue<QObject*>(u.page.get())}, {"appID", u"/a/Three"_s}, {"isDark", isDark}});
        auto* window = qobject_cast<QQuickWindow*>(created.get());
        ASSERT_NE(window, nullptr) << qml.errors().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QQuickItem* button = nullptr;
        // Looks at the direct children of the content item only, so the button has to stay at that
        // level of the window.
        for (QQuickItem* child : window->contentItem()->childItems())
            if (child->objectName() == u"updateButton"_s) button = child;
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isVisible()) << "an AppImage's update has no way here";

        // `paths` is a plain map that tells the page nothing when it changes. The states are set
        // again just after, with another version, to give the window a change to follow.
        u.paths[u"/a/Three"_s] = {.kind = AppUpdate::UpdatePath::Kind::flatpak, .flatpakID = "org.ex.Three"};
        u.page->setUpdateStates({{u"/a/Three"_s, {.kind = UpdateKind::available, .version = u"2.0"_s}}});
        (void)window->grabWindow();
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(QmlHarness::showsText(window, u"Mettre à jour vers v2.0"_s));
        // The middle of the button in the window's coordinates, which the simulated click expects.
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        // The second click comes while the first update is still running and must not start
        // another.
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        EXPECT_EQ(u.applied, (QStringList{u"/a/Three"_s}));
        // Stays so, because the double never reports the end of the update.
        EXPECT_FALSE(button->isEnabled()) << "while it runs";
        EXPECT_TRUE(QmlHarness::showsText(window, u"Mise à jour…"_s));
        // Pictures are written only when the variable names a folder; an ordinary run leaves no
        // files.
        if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
            QmlHarness::writePng(qml.render(window),
                                 std::filesystem::path(folder.toStdString()) /
                                     (std::string("applications-update-") + (isDark ? "dark" : "light") + ".png"));
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
    }
}

// The inspector's block over the load: the shimmer while the leftovers are looked for, then their lines, the
// running process and the total, light and dark.
TEST(ApplicationsLumenoLoading, TheTotalBlockFollowsTheLoad)
{
    for (const bool isDark : {false, true}) {
        Loading l;
        l.find({Loading::entry("Runner", "/a/Runner")});
        QmlHarness qml;
        auto created = qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR
                                                 "/tests/app/Applications/Views/ApplicationsLumenoBlockWindow.qml"),
                                  {{"page", QVariant::fromValue<QObject*>(l.page.get())}, {"isDark", isDark}});
        auto* window = qobject_cast<QQuickWindow*>(created.get());
        ASSERT_NE(window, nullptr) << qml.errors().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Searches the whole tree level by level: the list grows while the index walks through it,
        // so children are visited in their turn. An unknown name gives null, and the callers use
        // the result directly, so the names must exist in the window.
        const auto item = [&](const QString& name) {
            QList<QQuickItem*> all{window->contentItem()};
            for (int i = 0; i < all.size(); ++i) all << all[i]->childItems();
            for (QQuickItem* it : all)
                if (it->objectName() == name) return it;
            return static_cast<QQuickItem*>(nullptr);
        };
        EXPECT_FALSE(item(u"block"_s)->isVisible()) << "no selection";

        l.page->setSelectedIDText(u"/a/Runner"_s);
        (void)window->grabWindow();
        // Grabbing the window just above renders a frame, so the items reflect the new selection
        // before they are read.
        EXPECT_TRUE(item(u"block"_s)->isVisible());
        EXPECT_TRUE(item(u"leftoversShimmer"_s)->isVisible());
        // Runner is running by the double's answer, yet the flag stays false while the leftovers
        // are held: it is not shown before the load's results are stored.
        EXPECT_FALSE(l.page->totalBlock().running) << "the running flag comes with the load";
        // A new Loading is built for each appearance, so this gate starts closed in the second
        // pass too.
        l.gates.open(u"leftovers Runner"_s);
        ASSERT_TRUE(l.waitFor([&] { return !l.page->leftoversLoading(); }));
        (void)window->grabWindow();
        EXPECT_FALSE(item(u"leftoversShimmer"_s)->isVisible());
        EXPECT_FALSE(item(u"nothingLeft"_s)->isVisible());
        EXPECT_TRUE(l.page->totalBlock().running);
        // The double returns one leftover for each application, hence one row.
        EXPECT_EQ(l.page->totalBlock().leftoverRows.size(), 1);
        // The expected text comes from the same function, given the page's own application and
        // leftovers. This checks that the window shows the current total, not how the text is
        // worded.
        EXPECT_EQ(item(u"totalText"_s)->property("text").toString(),
                  A::totalRemovedText(*l.page->selectedApp(), l.page->leftovers()));
        if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
            QmlHarness::writePng(qml.render(window),
                                 std::filesystem::path(folder.toStdString()) /
                                     (std::string("applications-block-") + (isDark ? "dark" : "light") + ".png"));
        // Checked last, so that warnings from the whole pass are covered, the load and the drawing
        // included.
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
    }
}
