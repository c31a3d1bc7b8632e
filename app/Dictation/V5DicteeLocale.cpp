/*
 * Runs one dictation at a time: microphone permission, then speech permission, then the
 * recognition task and the audio capture, after which partial texts are published and the closing
 * text goes to a callback. A start in progress lives in m_start until endStart clears it; a
 * running dictation lives in the capture, request, task and callback members until stop() clears
 * them. Answers delivered through service callbacks are queued to the main thread before they
 * touch the object.
 */
#include "V5DicteeLocale.h"

#include "SystemWords.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Runs `work` on the main thread if the object still exists then; callable from any thread.
template <typename Work> void onMainThread(QPointer<V5DicteeLocale> weak, Work work)
{
    // Queued even when the caller is already on the main thread, so a callback fired inside a
    // service's own call runs only once control is back in the event loop.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak, work = std::move(work)]() mutable {
            // Checked at delivery, since the object may be destroyed while the call waits in the
            // queue.
            if (weak) work(*weak);
        },
        Qt::QueuedConnection);
}
}  // namespace

// Only pasHorsLigne puts langue in its sentence; the other kinds are built here with it empty.
QString V5DicteeLocale::Empechement::phrase() const
{
    switch (kind) {
    case Kind::pasHorsLigne:
        // No settings pane adds an offline dictation here: the sentence says so instead of pointing to one.
        return u"La dictée en "_s + langue + u" n’est pas installée sur "_s + SystemWords::thisComputer() +
               u" : ce système n’en fournit aucune qui reste sur la machine ; Orvanel n’envoie jamais votre voix "
               u"ailleurs."_s;
    case Kind::microRefuse:
        return u"Le micro est refusé à Orvanel. Autorisez-le dans "_s + SystemWords::settings() +
               u" › Confidentialité › Micro."_s;
    case Kind::paroleRefusee:
        return u"La reconnaissance vocale est refusée. Autorisez-la dans "_s + SystemWords::settings() +
               u" › Confidentialité › Reconnaissance vocale."_s;
    case Kind::indisponible: return u"La reconnaissance vocale n’est pas disponible pour le moment."_s;
    case Kind::micro: return u"Le micro n’a pas pu démarrer."_s;
    }
    return {};
}

V5DicteeLocale::V5DicteeLocale(const QString& langue, Services services, QObject* parent)
    : QObject(parent), m_services(services), m_langue(langue)
{
    Q_ASSERT(m_services.microphone && m_services.speech && m_services.recognizers && m_services.capture);
    m_reconnaisseur = m_services.recognizers->recognizer(langue);
    // When the requested language has no recognizer, the one of the current locale stands in.
    if (!m_reconnaisseur)
        m_reconnaisseur = m_services.recognizers->recognizer(m_services.recognizers->currentLocaleIdentifier());
}

// Capture, request and task go with the object, without stop(): results still on their way find nothing.
V5DicteeLocale::~V5DicteeLocale() = default;

V5DicteeLocale::Services V5DicteeLocale::systemServices()
{
    // Function-local statics last until the program ends, so the returned addresses stay valid,
    // and every caller shares the same four services.
    static OpenMicrophoneAccess microphone;
    static OpenSpeechAuthorization speech;
    static const SystemSpeechRecognizers recognizers;
    static QtAudioCaptureFactory capture;
    return {&microphone, &speech, &recognizers, &capture};
}

void V5DicteeLocale::changerDeLangue(const QString& langue)
{
    if (langue == m_langue) return;
    // Ends a running dictation before its recognizer is replaced, without handing over its text. A
    // start still waiting for permission goes on and uses the new recognizer, which is read only
    // in startRecognition.
    stop();
    m_langue = langue;
    m_reconnaisseur = m_services.recognizers->recognizer(langue);
    emit langueChanged();
}

// While recording, the text goes to the callback passed to this call, not to the one given at the
// start. `started` is called on both paths.
void V5DicteeLocale::basculer(std::function<void(const QString&)> onTranscript, std::function<void()> started)
{
    if (!m_isRecording) {
        demarrer(std::move(onTranscript), std::move(started));
        return;
    }
    // Copied before stop(), whose signal can run code that changes the member. The callback comes
    // last, when the object is idle again.
    const QString text = m_partialTranscript;
    m_rappel = nullptr;
    stop();
    if (porteDuTexte(text) && onTranscript) onTranscript(text);
    if (started) started();
}

// `started` reports that the attempt is settled, whether it succeeded or failed; the outcome is
// read from the recording flag and the impediment.
void V5DicteeLocale::demarrer(std::function<void(const QString&)> onTranscript, std::function<void()> started)
{
    if (m_start) {
        // The first start still waits for a permission answer: this one is ignored.
        if (started) started();
        return;
    }
    setEmpechement(std::nullopt);
    setPartialTranscript(QString());
    // Must be set before the status is examined: microphoneAnswered may be called directly below
    // and gives up when no start is pending.
    m_start = Start{std::move(onTranscript), std::move(started)};
    const QPointer<V5DicteeLocale> weak(this);
    switch (m_services.microphone->status()) {
    case MicrophoneStatus::authorized: microphoneAnswered(true); return;
    case MicrophoneStatus::denied:
    case MicrophoneStatus::restricted: microphoneAnswered(false); return;
    case MicrophoneStatus::notDetermined:
        m_services.microphone->request([weak](bool granted) {
            onMainThread(weak, [granted](V5DicteeLocale& self) { self.microphoneAnswered(granted); });
        });
        return;
    }
}

void V5DicteeLocale::microphoneAnswered(bool granted)
{
    // An answer that finds no pending start, such as a repeated one, is dropped.
    if (!m_start) return;
    if (!granted) {
        endStart(Empechement{Empechement::Kind::microRefuse, {}});
        return;
    }
    // Asked at every start, only once the microphone is granted.
    const QPointer<V5DicteeLocale> weak(this);
    m_services.speech->request([weak](SpeechAuthorizationStatus status) {
        onMainThread(weak, [status](V5DicteeLocale& self) { self.speechAnswered(status); });
    });
}

void V5DicteeLocale::speechAnswered(SpeechAuthorizationStatus status)
{
    if (!m_start) return;
    if (status != SpeechAuthorizationStatus::authorized) {
        endStart(Empechement{Empechement::Kind::paroleRefusee, {}});
        return;
    }
    startRecognition();
}

void V5DicteeLocale::startRecognition()
{
    // Checked at each start, because availability can change between two dictations.
    if (!m_reconnaisseur || !m_reconnaisseur->isAvailable()) {
        endStart(Empechement{Empechement::Kind::indisponible, {}});
        return;
    }
    // A recognizer that cannot work on the device ends the start here; the request below demands
    // on-device recognition as well.
    if (!m_reconnaisseur->supportsOnDeviceRecognition()) {
        endStart(Empechement::pasHorsLigne(nomDeLangue(m_langue)));
        return;
    }
    auto requete = std::make_shared<SpeechRecognitionRequest>();
    requete->shouldReportPartialResults = true;
    requete->requiresOnDeviceRecognition = true;
    requete->taskHint = SpeechRecognitionRequest::TaskHint::dictation;
    requete->addsPunctuation = true;

    // Each task's results carry its request: those of a task already stopped are not this dictation's.
    const QPointer<V5DicteeLocale> weak(this);
    // Held weakly so that the task's callback does not keep the request alive. If dictation A is
    // stopped and B begins, a late result of A finds its request gone or different from B's.
    const std::weak_ptr<SpeechRecognitionRequest> ofTask = requete;
    std::unique_ptr<SpeechRecognitionTask> tache = m_reconnaisseur->start(
        requete, [weak, ofTask](std::optional<SpeechResult> result, std::optional<QString> error) {
            onMainThread(weak, [ofTask, result = std::move(result), error = std::move(error)](V5DicteeLocale& self) {
                const std::shared_ptr<SpeechRecognitionRequest> request = ofTask.lock();
                if (!request || request != self.m_requete) return;
                self.handleResult(result, error);
            });
        });

    QString failure;
    // The buffer callback owns a share of the request, so it stays valid for as long as the
    // capture keeps that callback.
    std::unique_ptr<AudioCapture> capture =
        m_services.capture->start([requete](const SpeechAudioBuffer& buffer) { requete->append(buffer); }, &failure);
    if (!capture) {
        // The task was started before the capture, so it has to be undone. m_requete was never set
        // to this request, so its late results are ignored.
        if (tache) tache->cancel();
        tache.reset();
        endStart(Empechement{Empechement::Kind::micro, {}});
        return;
    }
    m_capture = std::move(capture);
    m_requete = std::move(requete);
    m_tache = std::move(tache);
    setRecording(true);
    // Read before endStart, which empties m_start.
    m_rappel = m_start->onTranscript;
    endStart(std::nullopt);
}

// Requires a pending start. It is moved out and cleared before any signal or callback, so code run
// from them can begin a new start without being taken for a second one.
void V5DicteeLocale::endStart(std::optional<Empechement> empechement)
{
    const Start start = std::move(*m_start);
    m_start.reset();
    if (empechement) setEmpechement(std::move(empechement));
    if (start.started) start.started();
}

void V5DicteeLocale::handleResult(const std::optional<SpeechResult>& result, const std::optional<QString>& error)
{
    if (result) setPartialTranscript(result->formattedString);
    // A final result wins over an error arriving with it. A partial result with an error still
    // updates the text, then the dictation stops without calling back.
    if (result && result->isFinal) {
        const QString text = m_partialTranscript;
        // stop() clears m_rappel, so a copy is kept and called once the recording has ended, which
        // lets it start another dictation.
        const std::function<void(const QString&)> rappel = m_rappel;
        stop();
        if (porteDuTexte(text) && rappel) rappel(text);
    } else if (error) {
        // Ends silently; the last text stays on display.
        stop();
    }
}

// Capture stops first so that no buffer should follow endAudio, and the members are emptied before
// the signal so that listeners see an idle object. Does nothing harmful when idle, and leaves
// m_start and the displayed text alone.
void V5DicteeLocale::stop()
{
    m_rappel = nullptr;
    if (m_capture) m_capture->stop();
    m_capture.reset();
    if (m_requete) m_requete->endAudio();
    if (m_tache) m_tache->cancel();
    m_requete.reset();
    m_tache.reset();
    setRecording(false);
}

QString V5DicteeLocale::nomDeLangue(const QString& identifier)
{
    const QLocale locale(identifier);
    // QLocale falls back to the C locale for an identifier it does not recognise; the identifier
    // itself is then shown.
    if (locale.language() == QLocale::C) return identifier;
    const QString language = locale.nativeLanguageName();
    if (language.isEmpty()) return identifier;
    // A bare language ("fr") is named without a territory.
    const bool namesTerritory = identifier.contains(u'-') || identifier.contains(u'_');
    // QLocale fills in a default territory for a bare language, so the identifier decides whether
    // to name one: "fr-FR" gives "français (France)", "fr" gives "français".
    const QString territory = namesTerritory ? locale.nativeTerritoryName() : QString();
    return territory.isEmpty() ? language : language + u" ("_s + territory + u")"_s;
}

// False for an empty text or one made of spaces and tabs. The tab is named apart because Unicode
// classes it as a control character, not a space separator.
bool V5DicteeLocale::porteDuTexte(const QString& transcript)
{
    return std::any_of(transcript.begin(), transcript.end(),
                       [](QChar c) { return c != u'\t' && c.category() != QChar::Separator_Space; });
}

// Like the two setters below, stores the value before emitting, so handlers read the new one, and
// stays silent when nothing changes.
void V5DicteeLocale::setRecording(bool isRecording)
{
    if (isRecording == m_isRecording) return;
    m_isRecording = isRecording;
    emit isRecordingChanged();
}

void V5DicteeLocale::setPartialTranscript(const QString& transcript)
{
    if (transcript == m_partialTranscript) return;
    m_partialTranscript = transcript;
    emit partialTranscriptChanged();
}

void V5DicteeLocale::setEmpechement(std::optional<Empechement> empechement)
{
    if (empechement == m_empechement) return;
    m_empechement = std::move(empechement);
    emit empechementChanged();
}

#include "moc_V5DicteeLocale.cpp"
