#pragma once
// Whether the program may listen: microphone access and speech-recognition authorisation, each with its status and
// a request that answers once, from any thread. This system gates neither (no per-application microphone or speech
// consent outside sandboxes), so its implementations answer "authorised" at once.

#include <functional>

enum class MicrophoneStatus { authorized, notDetermined, denied, restricted };
enum class SpeechAuthorizationStatus { authorized, notDetermined, denied, restricted };

class MicrophoneAccess {
public:
    virtual ~MicrophoneAccess() = default;
    virtual MicrophoneStatus status() const = 0;
    // Asks the user when undecided; `answer` receives whether access was granted, once, from any thread.
    virtual void request(std::function<void(bool granted)> answer) = 0;
};

class SpeechAuthorization {
public:
    virtual ~SpeechAuthorization() = default;
    // Asks the user only while undecided; `answer` receives the status, once, from any thread.
    virtual void request(std::function<void(SpeechAuthorizationStatus)> answer) = 0;
};

// This system: no gate in front of the microphone or of speech recognition.
class OpenMicrophoneAccess final : public MicrophoneAccess {
public:
    MicrophoneStatus status() const override { return MicrophoneStatus::authorized; }
    void request(std::function<void(bool)> answer) override { answer(true); }
};

class OpenSpeechAuthorization final : public SpeechAuthorization {
public:
    void request(std::function<void(SpeechAuthorizationStatus)> answer) override
    {
        answer(SpeechAuthorizationStatus::authorized);
    }
};
