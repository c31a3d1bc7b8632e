/*
 * Works out how the notch surface looks from its state: tint, glow strength, corner radius, size,
 * expanded content and spring motion, and passes dropped files on. The free functions keep no
 * state between calls, so the result depends on the arguments alone. Only the view state object
 * holds data, and it reads the desk's composition from the settings once, when constructed.
 */
#include "V5HudView.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

V5EtatDeLaSurface::V5EtatDeLaSurface(const Defaults& reglages, QObject* parent)
    : QObject(parent), bureau(V5CompositionDuBureau::lire(reglages))
{}

namespace V5HudView {

V5DynColor teinte(V5Status niveau)
{
    if (niveau == V5Status::unknown) return V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.4);
    const V5Tone t = tone(niveau);
    return V5Color::dyn(t.light, t.dark, 1.0);
}

// The first output marked as chosen wins if several are, and the result is a copy, empty when none
// is.
std::optional<V5SortieAudio> sortieEnService(const std::vector<V5SortieAudio>& sorties)
{
    const auto trouvee = std::find_if(sorties.begin(), sorties.end(), [](const V5SortieAudio& s) { return s.choisie; });
    if (trouvee == sorties.end()) return std::nullopt;
    return *trouvee;
}

// An alert's severity counts only while the alert state is showing; otherwise the processor's
// does. A critical processor gives 0.22 at rest, even with an alert pending.
double forceDeLaLueur(const V5HudPresentation& presentation)
{
    const V5HudEtat etat = presentation.etat();
    const bool alerteMontree = etat == V5HudEtat::alerte;
    std::optional<V5Status> niveau;
    if (presentation.alerte && alerteMontree)
        niveau = presentation.alerte->severite;
    else if (presentation.processeur)
        niveau = presentation.processeur->severite;
    if (!niveau) return 0.12;
    switch (*niveau) {
    case V5Status::warning: return alerteMontree ? 0.26 : 0.17;
    case V5Status::critical: return alerteMontree ? 0.30 : 0.22;
    default: return 0.12;
    }
}

double rayonBas(V5HudEtat etat) { return etat == V5HudEtat::repos ? kRayonAuRepos : kRayonDeploye; }

V5NotchShape silhouette(V5HudEtat etat) { return {rayonBas(etat), kEvasement}; }

QSizeF tailleCourante(V5HudEtat etat, const QSizeF& tailleRepos, const QSizeF& tailleDeploye)
{
    return etat == V5HudEtat::repos ? tailleRepos : tailleDeploye;
}

V5DeplieDeLaSurface deplie(V5HudEtat etat, bool coquilleActive)
{
    switch (etat) {
    case V5HudEtat::repos: return V5DeplieDeLaSurface::aucun;
    case V5HudEtat::alerte:
        return coquilleActive ? V5DeplieDeLaSurface::alerteDansLaCoquille : V5DeplieDeLaSurface::pileHistorique;
    case V5HudEtat::depot: return V5DeplieDeLaSurface::panneauDeDepot;
    case V5HudEtat::deplie: return coquilleActive ? V5DeplieDeLaSurface::coquille : V5DeplieDeLaSurface::pileHistorique;
    }
    return V5DeplieDeLaSurface::aucun;
}

// Closed-form position of a damped spring released at rest from 0 towards 1; below full damping it
// overshoots 1. With reponse 0.5, amortissement 1 and t 0.1, it gives about 0.36.
double ressort(double t, double reponse, double amortissement)
{
    // The negated test also sends NaN to 0.
    if (!(t > 0)) return 0;
    const double omega = 2 * M_PI / reponse;
    const double zeta = std::clamp(amortissement, 0.0, 1.0);
    const double decroissance = std::exp(-zeta * omega * t);
    // At full damping omegaD would be 0, and the last formula divides by it.
    if (zeta >= 1) return 1 - decroissance * (1 + omega * t);
    const double omegaD = omega * std::sqrt(1 - zeta * zeta);
    return 1 - decroissance * (std::cos(omegaD * t) + zeta * omega / omegaD * std::sin(omegaD * t));
}

double courbeDuRessort(double progres)
{
    // The spring only nears 1, so the end is pinned exactly.
    if (progres >= 1) return 1;
    return ressort(progres * kDureeDuRessort);
}

bool recevoir(const QList<QUrl>& urls, std::function<void(const QList<QUrl>&)> vers)
{
    QList<QUrl> fichiers;
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) fichiers.append(url);
    }
    // True even when nothing is delivered.
    if (fichiers.isEmpty() || !vers) return true;
    // Handed over once the drop's own event has returned, as an asynchronous load would be.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [fichiers, vers = std::move(vers)] { vers(fichiers); }, Qt::QueuedConnection);
    return true;
}

}  // namespace V5HudView
