#include "SpeechRecognition.h"

#include <QLocale>

void SpeechRecognitionRequest::append(const SpeechAudioBuffer& buffer)
{
    const std::lock_guard lock(m_mutex);
    if (!m_audioEnded) m_buffers.push_back(buffer);
}

void SpeechRecognitionRequest::endAudio()
{
    const std::lock_guard lock(m_mutex);
    m_audioEnded = true;
}

bool SpeechRecognitionRequest::audioEnded() const
{
    const std::lock_guard lock(m_mutex);
    return m_audioEnded;
}

std::vector<SpeechAudioBuffer> SpeechRecognitionRequest::buffers() const
{
    const std::lock_guard lock(m_mutex);
    return m_buffers;
}

namespace {
class NothingToCancel final : public SpeechRecognitionTask {
public:
    void cancel() override {}
};

// No engine here recognises on the machine, and sending the voice elsewhere is not an option: present and
// available, so a start goes as far as asking for on-device support and stops there.
class ServerOnlyRecognizer final : public SpeechRecognizer {
public:
    bool isAvailable() const override { return true; }
    bool supportsOnDeviceRecognition() const override { return false; }
    std::unique_ptr<SpeechRecognitionTask> start(std::shared_ptr<SpeechRecognitionRequest>, ResultHandler) override
    {
        return std::make_unique<NothingToCancel>();
    }
};
}  // namespace

std::shared_ptr<SpeechRecognizer> SystemSpeechRecognizers::recognizer(const QString&) const
{
    return std::make_shared<ServerOnlyRecognizer>();
}

QString SystemSpeechRecognizers::currentLocaleIdentifier() const { return QLocale::system().bcp47Name(); }
