#pragma once
// Speech recognition for one locale: a recogniser says whether it exists, whether it can work now and whether it
// recognises on this machine; a task, fed audio through its request, reports partial and final transcripts or an
// error and can be cancelled. SystemSpeechRecognizers is this system's: Debian ships no recogniser that works on the
// machine for the product's languages, and no voice may leave it, so every locale has a recogniser that is present
// and available yet without on-device support, and that never starts a task.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// One captured buffer, in the input device's own format.
struct SpeechAudioBuffer {
    QByteArray data;
    int frames = 0;
    int sampleRate = 0;
    int channels = 0;
};

// What a task listens to. Buffers may be appended from any thread.
class SpeechRecognitionRequest {
public:
    bool shouldReportPartialResults = true;
    bool requiresOnDeviceRecognition = true;
    bool addsPunctuation = true;
    enum class TaskHint { unspecified, dictation } taskHint = TaskHint::dictation;

    void append(const SpeechAudioBuffer& buffer);
    void endAudio();
    bool audioEnded() const;
    // Every buffer appended so far, oldest first.
    std::vector<SpeechAudioBuffer> buffers() const;

private:
    mutable std::mutex m_mutex;
    std::vector<SpeechAudioBuffer> m_buffers;
    bool m_audioEnded = false;
};

struct SpeechResult {
    QString formattedString;  // the best transcription as the recogniser formats it
    bool isFinal = false;
};

class SpeechRecognitionTask {
public:
    virtual ~SpeechRecognitionTask() = default;
    virtual void cancel() = 0;
};

class SpeechRecognizer {
public:
    // Called with a result, an error, or both; from any thread.
    using ResultHandler = std::function<void(std::optional<SpeechResult>, std::optional<QString> error)>;
    virtual ~SpeechRecognizer() = default;
    virtual bool isAvailable() const = 0;
    virtual bool supportsOnDeviceRecognition() const = 0;
    virtual std::unique_ptr<SpeechRecognitionTask> start(std::shared_ptr<SpeechRecognitionRequest> request,
                                                         ResultHandler handler) = 0;
};

class SpeechRecognizers {
public:
    virtual ~SpeechRecognizers() = default;
    // The recogniser of a locale identifier ("fr-FR"); nothing when the system has none.
    virtual std::shared_ptr<SpeechRecognizer> recognizer(const QString& localeIdentifier) const = 0;
    // The user's current locale identifier.
    virtual QString currentLocaleIdentifier() const = 0;
};

class SystemSpeechRecognizers final : public SpeechRecognizers {
public:
    std::shared_ptr<SpeechRecognizer> recognizer(const QString& localeIdentifier) const override;
    QString currentLocaleIdentifier() const override;
};
