// The chat page without a window, over a scripted engine, registry and dictation: the wiring at each appearance,
// the waiting question, the send operation and its acceptance rule, the dictation mirrored into the field, the
// assistant's resolved actions, the set-up views' buttons and texts, and the confirmation dialog's two closures.
#include "AI/AISurfaceRegistry.h"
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
    std::map<AIAction::Kind, ResolvedAction> answers;
    std::vector<CitedMetric> aiContextSummary() const override { return {}; }
    std::optional<ResolvedAction> resolve(const AIAction& action) const override
    {
        const auto found = answers.find(action.kind);
        return found == answers.end() ? std::nullopt : std::optional(found->second);
    }
};

struct Speech {
    FakeMicrophoneAccess microphone;
    FakeSpeechAuthorization speech;
    FakeSpeechRecognizers recognizers;
    FakeAudioCaptureFactory capture;
    std::shared_ptr<FakeSpeechRecognizer> french = recognizers.add(u"fr-FR"_s);
    V5DicteeLocale::Services services() { return {&microphone, &speech, &recognizers, &capture}; }
};

void settle()
{
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

struct Page {
    ChatPageEngine engine;
    ScriptedSurface surface;
    AISurfaceRegistry registry;
    Speech speech;
    ManualClock clock;
    QTemporaryDir home;
    std::vector<OrvanelModule> selected;
    AgentConnection* connection = reinterpret_cast<AgentConnection*>(0x1);  // only handed on, never used
    std::unique_ptr<AIChatPage> page = std::make_unique<AIChatPage>();

    Page()
    {
        registry.active = &surface;
        attach(*page);
        page->setEngineObject(&engine);
    }
    void attach(AIChatPage& target)
    {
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
        });
    }
    void startDictation()
    {
        page->voice()->basculer([](const QString&) {});
        settle();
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
    EXPECT_EQ(p.engine.runningAppsProvider(), (std::vector<RunningApp>{{u"Firefox"_s, 300, 12.5}}));
    ASSERT_TRUE(p.engine.onResolvedAction);

    // A second page shown later takes the actions; the first, shown again, takes them back.
    p.surface.answers.insert_or_assign(AIAction::Kind::navigate, ResolvedAction::navigate(OrvanelModule::storage));
    std::vector<OrvanelModule> otherSelected;
    AIChatPage other;
    other.attach({.registry = &p.registry, .select = [&](OrvanelModule module) { otherSelected.push_back(module); }});
    other.setEngineObject(&p.engine);
    other.setShown(true);
    EXPECT_FALSE(p.engine.runningAppsProvider);  // the second page has no process model
    p.engine.onResolvedAction(AIAction::navigate(u"storage"_s));
    EXPECT_EQ(otherSelected, std::vector<OrvanelModule>{OrvanelModule::storage});
    EXPECT_TRUE(p.selected.empty());
    p.page->setShown(false);
    p.page->setShown(true);
    p.engine.onResolvedAction(AIAction::navigate(u"storage"_s));
    EXPECT_EQ(p.selected, std::vector<OrvanelModule>{OrvanelModule::storage});
    EXPECT_EQ(otherSelected.size(), 1u);

    // A page gone leaves a handler that does nothing.
    p.page.reset();
    p.engine.onResolvedAction(AIAction::navigate(u"storage"_s));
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
    EXPECT_EQ(p.engine.pending, std::nullopt);
    EXPECT_EQ(p.page->inputText(), QString());
    p.page->setShown(false);
    p.page->setShown(true);
    EXPECT_EQ(p.engine.sent.size(), 1);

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
    EXPECT_EQ(p.engine.pending, std::nullopt);
    EXPECT_EQ(p.page->inputText(), u"pourquoi le ventilateur ?"_s);

    // While a reply streams, Return keeps the text too; once it ends the same text goes.
    p.engine.makeReady();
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
    for (const QString& blank : {u""_s, u" \t  "_s, u"\u00A0\u2009"_s}) {
        p.page->setInputText(blank);
        p.page->sendMessage();
        EXPECT_EQ(p.page->inputText(), blank);  // kept as typed
    }
    EXPECT_TRUE(p.engine.sent.isEmpty());

    p.page->setInputText(u"\t bonjour \n"_s);
    p.page->sendMessage();
    EXPECT_EQ(p.engine.sent, QStringList{u"bonjour \n"_s});
}

TEST(AIChatPage, DictationIsMirroredAndEndsWhenTheUserTypesOrSends)
{
    Page p;
    p.engine.makeReady();
    p.page->setShown(true);
    p.page->setInputText(u"brouillon"_s);
    p.startDictation();
    p.speech.french->report(u"Pourquoi mon"_s, false);
    settle();
    EXPECT_EQ(p.page->inputText(), u"Pourquoi mon"_s);
    EXPECT_TRUE(p.page->voice()->isRecording());  // the mirroring does not stop it
    p.speech.french->report(u"Pourquoi mon ordinateur chauffe"_s, false);
    settle();

    // Sending stops the dictation first and sends what was mirrored.
    p.page->sendMessage();
    EXPECT_FALSE(p.page->voice()->isRecording());
    EXPECT_EQ(*p.speech.capture.stops, 1);
    EXPECT_EQ(p.engine.sent, QStringList{u"Pourquoi mon ordinateur chauffe"_s});

    // Typing over a new dictation stops it; the typed text stays and later results change nothing.
    p.startDictation();
    p.speech.french->report(u"Bonjour"_s, false);
    settle();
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
    QSignalSpy dialog(p.page.get(), &AIChatPage::confirmationChanged);

    p.surface.answers.insert_or_assign(AIAction::Kind::navigate, ResolvedAction::navigate(OrvanelModule::network));
    p.engine.onResolvedAction(AIAction::navigate(u"network"_s));
    EXPECT_EQ(p.selected, std::vector<OrvanelModule>{OrvanelModule::network});
    EXPECT_TRUE(p.engine.notes.isEmpty());

    p.surface.answers.insert_or_assign(AIAction::Kind::reveal,
                                       ResolvedAction::note(u"Ce chemin n'est pas accessible."_s));
    p.engine.onResolvedAction(AIAction::reveal(u"/etc/shadow"_s));
    p.engine.onResolvedAction(AIAction::kill(u"firefox"_s));  // no surface resolves it
    EXPECT_EQ(p.engine.notes,
              (QStringList{u"Ce chemin n'est pas accessible."_s, u"Je ne peux pas faire ça pour l'instant."_s}));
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
    p.page->continueInBackground();
    EXPECT_EQ(p.selected, std::vector<OrvanelModule>{OrvanelModule::overview});
    p.page->resumeDownload();
    EXPECT_EQ(p.engine.resumes, 1);
    p.page->retry();
    EXPECT_EQ(p.engine.setups, std::vector<AgentConnection*>{p.connection});
    EXPECT_EQ(p.engine.suspends, 1);
}

TEST(AIChatPage, TheSetUpViewsFollowTheEngine)
{
    Page p;
    QSignalSpy redraws(p.page.get(), &AIChatPage::viewChanged);
    EXPECT_EQ(p.page->stateView(), u"checkingView"_s);
    EXPECT_EQ(p.page->pillLabel(), u"Vérification…"_s);

    p.engine.setState({.kind = Kind::insufficientSpace, .availableBytes = 3'200'000'000});
    EXPECT_EQ(p.page->stateView(), u"insufficientSpaceView"_s);
    EXPECT_EQ(p.page->pillLabel(), u"Vérification…"_s);
    EXPECT_EQ(p.page->availableText(), u"3,2 Go disponibles"_s);
    EXPECT_EQ(p.page->horizontalPadding(), 40);

    // The estimate uses the engine's start and the clock: 1.15 GB in 100 s leaves 100 s.
    p.engine.startDate = p.clock.wallNow();
    p.clock.advance(std::chrono::seconds(100));
    p.engine.setState(
        {.kind = Kind::downloading, .progress = 0.5, .downloadedBytes = 1'150'000'000, .totalBytes = 2'300'000'000});
    EXPECT_EQ(p.page->eta(), u"~1 min"_s);
    EXPECT_EQ(p.page->percentText(), u"50%"_s);
    EXPECT_EQ(p.page->requiredSize(), u"2,3 Go"_s);
    EXPECT_EQ(p.page->bytesText(), u"1,1 Go / 2,3 Go"_s);
    EXPECT_EQ(p.page->verticalPadding(), 36);
    // The home folder's volume is readable here: the indicator shows.
    EXPECT_TRUE(p.page->hasFreeSpace());
    EXPECT_TRUE(p.page->freeSpaceText().contains(u" Go — "_s));
    p.engine.startDate.reset();
    emit p.engine.downloadStartDateChanged();
    EXPECT_EQ(p.page->eta(), u"calcul en cours…"_s);

    p.engine.setState({.kind = Kind::paused, .downloadedBytes = 1'150'000'000, .totalBytes = 2'300'000'000});
    EXPECT_EQ(p.page->stateView(), u"pausedView"_s);
    EXPECT_EQ(p.page->pausedText(), u"50% atteint avant la suspension"_s);
    p.engine.setState({.kind = Kind::error, .text = u"Chargement du modèle échoué : réseau"_s});
    EXPECT_EQ(p.page->errorMessage(), u"Chargement du modèle échoué : réseau"_s);
    EXPECT_EQ(p.page->pillTone(), u"scoreHot"_s);
    EXPECT_GE(redraws.count(), 5);
}

TEST(AIChatPage, AnUnreadableHomeShowsNoFreeSpace)
{
    AIChatPage page;
    QTemporaryDir gone;
    const std::string missing = gone.filePath(u"nowhere"_s).toStdString();
    page.attach({.home = missing});
    EXPECT_FALSE(page.hasFreeSpace());
    EXPECT_EQ(page.freeSpaceText(), QString());
    EXPECT_EQ(page.voice(), nullptr);  // no dictation services: no dictation
}
