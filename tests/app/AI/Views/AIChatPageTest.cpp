// The chat page without a window, over a scripted engine, registry and dictation: the wiring at each appearance,
// the waiting question, the send operation and its acceptance rule, the dictation mirrored into the field, the
// assistant's resolved actions, the set-up views' buttons and texts, and the confirmation dialog's two closures.
#include "AI/AISurfaceRegistry.h"
#include "AI/AISurfaceResolution.h"
#include "Defaults/Defaults.h"
#include "AI/Views/AIChatPage.h"
#include "ChatPageEngine.h"
#include "FakeSpeech.h"
#include "ManualClock.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Kind = AIEngineState::Kind;

namespace {

// A page surface that answers each action kind as told; nothing for the others.
class ScriptedSurface final : public AISurface {
public:
    // A kind missing from this map resolves to nothing, and the page then answers with its own
    // note instead of an action. A test that fills in only `navigate` therefore also covers the
    // refusal of every other kind.
    std::map<AIAction::Kind, ResolvedAction> answers;
    std::vector<CitedMetric> aiContextSummary() const override { return {}; }
    std::optional<ResolvedAction> resolve(const AIAction& action) const override
    {
        // The lookup uses `find` because the method is const and `operator[]` would insert an
        // entry for an unknown kind.
        const auto found = answers.find(action.kind);
        return found == answers.end() ? std::nullopt : std::optional(found->second);
    }
};

// Questions read as the test says: commands by exact text, one past-period question, two clean words.
class FixedVocabulary final : public CommandParser, public ForensicWindowParser, public AICommandAnswers {
public:
    std::map<QString, LocalCommand> commands;
    // While this is unset, the page has no consumer to name and falls back to opening the
    // processes page. Setting it makes the same question get a direct answer.
    std::optional<QString> topAnswer;
    // It is mutable because `diagnosticAnswer` is const and still has to record how it was called.
    mutable std::vector<AIAddress> diagnosticAddresses;  // the form each diagnostic was asked in

    std::optional<LocalCommand> parse(const QString& question) const override
    {
        const auto found = commands.find(question);
        return found == commands.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<ForensicWindow> parse(const QString& question, Date now) const override
    {
        // One exact sentence yields a window: the 86,400 seconds that end at `now`. Since the
        // window's end is the instant the caller passed in, a test can check which clock the page
        // read.
        if (question != u"pourquoi ça ramait hier ?"_s) return std::nullopt;
        return ForensicWindow{Date(now.secondsSinceReference() - 86'400), now};
    }
    std::optional<StorageCategoryKind> cleanupKind(const QString& words) const override
    {
        // Any other word has no category. That is how a test gets a clean that is confirmed and
        // still reaches no cleaner.
        if (words == u"caches"_s) return StorageCategoryKind::appCaches;
        return std::nullopt;
    }
    std::optional<QString> topConsumerAnswer(LocalCommand::Resource, const std::vector<ProcessGroup>&) const override
    {
        return topAnswer;
    }
    QString diagnosticAnswer(LocalCommand::Concern, const std::vector<ProcessGroup>& groups,
                             AIAddress address) const override
    {
        diagnosticAddresses.push_back(address);
        // The count in the text shows that the page passed on its displayed groups: the fixture
        // supplies two, so the answer reads "Micro : 2 groupes."
        return u"Micro : %1 groupes."_s.arg(groups.size());
    }
};

// The fakes behind a dictation. `recognizers` must be declared before `french`, whose initializer
// adds the French recognizer to it. `services()` hands out pointers to these members, so the
// struct has to outlive the page that uses them.
struct Speech {
    FakeMicrophoneAccess microphone;
    FakeSpeechAuthorization speech;
    FakeSpeechRecognizers recognizers;
    FakeAudioCaptureFactory capture;
    std::shared_ptr<FakeSpeechRecognizer> french = recognizers.add(u"fr-FR"_s);
    V5DicteeLocale::Services services() { return {&microphone, &speech, &recognizers, &capture}; }
};

// Runs a fixed number of event rounds, so that work queued by one handled event also gets a chance
// to run before the caller checks anything. It never blocks waiting for an event.
void settleChat()
{
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

// A page wired to fakes, with a record of everything it asks for. Members are destroyed in reverse
// order, so `page`, declared last, goes first, while the engine, registry, clock and defaults it
// was given still exist. `settings` must likewise come before `defaults`, which is built from its
// path.
struct Page {
    ChatPageEngine engine;
    ScriptedSurface surface;
    AISurfaceRegistry registry;
    Speech speech;
    ManualClock clock;
    QTemporaryDir home;
    std::vector<OrvanelModule> selected;
    FixedVocabulary vocabulary;
    QTemporaryDir settings;
    Defaults defaults{Defaults::kStandardSuite, settings.path().toStdString()};
    QStringList revealed;
    std::vector<std::vector<ProcessIdentity>> terminated;
    std::vector<StorageCategoryKind> cleaned;
    // Left unset, a clean ends without a failure; a text here is the reason given to the page.
    std::optional<QString> cleanFailure;                                    // what the next clean ends with
    AgentConnection* connection = reinterpret_cast<AgentConnection*>(0x1);  // only handed on, never used
    std::unique_ptr<AIChatPage> page = std::make_unique<AIChatPage>();

    // Leaves the page attached but not shown and the engine as constructed, so each test chooses
    // the order of `makeReady()` and `setShown(true)`, which several of them depend on.
    Page()
    {
        registry.active = &surface;
        attach(*page);
        page->setEngineObject(&engine);
    }
    void attach(AIChatPage& target)
    {
        // The callbacks capture `this` and write to the fixture's lists, so a check on `selected`,
        // `revealed`, `terminated` or `cleaned` sees exactly what the page asked for. Nothing is
        // really opened, signalled or deleted.
        target.attach({
            .registry = &registry,
            .select = [this](OrvanelModule module) { selected.push_back(module); },
            .connection = connection,
            .runningApps =
                [] {
                    return std::vector<RunningApp>{{u"Firefox"_s, 300, 12.5}};
                },
            .clock = &clock,
            .home = home.path().toStdString(),
            .dictation = speech.services(),
            .commands = &vocabulary,
            .forensic = &vocabulary,
            .answers = &vocabulary,
            .displayedGroups = [] { return std::vector<ProcessGroup>(2); },
            .defaults = &defaults,
            .reveal = [this](const QString& path) { revealed << path; },
            .terminate = [this](std::vector<ProcessIdentity> processes) { terminated.push_back(processes); },
            .clean =
                [this](StorageCategoryKind kind, std::function<void(std::optional<QString>)> done) {
                    // The outcome is reported before this call returns, so a test can read the
                    // engine's notes straight after `confirm()` without running the event loop.
                    cleaned.push_back(kind);
                    done(cleanFailure);
                },
        });
    }
    void command(const QString& text, LocalCommand command) { vocabulary.commands[text] = command; }
    // Goes through the input field, as a user does, so a text the page declines can afterwards be
    // found still in the field.
    void send(const QString& text)
    {
        page->setInputText(text);
        page->sendMessage();
    }
    void startDictation()
    {
        page->voice()->basculer([](const QString&) {});
        settleChat();
        // An ASSERT in a helper only leaves the helper: if recording did not start, the calling
        // test carries on and its later checks fail too.
        ASSERT_TRUE(page->voice()->isRecording());
    }
};

}  // namespace

TEST(AIChatPage, EachAppearanceWiresTheEngineToThisPage)
{
    Page p;
    EXPECT_EQ(p.engine.surfaceRegistry, nullptr);  // not before it is shown
    p.page->setShown(true);
    EXPECT_EQ(p.engine.surfaceRegistry, &p.registry);
    ASSERT_TRUE(p.engine.runningAppsProvider);
    // The provider is called through the engine, which shows that the page handed over the
    // callback it was attached with.
    EXPECT_EQ(p.engine.runningAppsProvider(), (std::vector<RunningApp>{{u"Firefox"_s, 300, 12.5}}));
    ASSERT_TRUE(p.engine.handler);

    // A second page shown later takes the actions; the first, shown again, takes them back.
    p.surface.answers.insert_or_assign(AIAction::Kind::navigate, ResolvedAction::navigate(OrvanelModule::storage));
    std::vector<OrvanelModule> otherSelected;
    AIChatPage other;
    // This page gets no `runningApps`, so its appearance has to clear the provider the first page
    // left behind, rather than keep a stale one.
    other.attach({.registry = &p.registry, .select = [&](OrvanelModule module) { otherSelected.push_back(module); }});
    other.setEngineObject(&p.engine);
    other.setShown(true);
    EXPECT_FALSE(p.engine.runningAppsProvider);  // the second page has no process model
    // The registry and its answer are the same for both pages; only the `select` that gets called
    // tells which page owns the handler.
    p.engine.handler(AIAction::navigate(u"storage"_s));
    EXPECT_EQ(otherSelected, std::vector<OrvanelModule>{OrvanelModule::storage});
    EXPECT_TRUE(p.selected.empty());
    // Hiding the page first makes the next call a new appearance, and it is the appearance that
    // claims the handler back.
    p.page->setShown(false);
    p.page->setShown(true);
    p.engine.handler(AIAction::navigate(u"storage"_s));
    EXPECT_EQ(p.selected, std::vector<OrvanelModule>{OrvanelModule::storage});
    EXPECT_EQ(otherSelected.size(), 1u);

    // A page gone leaves a handler that does nothing.
    p.page.reset();
    // The engine still holds the handler from the last appearance. If that handler used the page
    // without checking that it still exists, this call would touch a destroyed object. It must not
    // leave a note either.
    p.engine.handler(AIAction::navigate(u"storage"_s));
    EXPECT_EQ(p.selected.size(), 1u);
    EXPECT_TRUE(p.engine.notes.isEmpty());
}

TEST(AIChatPage, AWaitingQuestionIsSentOnceWhenShownAndAtOnceWhileShown)
{
    Page p;
    p.engine.makeReady();
    p.engine.setPendingAIQuery(u"pourquoi le ventilateur ?"_s);
    EXPECT_TRUE(p.engine.sent.isEmpty());  // the page is not on screen yet
    p.page->setShown(true);
    EXPECT_EQ(p.engine.sent, QStringList{u"pourquoi le ventilateur ?"_s});
    // Taking the question clears it in the engine. Without that, the hide and show below would
    // send it a second time.
    EXPECT_EQ(p.engine.pending, std::nullopt);
    EXPECT_EQ(p.page->inputText(), QString());
    p.page->setShown(false);
    p.page->setShown(true);
    EXPECT_EQ(p.engine.sent.size(), 1);

    // The page is already shown here, so the change itself has to trigger the sending; no further
    // appearance follows.
    p.engine.setPendingAIQuery(u"et la mémoire ?"_s);
    EXPECT_EQ(p.engine.sent, (QStringList{u"pourquoi le ventilateur ?"_s, u"et la mémoire ?"_s}));
    p.engine.setPendingAIQuery(std::nullopt);  // a change to none does nothing
    EXPECT_EQ(p.engine.sent.size(), 2);
}

TEST(AIChatPage, AQuestionNobodyCanTakeStaysInTheField)
{
    Page p;
    p.page->setShown(true);
    // No model yet: the waiting question lands in the field instead of being lost.
    p.engine.setPendingAIQuery(u"pourquoi le ventilateur ?"_s);
    EXPECT_TRUE(p.engine.sent.isEmpty());
    // The waiting question is consumed even though it could not be sent. From here on the field
    // holds the only copy.
    EXPECT_EQ(p.engine.pending, std::nullopt);
    EXPECT_EQ(p.page->inputText(), u"pourquoi le ventilateur ?"_s);

    // While a reply streams, Return keeps the text too; once it ends the same text goes.
    p.engine.makeReady();
    // The engine is ready but busy, so readiness alone is not enough for a question to be
    // accepted.
    p.engine.setStreaming(true);
    p.page->setInputText(u"et ensuite ?"_s);
    p.page->sendMessage();
    EXPECT_TRUE(p.engine.sent.isEmpty());
    EXPECT_EQ(p.page->inputText(), u"et ensuite ?"_s);
    p.engine.setStreaming(false);
    p.page->sendMessage();
    EXPECT_EQ(p.engine.sent, QStringList{u"et ensuite ?"_s});
    EXPECT_EQ(p.page->inputText(), QString());

    // Ready without a conversation: nobody takes it either.
    p.engine.session.reset();
    // The third refusal has yet another cause: the engine is ready and idle but has no session.
    // The count of sent questions stays at the one from before.
    p.page->setInputText(u"encore ?"_s);
    p.page->sendMessage();
    EXPECT_EQ(p.engine.sent.size(), 1);
    EXPECT_EQ(p.page->inputText(), u"encore ?"_s);
}

TEST(AIChatPage, SendingTrimsOnlyHorizontalWhiteSpace)
{
    Page p;
    p.engine.makeReady();
    p.page->setShown(true);
    // The blanks are an empty text, spaces with a tab, and a no-break space with a thin space. The
    // last one shows that trimming covers Unicode spaces, not just ASCII ones.
    for (const QString& blank : {u""_s, u" \t  "_s, u"\u00A0\u2009"_s}) {
        p.page->setInputText(blank);
        p.page->sendMessage();
        EXPECT_EQ(p.page->inputText(), blank);  // kept as typed
    }
    EXPECT_TRUE(p.engine.sent.isEmpty());

    // The leading tab and space are removed, but the newline at the end is not horizontal space.
    // It stays and also shields the space before it, so "bonjour \n" is sent.
    p.page->setInputText(u"\t bonjour \n"_s);
    p.page->sendMessage();
    EXPECT_EQ(p.engine.sent, QStringList{u"bonjour \n"_s});
}

TEST(AIChatPage, DictationIsMirroredAndEndsWhenTheUserTypesOrSends)
{
    Page p;
    p.engine.makeReady();
    p.page->setShown(true);
    // This draft is there to be overwritten: the transcript replaces the field's content and is
    // not appended to it.
    p.page->setInputText(u"brouillon"_s);
    p.startDictation();
    p.speech.french->report(u"Pourquoi mon"_s, false);
    settleChat();
    EXPECT_EQ(p.page->inputText(), u"Pourquoi mon"_s);
    EXPECT_TRUE(p.page->voice()->isRecording());  // the mirroring does not stop it
    // Each report carries the whole sentence so far, so the field must take the new text in place
    // of the previous one, or the opening words would appear twice.
    p.speech.french->report(u"Pourquoi mon ordinateur chauffe"_s, false);
    settleChat();

    // Sending stops the dictation first and sends what was mirrored.
    p.page->sendMessage();
    EXPECT_FALSE(p.page->voice()->isRecording());
    // Counted at the audio capture itself, so the microphone is known to have been released once,
    // beyond the page merely saying it no longer records.
    EXPECT_EQ(*p.speech.capture.stops, 1);
    EXPECT_EQ(p.engine.sent, QStringList{u"Pourquoi mon ordinateur chauffe"_s});

    // Typing over a new dictation stops it; the typed text stays and later results change nothing.
    p.startDictation();
    p.speech.french->report(u"Bonjour"_s, false);
    settleChat();
    // The page has to tell this change from its own mirroring, which goes into the same field: a
    // mirrored text leaves the recording on, a typed one ends it.
    p.page->setInputText(u"Bonjour, dis-moi"_s);
    EXPECT_FALSE(p.page->voice()->isRecording());
    EXPECT_EQ(p.page->inputText(), u"Bonjour, dis-moi"_s);
    EXPECT_EQ(p.engine.sent.size(), 1);
}

TEST(AIChatPage, ResolvedActionsEndInAPageOrANoteNeverADialog)
{
    Page p;
    p.engine.makeReady();
    p.page->setShown(true);
    // The spy would also catch a dialog that opened and closed again before the final check.
    QSignalSpy dialog(p.page.get(), &AIChatPage::confirmationChanged);

    // A navigation asked for by the assistant changes page silently. The "→ J'ouvre…" note belongs
    // to commands the user types.
    p.surface.answers.insert_or_assign(AIAction::Kind::navigate, ResolvedAction::navigate(OrvanelModule::network));
    p.engine.handler(AIAction::navigate(u"network"_s));
    EXPECT_EQ(p.selected, std::vector<OrvanelModule>{OrvanelModule::network});
    EXPECT_TRUE(p.engine.notes.isEmpty());

    p.surface.answers.insert_or_assign(AIAction::Kind::reveal,
                                       ResolvedAction::note(u"Ce chemin n'est pas accessible."_s));
    p.engine.handler(AIAction::reveal(u"/etc/shadow"_s));
    // The scripted surface has no answer for `kill`, so this yields the page's general refusal,
    // the second of the two notes expected below.
    p.engine.handler(AIAction::kill(u"firefox"_s));  // no surface resolves it
    EXPECT_EQ(p.engine.notes,
              (QStringList{u"Ce chemin n'est pas accessible."_s, u"Je ne peux pas faire ça pour l'instant."_s}));
    // These actions come from the engine, not from the field, so nothing may be written as if the
    // user had said it.
    EXPECT_TRUE(p.engine.userMessages.isEmpty());
    EXPECT_EQ(dialog.count(), 0);
    EXPECT_FALSE(p.page->confirmationShown());
}

TEST(AIChatPage, TheDialogRunsOnlyTheChosenClosureAndForgetsBoth)
{
    Page p;
    QStringList ran;
    const auto ask = [&] {
        p.page->presentConfirmation(
            u"Fermer « Firefox » ?"_s, u"Fermer Firefox (2 processus)"_s, [&] { ran << u"confirm"_s; },
            [&] { ran << u"deny"_s; });
    };
    ask();
    EXPECT_TRUE(p.page->confirmationShown());
    EXPECT_EQ(p.page->confirmationTitle(), u"Fermer « Firefox » ?"_s);
    EXPECT_EQ(p.page->confirmationMessage(), u"Fermer Firefox (2 processus)"_s);
    p.page->cancel();
    EXPECT_EQ(ran, QStringList{u"deny"_s});
    EXPECT_FALSE(p.page->confirmationShown());
    // A closure kept after the dialog closed would run here, and `ran` would gain a second entry.
    p.page->confirm();  // both closures are gone
    p.page->cancel();
    EXPECT_EQ(ran, QStringList{u"deny"_s});

    ask();
    p.page->confirm();
    EXPECT_EQ(ran, (QStringList{u"deny"_s, u"confirm"_s}));
    EXPECT_FALSE(p.page->confirmationShown());
    p.page->cancel();
    EXPECT_EQ(ran.size(), 2);
}

TEST(AIChatPage, SetUpButtonsCallWhatTheirViewSays)
{
    Page p;
    p.page->setShown(true);
    p.engine.setState(
        {.kind = Kind::downloading, .progress = 0.5, .downloadedBytes = 1'150'000'000, .totalBytes = 2'300'000'000});
    p.page->suspendDownload();
    EXPECT_EQ(p.engine.suspends, 1);
    // Only leaves for the overview; the download goes on. The last check of the test confirms
    // this, as `suspends` is still 1 from the explicit suspension.
    p.page->continueInBackground();
    EXPECT_EQ(p.selected, std::vector<OrvanelModule>{OrvanelModule::overview});
    p.page->resumeDownload();
    EXPECT_EQ(p.engine.resumes, 1);
    p.page->retry();
    // The made-up pointer is compared by address only. It proves that a retry passes on the
    // connection given at attachment.
    EXPECT_EQ(p.engine.setups, std::vector<AgentConnection*>{p.connection});
    EXPECT_EQ(p.engine.suspends, 1);
}

TEST(AIChatPage, TheSetUpViewsFollowTheEngine)
{
    Page p;
    // The page is never shown in this test: its texts follow the engine's state from
    // `setEngineObject` on, whether or not it is on screen.
    QSignalSpy redraws(p.page.get(), &AIChatPage::viewChanged);
    EXPECT_EQ(p.page->stateView(), u"checkingView"_s);
    EXPECT_EQ(p.page->pillLabel(), u"Vérification…"_s);

    p.engine.setState({.kind = Kind::insufficientSpace, .availableBytes = 3'200'000'000});
    EXPECT_EQ(p.page->stateView(), u"insufficientSpaceView"_s);
    EXPECT_EQ(p.page->pillLabel(), u"Vérification…"_s);
    // Sizes are decimal with a French comma: 3,200,000,000 bytes read "3,2 Go".
    EXPECT_EQ(p.page->availableText(), u"3,2 Go disponibles"_s);
    EXPECT_EQ(p.page->horizontalPadding(), 40);

    // The estimate uses the engine's start and the clock: 1.15 GB in 100 s leaves 100 s.
    p.engine.startDate = p.clock.wallNow();
    // The clock moves before the state changes, so the estimate sees 100 s elapsed for 1.15 GB.
    // That is 11.5 MB/s, and the remaining 1.15 GB needs another 100 s, shown as "~1 min" because
    // the minutes are not rounded up.
    p.clock.advance(std::chrono::seconds(100));
    p.engine.setState(
        {.kind = Kind::downloading, .progress = 0.5, .downloadedBytes = 1'150'000'000, .totalBytes = 2'300'000'000});
    EXPECT_EQ(p.page->eta(), u"~1 min"_s);
    EXPECT_EQ(p.page->percentText(), u"50%"_s);
    EXPECT_EQ(p.page->requiredSize(), u"2,3 Go"_s);
    // 1.15 GB shows as "1,1", not "1,2"; a change of rounding in the formatter would show up here.
    EXPECT_EQ(p.page->bytesText(), u"1,1 Go / 2,3 Go"_s);
    EXPECT_EQ(p.page->verticalPadding(), 36);
    // The home folder's volume is readable here: the indicator shows.
    EXPECT_TRUE(p.page->hasFreeSpace());
    EXPECT_TRUE(p.page->freeSpaceText().contains(u" Go — "_s));
    p.engine.startDate.reset();
    // Resetting the field notifies nobody, so the signal is emitted by hand. Without a start there
    // is no speed to compute, and the page shows a waiting text in place of a duration.
    emit p.engine.downloadStartDateChanged();
    EXPECT_EQ(p.page->eta(), u"calcul en cours…"_s);

    // No `progress` is given for this state, so the 50% has to come from the bytes: 1.15 of 2.3
    // GB.
    p.engine.setState({.kind = Kind::paused, .downloadedBytes = 1'150'000'000, .totalBytes = 2'300'000'000});
    EXPECT_EQ(p.page->stateView(), u"pausedView"_s);
    EXPECT_EQ(p.page->pausedText(), u"50% atteint avant la suspension"_s);
    p.engine.setState({.kind = Kind::error, .text = u"Chargement du modèle échoué : réseau"_s});
    EXPECT_EQ(p.page->errorMessage(), u"Chargement du modèle échoué : réseau"_s);
    EXPECT_EQ(p.page->pillTone(), u"scoreHot"_s);
    // Four states and one change of start date make five notifications. The check is a lower
    // bound, so extra redraws are allowed.
    EXPECT_GE(redraws.count(), 5);
}

TEST(AIChatPage, AnUnreadableHomeShowsNoFreeSpace)
{
    AIChatPage page;
    QTemporaryDir gone;
    // The temporary folder exists but this path inside it is never created, so its volume cannot
    // be queried.
    const std::string missing = gone.filePath(u"nowhere"_s).toStdString();
    // Everything but `home` keeps its default, so this also checks that a page can live without a
    // registry, clock, engine or dictation.
    page.attach({.home = missing});
    EXPECT_FALSE(page.hasFreeSpace());
    EXPECT_EQ(page.freeSpaceText(), QString());
    EXPECT_EQ(page.voice(), nullptr);  // no dictation services: no dictation
}

using Command = LocalCommand::Kind;

TEST(AIChatPageCommands, NavigationAndLocalAnswersFollowTheUsersMessage)
{
    Page p;
    p.engine.makeReady();
    p.page->setShown(true);
    p.command(u"ouvre le réseau"_s, {.kind = Command::navigation, .text = u"network"_s});
    p.command(u"ouvre l'accueil"_s, {.kind = Command::navigation, .text = u"overview"_s});
    p.command(u"qui mange la mémoire ?"_s, {.kind = Command::topConsumer, .resource = LocalCommand::Resource::memory});
    p.command(u"qui écoute ?"_s, {.kind = Command::diagnostic});

    p.send(u"ouvre le réseau"_s);
    p.send(u"ouvre l'accueil"_s);
    // Before any group: the processes page, then the note.
    p.send(u"qui mange la mémoire ?"_s);
    // The same question is sent again with an answer now available. It must not open the processes
    // page a second time, which is why `selected` holds three entries for five messages.
    p.vocabulary.topAnswer = u"Firefox prend 2 Go."_s;
    p.send(u"qui mange la mémoire ?"_s);
    p.send(u"qui écoute ?"_s);
    EXPECT_EQ(p.selected,
              (std::vector<OrvanelModule>{OrvanelModule::network, OrvanelModule::overview, OrvanelModule::processes}));
    EXPECT_EQ(p.engine.userMessages,
              (QStringList{u"ouvre le réseau"_s, u"ouvre l'accueil"_s, u"qui mange la mémoire ?"_s,
                           u"qui mange la mémoire ?"_s, u"qui écoute ?"_s}));
    EXPECT_EQ(p.engine.notes, (QStringList{u"→ J'ouvre le Réseau."_s, u"→ J'ouvre l'Aperçu."_s,
                                           u"Je t'ouvre les Processus — le détail par application y est."_s,
                                           u"Firefox prend 2 Go."_s, u"Micro : 2 groupes."_s}));
    // All five were handled by the page, so the ready engine receives no question, and each send
    // has emptied the field.
    EXPECT_TRUE(p.engine.sent.isEmpty());
    EXPECT_EQ(p.page->inputText(), QString());
}

TEST(AIChatPageCommands, WithoutAModelALocalCommandActsAtOnceAndAQuestionSaysWhyItWaits)
{
    Page p;
    p.engine.setState({.kind = AIEngineState::Kind::error,
                       .text = u"Chargement du modèle échoué : connexion au serveur impossible."_s});
    p.page->setShown(true);
    p.command(u"ouvre stockage"_s, {.kind = Command::navigation, .text = u"storage"_s});
    p.command(u"qui écoute ?"_s, {.kind = Command::diagnostic});

    p.send(u"ouvre stockage"_s);
    EXPECT_EQ(p.selected, std::vector<OrvanelModule>{OrvanelModule::storage});
    EXPECT_EQ(p.page->inputText(), QString());
    // The conversation is not on screen: the answer shows over the field.
    EXPECT_EQ(p.page->stateView(), u"errorView"_s);
    // The notice repeats the note just written to the conversation, because the error view hides
    // that conversation.
    EXPECT_EQ(p.page->notice(), p.engine.notes.back());
    p.send(u"qui écoute ?"_s);
    EXPECT_EQ(p.page->notice(), u"Micro : 2 groupes."_s);

    // A real question waits in the field, and says why.
    p.send(u"pourquoi ça rame ?"_s);
    EXPECT_EQ(p.page->inputText(), u"pourquoi ça rame ?"_s);
    EXPECT_EQ(p.page->notice(), u"Question non envoyée : l’assistant est indisponible. Elle reste dans le champ."_s);
    EXPECT_TRUE(p.engine.sent.isEmpty());

    // Once the conversation shows, it says it all.
    p.engine.makeReady();
    // Becoming ready brings the conversation on screen and clears the notice. The question itself
    // is still in the field, so the next line can send it without retyping.
    EXPECT_EQ(p.page->notice(), QString());
    p.page->sendMessage();
    EXPECT_EQ(p.engine.sent, QStringList{u"pourquoi ça rame ?"_s});
}

TEST(AIChatPageCommands, ACloseOrCleanGoesToTheActionHandlerWhenThereIsOne)
{
    Page p;
    p.engine.makeReady();
    p.page->setShown(true);
    p.command(u"ferme firefox"_s, {.kind = Command::close, .text = u"firefox"_s});
    p.command(u"nettoie les caches"_s, {.kind = Command::clean, .text = u"caches"_s});
    p.surface.answers.insert_or_assign(AIAction::Kind::kill,
                                       ResolvedAction::confirm(AIAction::kill(u"firefox"_s), u"Firefox (2)"_s));

    p.send(u"ferme firefox"_s);
    EXPECT_TRUE(p.page->confirmationShown());
    EXPECT_EQ(p.page->confirmationTitle(), u"Fermer « firefox » ?"_s);
    EXPECT_EQ(p.page->confirmationMessage(), u"Firefox (2)"_s);
    // Closes the first dialog, so that the check at the end is about the second command alone.
    p.page->cancel();

    // Without a handler only the user's message is written, and nothing goes to the engine.
    p.engine.handler = nullptr;
    p.send(u"nettoie les caches"_s);
    EXPECT_EQ(p.engine.userMessages, (QStringList{u"ferme firefox"_s, u"nettoie les caches"_s}));
    EXPECT_TRUE(p.engine.notes.isEmpty());
    EXPECT_TRUE(p.engine.sent.isEmpty());
    EXPECT_FALSE(p.page->confirmationShown());
    // The field is emptied even though nothing acted: a recognised command counts as taken, unlike
    // a question the engine declines.
    EXPECT_EQ(p.page->inputText(), QString());
}

TEST(AIChatPageCommands, PastPeriodsAndTheEnginesOwnQuestions)
{
    Page p;
    p.page->setShown(true);
    // Not ready: neither answered here nor sent; the field keeps it.
    p.engine.session = AISession{.id = u"s1"_s};
    // False tells the caller that the text was not handled as a command. Sending then goes on to
    // the engine, which is not ready, so the text stays in the field.
    EXPECT_FALSE(p.page->handleCommand(u"pourquoi ça ramait hier ?"_s));
    p.send(u"pourquoi ça ramait hier ?"_s);
    EXPECT_TRUE(p.engine.forensics.empty());
    EXPECT_EQ(p.page->inputText(), u"pourquoi ça ramait hier ?"_s);

    p.engine.makeReady();
    p.page->sendMessage();
    ASSERT_EQ(p.engine.forensics.size(), 1u);
    // The fixed vocabulary ends its window at the `now` it receives, so equality with the manual
    // clock shows that the page passes its injected clock's time and not the system's.
    EXPECT_EQ(p.engine.forensics[0].end, p.clock.wallNow());
    EXPECT_EQ(p.engine.userMessages, QStringList{u"pourquoi ça ramait hier ?"_s});
    // A ready question with no window goes to the engine.
    EXPECT_FALSE(p.page->handleCommand(u"pourquoi ça rame ?"_s));
    p.send(u"pourquoi ça rame ?"_s);
    EXPECT_EQ(p.engine.sent, QStringList{u"pourquoi ça rame ?"_s});
    // Still the one message from the past-period question: the page writes the user's message for
    // what it handles itself, not for a question it sends to the engine.
    EXPECT_EQ(p.engine.userMessages.size(), 1);
}

// One engine answers both windows; the first-generation chat page asks every fixed reply in "tu".
TEST(AIChatPageCommands, TheChatPageAddressesTheUserAsTu)
{
    Page p;
    p.engine.makeReady();
    p.page->setShown(true);
    p.command(u"qui empêche la veille ?"_s, {.kind = Command::diagnostic, .concern = LocalCommand::Concern::sleep});
    p.send(u"qui empêche la veille ?"_s);
    EXPECT_EQ(p.vocabulary.diagnosticAddresses, std::vector<AIAddress>{AIAddress::familiar});
    p.send(u"pourquoi ça rame ?"_s);
    EXPECT_EQ(p.engine.sentAddresses, std::vector<AIAddress>{AIAddress::familiar});

    // The answer comes from the real resolver rather than a hand-written note, so the check covers
    // the wording the user gets for a word that names no category.
    p.surface.answers.insert_or_assign(AIAction::Kind::clean, AISurfaceResolution::clean(u"miettes"_s));
    p.engine.handler(AIAction::clean(u"miettes"_s));
    EXPECT_EQ(p.engine.notes.last(), u"Le nettoyage se fait depuis le Stockage — je t'y emmène."_s);
}

TEST(AIChatPageCommands, ACommandWhileAReplyStreamsIsAnsweredAtOnce)
{
    Page p;
    p.engine.makeReady();
    p.page->setShown(true);
    p.engine.setStreaming(true);
    p.command(u"ouvre le stockage"_s, {.kind = Command::navigation, .text = u"storage"_s});
    // Streaming only holds back questions meant for the engine. This one is answered by the page,
    // so it need not wait for the reply to end.
    p.send(u"ouvre le stockage"_s);
    EXPECT_EQ(p.engine.userMessages, QStringList{u"ouvre le stockage"_s});
    EXPECT_EQ(p.engine.notes, QStringList{u"→ J'ouvre le Stockage."_s});
    EXPECT_EQ(p.page->inputText(), QString());
    p.send(u"et sinon ?"_s);  // a question for the engine waits in the field
    EXPECT_EQ(p.page->inputText(), u"et sinon ?"_s);
    EXPECT_TRUE(p.engine.sent.isEmpty());
}

TEST(AIChatPageConsent, ARevealAsksOnlyWhenTheLevelSaysSo)
{
    struct Case {
        std::function<void(Defaults&)> store;
        bool asks;
        const char* what;
    };
    const char* key = "orvanel.confirmLevel";
    // With 1, with nothing stored, or with the text "1", the reveal runs at once. The whole
    // numbers 0 and 2 both ask, so the rule is not a threshold: a value below 1 asks as well.
    const Case cases[] = {
        {[](Defaults&) {}, false, "absent"},
        {[&](Defaults& d) { d.setWholeNumber(key, 1); }, false, "1"},
        {[&](Defaults& d) { d.setWholeNumber(key, 0); }, true, "0"},
        {[&](Defaults& d) { d.setWholeNumber(key, 2); }, true, "2"},
        {[&](Defaults& d) { d.setString(key, "1"); }, false, "text"},
    };
    for (const Case& c : cases) {
        // Each case gets a new page with its own settings folder, so a level stored by one case
        // cannot leak into the next.
        Page p;
        c.store(p.defaults);
        p.page->presentConfirm(AIAction::reveal(u"/home/ana/rapport.pdf"_s), u"/home/ana/rapport.pdf"_s);
        EXPECT_EQ(p.page->confirmationShown(), c.asks) << c.what;
        // Without a question the path has already been revealed once; with one, nothing may happen
        // before `confirm()`.
        EXPECT_EQ(p.revealed.size(), c.asks ? 0 : 1) << c.what;
        if (!c.asks) continue;
        EXPECT_EQ(p.page->confirmationTitle(), u"Afficher dans le gestionnaire de fichiers ?"_s);
        EXPECT_EQ(p.page->confirmationMessage(), u"/home/ana/rapport.pdf"_s);
        p.page->confirm();
        EXPECT_EQ(p.revealed, QStringList{u"/home/ana/rapport.pdf"_s}) << c.what;
    }
}

TEST(AIChatPageConsent, ASecondRequestReplacesTheShownOne)
{
    Page p;
    // The identity carries a start time and a name along with the pid, as a pid alone can later
    // belong to another process.
    const ProcessIdentity firefox{.pid = 4101, .startUnixSeconds = 1'700'000'000, .name = "firefox"};
    p.page->presentConfirm(AIAction::kill(u"firefox"_s), u"Firefox (1)"_s, {firefox});
    p.page->presentConfirm(AIAction::clean(u"caches"_s), u"Nettoyer les caches"_s);
    EXPECT_TRUE(p.page->confirmationShown());
    EXPECT_EQ(p.page->confirmationTitle(), u"Confirmer le nettoyage"_s);
    EXPECT_EQ(p.page->confirmationMessage(), u"Nettoyer les caches"_s);
    // One consent is given while two requests have been made. Only the one on display may run.
    p.page->confirm();
    EXPECT_EQ(p.cleaned, std::vector<StorageCategoryKind>{StorageCategoryKind::appCaches});
    EXPECT_TRUE(p.terminated.empty());      // the replaced close never runs
    EXPECT_TRUE(p.engine.notes.isEmpty());  // a clean that succeeds adds nothing

    // "Annuler" runs nothing; a confirmed close hands over exactly the processes its consent counted.
    p.page->presentConfirm(AIAction::kill(u"firefox"_s), u"Firefox (1)"_s, {firefox});
    p.page->cancel();
    EXPECT_TRUE(p.terminated.empty());
    // Confirming after a cancel finds nothing to run, so the cancelled close cannot be brought
    // back.
    p.page->confirm();
    EXPECT_TRUE(p.terminated.empty());
    p.page->presentConfirm(AIAction::kill(u"firefox"_s), u"Firefox (1)"_s, {firefox});
    p.page->confirm();
    EXPECT_EQ(p.terminated, std::vector<std::vector<ProcessIdentity>>{{firefox}});
    // A consent that counted nothing signals nothing.
    p.page->presentConfirm(AIAction::kill(u"viewer"_s), u"Aucun"_s);
    p.page->confirm();
    // The count stays at 1, so the terminate callback is not called at all, not even with an empty
    // list.
    EXPECT_EQ(p.terminated.size(), 1u);
    // A navigation never asks.
    p.page->presentConfirm(AIAction::navigate(u"storage"_s), u"Stockage"_s);
    EXPECT_FALSE(p.page->confirmationShown());
}

TEST(AIChatPageConsent, ACleanThatFailsIsSaidAndWordsWithoutACategoryCleanNothing)
{
    Page p;
    p.engine.makeReady();
    // This reason stays set for the whole test, so any clean that reached the callback would add a
    // note.
    p.cleanFailure = u"Impossible de lister le dossier des caches."_s;
    p.page->presentConfirm(AIAction::clean(u"caches"_s), u"Nettoyer les caches"_s);
    p.page->confirm();
    EXPECT_EQ(p.engine.notes,
              QStringList{u"Le nettoyage n'a pas abouti : Impossible de lister le dossier des caches."_s});
    p.page->presentConfirm(AIAction::clean(u"miettes"_s), u"Nettoyer les miettes"_s);
    p.page->confirm();
    // "miettes" has no category, so the callback is not called again. The note count on the next
    // line agrees: a second call would have failed too and left a second note.
    EXPECT_EQ(p.cleaned.size(), 1u);
    EXPECT_EQ(p.engine.notes.size(), 1);
}
