#include "V5LecteurMultimedia.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStandardPaths>
#include <QUrl>

namespace {

class V5SonMultimedia final : public V5Son {
public:
    explicit V5SonMultimedia(const QByteArray& contenu) : m_contenu(contenu) {}

    bool jouer() override
    {
        // The media back end fails loudly when handed a sink with no sound server behind it: without an output
        // device there is no player, and nothing plays.
        if (!m_lecteur) {
            if (QMediaDevices::defaultAudioOutput().isNull()) return false;
            m_tampon.setData(m_contenu);
            m_tampon.open(QIODevice::ReadOnly);
            m_lecteur = std::make_unique<QMediaPlayer>();
            m_sortie = new QAudioOutput(m_lecteur.get());
            m_lecteur->setAudioOutput(m_sortie);
            m_lecteur->setSourceDevice(&m_tampon, QUrl(QStringLiteral("son")));
        }
        if (enErreur()) return false;
        m_lecteur->play();
        return !enErreur() && m_lecteur->playbackState() == QMediaPlayer::PlayingState;
    }

    void arreter() override
    {
        if (m_lecteur) m_lecteur->stop();
    }

    bool enErreur() const override
    {
        return m_lecteur &&
               (m_lecteur->error() != QMediaPlayer::NoError || m_lecteur->mediaStatus() == QMediaPlayer::InvalidMedia);
    }

private:
    QByteArray m_contenu;
    QBuffer m_tampon;
    std::unique_ptr<QMediaPlayer> m_lecteur;  // destroyed before the buffer it reads
    QAudioOutput* m_sortie = nullptr;         // a child of the player
};

}  // namespace

std::unique_ptr<V5Son> V5LecteurMultimedia::charger(const QByteArray& contenu)
{
    if (contenu.isEmpty()) return nullptr;
    return std::make_unique<V5SonMultimedia>(contenu);
}

V5Sonnerie& V5Sonnerie::partagee()
{
    // Never destroyed: a timer of a ring may still be pending when the process ends.
    static V5Sonnerie* const instance = [] {
        static V5LecteurMultimedia lecteur;
        return new V5Sonnerie(lecteur, nullptr, systemClock(), QStringLiteral(":/"),
                              QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
    }();
    return *instance;
}
