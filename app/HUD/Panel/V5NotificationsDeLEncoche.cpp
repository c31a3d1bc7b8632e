// The notch controller's notifications: a reading of the latest 40 every 60 s, the digest of three, the failures a
// digest outlasts; and the name and icon of an application from an identifier that came from outside, cached.

#include "HUD/Panel/V5HudPanelController.h"

#include "Desktop/ApplicationLauncher.h"
#include "Desktop/DesktopEntry.h"
#include "HUD/Media/V5ModuleMedias.h"
#include "Icons/IconTheme.h"

#include <QImage>

#include <chrono>

namespace {

constexpr int kNotificationsLues = 40;
constexpr int kLignesDuResume = 3;
// Two failures in a row leave the digest on show; the third replaces it.
constexpr int kEchecsToleres = 2;
constexpr int kCoteDesIcones = 64;
const QString kPrefixeDuSysteme = QStringLiteral("_system_center_:");

}  // namespace

void V5HudPanelController::setNotifications(Notifications notifications) { m_notifications = std::move(notifications); }

void V5HudPanelController::observerLesNotifications()
{
    // The object made below is the mark that the watch is on, the context of the connection and
    // the context of the timer, so destroying it ends all three together.
    if (m_veilleNotifications) return;
    // This must come before the connection: the first reading is what creates
    // m_sourceNotifications. With a supplied reader no source is made here, and the timer alone
    // brings later readings.
    releverLesNotifications();
    m_veilleNotifications = std::make_unique<QObject>();
    if (m_sourceNotifications)
        connect(m_sourceNotifications.get(), &V5SourceNotifications::changees, m_veilleNotifications.get(),
                [this] { releverLesNotifications(); });
    suivreLesNotifications();
}

// One link of a chain: each firing arms the next before it takes its reading, so a reading that
// fails does not stop the chain.
void V5HudPanelController::suivreLesNotifications()
{
    QObject* contexte = m_veilleNotifications.get();
    if (!contexte) return;
    m_horloge.callAfter(std::chrono::seconds(60), contexte, [moi = QPointer<V5HudPanelController>(this), contexte] {
        // A timer that belongs to an earlier watch stops here instead of running a second chain
        // beside the current one.
        if (!moi || moi->m_veilleNotifications.get() != contexte) return;
        moi->suivreLesNotifications();
        moi->releverLesNotifications();
    });
}

void V5HudPanelController::releverLesNotifications()
{
    auto fin = [moi = QPointer<V5HudPanelController>(this)](V5SourceNotifications::Issue issue) {
        if (moi) moi->recevoirLesNotifications(std::move(issue));
    };
    // A supplied reader goes first and leaves the source untouched. Both paths hand their answer
    // to the same callback, which does nothing once the controller is gone.
    if (m_notifications.lire) {
        m_notifications.lire(kNotificationsLues, this, std::move(fin));
        return;
    }
    // The source is built at the first reading and kept. What `veille` holds matters only at that
    // moment; setNotifications() called afterwards does not rebuild it.
    if (!m_sourceNotifications)
        m_sourceNotifications = m_notifications.veille
                                    ? std::make_unique<V5SourceNotifications>(*m_notifications.veille)
                                    : std::make_unique<V5SourceNotifications>();
    m_sourceNotifications->lire(kNotificationsLues, this, std::move(fin));
}

void V5HudPanelController::recevoirLesNotifications(V5SourceNotifications::Issue issue)
{
    using Echec = V5SourceNotifications::Echec;
    if (issue) {
        // Only a successful reading clears the count. The two cases below neither clear it nor add
        // to it.
        m_echecsDesNotifications = 0;
        m_modele->setNotifications(
            V5EtatDesNotifications::avecReleve(V5ReleveDesNotifications::depuis(std::move(*issue), kLignesDuResume)));
    } else if (issue.error() == Echec::absente) {
        // This error counts as an empty digest, not as a failure.
        m_modele->setNotifications(V5EtatDesNotifications::avecReleve(V5ReleveDesNotifications::vide()));
    } else if (issue.error() == Echec::indisponible) {
        // Nothing can be watched here: said so, never a request for access.
        m_modele->setNotifications(V5EtatDesNotifications::indisponible());
    } else {
        ++m_echecsDesNotifications;
        // With a digest on show, failures 1 and 2 keep it and failure 3 gives accesRefuse. With no
        // digest to keep, the first failure already does.
        const bool garde = m_modele->notifications().cas == V5EtatDesNotifications::Cas::releve &&
                           m_echecsDesNotifications <= kEchecsToleres;
        if (!garde) m_modele->setNotifications(V5EtatDesNotifications::accesRefuse());
    }
}

std::optional<DesktopEntry> V5HudPanelController::entreeDApplication(const QString& identifiant)
{
    // "_system_center_:abc" is looked up as "abc"; an identifier without the prefix goes through
    // unchanged.
    const QString sansPrefixe =
        identifiant.startsWith(kPrefixeDuSysteme) ? identifiant.mid(kPrefixeDuSysteme.size()) : identifiant;
    // The identifier comes from outside, so one that yields no application id ends here, before
    // any lookup.
    const std::optional<QString> id = V5ModuleMedias::idDApplication(sansPrefixe);
    if (!id) return std::nullopt;
    if (m_notifications.trouver) return m_notifications.trouver(*id);
    if (!m_entrees) m_entrees = std::make_unique<DesktopEntries>(DesktopEntries::ofThisSession());
    return m_entrees->findForSender(*id);
}

QString V5HudPanelController::nomDApplication(const QString& identifiant)
{
    // The cache is keyed by the identifier as received, prefix included. Fallback names are stored
    // as well, so an application that was not found is not searched for again.
    if (const auto connu = m_nomsDApplications.find(identifiant); connu != m_nomsDApplications.end())
        return connu->second;
    const std::optional<DesktopEntry> entree = entreeDApplication(identifiant);
    const QString nom = entree && !entree->name.isEmpty() ? entree->name : V5NomDApplication::repli(identifiant);
    m_nomsDApplications.emplace(identifiant, nom);
    return nom;
}

std::optional<QImage> V5HudPanelController::iconeDApplication(const QString& identifiant)
{
    if (const auto connue = m_iconesDApplications.find(identifiant); connue != m_iconesDApplications.end())
        return connue->second;
    // Stays empty when there is no entry, no icon file, or a file that QImage cannot load. That
    // empty result is cached too, which spares a repeated search and decode at each display.
    std::optional<QImage> icone;
    if (const std::optional<DesktopEntry> entree = entreeDApplication(identifiant)) {
        const IconTheme& theme = m_notifications.theme ? *m_notifications.theme : IconTheme::pinned();
        if (const std::optional<std::filesystem::path> fichier =
                V5ModuleMedias::iconeDeLEntree(*entree, theme, kCoteDesIcones)) {
            QImage image(QString::fromStdString(fichier->string()));
            if (!image.isNull()) icone = std::move(image);
        }
    }
    m_iconesDApplications.emplace(identifiant, icone);
    return icone;
}

void V5HudPanelController::ouvrirLaSource()
{
    const std::optional<V5Media> media = mediaCourant();
    if (!media || !media->source || !m_outils.applications) return;
    // The player names a desktop-file id; only an installed entry with that id is started.
    const std::optional<DesktopEntry> entree = entreeDApplication(*media->source);
    if (!entree) return;
    // The launch uses the file id of the entry that was found, not the text the player sent.
    m_outils.applications->openWith(entree->fileId, {});
}
