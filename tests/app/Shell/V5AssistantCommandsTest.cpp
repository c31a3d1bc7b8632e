// Routing of the assistant's questions and actions through a recording engine: local commands, past periods, the
// engine, resolutions on the surfaces, the consent step and what happens after consent, with the real close path
// (pinned signals) and the real storage clean (the test's own Trash).
#include "AI/AIActionDispatcher.h"
#include "AI/AIEngine.h"
#include "AI/AISurfaceResolution.h"
#include "Defaults/Defaults.h"
#include "Shell/V5AssistantCommands.h"
#include "Shell/V5WindowModels.h"
#include "Design/V5/State/V5ShellState.h"
#include "FakeCommandRunner.h"
#include "FakeProcessSignals.h"
#include "FormsOfAddress.h"
#include "ManualClock.h"
#include "TestAccounts.h"
#include "RecordingEngine.h"
#include "Storage/StorageBackgroundTasks.h"
#include "Storage/StorageGestures.h"
#include "Storage/StorageScanEngine.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace {

// A vocabulary of a few fixed questions.
class FixedVocabulary final : public CommandParser, public ForensicWindowParser, public AICommandAnswers {
public:
    // Looked up by the exact question, so a test decides which words count as a local command;
    // other questions yield nothing and go on to the next route.
    std::map<QString, LocalCommand> commands;
    std::optional<QString> topAnswer;
    // Mutable because the answer is asked for through a const method.
    mutable std::vector<AIAddress> diagnosticAddresses;  // the form each diagnostic was asked in

    std::optional<LocalCommand> parse(const QString& question) const override
    {
        const auto found = commands.find(question);
        return found == commands.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<ForensicWindow> parse(const QString& question, Date now) const override
    {
        // A single question names a past period: the 86,400 seconds that end at the given time.
        // The end is passed through unchanged, so a test can compare it with the clock.
        if (question != u"pourquoi ça ramait hier ?"_s) return std::nullopt;
        return ForensicWindow{Date(now.secondsSinceReference() - 86'400), now};
    }
    std::optional<StorageCategoryKind> cleanupKind(const QString& words) const override
    {
        // Two words map to a category and others, such as "miettes", map to none, which gives the
        // tests a clean request that cannot be carried out.
        if (words == u"caches"_s) return StorageCategoryKind::appCaches;
        if (words == u"journaux"_s) return StorageCategoryKind::systemLogs;
        return std::nullopt;
    }
    std::optional<QString> topConsumerAnswer(LocalCommand::Resource, const std::vector<ProcessGroup>&) const override
    {
        // Empty unless a test sets it, and an empty answer is what sends the question to the
        // processes page.
        return topAnswer;
    }
    QString diagnosticAnswer(LocalCommand::Concern, const std::vector<ProcessGroup>& groups,
                             AIAddress address) const override
    {
        diagnosticAddresses.push_back(address);
        // The reply carries the number of groups it was given, so one group yields "Micro : 1
        // groupes." and shows that the displayed groups reached the answer.
        return u"Micro : %1 groupes."_s.arg(groups.size());
    }
};

// A page surface that answers every action with what the test sets.
class ScriptedSurface final : public AISurface {
public:
    // Left empty, it means that the surface resolves nothing. The action passed in is ignored, so
    // a test must set this to suit each action it hands over.
    std::optional<ResolvedAction> answer;
    std::vector<CitedMetric> aiContextSummary() const override { return {}; }
    std::optional<ResolvedAction> resolve(const AIAction&) const override { return answer; }
};

class FakeModels final : public V5WindowModels {
public:
    // Tests edit this list between the consent question and the confirmation to imitate processes
    // that quit, start or reuse a pid.
    std::vector<SystemProcess> running;
    std::vector<ProcessGroup> groups;
    std::vector<StorageCategoryKind> cleaned;
    StorageGestures* gestures = nullptr;

    std::vector<SystemProcess> processes() const override { return running; }
    std::vector<ProcessGroup> displayedGroups() const override { return groups; }
    // The surface under test is reached through the registry, where the fixture sets it as active.
    AISurface* surface(V5ActiveSurface) const override { return nullptr; }
    void clean(StorageCategoryKind kind) override
    {
        // The request is recorded before it is forwarded. Without gestures nothing is cleaned on
        // disk, so just the test that supplies them touches files.
        cleaned.push_back(kind);
        if (gestures) gestures->clean(kind, [](StorageCleanOutcome) {});
    }
};

// Owned by the account the tests run as, unless told: the close resolution reads this machine's own rule.
SystemProcess process(std::int32_t pid, std::string name, std::uint32_t owner = TestAccounts::me())
{
    // The start time is the same for each process made here, so a changed identity has to be set
    // explicitly by the test that needs one.
    return SystemProcess{
        .pid = pid, .name = std::move(name), .ownerUID = owner, .startTime = Date::fromUnix(1'700'000'000)};
}

class V5AssistantCommandsTest : public testing::Test {
protected:
    // One vocabulary object fills three services. The commands keep working against the fixture's
    // own members, so a test changes what they see by changing those members.
    V5AssistantCommandsTest()
    {
        registry.active = &surface;
        commands = std::make_unique<V5AssistantCommands>(
            shell, engine, registry, models, defaults, clock,
            V5AssistantCommands::Services{.commands = &vocabulary,
                                          .forensic = &vocabulary,
                                          .answers = &vocabulary,
                                          .reveal = [this](const QString& path) { revealed << path; },
                                          .terminate =
                                              [this](std::vector<ProcessIdentity> targets) {
                                                  // Closing goes through the dispatcher's real code
                                                  // with a recording signal layer beneath it, so no
                                                  // process on this machine is signalled.
                                                  AIActionDispatcher::terminate(std::move(targets), signalLayer, &pool);
                                                  // Waiting here means that the signal counts are
                                                  // final when confirmPending returns; without it the
                                                  // assertions would race with the pool.
                                                  pool.waitForDone();
                                              }});
    }
    static void settle()
    {
        // Finished background work can post an event, and that event can start more work, so
        // waiting and draining alternate for several rounds.
        for (int i = 0; i < 5; ++i) {
            StorageBackgroundTasks::waitForIdle();
            QCoreApplication::processEvents();
        }
    }
    // The dispatcher hands an action over; it is handled from the event loop.
    void handOver(const AIAction& action)
    {
        // The call alone leaves the action queued. A test that needs two requests waiting together
        // calls onResolvedAction directly and drains the queue later.
        commands->onResolvedAction(action);
        QCoreApplication::processEvents();
    }

    // Must come before defaults, whose initializer reads this path.
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    V5ShellState shell{V5Destination::overview, defaults};
    RecordingEngine engine;
    AISurfaceRegistry registry;
    ScriptedSurface surface;
    FakeModels models;
    FixedVocabulary vocabulary;
    ManualClock clock;
    QStringList revealed;
    std::shared_ptr<FakeProcessSignals> signalLayer = std::make_shared<FakeProcessSignals>();
    QThreadPool pool;
    // Declared last so that it is destroyed first, while the shell, engine and models it was built
    // with still exist.
    std::unique_ptr<V5AssistantCommands> commands;

    // Each kind of local command, answered and noted.
    void answersLocally();
};

TEST_F(V5AssistantCommandsTest, NotReadyEngineTakesOnlyLocalCommands)
{
    vocabulary.commands[u"qui utilise le micro ?"_s] = {.kind = LocalCommand::Kind::diagnostic};
    // Refused, so the panel keeps them: an engine that is not ready would drop them unseen.
    EXPECT_FALSE(commands->submit(u"pourquoi ça ramait hier ?"_s));
    EXPECT_FALSE(commands->submit(u"Pourquoi ?"_s));
    // A refusal leaves no trace: the question is not echoed as a user message, since the panel
    // still holds it and would otherwise show it twice.
    EXPECT_TRUE(engine.userMessages.isEmpty());
    EXPECT_TRUE(engine.forensics.empty());
    EXPECT_TRUE(engine.sent.isEmpty());
    // A local command needs no model.
    EXPECT_TRUE(commands->submit(u"qui utilise le micro ?"_s));
    EXPECT_EQ(engine.userMessages, QStringList{u"qui utilise le micro ?"_s});
    EXPECT_EQ(engine.notes.size(), 1);
    engine.userMessages.clear();

    // A session without readiness still reads past periods.
    engine.session = AISession{.id = u"s"_s};
    EXPECT_TRUE(commands->submit(u"pourquoi ça ramait hier ?"_s));
    ASSERT_EQ(engine.forensics.size(), 1u);
    EXPECT_EQ(engine.forensics[0].end, clock.wallNow());
    EXPECT_EQ(engine.userMessages, QStringList{u"pourquoi ça ramait hier ?"_s});
    EXPECT_FALSE(commands->submit(u"Pourquoi ?"_s));
    EXPECT_TRUE(engine.sent.isEmpty());
}

TEST_F(V5AssistantCommandsTest, WhileAReplyStreamsOnlyLocalAnswersAreTaken)
{
    engine.makeReady();
    // The field is set directly, so no change signal is emitted; the refusal has to come from
    // reading isStreaming when the question is submitted.
    engine.streaming = true;
    vocabulary.commands[u"micro"_s] = {.kind = LocalCommand::Kind::diagnostic};
    EXPECT_FALSE(commands->submit(u"Pourquoi ?"_s));
    EXPECT_TRUE(commands->submit(u"micro"_s));
    EXPECT_TRUE(commands->submit(u"pourquoi ça ramait hier ?"_s));
    EXPECT_TRUE(engine.sent.isEmpty());
    // One note for the diagnostic and one forensic request for the past period; the refused
    // question reached neither list.
    EXPECT_EQ(engine.notes.size(), 1);
    EXPECT_EQ(engine.forensics.size(), 1u);

    engine.streaming = false;
    EXPECT_TRUE(commands->submit(u"Pourquoi ?"_s));
    EXPECT_EQ(engine.sent, QStringList{u"Pourquoi ?"_s});
}

TEST_F(V5AssistantCommandsTest, LocalCommandsAnswerWithoutTheModel)
{
    // The same answers are expected with a ready model and with an engine in error that has no
    // session, which shows that local commands depend on neither.
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "model ready" : "no model, no conversation");
        engine.userMessages.clear();
        engine.notes.clear();
        // The previous round ends on the processes page, so the shell is put back where
        // answersLocally expects to start.
        shell.goTo(V5Destination::overview);
        if (ready) {
            engine.makeReady();
        } else {
            engine.current = AIEngineState{.kind = AIEngineState::Kind::error, .text = u"Hors ligne."_s};
            engine.session.reset();
        }
        answersLocally();
    }
}

// Runs once per engine state and must therefore begin from the same point each time. The caller
// clears the engine's lists and the destination; this method resets the vocabulary and groups.
void V5AssistantCommandsTest::answersLocally()
{
    // The end of this method leaves an answer set, which would hide the fallback to the processes
    // page in the second round.
    vocabulary.topAnswer.reset();
    models.groups = {ProcessGroup{.displayName = u"Navigateur"_s}};
    vocabulary.commands = {
        {u"micro"_s, {.kind = LocalCommand::Kind::diagnostic, .concern = LocalCommand::Concern::microphone}},
        {u"réseau"_s, {.kind = LocalCommand::Kind::navigation, .text = u"network"_s}},
        {u"stockage"_s, {.kind = LocalCommand::Kind::navigation, .text = u"storage"_s}},
        {u"qui mange le processeur"_s, {.kind = LocalCommand::Kind::topConsumer}},
    };
    EXPECT_TRUE(commands->submit(u"micro"_s));
    EXPECT_EQ(engine.notes, QStringList{u"Micro : 1 groupes."_s});

    engine.notes.clear();
    commands->submit(u"réseau"_s);
    // A page that cannot be shown gives a note and leaves the destination alone, yet the question
    // still counts as a user message below.
    EXPECT_EQ(engine.notes, QStringList{u"Cette page n'est pas disponible pour l'instant."_s});
    EXPECT_EQ(shell.destination(), V5Destination::overview);

    engine.notes.clear();
    EXPECT_TRUE(commands->submit(u"stockage"_s));
    EXPECT_EQ(engine.notes, QStringList{u"→ J’ouvre le Stockage."_s});
    EXPECT_EQ(shell.destination(), V5Destination::storage);

    engine.notes.clear();
    commands->submit(u"qui mange le processeur"_s);  // no local answer: the processes page
    EXPECT_EQ(engine.notes, QStringList{u"Je vous ouvre les Processus — le détail par application y est."_s});
    EXPECT_EQ(shell.destination(), V5Destination::processes);
    vocabulary.topAnswer = u"Navigateur en tête."_s;
    engine.notes.clear();
    commands->submit(u"qui mange le processeur"_s);
    EXPECT_EQ(engine.notes, QStringList{u"Navigateur en tête."_s});

    // Five submissions give five echoes in order, the repeated question included, and none was
    // sent to the model.
    EXPECT_EQ(engine.userMessages, (QStringList{u"micro"_s, u"réseau"_s, u"stockage"_s, u"qui mange le processeur"_s,
                                                u"qui mange le processeur"_s}));
    EXPECT_TRUE(engine.sent.isEmpty());
    EXPECT_FALSE(shell.isAssistantOpen());  // local commands neither open nor close the panel
}

TEST_F(V5AssistantCommandsTest, ResolutionsMoveNoteOrAsk)
{
    // The surface has no answer yet, so the refusal note is the fallback for an action that
    // resolves to nothing.
    handOver(AIAction::navigate(u"x"_s));  // nothing resolves
    EXPECT_EQ(engine.notes, QStringList{u"Je ne peux pas faire ça pour l’instant."_s});

    surface.answer = ResolvedAction::navigate(OrvanelModule::security);
    handOver(AIAction::navigate(u"security"_s));
    EXPECT_EQ(shell.destination(), V5Destination::security);
    // A resolved navigation leaves the assistant open, unlike a local command, which does not
    // touch the panel.
    EXPECT_TRUE(shell.isAssistantOpen());
    EXPECT_FALSE(commands->hasPendingAction());

    surface.answer = ResolvedAction::navigate(OrvanelModule::network);
    handOver(AIAction::navigate(u"network"_s));
    // The network module has no page to go to here, so the shell stays on the page reached before
    // it.
    EXPECT_EQ(shell.destination(), V5Destination::security);

    surface.answer = ResolvedAction::note(u"Je ne connais pas cette page."_s);
    handOver(AIAction::navigate(u"cuisine"_s));
    EXPECT_EQ(engine.notes.last(), u"Je ne connais pas cette page."_s);
    EXPECT_FALSE(commands->hasPendingAction());
}

// One engine answers both windows; the panel asks every fixed reply in "vous".
TEST_F(V5AssistantCommandsTest, ThePanelAddressesTheUserAsVous)
{
    engine.makeReady();
    // The engine starts in the other form, so the formal address recorded below must have been set
    // on the way through submit.
    engine.setAddress(AIAddress::familiar);
    vocabulary.commands[u"qui empêche la veille ?"_s] = {.kind = LocalCommand::Kind::diagnostic,
                                                         .concern = LocalCommand::Concern::sleep};
    EXPECT_TRUE(commands->submit(u"qui empêche la veille ?"_s));
    EXPECT_EQ(vocabulary.diagnosticAddresses, std::vector<AIAddress>{AIAddress::formal});
    EXPECT_TRUE(commands->submit(u"Pourquoi ?"_s));
    // The recording engine stores the address at the moment of sending, so setting it after the
    // question would fail here.
    EXPECT_EQ(engine.sentAddresses, std::vector<AIAddress>{AIAddress::formal});

    surface.answer = AISurfaceResolution::clean(u"miettes"_s);
    // The real resolution is used for words that name no category, so the sentence checked is the
    // one users get, not a scripted one.
    handOver(AIAction::clean(u"miettes"_s));
    EXPECT_EQ(engine.notes.last(), u"Le nettoyage se fait depuis le Stockage — je vous y emmène."_s);
    for (const QString& note : engine.notes)
        EXPECT_TRUE(FormsOfAddress::familiarWords(note).isEmpty()) << note.toStdString();
}

TEST_F(V5AssistantCommandsTest, RevealAsksOnlyWhenTheLevelSaysSo)
{
    surface.answer = ResolvedAction::confirm(AIAction::reveal(u"/home/a/b.txt"_s), u"Orvanel va révéler"_s);
    // First with no level stored, then with level 1: each reveals at once, which makes two entries
    // and no question.
    handOver(AIAction::reveal(u"/home/a/b.txt"_s));
    defaults.setWholeNumber(V5AssistantTexts::kConfirmLevelKey, 1);
    handOver(AIAction::reveal(u"/home/a/b.txt"_s));
    EXPECT_EQ(revealed, (QStringList{u"/home/a/b.txt"_s, u"/home/a/b.txt"_s}));
    EXPECT_FALSE(commands->hasPendingAction());
    EXPECT_TRUE(engine.notes.isEmpty());

    defaults.setWholeNumber(V5AssistantTexts::kConfirmLevelKey, 2);
    handOver(AIAction::reveal(u"/home/a/b.txt"_s));
    // At level 2 the reveal is held back, so the count stays at two until the confirmation makes
    // it three.
    EXPECT_EQ(revealed.size(), 2);
    ASSERT_TRUE(commands->hasPendingAction());
    EXPECT_EQ(commands->pendingTitle(), u"Afficher dans le gestionnaire de fichiers ?"_s);
    EXPECT_EQ(commands->pendingConfirmLabel(), u"Afficher"_s);
    EXPECT_FALSE(commands->pendingIsDestructive());
    EXPECT_EQ(commands->pendingSubject(), u"Orvanel va révéler"_s);
    commands->confirmPending();
    EXPECT_EQ(revealed.size(), 3);
    EXPECT_FALSE(commands->hasPendingAction());
    EXPECT_TRUE(engine.notes.isEmpty());  // confirming notes nothing
}

TEST_F(V5AssistantCommandsTest, CloseTitleUsesTheRequestedNameAndCancelNotesOnce)
{
    engine.makeReady();
    vocabulary.commands[u"ferme le navigateur"_s] = {.kind = LocalCommand::Kind::close, .text = u"Navigateur Web"_s};
    surface.answer = ResolvedAction::confirm(AIAction::kill(u"Navigateur Web"_s), u"2 processus seront fermés"_s);
    // The close command is queued like an action from the dispatcher, so the events must be
    // processed before the question is pending.
    commands->submit(u"ferme le navigateur"_s);
    QCoreApplication::processEvents();
    ASSERT_TRUE(commands->hasPendingAction());
    // The title is built from the name in the action, while the counted processes stay in the
    // subject.
    EXPECT_EQ(commands->pendingTitle(), u"Fermer « Navigateur Web » ?"_s);
    EXPECT_EQ(commands->pendingConfirmLabel(), u"Fermer"_s);
    EXPECT_TRUE(commands->pendingIsDestructive());

    commands->cancelPending();
    commands->cancelPending();  // a second answer finds nothing pending
    // Cancelling twice leaves one note, because the first call already cleared the pending action.
    EXPECT_EQ(engine.notes, QStringList{u"Entendu, je n’ai rien fait."_s});
    EXPECT_EQ(signalLayer->totalTerminations(), 0);

    // Dismissed by other means: cleared without a note.
    handOver(AIAction::kill(u"Navigateur Web"_s));
    ASSERT_TRUE(commands->hasPendingAction());
    commands->dismissPending();
    EXPECT_FALSE(commands->hasPendingAction());
    EXPECT_EQ(engine.notes.size(), 1);
}

TEST_F(V5AssistantCommandsTest, ConfirmedCloseSignalsOnlyTheProcessesTheConsentCountedThroughPins)
{
    // Three of the six count for "viewer": 4101, 4102 and the helper 4106. The editor and finder
    // do not match the name, and 4104 belongs to another account.
    models.running = {process(4101, "viewer"), process(4102, "viewer"),
                      process(4103, "editor"), process(4104, "viewer", TestAccounts::someoneElse()),
                      process(4105, "finder"), process(4106, "viewer-helper")};
    surface.answer = AISurfaceResolution::kill(u"viewer"_s, models.running);
    handOver(AIAction::kill(u"viewer"_s));
    ASSERT_TRUE(commands->hasPendingAction());
    EXPECT_EQ(commands->pendingSubject(), u"3 processus seront fermés (SIGTERM) :\nviewer, viewer-helper."_s);
    // Before consent: one quits, one starts under the name, and the helper's pid now names another program.
    models.running.erase(models.running.begin());
    models.running.push_back(process(4107, "viewer"));
    // After the erase and the append, index 4 is pid 4106. Its start time moves by 500 seconds, so
    // the pid is the same but the identity the consent counted is gone.
    models.running[4].startTime = Date::fromUnix(1'700'000'500);
    commands->confirmPending();
    // Of the three counted, 4101 has quit and 4106 has changed identity, leaving 4102. The new
    // 4107 matches by name but was never shown in the consent.
    EXPECT_EQ(signalLayer->terminations(4102), 1);
    EXPECT_EQ(signalLayer->totalTerminations(), 1);  // not the new one, the quit one, the reused pid or the others
    EXPECT_TRUE(engine.notes.isEmpty());

    // A close consent that counted nothing sends nothing, whatever now runs under the name.
    surface.answer = ResolvedAction::confirm(AIAction::kill(u"viewer"_s), u"label"_s);
    handOver(AIAction::kill(u"viewer"_s));
    commands->confirmPending();
    EXPECT_EQ(signalLayer->totalTerminations(), 1);

    // The pid handed on within the same second: only the start ticks differ.
    models.running = {process(4110, "viewer")};
    models.running[0].startTicks = 500;
    surface.answer = AISurfaceResolution::kill(u"viewer"_s, models.running);
    handOver(AIAction::kill(u"viewer"_s));
    // The pid and start time are unchanged, so an identity made of those two would still match.
    // Moving the ticks from 500 to 501 must be enough to withhold the signal.
    models.running[0].startTicks = 501;
    commands->confirmPending();
    EXPECT_EQ(signalLayer->totalTerminations(), 1);
}

TEST_F(V5AssistantCommandsTest, OfTwoQuickCleansOnlyTheSecondIsShownAndDone)
{
    TempHome home;
    FakeCommandRunner runner;
    StorageGestureSetup setup{.places = {.home = home.home(),
                                         .temporaryFolders = {{home.root() / "tmp", std::chrono::hours(240)}},
                                         .userId = static_cast<std::uint32_t>(::getuid())},
                              .trash =
                                  FreedesktopTrash(home.dataHome() / "Trash", home.write("mounts", ""), ::getuid()),
                              .runner = &runner};
    // Measuring is replaced by a fixed result of 0 bytes, so the scan engine serves the gestures
    // without walking a disk.
    StorageScanEngine storage("storage-v1",
                              StorageEngineSetup{.measure = std::make_shared<const StorageCategoryMeasure>(
                                                     [](StorageCategoryKind) -> StorageMeasureOutcome {
                                                         return StorageScanResult{.bytes = 0};
                                                     })});
    StorageGestures gestures(storage, std::make_shared<const StorageGestureSetup>(setup));
    // From here clean on the models runs the real gestures, limited to the temporary home and its
    // own Trash.
    models.gestures = &gestures;
    // One file for each category requested below: the cache should move and the log should stay,
    // which shows on disk which request was carried out.
    const fs::path cache = home.write("home/.cache/app/blob", "cache");
    const fs::path log = home.write("var/log/app.log", "log");

    surface.answer = ResolvedAction::confirm(AIAction::clean(u"journaux"_s), u"Nettoyer « Journaux » ?"_s);
    // Called without draining the events, so this request is still queued when the second one
    // arrives.
    commands->onResolvedAction(AIAction::clean(u"journaux"_s));
    surface.answer = ResolvedAction::confirm(AIAction::clean(u"caches"_s), u"Nettoyer « Caches » ?"_s);
    commands->onResolvedAction(AIAction::clean(u"caches"_s));
    int changes = 0;
    // Connected after both requests but before the events run, so it sees a change for each of
    // them only because handling is deferred.
    QObject::connect(commands.get(), &V5AssistantCommands::pendingActionChanged, [&] { ++changes; });
    QCoreApplication::processEvents();
    ASSERT_TRUE(commands->hasPendingAction());
    EXPECT_EQ(commands->pendingSubject(), u"Nettoyer « Caches » ?"_s);
    EXPECT_EQ(commands->pendingTitle(), u"Confirmer le nettoyage"_s);
    EXPECT_EQ(changes, 2);  // the first request was replaced, neither done nor noted

    commands->confirmPending();
    // The clean finishes in the background, so the files are examined after the work and its
    // events have drained.
    settle();
    EXPECT_EQ(models.cleaned, std::vector<StorageCategoryKind>{StorageCategoryKind::appCaches});
    EXPECT_FALSE(fs::exists(cache));
    // The cache file is moved to the Trash under its path within the cache folder, not erased.
    EXPECT_TRUE(fs::exists(home.dataHome() / "Trash/files/app/blob"));
    EXPECT_TRUE(fs::exists(log));
    EXPECT_TRUE(engine.notes.isEmpty());

    // Words that name no category at consent do nothing.
    commands->executerVraiment(AIAction::clean(u"miettes"_s));
    EXPECT_EQ(models.cleaned.size(), 1u);
}

}  // namespace
