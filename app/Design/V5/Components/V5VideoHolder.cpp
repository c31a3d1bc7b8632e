/*
 * Swaps a media player in and out behind a stable object that QML can bind to. setUrl() retires
 * the old player, builds and wires the new one, then announces all the player's values at once;
 * later changes arrive through the player's own signals. The getters read the live player and
 * answer with neutral values when there is none, so a binding needs no null check.
 */
#include "V5VideoHolder.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>

#include <algorithm>
#include <cmath>

V5VideoHolder::V5VideoHolder(QObject* parent) : QObject(parent) {}

V5VideoHolder::~V5VideoHolder() { release(); }

QUrl V5VideoHolder::url() const { return m_player ? m_player->source() : QUrl(); }

void V5VideoHolder::setUrl(const QUrl& url)
{
    // No player, or one without a source, counts as no URL: a new URL always gets a player.
    if (m_player && m_player->source() == url) return;
    // Clears m_player and m_audio before they are filled again; with an empty URL they stay null.
    release();
    if (!url.isEmpty()) {
        m_player = new QMediaPlayer(this);
        // Muted from the start. The media back end fails loudly when handed a sink with no sound server behind it,
        // so a machine without a sound device plays pictures alone.
        if (!QMediaDevices::defaultAudioOutput().isNull()) {
            m_audio = new QAudioOutput(m_player);
            m_audio->setMuted(true);
            m_player->setAudioOutput(m_audio);
            connect(m_audio, &QAudioOutput::mutedChanged, this, &V5VideoHolder::stateChanged);
        }
        m_player->setLoops(1);
        m_player->setSource(url);
        // Hands over an output that was set before the URL; setOutput() covers the opposite order.
        m_player->setVideoOutput(m_output.data());
        connect(m_player, &QMediaPlayer::playbackStateChanged, this, &V5VideoHolder::stateChanged);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &V5VideoHolder::stateChanged);
        connect(m_player, &QMediaPlayer::errorChanged, this, &V5VideoHolder::stateChanged);
        connect(m_player, &QMediaPlayer::positionChanged, this, &V5VideoHolder::positionChanged);
        connect(m_player, &QMediaPlayer::durationChanged, this, &V5VideoHolder::positionChanged);
    }
    emit playerChanged();
    emit stateChanged();
    emit positionChanged();
}

void V5VideoHolder::setOutput(QObject* output)
{
    if (output == m_output) return;
    m_output = output;
    if (m_player) m_player->setVideoOutput(output);
    emit outputChanged();
}

void V5VideoHolder::release()
{
    if (!m_player) return;
    QMediaPlayer* old = m_player;
    m_player = nullptr;
    m_audio = nullptr;
    // Disconnected before the pause, so the retiring player's own signals no longer reach the
    // holder. Deletion waits for the event loop, which lets a handler of that player still on the
    // stack finish.
    old->disconnect(this);
    old->pause();
    old->setVideoOutput(nullptr);
    old->deleteLater();
}

bool V5VideoHolder::playing() const { return m_player && m_player->playbackState() == QMediaPlayer::PlayingState; }

bool V5VideoHolder::muted() const { return !m_audio || m_audio->isMuted(); }

bool V5VideoHolder::failed() const
{
    return m_player &&
           (m_player->mediaStatus() == QMediaPlayer::InvalidMedia || m_player->error() != QMediaPlayer::NoError);
}

qint64 V5VideoHolder::positionMs() const { return m_player ? m_player->position() : 0; }

qint64 V5VideoHolder::durationMs() const { return m_player ? m_player->duration() : 0; }

void V5VideoHolder::togglePlayback()
{
    if (!m_player) return;
    if (playing())
        m_player->pause();
    else
        m_player->play();
}

void V5VideoHolder::toggleMuted()
{
    if (m_audio) m_audio->setMuted(!m_audio->isMuted());
}

void V5VideoHolder::seekToFraction(double fraction)
{
    if (!m_player || m_player->duration() <= 0 || !std::isfinite(fraction)) return;
    // Clamped before scaling: with a duration of 8000 ms, 0.25 seeks to 2000 and 1.5 to 8000.
    m_player->setPosition(qint64(std::clamp(fraction, 0.0, 1.0) * double(m_player->duration())));
}

#include "moc_V5VideoHolder.cpp"
