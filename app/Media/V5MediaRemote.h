#pragma once
// The notch panel's one source of what is playing. Each refresh asks two routes: the now-playing service (here the
// media players on the session bus, through their player interface) and the player route (the scripted players,
// then a browser tab when no player plays). The latest answer is published as `media`, re-read on the service's
// change signals and on a poll of 2 s while something plays, 6 s otherwise; the panel's commands go to the player by
// the route that reaches it. Confined to the main thread; the player reading runs on a utility worker, one at a
// time, commands and seeks on another worker.

#include "Clock.h"
#include "V5Media.h"
#include "V5MediaGeste.h"
#include "V5MediaScript.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class MprisClient;
class SerialQueue;

// What the service answers: each entry absent when missing or of another type.
struct V5InfoDeLecture {
    std::optional<QString> titre;
    std::optional<QString> artiste;
    std::optional<QString> album;
    std::optional<double> duree;     // seconds
    std::optional<double> position;  // seconds
    std::optional<Date> horodatage;  // when the position was valid
    std::optional<double> vitesse;
    std::optional<QImage> pochette;  // decoded artwork
};

// The now-playing service as the source uses it. Its completions run on `contexte`'s thread, never inside the
// call, and not at all once `contexte` is gone.
class V5ServiceDeLecture {
public:
    enum class Commande {
        lancerLecture = 0,
        mettreEnPause = 1,
        basculerLecture = 2,
        pisteSuivante = 4,
        pistePrecedente = 5
    };

    virtual ~V5ServiceDeLecture() = default;
    // Reads the item off the calling thread; an empty info when nothing plays.
    virtual void info(QObject* contexte, std::function<void(V5InfoDeLecture)> recevoir) = 0;
    // Whether a player was there to take it; the command itself goes out without waiting.
    virtual bool commande(Commande commande) = 0;
    // The application of the playing item (its desktop-file id), or none.
    virtual void paquet(QObject* contexte, std::function<void(std::optional<QString>)> recevoir) = 0;
    // `changement` runs on `contexte`'s thread on each of the service's change signals until cesser().
    virtual void observer(QObject* contexte, std::function<void()> changement) = 0;
    virtual void cesser(QObject* contexte) = 0;
};

// The player route: scripted players and the browser tab. Blocking; called on the source's workers.
class V5RouteDesLecteurs {
public:
    virtual ~V5RouteDesLecteurs() = default;
    virtual std::optional<V5Media> lireLesLecteurs() = 0;
    virtual std::optional<V5Media> lireLeNavigateur() = 0;
    virtual std::optional<QImage> pochetteDuLecteur() = 0;
    // From the last reading, without waiting.
    virtual std::optional<V5MediaScript::Lecteur> lecteurActif() = 0;
    virtual bool commander(V5MediaGeste geste, const V5MediaScript::Lecteur& lecteur) = 0;
    virtual bool positionner(double secondes, const V5MediaScript::Lecteur& lecteur) = 0;
};

class V5MediaRemote : public QObject {
    Q_OBJECT
public:
    using Commande = V5ServiceDeLecture::Commande;

    // The player whose artwork the player route can fetch.
    static constexpr const char* kPaquetAvecPochette = "com.apple.Music";
    static constexpr int kEssaisDePochette = 5;
    static constexpr std::size_t kTitresRetenus = 25;

    // `service` is absent without a session bus. Starts at once, as demarrer() does.
    V5MediaRemote(std::shared_ptr<V5ServiceDeLecture> service, std::shared_ptr<V5RouteDesLecteurs> route,
                  const Clock& horloge = systemClock(), QObject* parent = nullptr);
    ~V5MediaRemote() override;

    // The players on `client`'s bus, the players' controls through it, and the browser route.
    static std::unique_ptr<V5MediaRemote> surLeBus(MprisClient& client, const Clock& horloge = systemClock(),
                                                   QObject* parent = nullptr);

    const std::optional<V5Media>& media() const { return m_media; }
    bool enMarche() const { return m_generation.has_value(); }
    double periodeCourante() const { return m_periode; }
    bool releveEnCours() const { return m_releveEnCours; }

    void demarrer();
    void arreter();
    void rafraichir();
    bool envoyer(Commande commande, V5MediaGeste geste);
    void positionner(double secondes);

    // Waits for the workers' queued work (tests and shutdown only; never on a thread that must stay responsive).
    void attendreLesTravaux();

signals:
    // On every assignment of `media`, equal or not.
    void mediaAssigne();

private:
    void assigner(std::optional<V5Media> media);
    void lancerLeBattement(double periode);
    void armer(std::uint64_t generation);
    void ajusterLeBattement(bool quelqueChoseJoue);
    void recevoir(const V5InfoDeLecture& info);
    void lireLesLecteurs(const QPointer<V5MediaRemote>& soi, std::optional<QString> titreAvant);
    void essayerLaPochette(V5Media& lecture);

    std::shared_ptr<V5ServiceDeLecture> m_service;
    std::shared_ptr<V5RouteDesLecteurs> m_route;
    const Clock& m_horloge;
    std::optional<V5Media> m_media;
    bool m_observe = false;
    std::optional<std::uint64_t> m_generation;  // the running poll; absent while stopped
    std::uint64_t m_generations = 0;
    double m_periode = 2;
    bool m_releveEnCours = false;
    bool m_venaitDUnScript = false;
    std::map<QString, int> m_essaisDePochette;  // touched only on the reading worker
    std::unique_ptr<SerialQueue> m_lectures;
    std::unique_ptr<SerialQueue> m_commandes;
    std::mutex m_pochetteMontreeVerrou;
    std::optional<QString> m_pochetteMontree;  // the shown record's title while it has an artwork
};
