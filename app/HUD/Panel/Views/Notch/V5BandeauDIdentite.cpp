/*
 * Works out what the identity strip shows from the surface's value, through free functions that
 * keep no state, and handles a photo dropped on the portrait. A drop goes from recevoir to the
 * Changer callback, whose answer comes back to repondre; that writes photoRefusee and
 * generationDuRefus in the surface state it shares by reference, then emits changed.
 * etatDuPortrait reduces two flags to one state, from which the ring, the help text and the label
 * are chosen.
 */
#include "V5BandeauDIdentite.h"

#include "Clock.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "Paths/ExactLocalPaths.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace V5BandeauDIdentite {

Mesures mesures(const V5HudSurfaceView& surface)
{
    Mesures m;
    const V5HudEtat etat = surface.presentation.etat();
    m.largeur = V5HudView::tailleCourante(etat, surface.tailleRepos, surface.tailleDeploye).width();
    const bool aUnCreux = surface.creux > 0;
    m.creux = aUnCreux ? surface.creux : kCreuxSansEncoche;
    // A 600-wide panel without a hollow gives halves of (600 - 24) / 2 = 288, enough for the name
    // (190) and the throughput (150). A panel narrower than its hollow gives a negative half,
    // which hides both.
    m.demi = (m.largeur - m.creux) * 0.5;
    if (aUnCreux) m.ecartExact = surface.creux;
    m.montreLeNom = m.demi >= kDemiPourLeNom;
    if (surface.reseau) {
        // A rate that is not a number takes no part in the larger of the two.
        const double d = surface.reseau->descente;
        const double u = surface.reseau->montee;
        // When both rates are NaN the result is NaN too, the comparison below is false and the
        // throughput stays hidden.
        const double plusGrand = std::isnan(d) ? u : std::isnan(u) ? d : std::max(d, u);
        m.montreLeDebit = plusGrand >= kDebitVisible && m.demi >= kDemiPourLeDebit;
    }
    return m;
}

Flux flux(const QString& mots)
{
    const qsizetype espace = mots.indexOf(u' ');
    const QString avant = espace < 0 ? mots : mots.left(espace);
    const QString apres = espace < 0 ? QString() : mots.mid(espace + 1);
    // A leading space leaves nothing before the cut, so the rest becomes the figure, without a
    // unit: " 12" gives "12".
    if (avant.isEmpty()) return {apres, {}};
    return {avant, apres};
}

QString libelleDuDebit(const V5DebitReseau& debit)
{
    return QStringLiteral("Réseau, reçu ") + V5DebitReseau::mots(debit.descente) + QStringLiteral(", envoyé ") +
           V5DebitReseau::mots(debit.montee);
}

EtatDuPortrait etatDuPortrait(bool depotDePhoto, bool photoRefusee)
{
    // A refusal still on show wins over a new drag above the portrait.
    if (photoRefusee) return EtatDuPortrait::refuse;
    return depotDePhoto ? EtatDuPortrait::vise : EtatDuPortrait::repos;
}

QColor anneau(EtatDuPortrait etat)
{
    switch (etat) {
    case EtatDuPortrait::refuse: return V5Color::dyn(0xB22622, 0xFF6C61).resolved(true);
    case EtatDuPortrait::vise: return QColor::fromRgbF(1, 1, 1, 0.55f);
    case EtatDuPortrait::repos: break;
    }
    return QColor::fromRgbF(1, 1, 1, 0.18f);
}

double epaisseurDeLAnneau(EtatDuPortrait etat) { return etat == EtatDuPortrait::repos ? 1 : 2; }

namespace {
const QString kRefus = QStringLiteral("Image refusée — ce fichier n’a pas pu être enregistré");
}

QString aideDuPortrait(EtatDuPortrait etat)
{
    return etat == EtatDuPortrait::refuse ? kRefus : QStringLiteral("Déposez une image pour changer votre portrait");
}

QString libelleDuPortrait(EtatDuPortrait etat, const QString& nom)
{
    return etat == EtatDuPortrait::refuse ? kRefus : QStringLiteral("Portrait de ") + nom;
}

}  // namespace V5BandeauDIdentite

V5DepotDePhoto::V5DepotDePhoto(V5EtatDeLaSurface& etat, Changer changer, const Clock& horloge, QObject* parent)
    : QObject(parent), m_etat(etat), m_changer(std::move(changer)), m_horloge(horloge)
{}

bool V5DepotDePhoto::recevoir(const QList<QUrl>& urls, bool aDesDonnees)
{
    if (urls.isEmpty()) return aDesDonnees;
    const QUrl& premier = urls.first();
    if (!premier.isLocalFile() || !m_changer) return true;
    // The bytes the URL names: a name that is not UTF-8 reaches the picture it names, not a lookalike.
    const std::optional<std::filesystem::path> chemin = ExactLocalPaths::ofUrl(premier);
    if (!chemin) return true;
    // The answer may come after this object is destroyed; the QPointer is then null and the answer
    // is dropped.
    m_changer(*chemin, [moi = QPointer<V5DepotDePhoto>(this)](bool reussi) {
        if (moi) moi->repondre(reussi);
    });
    return true;
}

void V5DepotDePhoto::repondre(bool reussi)
{
    // Counted on success too, so that a timer left by an earlier refusal finds another number and
    // does nothing. With refusals at 0 s and 3 s, the timer firing at 4 s holds 1 against 2 and
    // leaves the flag; the one at 7 s clears it.
    const qint64 generation = ++m_etat.generationDuRefus;
    m_etat.photoRefusee = !reussi;
    emit m_etat.changed();
    if (reussi) return;
    m_horloge.callAfter(kDureeDuRefus, this, [this, generation] {
        if (m_etat.generationDuRefus != generation) return;
        m_etat.photoRefusee = false;
        emit m_etat.changed();
    });
}

#include "moc_V5BandeauDIdentite.cpp"
