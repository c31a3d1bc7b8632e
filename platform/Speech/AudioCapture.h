#pragma once
// Audio capture from the default input in the device's own format, handed over in buffers of 1,024 frames. A
// capture runs from a successful start until it is stopped or destroyed; no buffer arrives after either.
// QtAudioCaptureFactory is this system's: Qt Multimedia's source on the default audio input, which fails when
// there is no input device. Main thread only; buffers arrive on the main thread.

#include "Speech/SpeechRecognition.h"

#include <QString>

#include <functional>
#include <memory>

class AudioCapture {
public:
    static constexpr int kBufferFrames = 1024;
    virtual ~AudioCapture() = default;
    // Stops the input; safe to call twice.
    virtual void stop() = 0;
};

class AudioCaptureFactory {
public:
    using BufferHandler = std::function<void(const SpeechAudioBuffer&)>;
    virtual ~AudioCaptureFactory() = default;
    // A running capture, or nothing with the reason in `error` when the input cannot start.
    virtual std::unique_ptr<AudioCapture> start(BufferHandler onBuffer, QString* error) = 0;
};

class QtAudioCaptureFactory final : public AudioCaptureFactory {
public:
    std::unique_ptr<AudioCapture> start(BufferHandler onBuffer, QString* error) override;
};
