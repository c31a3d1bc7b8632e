#pragma once
// Holds the media player of the large preview's video view. A player is made for one URL and kept while the URL
// stays the same, so redraws keep its position and state; another URL pauses the current player and replaces it
// with a new one. Every player starts muted and paused, and never loops. When the holder goes, its player is paused
// and detached from the picture. Main thread only.

#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQmlIntegration>

class QAudioOutput;

class V5VideoHolder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY playerChanged)
    // The VideoOutput the frames go to; null: none.
    Q_PROPERTY(QObject* output READ output WRITE setOutput NOTIFY outputChanged)
    Q_PROPERTY(QMediaPlayer* player READ player NOTIFY playerChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY positionChanged)

public:
    explicit V5VideoHolder(QObject* parent = nullptr);
    ~V5VideoHolder() override;

    QUrl url() const;
    // The same URL as the current player's source changes nothing; another one pauses that player first.
    void setUrl(const QUrl& url);
    QObject* output() const { return m_output; }
    void setOutput(QObject* output);
    QMediaPlayer* player() const { return m_player; }

    bool playing() const;
    // True without a sound device: there is nothing to hear.
    bool muted() const;
    // The player could not open or decode the file.
    bool failed() const;
    qint64 positionMs() const;
    qint64 durationMs() const;

    Q_INVOKABLE void togglePlayback();
    Q_INVOKABLE void toggleMuted();
    // 0 is the start, 1 the end; nothing while the duration is unknown.
    Q_INVOKABLE void seekToFraction(double fraction);

signals:
    void outputChanged();
    void playerChanged();
    void stateChanged();
    void positionChanged();

private:
    void release();

    QPointer<QObject> m_output;
    QMediaPlayer* m_player = nullptr;  // child of this holder
    QAudioOutput* m_audio = nullptr;   // child of m_player; none without a sound device
};
