/*
 * Merges two readings of what plays into one record, m_media, changed on the main thread.
 * rafraichir() asks the service, whose answer lands in recevoir(), and queues a reading of the
 * player route on a worker, whose result is posted back through surLeFilPrincipal().
 * m_venaitDUnScript remembers which of the two filled the record last: it decides which empty
 * answer may clear the record and which way envoyer() sends a command. The poll is a chain of
 * one-shot timers tied to a generation number, so changing that number ends the old chain.
 */
#include "V5MediaRemote.h"

#include "Media/MprisClient.h"
#include "Threads/SerialQueue.h"
#include "V5MediaNavigateur.h"
#include "V5MediaTeinte.h"
#include "V5ServiceMpris.h"

#include <QCoreApplication>

#include <chrono>

namespace {

// Runs `faire` later, from the main event loop. The application object is the context of the call,
// so posting from a worker does not touch the source itself.
void surLeFilPrincipal(const QPointer<V5MediaRemote>& source, std::function<void()> faire)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [source, faire = std::move(faire)] {
            // The test and the call happen in one event on the thread the source is confined to,
            // so it cannot disappear between them; this is what lets `faire` capture a bare
            // `this`.
            if (source) faire();
        },
        Qt::QueuedConnection);
}

// The scripted players (none can be scripted here: their readings are empty, their controls go over the bus) and
// the browser route.
class RouteDuSysteme final : public V5RouteDesLecteurs {
public:
    explicit RouteDuSysteme(MprisClient& client) : m_script(client), m_navigateur(V5MediaNavigateur::couchesDuSysteme())
    {}
    std::optional<V5Media> lireLesLecteurs() override { return V5MediaScript::lire(); }
    std::optional<V5Media> lireLeNavigateur() override { return m_navigateur.lire(); }
    std::optional<QImage> pochetteDuLecteur() override { return V5MediaScript::pochette(); }
    std::optional<V5MediaScript::Lecteur> lecteurActif() override { return m_script.lecteurActif(); }
    bool commander(V5MediaGeste geste, const V5MediaScript::Lecteur& lecteur) override
    {
        return m_script.commander(geste, lecteur);
    }
    bool positionner(double secondes, const V5MediaScript::Lecteur& lecteur) override
    {
        return m_script.positionner(secondes, lecteur);
    }

private:
    V5MediaScript m_script;
    V5MediaNavigateur m_navigateur;
};

}  // namespace

// Both queues must exist before demarrer() runs, because its first refresh already queues a
// reading. The clock is kept by reference and has to outlive the source.
V5MediaRemote::V5MediaRemote(std::shared_ptr<V5ServiceDeLecture> service, std::shared_ptr<V5RouteDesLecteurs> route,
                             const Clock& horloge, QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_route(std::move(route)), m_horloge(horloge),
      m_lectures(std::make_unique<SerialQueue>("media.lecteurs", 10)),
      m_commandes(std::make_unique<SerialQueue>("media.commandes"))
{
    demarrer();
}

V5MediaRemote::~V5MediaRemote()
{
    // The workers finish their running block while the source still exists; what they post back is dropped.
    m_lectures.reset();
    m_commandes.reset();
    if (m_service) m_service->cesser(this);
}

// Without a bus connection the service stays null and the members that use it skip it; the player
// route is built either way.
std::unique_ptr<V5MediaRemote> V5MediaRemote::surLeBus(MprisClient& client, const Clock& horloge, QObject* parent)
{
    std::shared_ptr<V5ServiceDeLecture> service;
    if (client.isConnected()) service = std::make_shared<V5ServiceMpris>(client, horloge);
    return std::make_unique<V5MediaRemote>(std::move(service), std::make_shared<RouteDuSysteme>(client), horloge,
                                           parent);
}

void V5MediaRemote::attendreLesTravaux()
{
    // Draining ends the workers' blocks, but their results are queued events: m_media changes once
    // the main loop has run them.
    m_lectures->drain();
    m_commandes->drain();
}

void V5MediaRemote::assigner(std::optional<V5Media> media)
{
    // The order matters: the record first, then the title copy that the reading worker consults,
    // then the signal. The lock is released before the signal, so a slot cannot hold up the
    // worker.
    m_media = std::move(media);
    {
        std::lock_guard verrou(m_pochetteMontreeVerrou);
        m_pochetteMontree =
            m_media && m_media->pochette ? std::optional<QString>(m_media->titre) : std::optional<QString>();
    }
    emit mediaAssigne();
}

void V5MediaRemote::demarrer()
{
    // A generation is present exactly while the poll runs, so a second start neither observes
    // twice nor adds a second timer chain.
    if (m_generation) return;
    if (m_service) {
        m_service->observer(this, [this] { rafraichir(); });
        m_observe = true;
    }
    lancerLeBattement(2);
}

void V5MediaRemote::arreter()
{
    if (m_service) m_service->cesser(this);
    m_observe = false;
    // The timer already armed still fires, finds no matching generation and does not arm another.
    m_generation.reset();
}

void V5MediaRemote::lancerLeBattement(double periode)
{
    // The counter only grows, so a timer left from before a stop cannot match the generation of a
    // later start.
    m_generation = ++m_generations;
    m_periode = periode;
    armer(*m_generation);
    rafraichir();
}

// Arms one tick, which arms the next: a period of 2 gives 2000 ms, one of 6 gives 6000 ms.
void V5MediaRemote::armer(std::uint64_t generation)
{
    const auto delai = std::chrono::milliseconds(static_cast<std::int64_t>(m_periode * 1000));
    m_horloge.callAfter(delai, this, [this, generation] {
        if (m_generation != generation) return;  // stopped, or replaced by another cadence
        armer(generation);
        rafraichir();
    });
}

void V5MediaRemote::ajusterLeBattement(bool quelqueChoseJoue)
{
    const double voulue = quelqueChoseJoue ? 2 : 6;
    // The exact comparison of doubles holds because the period is only ever assigned 2 or 6. The
    // second test keeps a reading that ends after arreter() from restarting the poll.
    if (voulue == m_periode || !m_generation) return;
    m_generation = ++m_generations;
    m_periode = voulue;
    // No refresh here, unlike lancerLeBattement(): the caller is just handling a reading, and the
    // new delay counts from now.
    armer(*m_generation);
}

void V5MediaRemote::rafraichir()
{
    if (m_service) m_service->info(this, [this](const V5InfoDeLecture& info) { recevoir(info); });
    // The service is asked on each refresh, but a reading still under way is not doubled; the flag
    // falls in the block that lireLesLecteurs() posts back.
    if (m_releveEnCours) return;
    m_releveEnCours = true;
    // The title is copied here because the worker may not read m_media.
    std::optional<QString> titreAvant = m_media ? std::optional<QString>(m_media->titre) : std::nullopt;
    m_lectures->async([this, soi = QPointer<V5MediaRemote>(this), titreAvant = std::move(titreAvant)] {
        lireLesLecteurs(soi, titreAvant);
    });
}

void V5MediaRemote::recevoir(const V5InfoDeLecture& info)
{
    if (!info.titre || info.titre->isEmpty()) {
        // A service without a title says nothing about a record that came from the player route;
        // only that route's own empty reading clears it.
        if (m_venaitDUnScript) return;  // the player route's reading stays
        if (m_media) assigner(std::nullopt);
        return;
    }
    V5Media lecture;
    lecture.titre = *info.titre;
    lecture.artiste = info.artiste;
    lecture.album = info.album;
    lecture.duree = info.duree;
    lecture.positionRelevee = info.position;
    // Without a timestamp the position counts as read now, and below, a missing rate counts as
    // stopped.
    lecture.releveA = info.horodatage.value_or(m_horloge.wallNow());
    lecture.vitesse = info.vitesse.value_or(0);
    // The application is not known yet, so the previous one is kept until paquet() answers. That
    // answer does not run inside the call, so it finds the record assigned below.
    lecture.source = m_media ? m_media->source : std::nullopt;
    if (info.pochette) {
        lecture.pochette = info.pochette;
        lecture.teinte = V5MediaTeinte::depuis(*info.pochette);
    }
    if (m_service) {
        m_service->paquet(this, [this](std::optional<QString> paquet) {
            if (!m_media) return;
            V5Media courant = *m_media;
            courant.source = std::move(paquet);
            assigner(std::move(courant));
        });
    }
    m_venaitDUnScript = false;
    // An unchanged reading is not assigned again, which spares the listeners a signal at each
    // poll.
    if (!m_media || *m_media != lecture) assigner(std::move(lecture));
}

void V5MediaRemote::lireLesLecteurs(const QPointer<V5MediaRemote>& soi, std::optional<QString> titreAvant)
{
    std::optional<V5Media> resultat = m_route->lireLesLecteurs();
    // A paused player (rate 0) gives way to a browser that has something, but stays the result
    // when the browser has nothing.
    if (!resultat || resultat->vitesse <= 0) {
        if (std::optional<V5Media> navigateur = m_route->lireLeNavigateur()) resultat = std::move(navigateur);
    }
    if (!resultat) {
        surLeFilPrincipal(soi, [this] {
            ajusterLeBattement(false);
            if (m_venaitDUnScript && m_media) {
                assigner(std::nullopt);
                m_venaitDUnScript = false;
            }
            // Both outcomes must lower this flag, or rafraichir() would start no further reading.
            m_releveEnCours = false;
        });
        return;
    }
    bool pochetteMontree = false;
    {
        std::lock_guard verrou(m_pochetteMontreeVerrou);
        // An absent title equals no string, so a record shown without artwork leads to a fetch
        // attempt.
        pochetteMontree = m_pochetteMontree == resultat->titre;
    }
    if (!pochetteMontree) essayerLaPochette(*resultat);
    surLeFilPrincipal(soi, [this, lecture = std::move(*resultat), titreAvant = std::move(titreAvant)]() mutable {
        // The fetch was skipped if this title's artwork was already shown, so the new record takes
        // the artwork and tint from the current one instead of losing them.
        if (titreAvant && *titreAvant == lecture.titre && m_media && m_media->pochette) {
            lecture.pochette = m_media->pochette;
            lecture.teinte = m_media->teinte;
        }
        // Read before the record is moved away on the next line.
        const bool joue = lecture.vitesse > 0;
        if (!m_media || *m_media != lecture) assigner(std::move(lecture));
        m_venaitDUnScript = true;
        ajusterLeBattement(joue);
        m_releveEnCours = false;
    });
}

void V5MediaRemote::essayerLaPochette(V5Media& lecture)
{
    if (lecture.source != QLatin1String(kPaquetAvecPochette)) return;
    // Counts the tries per title: after five failures the title is left alone, and a success sets
    // the count straight to five.
    int& essais = m_essaisDePochette[lecture.titre];
    if (essais >= kEssaisDePochette) return;
    ++essais;
    if (const std::optional<QImage> image = m_route->pochetteDuLecteur()) {
        lecture.pochette = image;
        lecture.teinte = V5MediaTeinte::depuis(*image);
        essais = kEssaisDePochette;
    }
    // Bounds the map: at 25 titles all are forgotten but the current one, whose count is saved
    // first. `essais` refers into the map and must not be used after the clear.
    if (m_essaisDePochette.size() >= kTitresRetenus) {
        const int garde = m_essaisDePochette.count(lecture.titre) ? m_essaisDePochette[lecture.titre] : 1;
        m_essaisDePochette.clear();
        m_essaisDePochette[lecture.titre] = garde;
    }
}

// Takes the same action in two forms, `commande` for the service and `geste` for the player route.
// On the player route, true means queued, not that a player accepted it.
bool V5MediaRemote::envoyer(Commande commande, V5MediaGeste geste)
{
    if (m_venaitDUnScript) {
        const QPointer<V5MediaRemote> soi(this);
        m_commandes->async([this, soi, geste, route = m_route] {
            if (const std::optional<V5MediaScript::Lecteur> lecteur = route->lecteurActif())
                route->commander(geste, *lecteur);
            surLeFilPrincipal(soi, [this] { rafraichir(); });
        });
        return true;
    }
    if (!m_service) return false;
    const bool acceptee = m_service->commande(commande);
    // The command goes out without waiting for its effect, so the reading is delayed to let the
    // player change state.
    m_horloge.callAfter(std::chrono::milliseconds(350), this, [this] { rafraichir(); });
    return acceptee;
}

void V5MediaRemote::positionner(double secondes)
{
    // The player is chosen at the time of the request, so a seek that waits in the queue still
    // goes to the player that was active then.
    const std::optional<V5MediaScript::Lecteur> lecteur = m_route->lecteurActif();
    if (!lecteur) return;
    const QPointer<V5MediaRemote> soi(this);
    m_commandes->async([this, soi, secondes, lecteur = *lecteur, route = m_route] {
        route->positionner(secondes, lecteur);
        surLeFilPrincipal(soi, [this] { rafraichir(); });
    });
}
