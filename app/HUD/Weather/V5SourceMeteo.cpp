/*
 * Asks the weather service for cities or for one city's weather and hands back decoded values.
 * chercherVille and relever build an address on the caller's thread, then recuperer queues the
 * transfer to Transferts on the thread m_fil. The answer's bytes are decoded there by
 * lireLesVilles or lireLeReleve, and livrer posts the outcome back to the source's own thread. The
 * two threads share no lock: work crosses between them only as queued calls carrying their own
 * copies. Both decoders read through Lecteur, whose single flag refuses a whole answer as soon as
 * one member has the wrong kind.
 */
#include "V5SourceMeteo.h"

#include "Json/Json.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QThread>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>

namespace {

// The largest body accepted, to the byte: 1,048,576 bytes pass, one more turns the request into
// Echec::reseau.
constexpr qint64 kCorpsMax = 1024 * 1024;  // a weather answer is a few kilobytes

// Every character but the unreserved ones is escaped: "+" and "&" in a city's name reach the service as written.
QString encode(const QString& valeur) { return QString::fromLatin1(QUrl::toPercentEncoding(valeur)); }

// Only the values are escaped, so keys must be plain ASCII words. A search for "Le Mans" gives the
// query "name=Le%20Mans&count=5&language=fr&format=json". StrictMode keeps the escapes as they are
// instead of correcting them.
QUrl adresse(const QString& hote, const QString& chemin, const std::vector<std::pair<QString, QString>>& requete)
{
    QString texte;
    for (const auto& [cle, valeur] : requete) {
        if (!texte.isEmpty()) texte += u'&';
        texte += cle + u'=' + encode(valeur);
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(hote, QUrl::StrictMode);
    url.setPath(chemin, QUrl::StrictMode);
    url.setQuery(texte, QUrl::StrictMode);
    // An empty host gives an empty, invalid QUrl; chercherVille and relever test isValid() and
    // send nothing in that case.
    if (url.host().isEmpty()) return {};
    return url;
}

// "%.2f", whatever the locale: 48.85661 is "48.86", -0.004 "-0.00".
QString deuxDecimales(double valeur)
{
    // to_chars writes no terminating zero, hence the explicit length below. Any latitude or
    // longitude fits easily; a number too long for 64 characters gives a null text instead of a
    // truncated one.
    std::array<char, 64> tampon{};
    const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(), valeur, std::chars_format::fixed, 2);
    if (fin.ec != std::errc()) return {};
    return QString::fromLatin1(tampon.data(), fin.ptr - tampon.data());
}

using Json = nlohmann::json;

// A member read as the service's answer declares it: absent (or null) is absent; any other kind than the declared
// one makes the whole answer undecodable.
struct Lecteur {
    // Goes to false and never back, so a decoder can read many members in a row and test once at
    // the end. An absent member leaves it alone: the decoder decides which ones are required.
    bool ok = true;

    // The pointer returned leads into `objet` and lives no longer than the parsed document.
    const Json* membre(const Json& objet, const char* cle)
    {
        const auto it = objet.find(cle);
        if (it == objet.end() || it->is_null()) return nullptr;
        return &*it;
    }
    std::optional<double> nombre(const Json& objet, const char* cle)
    {
        const Json* m = membre(objet, cle);
        if (!m) return std::nullopt;
        if (!m->is_number()) return ok = false, std::nullopt;
        return m->get<double>();
    }
    // A whole number written as a float is accepted: 3.0 gives 3, while 3.5 clears ok. The 9.0e15
    // bound stays under 2^53, where a double still holds every integer exactly and the cast cannot
    // overflow.
    std::optional<std::int64_t> entier(const Json& objet, const char* cle)
    {
        const Json* m = membre(objet, cle);
        if (!m) return std::nullopt;
        if (m->is_number_integer()) return m->get<std::int64_t>();
        if (m->is_number_float()) {
            const double v = m->get<double>();
            if (std::trunc(v) == v && std::fabs(v) < 9.0e15) return static_cast<std::int64_t>(v);
        }
        return ok = false, std::nullopt;
    }
    std::optional<QString> texte(const Json& objet, const char* cle)
    {
        const Json* m = membre(objet, cle);
        if (!m) return std::nullopt;
        if (!m->is_string()) return ok = false, std::nullopt;
        return QString::fromStdString(m->get<std::string>());
    }
    // Null with ok still true means absent; null with ok false means present but not an object.
    // Callers must look at both.
    const Json* objet(const Json& parent, const char* cle)
    {
        const Json* m = membre(parent, cle);
        if (m && !m->is_object()) return ok = false, nullptr;
        return m;
    }
    // The first entry of a list whose every entry has the kind `estDuBonType` accepts.
    template <class Test> const Json* premier(const Json& parent, const char* cle, Test estDuBonType)
    {
        // All the entries are checked, not just the one returned: [21.5, null] is refused although
        // its first entry is a number. An empty list counts as absent and leaves ok alone.
        const Json* m = membre(parent, cle);
        if (!m) return nullptr;
        if (!m->is_array()) return ok = false, nullptr;
        for (const Json& e : *m)
            if (!estDuBonType(e)) return ok = false, nullptr;
        return m->empty() ? nullptr : &m->front();
    }
};

// The service's times end with hour and minute, so a text ending in "T06:12" gives "06:12".
// Without a colon in the last five characters, as with a bare date, there is no time, and the
// reading is kept without it.
std::optional<QString> heure(const std::optional<QString>& entree)
{
    if (!entree || entree->size() < 5) return std::nullopt;
    const QString fin = entree->right(5);
    if (!fin.contains(u':')) return std::nullopt;
    return fin;
}

// An answer nested deeper than any forecast is refused before it is parsed.
Json lireJson(const QByteArray& corps)
{
    if (!StrictJson::depthWithinLimit(std::string_view(corps.constData(), static_cast<std::size_t>(corps.size()))))
        return Json(Json::value_t::discarded);
    // The last argument turns exceptions off: a syntax error gives a discarded value, like the
    // refusal above, so callers need one is_discarded() test for both.
    return Json::parse(corps.begin(), corps.end(), nullptr, false);
}

}  // namespace

// The transfers, on the source's own thread.
class V5SourceMeteo::Transferts : public QObject {
public:
    // The session is copied, so the transfer thread never reads the source's own member.
    explicit Transferts(const Session& session) : m_session(session) {}

    // Must run on m_fil, where the network objects live. `fin` is called there too, only from the
    // finished handler: a timeout, a cancellation and an oversized body all call abort() and end
    // up in that one place.
    void lancer(Demande id, const QUrl& adresse, std::function<void(Issue<QByteArray>)> fin)
    {
        QNetworkRequest requete(adresse);
        requete.setTransferTimeout(0);  // the silence and the total are counted below, on the clock
        requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        requete.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        requete.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        requete.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
        requete.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        requete.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        if (!m_session.autoritesEnPlus.isEmpty()) {
            // Starts from the default configuration so the extra authorities add to the system's,
            // and applies to this request only.
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.addCaCertificates(m_session.autoritesEnPlus);
            requete.setSslConfiguration(tls);
        }
        QNetworkReply* const reponse = reseau().get(requete);
        m_encours[id] = reponse;

        struct Etat {
            std::chrono::steady_clock::time_point derniereActivite;
            bool fini = false;
            QByteArray corps;
            bool tropGros = false;
        };
        // Shared by the handlers and the timed checks, which run long after this method has
        // returned.
        auto etat = std::make_shared<Etat>();
        const Clock* const horloge = m_session.horloge ? m_session.horloge : &systemClock();
        const auto silenceMax = m_session.silenceMax;
        // Each sign of life arms one check, a silence later; the check gives up only if nothing came since. The
        // clock has no cancel, and an answer this small gives few signs of life.
        auto actif = [reponse, etat, horloge, silenceMax] {
            if (etat->fini) return;
            etat->derniereActivite = horloge->steadyNow();
            // Example with an 8 s silence: signs of life at 0 s and 3 s arm checks at 8 s and 11
            // s. The first finds 5 s elapsed and does nothing; the second finds 8 s and aborts.
            // `fini` is tested before the reply is touched.
            horloge->callAfter(silenceMax, reponse, [reponse, etat, horloge, silenceMax] {
                if (!etat->fini && horloge->steadyNow() - etat->derniereActivite >= silenceMax) reponse->abort();
            });
        };
        actif();  // a connection that never starts is given up too
        // Armed once and pushed back by nothing: a server sending a few bytes every 5 s never
        // falls silent, yet is cut at 12 s.
        horloge->callAfter(m_session.dureeMax, reponse, [reponse, etat] {
            if (!etat->fini) reponse->abort();
        });
        connect(reponse, &QNetworkReply::socketStartedConnecting, this, actif);
        connect(reponse, &QNetworkReply::encrypted, this, actif);
        connect(reponse, &QNetworkReply::requestSent, this, actif);
        connect(reponse, &QNetworkReply::metaDataChanged, this, actif);
        connect(reponse, &QNetworkReply::downloadProgress, this, actif);
        connect(reponse, &QNetworkReply::readyRead, this, [reponse, etat, actif] {
            actif();  // progress signals are spaced out in time; each arrival of bytes counts
            // Reads at most one byte past the limit, which is enough to know the body is too big
            // without storing the rest.
            etat->corps += reponse->read(kCorpsMax + 1 - etat->corps.size());
            if (etat->corps.size() > kCorpsMax) {
                // Set before abort(), which can emit finished() before it returns; the handler
                // below must already see it.
                etat->tropGros = true;
                reponse->abort();
            }
        });
        connect(reponse, &QNetworkReply::finished, this, [this, id, reponse, etat, fin] {
            // Guards the single call to `fin`, and setting `fini` also disarms the checks still
            // waiting on the clock.
            if (etat->fini) return;
            etat->fini = true;
            m_encours.erase(id);
            // Deferred because the reply is still emitting this signal.
            reponse->deleteLater();
            // Without any HTTP answer the attribute is empty and reads as 0, which falls outside
            // 200 to 299 and counts as a failure.
            const int statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reponse->error() != QNetworkReply::NoError || etat->tropGros || statut < 200 || statut > 299) {
                fin(Echec::reseau);
                return;
            }
            // Takes the bytes still buffered that no readyRead announced, under the same limit.
            etat->corps += reponse->read(kCorpsMax + 1 - etat->corps.size());
            if (etat->corps.size() > kCorpsMax) {
                fin(Echec::reseau);
                return;
            }
            fin(etat->corps);
        });
    }

    void annuler(Demande id)
    {
        const auto it = m_encours.find(id);
        // abort() leads to the finished handler, which erases this entry, so `it` must not be used
        // afterwards. An id that is unknown or already finished does nothing.
        if (it != m_encours.end() && it->second) it->second->abort();
    }

private:
    QNetworkAccessManager& reseau()
    {
        // Created on first use, inside lancer, because it must belong to the thread that uses it;
        // the constructor of Transferts runs on the caller's thread.
        if (!m_reseau) m_reseau = new QNetworkAccessManager(this);  // no cache, cookies unused (above)
        return *m_reseau;
    }

    Session m_session;
    QNetworkAccessManager* m_reseau = nullptr;
    std::map<Demande, QPointer<QNetworkReply>> m_encours;
};

V5SourceMeteo::V5SourceMeteo(Session session, QObject* parent) : QObject(parent), m_session(std::move(session))
{
    m_fil = new QThread(this);
    m_fil->setObjectName(QStringLiteral("meteo"));
    // Has no parent, since Qt refuses to move an object with a parent to another thread. Its
    // deletion is tied to the end of m_fil instead, and the connection is made before the thread
    // starts.
    m_transferts = new Transferts(m_session);
    m_transferts->moveToThread(m_fil);
    connect(m_fil, &QThread::finished, m_transferts, &QObject::deleteLater);
    m_fil->start();
}

V5SourceMeteo::V5SourceMeteo() : V5SourceMeteo(Session{}) {}

V5SourceMeteo::~V5SourceMeteo()
{
    // Waiting matters: handlers on m_fil hold `this`, so the thread must have stopped before the
    // source goes. Results already posted to the source are dropped with it, and their `fin` is
    // not called.
    m_fil->quit();
    m_fil->wait();
}

QUrl V5SourceMeteo::adresseDeRecherche(const V5ServiceMeteo& service, const QString& texte)
{
    return adresse(service.hoteGeocodage, QStringLiteral("/v1/search"),
                   {{QStringLiteral("name"), texte},
                    {QStringLiteral("count"), QStringLiteral("5")},
                    {QStringLiteral("language"), QStringLiteral("fr")},
                    {QStringLiteral("format"), QStringLiteral("json")}});
}

// The names listed here are those lireLeReleve reads, so change both together. One forecast day
// means the first entry of each daily list is today, and the "auto" time zone makes sunrise and
// sunset the city's local times.
QUrl V5SourceMeteo::adresseDuReleve(const V5ServiceMeteo& service, const V5VilleMeteo& ville)
{
    return adresse(
        service.hotePrevisions, QStringLiteral("/v1/forecast"),
        {{QStringLiteral("latitude"), deuxDecimales(ville.latitude)},
         {QStringLiteral("longitude"), deuxDecimales(ville.longitude)},
         {QStringLiteral("current"),
          QStringLiteral("temperature_2m,apparent_temperature,weather_code,wind_speed_10m,relative_humidity_2m,"
                         "precipitation")},
         {QStringLiteral("daily"), QStringLiteral("temperature_2m_max,temperature_2m_min,uv_index_max,sunrise,sunset")},
         {QStringLiteral("forecast_days"), QStringLiteral("1")},
         {QStringLiteral("timezone"), QStringLiteral("auto")}});
}

V5SourceMeteo::Demande V5SourceMeteo::recuperer(QUrl adresse, std::function<void(Issue<QByteArray>)> fin)
{
    // A plain counter, to be used from the source's thread only. Queued calls keep their order, so
    // an annuler sent after this one always finds the transfer already launched.
    const Demande id = m_prochaine++;
    QMetaObject::invokeMethod(
        m_transferts, [t = m_transferts, id, adresse, fin = std::move(fin)] { t->lancer(id, adresse, fin); },
        Qt::QueuedConnection);
    return id;
}

void V5SourceMeteo::annuler(Demande demande)
{
    QMetaObject::invokeMethod(
        m_transferts, [t = m_transferts, demande] { t->annuler(demande); }, Qt::QueuedConnection);
}

namespace {
// Hands a result to `fin` on the source's (the caller's) thread, once `contexte` is known to be still there.
template <class T> void livrer(QObject* source, QPointer<QObject> contexte, std::function<void(T)> fin, T issue)
{
    // Queued even when already on the source's thread: a request refused at once still answers
    // after the caller has received its id.
    QMetaObject::invokeMethod(
        source,
        [contexte, fin = std::move(fin), issue = std::move(issue)] {
            // Tested at delivery, not at posting, so a context destroyed in between gets nothing.
            if (contexte) fin(issue);
        },
        Qt::QueuedConnection);
}
}  // namespace

V5SourceMeteo::Demande V5SourceMeteo::chercherVille(const QString& texte, QObject* contexte,
                                                    std::function<void(Issue<std::vector<V5VilleMeteo>>)> fin)
{
    using Reponse = Issue<std::vector<V5VilleMeteo>>;
    const QString nom = texte.trimmed();
    const QUrl url = nom.isEmpty() ? QUrl() : adresseDeRecherche(m_session.service, nom);
    if (nom.isEmpty() || !url.isValid()) {
        livrer<Reponse>(this, contexte, std::move(fin),
                        nom.isEmpty() ? Reponse(std::vector<V5VilleMeteo>{}) : Reponse(Echec::reponseIllisible));
        // An id is used up even when nothing is sent, so ids stay unique; cancelling this one has
        // no effect.
        return m_prochaine++;
    }
    return recuperer(url, [this, contexte = QPointer<QObject>(contexte), fin](Issue<QByteArray> corps) {
        // Decoded here, on the source's thread.
        livrer<Reponse>(this, contexte, fin, corps ? Reponse(lireLesVilles(*corps)) : Reponse(corps.error()));
    });
}

V5SourceMeteo::Demande V5SourceMeteo::relever(const V5VilleMeteo& ville, QObject* contexte,
                                              std::function<void(Issue<V5ReleveMeteo>)> fin)
{
    using Reponse = Issue<V5ReleveMeteo>;
    const QUrl url = adresseDuReleve(m_session.service, ville);
    if (!url.isValid()) {
        livrer<Reponse>(this, contexte, std::move(fin), Reponse(Echec::reponseIllisible));
        return m_prochaine++;
    }
    // The clock is borrowed: one given in the session must outlive the source. The city's name is
    // copied below, as `ville` may be gone when the answer comes.
    const Clock* const horloge = m_session.horloge ? m_session.horloge : &systemClock();
    return recuperer(
        url, [this, horloge, nom = ville.nom, contexte = QPointer<QObject>(contexte), fin](Issue<QByteArray> corps) {
            if (!corps) {
                livrer<Reponse>(this, contexte, fin, Reponse(corps.error()));
                return;
            }
            const auto releve = lireLeReleve(*corps, nom, horloge->wallNow());
            livrer<Reponse>(this, contexte, fin, releve ? Reponse(*releve) : Reponse(Echec::reponseIllisible));
        });
}

// All or nothing: one bad entry discards the cities already read. An unreadable answer and one
// without matches both give an empty list.
std::vector<V5VilleMeteo> V5SourceMeteo::lireLesVilles(const QByteArray& corps)
{
    const Json racine = lireJson(corps);
    if (racine.is_discarded() || !racine.is_object()) return {};
    Lecteur l;
    const Json* resultats = l.membre(racine, "results");
    if (!resultats || !resultats->is_array()) return {};
    std::vector<V5VilleMeteo> villes;
    for (const Json& r : *resultats) {
        if (!r.is_object()) return {};
        const auto nom = l.texte(r, "name");
        const auto latitude = l.nombre(r, "latitude");
        const auto longitude = l.nombre(r, "longitude");
        // Both are read before the test, so a country of the wrong kind refuses the answer even
        // when admin1 would have been used.
        const auto admin1 = l.texte(r, "admin1");
        const auto pays = l.texte(r, "country");
        if (!l.ok || !nom || !latitude || !longitude) return {};
        villes.push_back({*nom, admin1 ? admin1 : pays, *latitude, *longitude});
    }
    return villes;
}

std::optional<V5ReleveMeteo> V5SourceMeteo::lireLeReleve(const QByteArray& corps, const QString& ville, Date quand)
{
    const Json racine = lireJson(corps);
    if (racine.is_discarded() || !racine.is_object()) return std::nullopt;
    Lecteur l;
    const Json* actuel = l.objet(racine, "current");
    const Json* jour = l.objet(racine, "daily");
    // "current" is required, whereas a missing or null "daily" only leaves out the day's values. A
    // "daily" that is not an object refuses the answer.
    if (!l.ok || !actuel) return std::nullopt;

    V5ReleveMeteo releve{.ville = ville, .quand = quand};
    const auto temperature = l.nombre(*actuel, "temperature_2m");
    releve.ressenti = l.nombre(*actuel, "apparent_temperature");
    releve.humidite = l.nombre(*actuel, "relative_humidity_2m");
    (void)l.nombre(*actuel, "precipitation");  // asked and checked, not shown
    // A missing code becomes -1, which V5CielsWMO::depuis maps to inconnu.
    releve.codeCiel = l.entier(*actuel, "weather_code").value_or(-1);
    releve.vent = l.nombre(*actuel, "wind_speed_10m");
    if (jour) {
        const auto estNombre = [](const Json& e) { return e.is_number(); };
        const auto estTexte = [](const Json& e) { return e.is_string(); };
        const auto nombre = [](const Json* e) { return e ? std::optional<double>(e->get<double>()) : std::nullopt; };
        const auto texte = [](const Json* e) {
            return e ? std::optional<QString>(QString::fromStdString(e->get<std::string>())) : std::nullopt;
        };
        releve.maximum = nombre(l.premier(*jour, "temperature_2m_max", estNombre));
        releve.minimum = nombre(l.premier(*jour, "temperature_2m_min", estNombre));
        releve.uv = nombre(l.premier(*jour, "uv_index_max", estNombre));
        releve.lever = heure(texte(l.premier(*jour, "sunrise", estTexte)));
        releve.coucher = heure(texte(l.premier(*jour, "sunset", estTexte)));
    }
    // One test covers all the reads above, because ok stays false once cleared. Of the values,
    // only the temperature is required.
    if (!l.ok || !temperature) return std::nullopt;
    releve.temperature = *temperature;
    return releve;
}
