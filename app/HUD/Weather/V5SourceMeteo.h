#pragma once
// The only part of the notch that talks to the weather service: searching cities by name on its geocoding
// endpoint, reading the current weather and today's extremes of one city on its forecast endpoint. Requests run
// on a thread of its own, where answers are decoded too; results reach the caller's thread as a value or an Echec.
//
// The session sends and keeps nothing but the request: no cache, no cookie (none stored, none sent), no credentials;
// redirects only to HTTPS; a request is given up after 8 s without data or 12 s in all, counted on the clock.
// Every query value is percent-encoded in full ("+" included, which a service would otherwise read as a space).

#include "Clock.h"
#include "Result.h"
#include "V5Meteo.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QThread;

class V5SourceMeteo : public QObject {
    Q_OBJECT
public:
    enum class Echec { reseau, reponseIllisible, villeIntrouvable };

    struct Session {
        V5ServiceMeteo service = V5ServiceMeteo::parDefaut();  // hosts may carry a port ("127.0.0.1:8443")
        QList<QSslCertificate> autoritesEnPlus;                // trusted besides the system's (a test's server)
        std::chrono::milliseconds silenceMax{8'000};
        std::chrono::milliseconds dureeMax{12'000};
        const Clock* horloge = nullptr;  // the system clock when null
    };

    template <class T> using Issue = Result<T, Echec>;
    using Demande = std::uint64_t;

    V5SourceMeteo();  // the built-in service, the system clock
    explicit V5SourceMeteo(Session session, QObject* parent = nullptr);
    ~V5SourceMeteo() override;

    // The cities matching `texte` (trimmed); blank text sends nothing and gives an empty list. `fin` runs on
    // `contexte`'s thread, not at all once `contexte` is gone.
    Demande chercherVille(const QString& texte, QObject* contexte,
                          std::function<void(Issue<std::vector<V5VilleMeteo>>)> fin);
    // The current weather of `ville`: a complete reading, or an Echec.
    Demande relever(const V5VilleMeteo& ville, QObject* contexte, std::function<void(Issue<V5ReleveMeteo>)> fin);
    // Aborts the transfer: its caller gets reseau.
    void annuler(Demande demande);

    // Unreadable answers give an empty list; a result lacking a name or a coordinate makes the whole answer
    // unreadable.
    static std::vector<V5VilleMeteo> lireLesVilles(const QByteArray& corps);
    // Nothing without "current" and its "temperature_2m", or when any member present has the wrong type.
    static std::optional<V5ReleveMeteo> lireLeReleve(const QByteArray& corps, const QString& ville, Date quand);

    // The addresses asked (exposed for the tests of their form).
    static QUrl adresseDeRecherche(const V5ServiceMeteo& service, const QString& texte);
    static QUrl adresseDuReleve(const V5ServiceMeteo& service, const V5VilleMeteo& ville);

private:
    class Transferts;
    Demande recuperer(QUrl adresse, std::function<void(Issue<QByteArray>)> fin);

    Session m_session;
    QThread* m_fil = nullptr;
    Transferts* m_transferts = nullptr;  // lives on m_fil
    std::uint64_t m_prochaine = 1;
};
