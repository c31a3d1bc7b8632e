/*
 * Reports on the current MPRIS player, sends it commands and relays its change signals. info()
 * collects callbacks, one task on the m_lectures queue runs lire() for the whole batch, and the
 * answers return through the main thread's event loop. commande() and paquet() ask the client
 * directly on the calling thread instead. The waiting callbacks are shared between threads under
 * m_attentesVerrou, whereas the artwork cache has no lock and must stay with the reading task.
 */
#include "V5ServiceMpris.h"

#include "Files/FileContents.h"
#include "Media/MprisClient.h"
#include "Threads/SerialQueue.h"
#include "V5LecturePochette.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QUrl>

#include <cstddef>
#include <optional>
#include <string>

namespace {

// Runs `faire` on the main thread while `contexte` lives; safe from any thread, also once `contexte` is gone.
void surLeFilPrincipal(const QPointer<QObject>& contexte, std::function<void()> faire)
{
    // Queued even when called from the main thread, so `faire` does not run inside the caller.
    // `contexte` is tested on delivery because it can be destroyed while the event waits.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [contexte, faire = std::move(faire)] {
            if (contexte) faire();
        },
        Qt::QueuedConnection);
}

}  // namespace

V5ServiceMpris::V5ServiceMpris(MprisClient& client, const Clock& horloge)
    : m_client(client), m_horloge(horloge), m_lectures(std::make_unique<SerialQueue>("media.service", 10))
{}

V5ServiceMpris::~V5ServiceMpris()
{
    for (auto& [contexte, connexions] : m_observations)
        for (const QMetaObject::Connection& connexion : connexions) QObject::disconnect(connexion);
    // Queued tasks hold a bare `this` and use m_attentes and m_derniereAdresse, which are declared
    // after m_lectures and would by default be destroyed before it. The queue therefore goes
    // first, while they still exist.
    m_lectures.reset();
}

std::optional<QImage> V5ServiceMpris::pochetteDeLAdresse(const QString& adresse)
{
    const QUrl url(adresse);
    if (!url.isValid() || url.scheme() != QLatin1String("file") || !url.host().isEmpty()) return std::nullopt;
    const QByteArray chemin = QFile::encodeName(url.toLocalFile());
    if (chemin.isEmpty()) return std::nullopt;
    // Any program on the bus names the file: read through the bounded reader, so a FIFO cannot hold the reading
    // and only a plain file of at most kPochetteMaximale bytes is read.
    const std::optional<std::string> octets =
        smallFileBytes(chemin.toStdString(), static_cast<std::size_t>(kPochetteMaximale));
    if (!octets || octets->empty()) return std::nullopt;
    const QByteArray donnees = QByteArray::fromStdString(*octets);
    return V5LecturePochette::depuis(donnees);
}

void V5ServiceMpris::info(QObject* contexte, std::function<void(V5InfoDeLecture)> recevoir)
{
    {
        std::lock_guard verrou(m_attentesVerrou);
        // A non-empty list means a task is already queued and will take this callback as well:
        // five calls before it starts give one reading and five answers.
        const bool dejaDemandee = !m_attentes.empty();
        m_attentes.emplace_back(QPointer<QObject>(contexte), std::move(recevoir));
        if (dejaDemandee) return;
    }
    m_lectures->async([this] {
        std::vector<std::pair<QPointer<QObject>, std::function<void(V5InfoDeLecture)>>> attentes;
        {
            std::lock_guard verrou(m_attentesVerrou);
            // Emptied before the reading starts, so a request arriving during lire() queues a
            // fresh reading instead of receiving a state older than itself. The lock is released
            // first, so info() does not wait for the reading.
            attentes.swap(m_attentes);
        }
        const V5InfoDeLecture info = lire();
        for (auto& [contexte, recevoir] : attentes)
            surLeFilPrincipal(contexte, [recevoir = std::move(recevoir), info] { recevoir(info); });
    });
}

// What the player does not report stays unset. With no player the default info is still delivered,
// so callers get an answer either way.
V5InfoDeLecture V5ServiceMpris::lire()
{
    m_client.readAll();
    V5InfoDeLecture info;
    const std::optional<MprisPlayer> joueur = m_client.nowPlaying();
    if (!joueur) return info;
    const MprisMetadata& meta = joueur->metadata;
    info.titre = meta.title;
    if (meta.artists) info.artiste = meta.artists->join(QStringLiteral(", "));
    info.album = meta.album;
    // MPRIS counts in microseconds: 215000000 becomes 215.0 seconds.
    if (meta.lengthMicroseconds) info.duree = static_cast<double>(*meta.lengthMicroseconds) / 1e6;
    if (joueur->positionMicroseconds) info.position = static_cast<double>(*joueur->positionMicroseconds) / 1e6;
    info.horodatage = m_horloge.wallNow();
    // The bus keeps the rate of a paused player at 1: only a playing one moves.
    info.vitesse = joueur->playbackStatus == QLatin1String("Playing") ? joueur->rate.value_or(0) : 0;
    if (meta.artUrl) {
        // A failed reading is remembered too, as an empty image, and is not retried while the
        // address stays the same. Only the latest address is kept, so the sequence A, B, A reads A
        // twice.
        if (!m_derniereAdresse || m_derniereAdresse->first != *meta.artUrl)
            m_derniereAdresse.emplace(*meta.artUrl, pochetteDeLAdresse(*meta.artUrl));
        info.pochette = m_derniereAdresse->second;
    }
    return info;
}

// The player is chosen anew for each command. True means that one was found and the call handed to
// the client, not that the player obeyed.
bool V5ServiceMpris::commande(Commande commande)
{
    const std::optional<MprisPlayer> joueur = m_client.nowPlaying();
    if (!joueur) return false;
    QString methode;
    switch (commande) {
    case Commande::lancerLecture: methode = QStringLiteral("Play"); break;
    case Commande::mettreEnPause: methode = QStringLiteral("Pause"); break;
    case Commande::basculerLecture: methode = QStringLiteral("PlayPause"); break;
    case Commande::pisteSuivante: methode = QStringLiteral("Next"); break;
    case Commande::pistePrecedente: methode = QStringLiteral("Previous"); break;
    }
    m_client.send(joueur->busName, methode);
    return true;
}

void V5ServiceMpris::paquet(QObject* contexte, std::function<void(std::optional<QString>)> recevoir)
{
    const std::optional<MprisPlayer> joueur = m_client.nowPlaying();
    std::optional<QString> paquet = joueur ? joueur->desktopEntry : std::nullopt;
    // An empty desktop entry is reported as absent, so receivers have one case to handle.
    if (paquet && paquet->isEmpty()) paquet.reset();
    surLeFilPrincipal(contexte, [recevoir = std::move(recevoir), paquet] { recevoir(paquet); });
}

void V5ServiceMpris::observer(QObject* contexte, std::function<void()> changement)
{
    // A second call for the same context replaces its callback; without this step each change
    // would be announced twice.
    cesser(contexte);
    // With `contexte` as receiver, Qt drops the connections when it is destroyed. The map uses the
    // pointer only as a key and does not dereference it.
    m_observations[contexte] = {
        QObject::connect(&m_client, &MprisClient::playerChanged, contexte, [changement] { changement(); }),
        QObject::connect(&m_client, &MprisClient::playersChanged, contexte, [changement] { changement(); })};
}

void V5ServiceMpris::cesser(QObject* contexte)
{
    const auto trouvee = m_observations.find(contexte);
    if (trouvee == m_observations.end()) return;
    for (const QMetaObject::Connection& connexion : trouvee->second) QObject::disconnect(connexion);
    m_observations.erase(trouvee);
}
