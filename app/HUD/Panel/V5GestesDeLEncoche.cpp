// The notch controller's hover, click and drop gestures, its shelf and media gestures, and the agent grace.

#include "HUD/Panel/V5HudPanelController.h"

#include "Desktop/FileReveal.h"
#include "HUD/Shelf/V5Etagere.h"
#include "HUD/Drop/V5ExecuteurDeDepot.h"
#include "HUD/Drop/V5LotEnVol.h"
#include "Screens/DesktopScreens.h"
#include "Design/V5/State/V5FeatureFlag.h"
#include "V5MediaRemote.h"
#include "V5ToucheMedia.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

namespace {

constexpr double kMarge = 2;  // points around the band, the shape and the window that still count as on them
constexpr std::chrono::milliseconds kAttenteDeSurvol{120};
constexpr std::chrono::milliseconds kAttenteDeSortie{180};
constexpr std::chrono::milliseconds kAttenteDeFinDeDepot{120};

bool dansAvecMarge(const QRectF& r, const QPointF& p)
{
    return r.adjusted(-kMarge, -kMarge, kMarge, kMarge).contains(p);
}

const char* nomDuGeste(V5HudGeste geste)
{
    switch (geste) {
    case V5HudGeste::repos: return "repos";
    case V5HudGeste::survol: return "survol";
    case V5HudGeste::ouvert: return "ouvert";
    }
    return "repos";
}

// A path as the shelf and a drag are compared: the canonical path where the file exists, else the cleaned
// absolute one.
QString cheminStandard(const QString& chemin)
{
    const QFileInfo info(chemin);
    const QString canonique = info.canonicalFilePath();
    return canonique.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonique;
}

// Left and right presses in the program's own windows, seen once each: on their way to the window, before any
// item of it.
class FiltreDesPressions final : public QObject {
public:
    explicit FiltreDesPressions(std::function<void(QWindow*, bool gauche)> presse) : m_presse(std::move(presse)) {}

protected:
    bool eventFilter(QObject* cible, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::MouseButtonPress) return false;
        auto* fenetre = qobject_cast<QWindow*>(cible);
        // A menu's own window takes its presses: one outside the menu only closes it, and one on an entry beyond
        // the panel must not fold the panel, and the menu's item with it, before the entry acts.
        if (!fenetre || fenetre->type() == Qt::Popup) return false;
        const auto bouton = static_cast<QMouseEvent*>(evenement)->button();
        if (bouton == Qt::LeftButton || bouton == Qt::RightButton) m_presse(fenetre, bouton == Qt::LeftButton);
        return false;
    }

private:
    std::function<void(QWindow*, bool)> m_presse;
};

}  // namespace

QPointF V5HudPanelController::pointeur() const
{
    DesktopScreens* ecrans = m_fabrique.ecrans();
    return ecrans ? ecrans->pointer() : QPointF();
}

bool V5HudPanelController::surLaBande(const QPointF& point) const
{
    return !m_bandeAuRepos || dansAvecMarge(*m_bandeAuRepos, point);
}

bool V5HudPanelController::surLaForme(const QPointF& point) const
{
    return !m_formeDessinee || dansAvecMarge(*m_formeDessinee, point);
}

bool V5HudPanelController::surLePanneau(const QPointF& point) const
{
    return m_panneau && dansAvecMarge(m_panneau->cadre(), point);
}

void V5HudPanelController::survol(bool entre)
{
    m_fermeture.reset();
    m_intention.reset();
    if (entre) {
        programmerLIntention();
        return;
    }
    m_fermeture = std::make_unique<QObject>();
    m_horloge.callAfter(kAttenteDeSortie, m_fermeture.get(), [moi = QPointer<V5HudPanelController>(this)] {
        if (!moi) return;
        if (moi->m_fermeture) moi->m_fermeture.release()->deleteLater();
        moi->verifierLaSortie();
    });
}

void V5HudPanelController::programmerLIntention()
{
    m_intention = std::make_unique<QObject>();
    m_horloge.callAfter(kAttenteDeSurvol, m_intention.get(), [moi = QPointer<V5HudPanelController>(this)] {
        if (!moi) return;
        if (moi->m_intention) moi->m_intention.release()->deleteLater();
        if (moi->m_modele->geste() != V5HudGeste::repos || !moi->surLaBande(moi->pointeur())) return;
        moi->m_modele->setGeste(V5HudGeste::survol);
        moi->demanderUnePose(QStringLiteral("survol@1"));
    });
}

void V5HudPanelController::verifierLaSortie()
{
    if (m_modele->geste() != V5HudGeste::survol) return;  // an opened panel stays; nothing to fold at rest
    if (m_panneau && surLePanneau(pointeur())) return;
    m_repliParSortie = true;
    m_modele->setGeste(V5HudGeste::repos);
    demanderUnePose(QStringLiteral("verifierLaSortie@1"));
}

void V5HudPanelController::clic(bool pourNous, bool gauche)
{
    trace(std::string("clic pourNous=") + (pourNous ? "true" : "false") + " geste=" + nomDuGeste(m_modele->geste()));
    switch (m_modele->geste()) {
    case V5HudGeste::survol:
    case V5HudGeste::ouvert:
        if (!pourNous) {
            refermerLePanneau();
            return;
        }
        // A click on the band over the alert's card opens the modules, the alert kept discreet beside them (its
        // signal brings the card back): an alert that lasts never keeps them out of reach.
        if (m_modele->presentation().etat() == V5HudEtat::alerte && surLaBande(pointeur())) {
            m_modele->setGeste(V5HudGeste::ouvert);
            m_modele->setAlerteDiscrete(true);
            m_modele->setPanneauSousLAlerte(false);
            demanderUnePose(QStringLiteral("clic@3"));
            return;
        }
        if (m_modele->geste() == V5HudGeste::survol) {
            m_modele->setGeste(V5HudGeste::ouvert);
            demanderUnePose(QStringLiteral("clic@1"));
        }
        return;
    case V5HudGeste::repos:
        if (!pourNous || !gauche || !surLaBande(pointeur())) return;
        m_intention.reset();
        if (m_modele->presentation().etat() == V5HudEtat::alerte) m_modele->setAlerteDiscrete(true);
        m_modele->setGeste(V5HudGeste::ouvert);
        demanderUnePose(QStringLiteral("clic@2"));
        return;
    }
}

void V5HudPanelController::refermerLePanneau()
{
    m_fermeture.reset();
    m_repliParSortie = false;
    if (m_modele->geste() == V5HudGeste::repos) return;
    m_modele->setGeste(V5HudGeste::repos);
    demanderUnePose(QStringLiteral("refermerLePanneau@1"));
}

void V5HudPanelController::armerLeVerrou()
{
    if (m_verrouLocal) return;
    const QPointer<V5HudPanelController> moi(this);
    auto filtre = std::make_unique<FiltreDesPressions>([moi](QWindow* fenetre, bool gauche) {
        if (!moi) return;
        const QPointF p = moi->pointeur();
        const bool dansLeCadre = moi->m_panneau && moi->m_panneau->cadre().contains(p);
        QWindow* encoche = moi->m_panneau ? moi->m_panneau->fenetreDeQt() : nullptr;
        const bool pourNous = moi->surLaForme(p) && (dansLeCadre || fenetre == encoche);
        moi->clic(pourNous, gauche);
    });
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(filtre.get());
    m_verrouLocal = std::move(filtre);

    // Presses in other programs. Presses in ours come here too and are left to the filter above, so each click
    // is handled once.
    m_verrouGlobal = std::make_unique<QObject>();
    const bool global = m_fabrique.surveillerLesPressions(m_verrouGlobal.get(), [moi] {
        if (moi) moi->clic(false, true);
    });
    if (!global) m_verrouGlobal.reset();
}

void V5HudPanelController::desarmerLeVerrou()
{
    m_verrouLocal.reset();   // removes the filter with it
    m_verrouGlobal.reset();  // and the watch of other programs' presses
}

void V5HudPanelController::cible(bool entre, const QMimeData* drag)
{
    if (!entre) {
        if (!m_modele->depotEnCours()) return;
        m_repliDiffere = std::make_unique<QObject>();
        m_horloge.callAfter(kAttenteDeFinDeDepot, m_repliDiffere.get(), [moi = QPointer<V5HudPanelController>(this)] {
            if (!moi) return;
            if (moi->m_repliDiffere) moi->m_repliDiffere.release()->deleteLater();
            // The drag ends with its drop: a menu the drop opened keeps the zone until it is answered.
            if (moi->m_outils.depot && moi->m_outils.depot->attendUnChoix()) return;
            if (moi->m_modele->depotEnCours()) moi->finDuDepot();
        });
        return;
    }
    m_repliDiffere.reset();
    // The open owl module takes a dropped document on its own target: no drop zone over it.
    if (m_modele->geste() != V5HudGeste::repos && V5FeatureFlag::coquilleEstActive(m_reglages) &&
        moduleAffiche() == V5ModuleDeLEncoche::chouette)
        return;

    // Only a drag out of the shelf's own entries is ignored: the same files dragged from another program open the
    // drop zone like any other.
    const QStringList chemins = V5LotEnVol::chemins(drag);
    if (!chemins.isEmpty() && m_sources.etagere && drag->hasFormat(QString::fromLatin1(V5Etagere::kFormatDuGlisser))) {
        QStringList surLEtagere;
        for (const V5FichierPose& fichier : m_sources.etagere->contenu().fichiers)
            surLEtagere.append(cheminStandard(fichier.chemin));
        const bool toutVientDeLEtagere = std::all_of(chemins.begin(), chemins.end(), [&](const QString& chemin) {
            const QString standard = cheminStandard(chemin);
            return std::any_of(surLEtagere.begin(), surLEtagere.end(),
                               [&](const QString& pose) { return V5FichierPose::memeChemin(pose, standard); });
        });
        if (toutVientDeLEtagere) return;
    }

    std::vector<V5FichierDepose> lot = V5LotEnVol::lire(drag);
    if (m_modele->depotEnCours() && m_modele->lotDepose() == lot) return;
    m_modele->setLotDepose(std::move(lot));
    m_modele->setDepotEnCours(true);
    demanderUnePose(QStringLiteral("cible@1"));
}

void V5HudPanelController::brancherLeGlisser()
{
    // The surface's hover handler holds the controller weakly.
    m_panneau->setSurSurvol([moi = QPointer<V5HudPanelController>(this)](bool entre) {
        if (moi) moi->survol(entre);
    });
    m_panneau->setSurGlisser([moi = QPointer<V5HudPanelController>(this)](bool entre, const QMimeData* donnees) {
        if (moi) moi->cible(entre, donnees);
    });
}

void V5HudPanelController::finDuDepot()
{
    m_repliDiffere.reset();
    m_modele->setDepotEnCours(false);
    m_modele->setLotDepose({});
    m_modele->setDepotDeveloppe(false);
    demanderUnePose(QStringLiteral("finDuDepot@1"));
}

void V5HudPanelController::developper()
{
    if (m_modele->depotDeveloppe()) return;
    m_modele->setDepotDeveloppe(true);
    demanderUnePose(QStringLiteral("developper@1"));
}

V5HudPanelController::Bureau V5HudPanelController::bureau() const
{
    Bureau b = m_bureau;
    if (!b.ouvrir) b.ouvrir = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    if (!b.reveler) {
        b.reveler = [](const QString& chemin, std::function<void()> echec) {
            // Lives for the process: the file manager's answer, or the fallback, comes after this call returns.
            static FileReveal* const revelateur = new FileReveal();
            revelateur->reveal(chemin, std::move(echec));
        };
    }
    if (!b.revelable) {
        b.revelable = [] { return FileReveal::availableHere(); };
    }
    if (!b.toucheMedia) b.toucheMedia = [](V5MediaGeste g) { V5ToucheMedia::envoyer(V5ToucheMedia::pour(g)); };
    if (!b.commander) {
        b.commander = [media = QPointer<V5MediaRemote>(m_sources.media)](V5MediaGeste g) {
            if (!media) return;
            const V5MediaRemote::Commande commande =
                g == V5MediaGeste::bascule   ? V5MediaRemote::Commande::basculerLecture
                : g == V5MediaGeste::suivant ? V5MediaRemote::Commande::pisteSuivante
                                             : V5MediaRemote::Commande::pistePrecedente;
            media->envoyer(commande, g);
        };
    }
    return b;
}

void V5HudPanelController::geste(V5MediaGeste geste)
{
    const std::optional<V5Media> courant = m_sources.media ? m_sources.media->media() : mediaCourant();
    // A stream without a duration answers the system's keys rather than the player's commands.
    if (courant && !courant->duree) {
        bureau().toucheMedia(geste);
        return;
    }
    bureau().commander(geste);
}

void V5HudPanelController::geste(const V5FichierPose& fichier, V5FichierGeste geste)
{
    switch (geste) {
    case V5FichierGeste::ouvrir: bureau().ouvrir(QUrl::fromLocalFile(fichier.chemin)); return;
    case V5FichierGeste::reveler:
        if (!bureau().revelable()) return;
        // Said as a drop's failures are: the shelf holds what was dropped.
        bureau().reveler(fichier.chemin, [moi = QPointer(this), nom = QFileInfo(fichier.chemin).fileName()] {
            if (moi && moi->m_outils.depot)
                moi->m_outils.depot->signaler(V5ExecuteurDeDepot::titreDeRevelation(),
                                              V5ExecuteurDeDepot::revelationEchouee(nom));
        });
        return;
    case V5FichierGeste::partager: return;  // this desktop has no sharing service
    case V5FichierGeste::retirer:
        if (m_sources.etagere) m_sources.etagere->retirer(fichier);
        return;
    }
}
