// The inspector's state over the real network page and model, a replayed lsof, a fixture /proc and a scripted
// language model: the executable read once away from the main thread, the model asked only on the user's press and
// only when loaded or reloadable, the failure and its retry, and results that arrive after the sheet closed.

#include "Design/V5/V5Icon.h"
#include "NetworkPageFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace network_test;
namespace I = ConnectionInspector;

namespace {

// One program the explainer does not know, talking to an address it does not know either.
constexpr const char* kUnknownSocket = "p321\ncmon-outil\nPTCP\nn192.168.1.20:50003->93.184.216.34:5228\n";

// Brings the page to the point where its connections are listed and no job is waiting, so a test
// can open a sheet at once. The fixture is declared before the page and is therefore destroyed
// after it.
struct OpenInspector {
    NetworkPageFixture f;
    std::unique_ptr<NetworkContentPage> page;

    explicit OpenInspector(const char* lsofOutput = kUnknownSocket, bool withRuntime = true)
    {
        // The runtime is dropped and f.make() called before f.page(), so the page is built over a
        // fixture that has no runtime.
        if (!withRuntime) {
            f.runtime.reset();
            f.make();
        }
        // The reply has to be in place before lsofJobs runs, because the command is issued by that
        // job.
        f.lsof->reply(kLsofArgv, lsofOutput);
        page = f.page();
        page->appear();
        f.lsofJobs.runAll();
        // Leaves the queue empty, so that a later pending() counts only the reads started by
        // opening a sheet.
        f.probeJobs.runAll();  // the link probes of the appearance
    }
    // The row is a position in the filtered and sorted list, not in lsof's output, and it must
    // exist. With "mon-outil" and "autre-outil", row 0 is "autre-outil" even when lsof printed it
    // second.
    ConnectionInspectorPage* open(qsizetype row = 0)
    {
        page->inspect(page->filteredAndSortedConnections().at(row).id);
        return page->inspector();
    }
};

TEST(ConnectionInspectorPage, TheExecutableIsReadOnceAwayFromTheMainThread)
{
    OpenInspector o;
    // Written before the sheet opens, although the read happens only when the held job runs.
    o.f.writeProcess(321, "/opt/outil/bin/mon-outil");
    ConnectionInspectorPage* inspector = o.open();
    ASSERT_NE(inspector, nullptr);
    QSignalSpy changed(inspector, &ConnectionInspectorPage::executablePathChanged);
    EXPECT_EQ(inspector->executablePath(), u"—"_s);
    // The row shows the same dash as the property, so the sheet has a complete layout while the
    // path is unknown.
    EXPECT_EQ(inspector->rows().at(1).value, u"—"_s);
    ASSERT_EQ(o.f.probeJobs.pending(), 1u);  // nothing read on the main thread
    o.f.probeJobs.runAll();
    EXPECT_EQ(inspector->executablePath(), u"/opt/outil/bin/mon-outil"_s);
    EXPECT_EQ(inspector->rows().at(1), (ConnectionFactRowLook{u"Exécutable"_s, u"/opt/outil/bin/mon-outil"_s, true}));
    // One signal for the change from the dash to the path. Opening the sheet sent none after the
    // spy was attached.
    EXPECT_EQ(changed.count(), 1);
    // The path is known already, so asking again queues no second read.
    inspector->resolveExecutablePath();
    EXPECT_EQ(o.f.probeJobs.pending(), 0u);
}

TEST(ConnectionInspectorPage, APidThatDoesNotNameARunningProcessKeepsTheDash)
{
    struct Case {
        const char* lsof;
        std::size_t reads;  // table reads started
    };
    // Only the first pid is a usable number, so only it starts a read, which then finds no
    // process. "12a" has a trailing letter, the twenty-digit one exceeds a signed 64-bit integer,
    // and the last is empty. These three are turned down before any job is queued.
    const Case cases[] = {
        {"p321\ncmon-outil\nPTCP\nn10.1.1.2:1->93.184.216.34:443\n", 1},  // gone: nothing at 321
        {"p12a\ncmon-outil\nPTCP\nn10.1.1.2:1->93.184.216.34:443\n", 0},
        {"p12345678901234567890\ncmon-outil\nPTCP\nn10.1.1.2:1->93.184.216.34:443\n", 0},
        {"p\ncmon-outil\nPTCP\nn10.1.1.2:1->93.184.216.34:443\n", 0},
    };
    for (const Case& c : cases) {
        OpenInspector o(c.lsof);
        o.f.writeProcess(12, "/usr/bin/twelve");  // what "12a" must not read as
        ConnectionInspectorPage* inspector = o.open();
        ASSERT_NE(inspector, nullptr) << c.lsof;
        EXPECT_EQ(o.f.probeJobs.pending(), c.reads) << c.lsof;
        o.f.probeJobs.runAll();
        EXPECT_EQ(inspector->executablePath(), u"—"_s) << c.lsof;
    }
}

TEST(ConnectionInspectorPage, WithoutAModelReadyTheNotLoadedMessageShowsAtOnceWithoutRetry)
{
    struct Case {
        const char* name;
        bool withRuntime;
        // The order is hasContext, dejaCharge, rechargementImpossible. So {false, true, true} is a
        // model that was loaded once, is gone now and cannot be loaded again.
        MLXEngineFacts facts;
    };
    const Case cases[] = {
        {"no runtime", false, {}},
        {"never loaded in this run", true, {false, false, false}},
        {"its reload failed", true, {false, true, true}},
    };
    for (const Case& c : cases) {
        OpenInspector o(kUnknownSocket, c.withRuntime);
        if (o.f.runtime) o.f.runtime->current = c.facts;
        ConnectionInspectorPage* inspector = o.open();
        EXPECT_EQ(inspector->aiState(), I::AIState::idle) << c.name;
        // The program and the address are both unknown to the explainer, which is the situation
        // where a question to the model makes sense.
        EXPECT_FALSE(inspector->about().known) << c.name;
        inspector->askAI();
        QCoreApplication::processEvents();
        // The state goes to done without a request. It is not failed, because failed is the state
        // that offers a retry.
        EXPECT_EQ(inspector->aiState(), I::AIState::done) << c.name;
        EXPECT_EQ(inspector->aiExplanation(), I::kNotLoaded) << c.name;
        if (o.f.runtime) {
            // Pressing the control must not start a load either: a model that is not ready is
            // reported, never fetched on the user's behalf.
            EXPECT_TRUE(o.f.runtime->completions.empty()) << c.name;
            EXPECT_EQ(o.f.runtime->loads, 0) << c.name;
        }
        inspector->askAI();  // done is final: nothing offers a retry
        QCoreApplication::processEvents();
        EXPECT_EQ(inspector->aiState(), I::AIState::done) << c.name;
        if (o.f.runtime) { EXPECT_TRUE(o.f.runtime->completions.empty()) << c.name; }
    }
}

TEST(ConnectionInspectorPage, AModelUnloadedAfterIdleIsAskedTheExactQuestionOnce)
{
    OpenInspector o;
    // No context now, but loaded earlier in this run and still reloadable. That is enough for the
    // question to go out, unlike the cases of the test above.
    o.f.runtime->current = {.hasContext = false, .dejaCharge = true, .rechargementImpossible = false};
    ConnectionInspectorPage* inspector = o.open();
    QSignalSpy changed(inspector, &ConnectionInspectorPage::aiChanged);
    inspector->askAI();
    // The state changes within the call itself, before any event is processed, so the press is
    // visible at once.
    EXPECT_EQ(inspector->aiState(), I::AIState::loading);
    EXPECT_EQ(inspector->loadingText(), u"Analyse locale par Qwen3…"_s);
    QCoreApplication::processEvents();
    inspector->askAI();  // no control offers a second request while one runs
    QCoreApplication::processEvents();
    ASSERT_EQ(o.f.runtime->completions.size(), 1u);
    const ScriptedModelRuntime::Completion& asked = o.f.runtime->completions.front();
    EXPECT_EQ(asked.prompt, I::prompt(inspector->connection()));
    EXPECT_TRUE(asked.prompt.endsWith(u"\n\nProcess : mon-outil\nIP distante : 93.184.216.34\nPort : 5228"_s));
    EXPECT_EQ(asked.maxTokens, 160);
    EXPECT_EQ(asked.temperature, 0.4F);

    o.f.runtime->answer(u"Un outil en ligne de commande."_s);
    EXPECT_EQ(inspector->aiState(), I::AIState::done);
    EXPECT_EQ(inspector->aiExplanation(), u"Un outil en ligne de commande."_s);
    EXPECT_EQ(changed.count(), 2);  // loading, then done
}

TEST(ConnectionInspectorPage, AnEmptyAnswerOrAnErrorFailsAndTheRetryAsksAgain)
{
    struct Case {
        const char* name;
        ModelResult<QString> firstAnswer;
    };
    // White space alone counts as no answer, the same as an empty text or an error from the model.
    const Case cases[] = {
        {"white space", ModelResult<QString>(u"  \n "_s)},
        {"empty", ModelResult<QString>(QString())},
        {"error", ModelResult<QString>(ModelError{ModelErrorCode::io, "generation"})},
    };
    for (const Case& c : cases) {
        OpenInspector o;
        o.f.runtime->current = {.hasContext = true, .dejaCharge = true};
        ConnectionInspectorPage* inspector = o.open();
        inspector->askAI();
        QCoreApplication::processEvents();
        o.f.runtime->answer(c.firstAnswer);
        EXPECT_EQ(inspector->aiState(), I::AIState::failed) << c.name;
        EXPECT_EQ(inspector->failedText(), u"L'assistant local n'a pas pu répondre. Réessaie dans un instant."_s);
        EXPECT_EQ(inspector->retryLabel(), u"Réessayer"_s);

        // A failed state accepts a new request, whereas done does not. The retry goes back to
        // loading and shows no explanation until the second answer arrives.
        inspector->askAI();  // "Réessayer"
        EXPECT_EQ(inspector->aiState(), I::AIState::loading) << c.name;
        EXPECT_TRUE(inspector->aiExplanation().isEmpty()) << c.name;
        QCoreApplication::processEvents();
        o.f.runtime->answer(u"Un outil."_s);
        EXPECT_EQ(inspector->aiState(), I::AIState::done) << c.name;
        EXPECT_EQ(inspector->aiExplanation(), u"Un outil."_s) << c.name;
    }
}

TEST(ConnectionInspectorPage, ClosingEarlyDropsLateResultsAndTheNextOpeningStartsAfresh)
{
    // Two programs, so the second opening is for another connection than the first. Sorting puts
    // "autre-outil" at row 0 and "mon-outil" at row 1.
    OpenInspector o("p321\ncmon-outil\nPTCP\nn10.1.1.2:1->93.184.216.34:5228\n"
                    "p322\ncautre-outil\nPTCP\nn10.1.1.2:2->93.184.216.35:5229\n");
    o.f.writeProcess(321, "/opt/outil/bin/mon-outil");
    o.f.runtime->current = {.hasContext = true, .dejaCharge = true};
    // A closed sheet is deleted later by the event loop. The guarded pointer turns null at that
    // moment, which is why the checks after closing test it first.
    QPointer<ConnectionInspectorPage> first = o.open(1);
    ASSERT_EQ(first->processName(), u"mon-outil"_s);
    first->askAI();
    QCoreApplication::processEvents();
    ASSERT_EQ(o.f.runtime->completions.size(), 1u);

    o.page->closeInspector();
    EXPECT_EQ(o.page->inspector(), nullptr);
    // The model and the table answer after the sheet went: nothing is written.
    o.f.runtime->answer(u"Trop tard."_s);
    // If the sheet object still exists, its state must be the one it had when it closed: the late
    // answer may not move it to done.
    if (first) { EXPECT_EQ(first->aiState(), I::AIState::loading); }
    // The read of the executable was queued when the sheet opened and has waited since. It would
    // find the path of process 321, but there is no longer a sheet to show it.
    o.f.probeJobs.runAll();
    if (first) { EXPECT_EQ(first->executablePath(), u"—"_s); }

    ConnectionInspectorPage* second = o.open(0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_EQ(second->processName(), u"autre-outil"_s);
    EXPECT_EQ(second->aiState(), I::AIState::idle);
    // No process 322 was written and its read is still held, so a path here could only have leaked
    // from the first sheet.
    EXPECT_EQ(second->executablePath(), u"—"_s);
    EXPECT_TRUE(second->aiExplanation().isEmpty());
    // Qt handles deferred deletions only at certain points of the event loop, so they are sent
    // explicitly here. After that the first sheet must be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST(ConnectionInspectorPage, AnotherHostClosesTheInspectorOfTheOldOne)
{
    for (const bool toNone : {false, true}) {
        OpenInspector o;
        ASSERT_NE(o.open(), nullptr);
        ASSERT_TRUE(o.page->inspecting());
        // Declared after the inspector's fixture and so destroyed before it. The page must
        // therefore not still point at this host at the end of the turn.
        NetworkPageFixture other;
        QSignalSpy changed(o.page.get(), &NetworkContentPage::inspectedConnectionChanged);
        o.page->setHost(toNone ? nullptr : other.host.get());
        EXPECT_FALSE(o.page->inspecting()) << toNone;
        EXPECT_EQ(o.page->inspector(), nullptr) << toNone;
        // Closing is announced once, whether the new host is null or another one.
        EXPECT_EQ(changed.count(), 1) << toNone;
        o.page->setHost(o.f.host.get());  // back before the fixtures go, in their order
    }
}

TEST(ConnectionInspectorPage, AKnownProgramOrAddressNeedsNoQuestion)
{
    // A system service whatever its address; an unknown program described by its address.
    OpenInspector o("p700\ncsystemd-resolve\nPUDP\nn10.1.1.2:1->93.184.216.34:53\n"
                    "p701\ncmon-outil\nPTCP\nn10.1.1.2:2->142.250.1.1:443\n");
    // Row 1, because "mon-outil" sorts before "systemd-resolve" although lsof printed it second.
    ConnectionInspectorPage* service = o.open(1);
    ASSERT_EQ(service->processName(), u"systemd-resolve"_s);
    // The program decides here: the address is one the explainer does not know, and the
    // description still comes from the service's name.
    EXPECT_EQ(service->about(),
              (ConnectionAboutLook{true, true, V5Symbols::text(u"gearshape.fill"), u"Service système Linux"_s,
                                   u"Résolution des noms de domaine (DNS) du système."_s}));
    EXPECT_EQ(service->destination(), u"→ 93.184.216.34:53"_s);
    ConnectionInspectorPage* program = o.open(0);
    ASSERT_EQ(program->processName(), u"mon-outil"_s);
    EXPECT_EQ(program->about().caption, u"À propos"_s);
    EXPECT_EQ(program->about().summary, u"Serveur Google (Search, Gmail, YouTube, Drive, Maps)."_s);
    EXPECT_FALSE(program->about().isSystemService);
}

TEST(ConnectionInspectorFaces, ALongValueKeepsItsBeginningAndEndWithinTwoLines)
{
    const QFont font = ConnectionInspectorFaces::monoValue();
    const QString path = u"/home/anne/.local/share/flatpak/app/org.exemple.Outil/x86_64/stable/active/files/bin/"
                         u"un-programme-au-nom-vraiment-très-long"_s;
    const QString shortPath = u"/usr/bin/curl"_s;
    // A text that fits is returned unchanged, without an ellipsis. The last check of this test
    // builds on that.
    EXPECT_EQ(ConnectionInspectorFaces::middleElided(shortPath, font, 300, 2), shortPath);
    const QString elided = ConnectionInspectorFaces::middleElided(path, font, 150, 2);
    EXPECT_LT(elided.size(), path.size());
    // The path has no ellipsis of its own, so exactly one means a single cut, and the split below
    // yields a beginning and an end.
    ASSERT_EQ(elided.count(u'…'), 1);
    const QStringList halves = elided.split(u'…');
    EXPECT_TRUE(path.startsWith(halves[0]) && !halves[0].isEmpty()) << elided.toStdString();
    EXPECT_TRUE(path.endsWith(halves[1]) && !halves[1].isEmpty()) << elided.toStdString();
    // One more character on each side would need a third line.
    const QString longer = path.left(halves[0].size() + 1) + u'…' + path.right(halves[1].size() + 1);
    // A fitting text would come back as it is. This one comes back changed, so it does not fit,
    // and the cut above kept as much of both ends as two lines allow.
    EXPECT_NE(ConnectionInspectorFaces::middleElided(longer, font, 150, 2), longer);
}

}  // namespace
