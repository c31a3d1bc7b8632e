/*
 * Reads the default input through Qt Multimedia's pull mode and cuts the byte stream into equal
 * blocks for a handler. The factory builds a capture and returns it only if its start succeeded;
 * from then on each readyRead of the source's device runs drain(), which gathers bytes in
 * m_pending and calls the handler. stop() breaks that path, and the destructor goes through it
 * too.
 */
#include "AudioCapture.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>

using namespace Qt::StringLiterals;

namespace {
class QtAudioCapture final : public AudioCapture {
public:
    QtAudioCapture(const QAudioDevice& device, AudioCaptureFactory::BufferHandler onBuffer)
        : m_format(device.preferredFormat()), m_source(device, m_format), m_onBuffer(std::move(onBuffer))
    {
        // Bytes in one block: 16-bit stereo takes 4 per frame, so 1,024 frames make 4,096.
        m_bufferBytes = m_format.bytesForFrames(kBufferFrames);
        m_source.setBufferSize(m_bufferBytes);
    }
    ~QtAudioCapture() override { stop(); }

    bool start(QString* error)
    {
        m_input = m_source.start();
        if (!m_input || m_source.error() != QAudio::NoError) {
            if (error) *error = u"the default audio input did not start (error %1)"_s.arg(int(m_source.error()));
            m_source.stop();
            m_input = nullptr;
            return false;
        }
        // The lambda holds a bare `this`, so the connection is kept for stop() to cut.
        m_connection = QObject::connect(m_input, &QIODevice::readyRead, [this] { drain(); });
        return true;
    }

    void stop() override
    {
        QObject::disconnect(m_connection);
        if (m_input) m_source.stop();
        m_input = nullptr;
        m_pending.clear();
    }

private:
    // Whole 1,024-frame buffers only; the rest waits for the next read.
    void drain()
    {
        // A block size of 0 would keep the loop below from ever ending.
        if (!m_input || m_bufferBytes <= 0) return;
        m_pending += m_input->readAll();
        while (m_pending.size() >= m_bufferBytes) {
            SpeechAudioBuffer buffer{.data = m_pending.left(m_bufferBytes),
                                     .frames = kBufferFrames,
                                     .sampleRate = m_format.sampleRate(),
                                     .channels = m_format.channelCount()};
            // Taken off before the handler runs: if that calls stop(), m_pending is empty and the
            // loop ends.
            m_pending.remove(0, m_bufferBytes);
            m_onBuffer(buffer);
        }
    }

    QAudioFormat m_format;
    QAudioSource m_source;
    AudioCaptureFactory::BufferHandler m_onBuffer;
    QIODevice* m_input = nullptr;
    QMetaObject::Connection m_connection;
    QByteArray m_pending;
    int m_bufferBytes = 0;
};
}  // namespace

std::unique_ptr<AudioCapture> QtAudioCaptureFactory::start(BufferHandler onBuffer, QString* error)
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        if (error) *error = u"no audio input device"_s;
        return nullptr;
    }
    auto capture = std::make_unique<QtAudioCapture>(device, std::move(onBuffer));
    if (!capture->start(error)) return nullptr;
    return capture;
}
