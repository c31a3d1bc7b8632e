#include "V5SourceNotifications.h"

#include "Bundles/PropertyList.h"
#include "Database/SqlConnection.h"
#include "Database/SqlError.h"

#include <QDir>
#include <QMetaObject>
#include <QPointer>
#include <QUuid>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kRequete = "SELECT a.identifier, r.data, r.delivered_date, r.request_date\n"
                                      "FROM record r JOIN app a ON a.app_id = r.app_id\n"
                                      "ORDER BY COALESCE(r.delivered_date, r.request_date) DESC\n"
                                      "LIMIT ?;";

// A byte copy into a new file of mode 0600 that must not exist yet.
std::error_code copierLeFichier(const std::filesystem::path& source, const std::filesystem::path& cible)
{
    const int entree = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (entree < 0) return {errno, std::generic_category()};
    const int sortie = ::open(cible.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (sortie < 0) {
        const int erreur = errno;
        ::close(entree);
        return {erreur, std::generic_category()};
    }
    std::error_code resultat;
    char tampon[64 * 1024];
    for (;;) {
        const ssize_t lus = ::read(entree, tampon, sizeof tampon);
        if (lus == 0) break;
        if (lus < 0) {
            if (errno == EINTR) continue;
            resultat = {errno, std::generic_category()};
            break;
        }
        for (ssize_t ecrits = 0; ecrits < lus;) {
            const ssize_t n = ::write(sortie, tampon + ecrits, static_cast<std::size_t>(lus - ecrits));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                resultat = {errno, std::generic_category()};
                break;
            }
            ecrits += n;
        }
        if (resultat) break;
    }
    ::close(entree);
    if (::close(sortie) != 0 && !resultat) resultat = {errno, std::generic_category()};
    return resultat;
}

std::optional<QString> texteDe(const PlistValue& req, std::string_view cle)
{
    const auto texte = req.text(cle);
    if (!texte) return std::nullopt;
    return QString::fromStdString(*texte);
}

}  // namespace

V5SourceNotifications::V5SourceNotifications(std::optional<std::filesystem::path> base, QObject* parent)
    : QObject(parent), m_base(std::move(base)), m_file("com.orvanel.notifications.lecture", 10)
{}

V5SourceNotifications::V5SourceNotifications(NotificationBusWatch& veille, QObject* parent)
    : QObject(parent), m_veille(&veille), m_file("com.orvanel.notifications.lecture", 10)
{
    connect(&veille, &NotificationBusWatch::notified, this, &V5SourceNotifications::changees);
    connect(&veille, &NotificationBusWatch::stateChanged, this, &V5SourceNotifications::changees);
}

V5SourceNotifications::~V5SourceNotifications() = default;

V5SourceNotifications::Issue V5SourceNotifications::depuisLeBus(NotificationBusWatch::State etat,
                                                                const std::vector<ObservedNotification>& vues,
                                                                int maximum)
{
    using S = NotificationBusWatch::State;
    if (etat == S::refused || etat == S::noBus) return Echec::indisponible;
    std::vector<V5Notification> notifications;
    for (auto vue = vues.rbegin(); vue != vues.rend() && int(notifications.size()) < maximum; ++vue) {
        const QString application = vue->desktopEntry.isEmpty() ? vue->appName : vue->desktopEntry;
        if (auto n = V5Notification::depuis(application, vue->summary, std::nullopt, vue->body,
                                            Date::fromUnix(double(vue->when.toMSecsSinceEpoch()) / 1000.0)))
            notifications.push_back(std::move(*n));
    }
    return notifications;
}

void V5SourceNotifications::lire(int maximum, QObject* contexte, std::function<void(Issue)> fin)
{
    if (m_veille) {
        Issue issue = depuisLeBus(m_veille->state(), m_veille->seen(), maximum);
        QMetaObject::invokeMethod(
            this,
            [contexte = QPointer<QObject>(contexte), fin = std::move(fin), issue = std::move(issue)] {
                if (contexte) fin(issue);
            },
            Qt::QueuedConnection);
        return;
    }
    m_file.async([this, maximum, contexte = QPointer<QObject>(contexte), fin = std::move(fin)] {
        Issue issue = lireMaintenant(maximum, m_base);
        QMetaObject::invokeMethod(
            this,
            [contexte, fin, issue = std::move(issue)] {
                if (contexte) fin(issue);
            },
            Qt::QueuedConnection);
    });
}

V5SourceNotifications::Issue V5SourceNotifications::lireMaintenant(int maximum,
                                                                   const std::optional<std::filesystem::path>& base)
{
    if (!base) return Echec::indisponible;
    std::error_code ec;
    if (!std::filesystem::exists(*base, ec)) return Echec::absente;
    const auto copie = copier(*base);
    if (!copie) return Echec::accesRefuse;
    std::vector<V5Notification> notifications = interroger(*copie, maximum);
    std::filesystem::remove_all(copie->parent_path(), ec);  // a failure leaves nothing worse than a private folder
    return notifications;
}

Result<std::filesystem::path, std::error_code> V5SourceNotifications::copier(const std::filesystem::path& base)
{
    const std::filesystem::path temporaire = QDir::tempPath().toStdString();
    std::error_code ec;
    std::filesystem::create_directories(temporaire, ec);
    if (ec) return ec;
    const std::filesystem::path dossier =
        temporaire / ("orvanel-notifs-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString());
    // Exclusively, and private from the start: a shared temporary folder is readable by every user.
    if (::mkdir(dossier.c_str(), 0700) != 0) return std::error_code(errno, std::generic_category());
    const std::filesystem::path copie = dossier / "db";
    if (const std::error_code erreur = copierLeFichier(base, copie)) {
        std::filesystem::remove_all(dossier, ec);
        return erreur;
    }
    for (const char* suffixe : {"-wal", "-shm"}) {
        std::filesystem::path compagnon = base;
        compagnon += suffixe;
        std::filesystem::path copieDuCompagnon = copie;
        copieDuCompagnon += suffixe;
        if (std::filesystem::exists(compagnon, ec)) (void)copierLeFichier(compagnon, copieDuCompagnon);
    }
    return copie;
}

std::vector<V5Notification> V5SourceNotifications::interroger(const std::filesystem::path& copie, int maximum)
{
    std::vector<V5Notification> notifications;
    try {
        Connection connexion = Connection::open(copie, OpenMode::readOnly, std::chrono::milliseconds(0));
        Statement requete = connexion.prepare(kRequete);
        requete.bind(1, static_cast<std::int64_t>(static_cast<std::int32_t>(maximum)));
        while (requete.step()) {
            if (requete.isNull(0)) continue;
            const QString application = QString::fromUtf8(requete.columnText(0));
            const std::string_view charge = requete.columnBlob(1);
            if (charge.empty()) continue;
            const double livree = requete.columnDouble(2);
            const Date quand(livree > 0 ? livree : requete.columnDouble(3));
            if (auto notification = lireLaCharge(charge, application, quand))
                notifications.push_back(std::move(*notification));
        }
    } catch (const DbError&) {
        // Unopenable, another layout, or a row that cannot be stepped: what was read so far stands.
    }
    return notifications;
}

std::optional<V5Notification> V5SourceNotifications::lireLaCharge(std::string_view octets, const QString& application,
                                                                  Date quand)
{
    const std::optional<PlistValue> racine = PropertyList::parse(octets);
    if (!racine || !racine->dictionary()) return std::nullopt;
    const PlistValue* req = racine->find("req");
    if (!req || !req->dictionary()) return std::nullopt;
    return V5Notification::depuis(application, texteDe(*req, "titl"), texteDe(*req, "subt"), texteDe(*req, "body"),
                                  quand);
}
