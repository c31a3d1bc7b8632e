// Dictation with fake speech services: every reason a start stops, what a final result, an error or the toggle
// delivers, the language switch, the recogniser's fallback, repeated starts and stops, and results arriving after
// the object is gone; then this system's own services, which record nothing.
#include "FakeSpeech.h"
#include "Dictation/V5DicteeLocale.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QMediaDevices>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Kind = V5DicteeLocale::Empechement::Kind;

namespace {
// Holds the fakes and the object under test. The fakes are declared before dictee, which is handed
// their addresses, so destruction in reverse order releases dictee while they still exist.
struct Dictation {
    FakeMicrophoneAccess microphone;
    FakeSpeechAuthorization speech;
    FakeSpeechRecognizers recognizers;
    FakeAudioCaptureFactory capture;
    // Kept here as well as in the recognizers, so a test can send results through it or change its
    // abilities at any moment.
    std::shared_ptr<FakeSpeechRecognizer> french = recognizers.add(u"fr-FR"_s);
    std::unique_ptr<V5DicteeLocale> dictee;
    QStringList delivered;
    int toggles = 0;

    // Separate from construction so that a test can add or remove recognisers first: the one for
    // the starting language is looked up when dictee is built.
    void make(const QString& langue = u"fr-FR"_s)
    {
        dictee = std::make_unique<V5DicteeLocale>(
            langue, V5DicteeLocale::Services{&microphone, &speech, &recognizers, &capture});
    }
    // The dictation button: a start, or a stop that delivers.
    void toggle()
    {
        // The first callback receives delivered text. The second runs for a refused or ignored
        // press too, so toggles counts presses and not recordings.
        dictee->basculer([this](const QString& text) { delivered << text; }, [this] { ++toggles; });
        settle();
    }
    // Results and permission answers reach the object through the event loop, so a test must call
    // this before it looks at their effect. It is static because some tests below use it without
    // this fixture.
    static void settle()
    {
        // Several rounds, so that work posted while one round runs also gets its turn.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    }
    std::optional<Kind> impediment() const
    {
        return dictee->empechement() ? std::optional(dictee->empechement()->kind) : std::nullopt;
    }
};

// One reason for a start to stop. The counts show how far it got: microphone permission, then
// speech permission, then the recogniser, then the capture.
struct RefusalCase {
    const char* name;
    std::function<void(Dictation&)> arrange;
    Kind impediment;
    int speechRequests;  // the speech question is never asked after a refused microphone
    // Stays 0 for refusals that come before the audio input is reached. A capture that is tried
    // and fails counts as 1.
    int captureStarts;
    bool taskCancelled;
};

class StartRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(StartRefusal, PublishesItsImpedimentAndRecordsNothing)
{
    const RefusalCase& c = GetParam();
    Dictation d;
    c.arrange(d);
    // A row may already have built the object, when its set-up has to fall before or around
    // construction. Building again would replace it.
    if (!d.dictee) d.make();
    d.toggle();
    EXPECT_EQ(d.impediment(), c.impediment);
    EXPECT_FALSE(d.dictee->isRecording());
    EXPECT_EQ(d.speech.requests, c.speechRequests);
    EXPECT_EQ(d.capture.starts, c.captureStarts);
    EXPECT_EQ(d.toggles, 1);
    // The emptiness test comes first because back() on an empty list is undefined. No task at all
    // therefore counts as not cancelled.
    EXPECT_EQ(!d.french->tasks.empty() && *d.french->tasks.back().cancelled, c.taskCancelled);
    EXPECT_TRUE(d.delivered.isEmpty());
}

const RefusalCase kRefusals[] = {
    {"microphone_refused_at_the_prompt",
     [](Dictation& d) {
         // The question is put to the user and answered with no. In the next two rows the status
         // is already settled, and the result is the same impediment.
         d.microphone.current = MicrophoneStatus::notDetermined;
         d.microphone.granting = false;
     },
     Kind::microRefuse, 0, 0, false},
    {"microphone_denied_before", [](Dictation& d) { d.microphone.current = MicrophoneStatus::denied; },
     Kind::microRefuse, 0, 0, false},
    {"microphone_restricted", [](Dictation& d) { d.microphone.current = MicrophoneStatus::restricted; },
     Kind::microRefuse, 0, 0, false},
    {"speech_denied", [](Dictation& d) { d.speech.answer = SpeechAuthorizationStatus::denied; }, Kind::paroleRefusee, 1,
     0, false},
    {"speech_undetermined", [](Dictation& d) { d.speech.answer = SpeechAuthorizationStatus::notDetermined; },
     Kind::paroleRefusee, 1, 0, false},
    {"no_recogniser",
     [](Dictation& d) {
         // Emptied before the object is built, because construction would otherwise find the
         // French recogniser, by name or as the fallback.
         d.recognizers.byLocale.clear();
         d.make(u"fr-FR"_s);
     },
     Kind::indisponible, 1, 0, false},
    {"recogniser_unavailable", [](Dictation& d) { d.french->available = false; }, Kind::indisponible, 1, 0, false},
    {"no_on_device_support", [](Dictation& d) { d.french->onDevice = false; }, Kind::pasHorsLigne, 1, 0, false},
    {"capture_fails", [](Dictation& d) { d.capture.fails = true; }, Kind::micro, 1, 1, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, StartRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5DicteeLocale, ImpedimentSentencesNameThisSystemsPlaces)
{
    // Only the first sentence contains a value, the language name. The other kinds leave that
    // field empty and have fixed wording.
    const std::pair<V5DicteeLocale::Empechement, const char16_t*> cases[] = {
        {V5DicteeLocale::Empechement::pasHorsLigne(u"français (France)"_s),
         u"La dictée en français (France) n’est pas installée sur cet ordinateur : ce système n’en fournit aucune qui "
         u"reste sur la machine ; Orvanel n’envoie jamais votre voix ailleurs."},
        {{Kind::microRefuse, {}},
         u"Le micro est refusé à Orvanel. Autorisez-le dans les Paramètres › Confidentialité › Micro."},
        {{Kind::paroleRefusee, {}},
         u"La reconnaissance vocale est refusée. Autorisez-la dans les Paramètres › Confidentialité › Reconnaissance "
         u"vocale."},
        {{Kind::indisponible, {}}, u"La reconnaissance vocale n’est pas disponible pour le moment."},
        {{Kind::micro, {}}, u"Le micro n’a pas pu démarrer."},
    };
    for (const auto& [empechement, phrase] : cases) EXPECT_EQ(empechement.phrase(), QString::fromUtf16(phrase));
}

TEST(V5DicteeLocale, LanguageNamesItselfElseItsIdentifier)
{
    // A name is written in its own language, with the region in brackets only when the identifier
    // has one. An unknown identifier comes back unchanged, so there is still something to show.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"fr-FR", u"français (France)"},
        {u"de-DE", u"Deutsch (Deutschland)"},
        {u"fr", u"français"},
        {u"xx-YY", u"xx-YY"},
    };
    for (const auto& [identifier, name] : cases)
        EXPECT_EQ(V5DicteeLocale::nomDeLangue(QString::fromUtf16(identifier)), QString::fromUtf16(name));
}

TEST(V5DicteeLocale, AStartRecordsWithOnDeviceDictationRequestsAndFeedsTheAudio)
{
    Dictation d;
    d.make();
    d.toggle();
    ASSERT_TRUE(d.dictee->isRecording());
    EXPECT_FALSE(d.impediment());
    ASSERT_EQ(d.french->tasks.size(), 1u);
    const std::shared_ptr<SpeechRecognitionRequest>& request = d.french->tasks[0].request;
    // This flag keeps recognition on the machine, which the impediment sentence promises to the
    // user. Losing it would break that promise without any visible error.
    EXPECT_TRUE(request->requiresOnDeviceRecognition);
    EXPECT_TRUE(request->shouldReportPartialResults);
    EXPECT_TRUE(request->addsPunctuation);
    EXPECT_EQ(request->taskHint, SpeechRecognitionRequest::TaskHint::dictation);
    // Plays the part of the audio input: a captured buffer has to end up in the request of the
    // running task.
    d.capture.onBuffer(SpeechAudioBuffer{QByteArray(4096, '\0'), 1024, 48000, 2});
    EXPECT_EQ(request->buffers().size(), 1u);
    d.french->report(u"Bonjour"_s, false);
    d.settle();
    // A partial result updates the transcript but is not delivered. Delivery waits for a final
    // result or for the toggle.
    EXPECT_EQ(d.dictee->partialTranscript(), u"Bonjour"_s);
    EXPECT_TRUE(d.delivered.isEmpty());

    // The stop, in its order: the capture stops, the audio ends, the task is cancelled.
    d.dictee->stop();
    EXPECT_EQ(*d.capture.stops, 1);
    EXPECT_TRUE(request->audioEnded());
    EXPECT_TRUE(*d.french->tasks[0].cancelled);
    EXPECT_FALSE(d.dictee->isRecording());
    // Stopping leaves the last transcript in place. The next start is what clears it.
    EXPECT_EQ(d.dictee->partialTranscript(), u"Bonjour"_s);
}

struct DeliveryCase {
    const char* name;
    std::function<void(Dictation&)> act;
    QStringList delivered;
    // The transcript left at the end, which keeps the text even when it was judged blank and not
    // delivered.
    QString partial;
};
class Delivery : public testing::TestWithParam<DeliveryCase> {};

TEST_P(Delivery, DeliversOnceUnlessBlankAndEndsTheRecording)
{
    Dictation d;
    d.make();
    d.toggle();
    ASSERT_TRUE(d.dictee->isRecording());
    GetParam().act(d);
    d.settle();
    EXPECT_EQ(d.delivered, GetParam().delivered);
    EXPECT_EQ(d.dictee->partialTranscript(), GetParam().partial);
    EXPECT_FALSE(d.dictee->isRecording());
    // Neither an error during recognition nor a blank result counts as an impediment. Those
    // describe starts that could not go ahead.
    EXPECT_FALSE(d.impediment());
}

// Blank means empty or made only of spaces, tabs and no-break spaces. Line breaks count as
// content, so "\n\n" is delivered while "   " is not. Text that passes is delivered as it came,
// outer spaces included.
const DeliveryCase kDeliveries[] = {
    {"final_of_spaces", [](Dictation& d) { d.french->report(u"   "_s, true); }, {}, u"   "_s},
    {"final_of_line_breaks", [](Dictation& d) { d.french->report(u"\n\n"_s, true); }, {u"\n\n"_s}, u"\n\n"_s},
    {"final_with_outer_spaces",
     [](Dictation& d) { d.french->report(u"  Bonjour.  "_s, true); },
     {u"  Bonjour.  "_s},
     u"  Bonjour.  "_s},
    {"error_keeps_the_last_text",
     [](Dictation& d) {
         d.french->report(u"Bonj"_s, false);
         // An error ends the recording without delivering: "Bonj" stays as the transcript and the
         // list of deliveries stays empty.
         d.french->fail(u"réseau"_s);
     },
     {},
     u"Bonj"_s},
    {"toggle_delivers_the_partial",
     [](Dictation& d) {
         d.french->report(u" salut "_s, false);
         // Lets the partial result arrive before the press. Without it the toggle would find an
         // empty transcript and have nothing to deliver.
         d.settle();
         d.toggle();
     },
     {u" salut "_s},
     u" salut "_s},
    {"toggle_before_any_result", [](Dictation& d) { d.toggle(); }, {}, QString()},
    {"toggle_over_tabs_and_spaces",
     [](Dictation& d) {
         d.french->report(u"\t \u00A0"_s, false);
         d.settle();
         d.toggle();
     },
     {},
     u"\t \u00A0"_s},
};
INSTANTIATE_TEST_SUITE_P(Cases, Delivery, testing::ValuesIn(kDeliveries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5DicteeLocale, SameLanguageGoesOnAndAnotherStopsWithoutDelivering)
{
    Dictation d;
    d.recognizers.add(u"en-GB"_s);
    d.make();
    d.toggle();
    d.french->report(u"Bonjour"_s, false);
    d.settle();
    // Choosing the current language again must not interrupt a recording, so the running task is
    // left alone.
    d.dictee->changerDeLangue(u"fr-FR"_s);
    EXPECT_TRUE(d.dictee->isRecording());
    EXPECT_FALSE(*d.french->tasks[0].cancelled);

    d.dictee->changerDeLangue(u"en-GB"_s);
    EXPECT_FALSE(d.dictee->isRecording());
    EXPECT_TRUE(*d.french->tasks[0].cancelled);
    EXPECT_EQ(d.dictee->langue(), u"en-GB"_s);
    // The stopped task's last word arrives late: it is not this dictation's any more.
    d.french->report(u"Bonjour tout le monde"_s, true);
    d.settle();
    EXPECT_TRUE(d.delivered.isEmpty());
    // Still the text from before the switch: the late result neither replaces the transcript nor
    // gets delivered.
    EXPECT_EQ(d.dictee->partialTranscript(), u"Bonjour"_s);
}

TEST(V5DicteeLocale, ConstructionFallsBackToTheCurrentLocaleButALaterSwitchDoesNot)
{
    Dictation d;
    d.make(u"br-FR"_s);  // no recogniser: the current locale's is used, the asked one is kept
    EXPECT_EQ(d.dictee->langue(), u"br-FR"_s);
    d.toggle();
    EXPECT_TRUE(d.dictee->isRecording());
    EXPECT_EQ(d.french->tasks.size(), 1u);

    // Also ends the running recording, so the toggle that follows is a new start. No German
    // recogniser was added, and the start is refused instead of borrowing the French one.
    d.dictee->changerDeLangue(u"de-DE"_s);
    d.toggle();
    EXPECT_EQ(d.impediment(), Kind::indisponible);
    EXPECT_EQ(d.french->tasks.size(), 1u);
}

TEST(V5DicteeLocale, ASecondStartClearsTheFirstsImpedimentAndTextBeforeAskingAndAThirdWaits)
{
    Dictation d;
    d.make();
    d.toggle();
    d.french->report(u"premier"_s, false);
    d.french->fail(u"coupé"_s);
    d.settle();
    // The failed task has ended the first recording, so the next press is a start, and this
    // setting makes it leave an impediment behind.
    d.french->onDevice = false;
    d.toggle();
    ASSERT_EQ(d.impediment(), Kind::pasHorsLigne);

    d.microphone.current = MicrophoneStatus::notDetermined;
    // Holds the permission answer back, which leaves the start suspended between its question and
    // its result.
    d.microphone.answerOnRequest = false;
    d.french->onDevice = true;
    d.toggle();
    // Impediment and transcript are gone while the question is still open, so the user does not
    // see an old message during the wait.
    EXPECT_FALSE(d.impediment());
    EXPECT_EQ(d.dictee->partialTranscript(), QString());
    EXPECT_EQ(d.microphone.requests, 1);
    EXPECT_FALSE(d.dictee->isRecording());
    const int togglesBefore = d.toggles;
    d.toggle();  // ignored while the first waits
    EXPECT_EQ(d.microphone.requests, 1);
    EXPECT_EQ(d.toggles, togglesBefore + 1);

    // The answer resumes the start that was waiting. There are then two tasks: one from the first
    // recording and one from this start, as the refused start made none.
    d.microphone.answer(true);
    d.settle();
    EXPECT_TRUE(d.dictee->isRecording());
    EXPECT_EQ(d.french->tasks.size(), 2u);
}

TEST(V5DicteeLocale, StopIsSafeBeforeAnyStartAndTwice)
{
    Dictation d;
    d.make();
    d.dictee->stop();
    EXPECT_FALSE(d.dictee->isRecording());
    d.toggle();
    d.dictee->stop();
    d.dictee->stop();
    EXPECT_FALSE(d.dictee->isRecording());
    // Three stops and one recording give one stop of the capture: the calls before the start and
    // after the first stop do not reach it.
    EXPECT_EQ(*d.capture.stops, 1);
    EXPECT_EQ(d.french->tasks.size(), 1u);
}

TEST(V5DicteeLocale, ResultsAfterTheObjectIsGoneDoNothing)
{
    Dictation d;
    d.make();
    d.toggle();
    ASSERT_TRUE(d.dictee->isRecording());
    const std::shared_ptr<SpeechRecognitionRequest> request = d.french->tasks[0].request;
    d.french->report(u"Au revoir"_s, true);  // queued for the main thread
    // Destroyed while the final result still sits in the event queue, so settle() runs that result
    // with no object left to receive it.
    d.dictee.reset();
    d.settle();
    EXPECT_TRUE(d.delivered.isEmpty());
    EXPECT_EQ(*d.capture.stops, 0);  // released, not stopped
}

TEST(V5DicteeLocaleOnThisSystem, FrenchHasNoOnDeviceRecogniserAndNoInputIsOpened)
{
    V5DicteeLocale::Services services = V5DicteeLocale::systemServices();
    // Wraps the system's capture before the pointer is replaced on the next line. The other way
    // round, the counter would wrap itself.
    CountingAudioCaptureFactory counting(*services.capture);
    services.capture = &counting;
    V5DicteeLocale dictee(u"fr-FR"_s, services);
    int toggles = 0;
    dictee.basculer([](const QString&) { ADD_FAILURE() << "nothing is recorded"; }, [&] { ++toggles; });
    Dictation::settle();
    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(dictee.isRecording());
    EXPECT_EQ(dictee.empechementPhrase(),
              u"La dictée en français (France) n’est pas installée sur cet ordinateur : ce système n’en fournit "
              u"aucune qui reste sur la machine ; Orvanel n’envoie jamais votre voix ailleurs."_s);
    // The missing on-device recogniser is noticed before any input is opened, so the refusal costs
    // no use of the microphone.
    EXPECT_EQ(counting.starts, 0);
}

TEST(V5DicteeLocaleOnThisSystem, WithoutAnInputDeviceTheRealCaptureFails)
{
    // On a machine with an input the real capture could start, and the failure expected below
    // would not happen.
    if (!QMediaDevices::audioInputs().isEmpty()) GTEST_SKIP() << "this machine has an audio input";
    FakeMicrophoneAccess microphone;
    FakeSpeechAuthorization speech;
    FakeSpeechRecognizers recognizers;
    const std::shared_ptr<FakeSpeechRecognizer> french = recognizers.add(u"fr-FR"_s);
    QtAudioCaptureFactory capture;
    // The fakes let the start pass its earlier checks, so the real capture is the only step left
    // that can fail.
    V5DicteeLocale dictee(u"fr-FR"_s, {&microphone, &speech, &recognizers, &capture});
    dictee.basculer([](const QString&) {});
    Dictation::settle();
    ASSERT_TRUE(dictee.empechement());
    EXPECT_EQ(dictee.empechement()->kind, Kind::micro);
    EXPECT_FALSE(dictee.isRecording());
    ASSERT_EQ(french->tasks.size(), 1u);
    // The task was opened before the capture failed and has to be cancelled, or it would wait for
    // audio that never comes.
    EXPECT_TRUE(*french->tasks[0].cancelled);
}
}  // namespace
