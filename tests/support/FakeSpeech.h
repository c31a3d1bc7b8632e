/*
 * Each start hands the code under test an object to own, a task or a capture, while the recognizer
 * or factory keeps a shared flag or counter that the object writes to. A test can therefore still
 * read a cancel or a stop after that object is destroyed. Callbacks run synchronously on the
 * thread of whoever triggers them, and nothing here locks.
 */
#pragma once
// Speech services for tests: a microphone and a speech authorisation that answer as told (at once, or held until
// the test answers), recognisers per locale with the test's availability and on-device support, whose tasks the
// test feeds with results, and an audio capture that starts or fails as told. Everything records what was asked.

#include "Speech/AudioCapture.h"
#include "Speech/SpeechAccess.h"
#include "Speech/SpeechRecognition.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class FakeMicrophoneAccess final : public MicrophoneAccess {
public:
    MicrophoneStatus current = MicrophoneStatus::authorized;
    bool answerOnRequest = true;  // false: held until answer()
    bool granting = true;
    int requests = 0;
    // Holds one callback only: a second request before answer() replaces the first, which is then
    // never called.
    std::function<void(bool)> held;

    MicrophoneStatus status() const override { return current; }
    void request(std::function<void(bool)> answer) override
    {
        ++requests;
        if (answerOnRequest)
            answer(granting);
        else
            held = std::move(answer);
    }
    void answer(bool granted)
    {
        // The callback is moved out and the slot emptied before the call, so a callback that
        // requests again can store a new one without losing it. A second answer() with nothing
        // held does nothing.
        auto callback = std::move(held);
        held = nullptr;
        if (callback) callback(granted);
    }
};

class FakeSpeechAuthorization final : public SpeechAuthorization {
public:
    SpeechAuthorizationStatus answer = SpeechAuthorizationStatus::authorized;
    int requests = 0;
    void request(std::function<void(SpeechAuthorizationStatus)> reply) override
    {
        ++requests;
        reply(answer);
    }
};

class FakeSpeechTask final : public SpeechRecognitionTask {
public:
    explicit FakeSpeechTask(std::shared_ptr<bool> cancelled) : m_cancelled(std::move(cancelled)) {}
    // Only raises the flag. The handler stays in the recognizer's list, so a test can still
    // deliver a result after cancellation.
    void cancel() override { *m_cancelled = true; }

private:
    std::shared_ptr<bool> m_cancelled;
};

class FakeSpeechRecognizer final : public SpeechRecognizer {
public:
    bool available = true;
    bool onDevice = true;
    struct Started {
        std::shared_ptr<SpeechRecognitionRequest> request;
        ResultHandler handler;
        std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
    };
    // In start order. report() and fail() use the last entry, so start() must have run first;
    // earlier tasks are reached by index.
    std::vector<Started> tasks;

    bool isAvailable() const override { return available; }
    bool supportsOnDeviceRecognition() const override { return onDevice; }
    std::unique_ptr<SpeechRecognitionTask> start(std::shared_ptr<SpeechRecognitionRequest> request,
                                                 ResultHandler handler) override
    {
        // The flag is left to its default initializer, which gives each task its own, shared with
        // the task returned below.
        tasks.push_back({std::move(request), std::move(handler)});
        return std::make_unique<FakeSpeechTask>(tasks.back().cancelled);
    }
    // The latest task reports, as the recogniser's queue would.
    void report(const QString& text, bool isFinal) { tasks.back().handler(SpeechResult{text, isFinal}, std::nullopt); }
    void fail(const QString& error) { tasks.back().handler(std::nullopt, error); }
};

class FakeSpeechRecognizers final : public SpeechRecognizers {
public:
    std::map<QString, std::shared_ptr<FakeSpeechRecognizer>> byLocale;
    QString current = QStringLiteral("fr-FR");
    // Mutable because the lookup is const; locales that have no recognizer are recorded too.
    mutable QStringList asked;

    std::shared_ptr<SpeechRecognizer> recognizer(const QString& locale) const override
    {
        asked << locale;
        const auto found = byLocale.find(locale);
        return found == byLocale.end() ? nullptr : found->second;
    }
    QString currentLocaleIdentifier() const override { return current; }
    std::shared_ptr<FakeSpeechRecognizer> add(const QString& locale)
    {
        auto recognizer = std::make_shared<FakeSpeechRecognizer>();
        // Adding a locale again replaces its recognizer for later lookups; holders of the old one
        // keep it alive.
        byLocale[locale] = recognizer;
        return recognizer;
    }
};

class FakeAudioCapture final : public AudioCapture {
public:
    explicit FakeAudioCapture(std::shared_ptr<int> stops) : m_stops(std::move(stops)) {}
    // Counts calls, not captures: stopping one capture twice adds 2, and destroying it adds none.
    void stop() override { ++*m_stops; }

private:
    std::shared_ptr<int> m_stops;
};

class FakeAudioCaptureFactory final : public AudioCaptureFactory {
public:
    bool fails = false;
    int starts = 0;
    std::shared_ptr<int> stops = std::make_shared<int>(0);
    // Set by the last successful start and kept after stop(), so a test can still push a late
    // buffer.
    BufferHandler onBuffer;

    std::unique_ptr<AudioCapture> start(BufferHandler handler, QString* error) override
    {
        // Failed starts count too: one failure, then one success stopped once, leaves starts at 2
        // and the stop count at 1.
        ++starts;
        if (fails) {
            if (error) *error = QStringLiteral("no input");
            return nullptr;
        }
        onBuffer = std::move(handler);
        return std::make_unique<FakeAudioCapture>(stops);
    }
};

// Counts the starts of another factory, the real one included.
class CountingAudioCaptureFactory final : public AudioCaptureFactory {
public:
    explicit CountingAudioCaptureFactory(AudioCaptureFactory& inner) : m_inner(inner) {}
    int starts = 0;
    std::unique_ptr<AudioCapture> start(BufferHandler handler, QString* error) override
    {
        ++starts;
        return m_inner.start(std::move(handler), error);
    }

private:
    // Held by reference, so the wrapped factory must outlive this one.
    AudioCaptureFactory& m_inner;
};
