#pragma once
// Dictation in one locale without the voice leaving the machine: asks for the microphone, then for speech
// recognition, checks that the locale's recogniser exists, is available and recognises on the machine, then feeds
// it the default input's audio and publishes the running transcript; the finished text goes once to the caller's
// callback, at the recogniser's final result or when the user toggles dictation off. What stops a start is
// published as an Empechement with its sentence. A start asked while another still waits for a permission answer
// is ignored. Results re-enter the main thread holding this object weakly: once it is gone they do nothing.
// Main thread only.

#include "Speech/AudioCapture.h"
#include "Speech/SpeechAccess.h"
#include "Speech/SpeechRecognition.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class V5DicteeLocale : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(QString partialTranscript READ partialTranscript NOTIFY partialTranscriptChanged)
    Q_PROPERTY(QString empechementPhrase READ empechementPhrase NOTIFY empechementChanged)
    Q_PROPERTY(QString langue READ langue NOTIFY langueChanged)

public:
    struct Empechement {
        enum class Kind { pasHorsLigne, microRefuse, paroleRefusee, indisponible, micro };
        Kind kind = Kind::indisponible;
        QString langue;  // pasHorsLigne: the language's name

        static Empechement pasHorsLigne(QString langue) { return {Kind::pasHorsLigne, std::move(langue)}; }
        QString phrase() const;
        friend bool operator==(const Empechement&, const Empechement&) = default;
    };

    struct Services {
        MicrophoneAccess* microphone = nullptr;
        SpeechAuthorization* speech = nullptr;
        const SpeechRecognizers* recognizers = nullptr;
        AudioCaptureFactory* capture = nullptr;
    };

    // Every service must outlive the object. The locale is an identifier such as "fr-FR"; without a recogniser for
    // it, the current locale's is used (which may be absent too), while `langue` keeps the one asked for.
    V5DicteeLocale(const QString& langue, Services services, QObject* parent = nullptr);
    ~V5DicteeLocale() override;

    // This system's services, for the program's lifetime.
    static Services systemServices();

    bool isRecording() const { return m_isRecording; }
    QString partialTranscript() const { return m_partialTranscript; }
    const std::optional<Empechement>& empechement() const { return m_empechement; }
    QString empechementPhrase() const { return m_empechement ? m_empechement->phrase() : QString(); }
    QString langue() const { return m_langue; }

    // The same identifier changes nothing; another stops a running dictation without delivering it and takes that
    // locale's recogniser, with no fallback.
    void changerDeLangue(const QString& langue);
    // Recording: stops, and delivers the transcript unless it holds only spaces and tabs. Otherwise starts;
    // `started` runs once that start has succeeded or failed.
    void basculer(std::function<void(const QString&)> onTranscript, std::function<void()> started = {});
    // Ends capture and recognition at once; safe at any time.
    void stop();

    // The locale's own name for itself ("français (France)"), else the bare identifier.
    static QString nomDeLangue(const QString& identifier);
    // Not blank: something other than spaces and tabs (a line break counts).
    static bool porteDuTexte(const QString& transcript);

signals:
    void isRecordingChanged();
    void partialTranscriptChanged();
    void empechementChanged();
    void langueChanged();

private:
    void demarrer(std::function<void(const QString&)> onTranscript, std::function<void()> started);
    void microphoneAnswered(bool granted);
    void speechAnswered(SpeechAuthorizationStatus status);
    void startRecognition();
    void handleResult(const std::optional<SpeechResult>& result, const std::optional<QString>& error);
    void endStart(std::optional<Empechement> empechement);
    void setRecording(bool isRecording);
    void setPartialTranscript(const QString& transcript);
    void setEmpechement(std::optional<Empechement> empechement);

    Services m_services;
    QString m_langue;
    std::shared_ptr<SpeechRecognizer> m_reconnaisseur;
    std::unique_ptr<AudioCapture> m_capture;
    std::shared_ptr<SpeechRecognitionRequest> m_requete;
    std::unique_ptr<SpeechRecognitionTask> m_tache;
    std::function<void(const QString&)> m_rappel;
    bool m_isRecording = false;
    QString m_partialTranscript;
    std::optional<Empechement> m_empechement;

    // The start waiting for a permission answer, with its callbacks.
    struct Start {
        std::function<void(const QString&)> onTranscript;
        std::function<void()> started;
    };
    std::optional<Start> m_start;
};
