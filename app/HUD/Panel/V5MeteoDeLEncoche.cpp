// The notch controller's weather: the consent switch, the city search and choice, the reading at once and every
// 1800 s, the offline state that keeps the last good reading, and a ledger row for every call made.

#include "HUD/Panel/V5HudPanelController.h"

#include "Outgoing/V5SortiesDeclarees.h"

#include <chrono>

namespace {

// Serves both as the delay between two ticks of the watch and as the least age of the last call
// before an unrequested reading goes out.
constexpr double kPeriodeMeteo = 1800;  // seconds

// The reading a state shows, if any.
std::optional<V5ReleveMeteo> releveMontre(const V5EtatMeteo& etat)
{
    // The offline state carries whatever reading was passed to it, so a second failure in a row
    // still finds the one from before the first.
    if (etat.cas == V5EtatMeteo::Cas::releve || etat.cas == V5EtatMeteo::Cas::horsLigne) return etat.releve;
    return std::nullopt;
}

}  // namespace

// Dropping the source makes the next sourceMeteo() build one from the new session. The ledger is
// held as a plain pointer, so it must outlive its use here; null selects the shared one in
// declarerLaMeteo.
void V5HudPanelController::setMeteo(V5SourceMeteo::Session session, V5SortiesDeclarees* sorties)
{
    m_sessionMeteo = std::move(session);
    m_sourceMeteo.reset();
    m_sortiesMeteo = sorties;
}

V5SourceMeteo& V5HudPanelController::sourceMeteo()
{
    if (!m_sourceMeteo) {
        // value_or copies, so the stored session stays whole for serviceMeteo() and for a later
        // rebuild.
        V5SourceMeteo::Session session = m_sessionMeteo.value_or(V5SourceMeteo::Session{});
        // A session that brings its own clock keeps it; otherwise the source runs on the same
        // clock as the controller's timer and age check.
        if (!session.horloge) session.horloge = &m_horloge;
        m_sourceMeteo = std::make_unique<V5SourceMeteo>(std::move(session));
    }
    return *m_sourceMeteo;
}

const V5ServiceMeteo& V5HudPanelController::serviceMeteo() const
{
    static const V5ServiceMeteo parDefaut = V5ServiceMeteo::parDefaut();
    return m_sessionMeteo ? m_sessionMeteo->service : parDefaut;
}

void V5HudPanelController::declarerLaMeteo(const QString& hote, bool aAbouti)
{
    V5SortiesDeclarees& sorties = m_sortiesMeteo ? *m_sortiesMeteo : V5SortiesDeclarees::partage();
    sorties.ajouter("meteo", hote.toStdString(), aAbouti);
}

// The switch is tested before the city: a stored city with the weather off still gives the off
// state.
V5EtatMeteo V5HudPanelController::etatDeDepartDeLaMeteo() const
{
    if (!m_reglageMeteo.actif) return V5EtatMeteo::eteinte();
    if (!m_reglageMeteo.ville) return V5EtatMeteo::sansVille();
    return V5EtatMeteo::enAttente();
}

void V5HudPanelController::montrerLaMeteo()
{
    // A watch already armed means the weather is running; arming again would restart its 1800 s.
    if (m_veilleMeteo) return;
    // A reading already held stays shown until the next one, rather than a wait the 1800-s rule would prolong.
    const V5EtatMeteo depart = etatDeDepartDeLaMeteo();
    // For example, re-armed 600 s after the last call, releverLaMeteo(false) declines and the next
    // tick is 1800 s away, so a waiting state set here would stay up all that time.
    if (!(depart.cas == V5EtatMeteo::Cas::enAttente && releveMontre(m_modele->meteo()))) m_modele->setMeteo(depart);
    armerLaMeteo();
}

void V5HudPanelController::allumerLaMeteo()
{
    m_reglageMeteo.actif = true;
    m_reglageMeteo.ecrire(m_reglages);
    m_modele->setMeteo(m_reglageMeteo.ville ? V5EtatMeteo::enAttente() : V5EtatMeteo::sansVille());
    // Forgetting the last call lets the reading asked for by armerLaMeteo() through the age check.
    m_dernierAppelMeteo.reset();
    armerLaMeteo();
    demanderUnePose(QStringLiteral("allumerLaMeteo@1"));
}

// The city stays in the settings, so switching on again goes straight to waiting instead of asking
// for one.
void V5HudPanelController::eteindreLaMeteo()
{
    m_reglageMeteo.actif = false;
    m_reglageMeteo.ecrire(m_reglages);
    arreterLaMeteo();
    m_modele->setMeteo(V5EtatMeteo::eteinte());
    m_modele->setMeteoCandidates({});
    m_modele->setMeteoRechercheEchouee(std::nullopt);
    demanderUnePose(QStringLiteral("eteindreLaMeteo@1"));
}

void V5HudPanelController::chercherUneVille(const QString& texte)
{
    // A blank text returns before anything is touched: the search under way and the candidates
    // shown stay as they are.
    const QString nom = texte.trimmed();
    if (nom.isEmpty()) return;
    m_modele->setMeteoCherche(true);
    m_modele->setMeteoRechercheEchouee(std::nullopt);
    if (m_rechercheMeteo) sourceMeteo().annuler(*m_rechercheMeteo);
    // The callback captures this number by value. If search 4 is replaced by search 5, the answer
    // to 4 no longer matches and leaves the model alone.
    const std::uint64_t numero = ++m_numeroDeRecherche;
    const QString hote = V5SourceMeteo::adresseDeRecherche(serviceMeteo(), nom).host();
    m_rechercheMeteo =
        sourceMeteo().chercherVille(nom, this,
                                    [moi = QPointer<V5HudPanelController>(this), numero, hote,
                                     nom](V5SourceMeteo::Issue<std::vector<V5VilleMeteo>> r) {
                                        if (!moi) return;
                                        // Declared ahead of the number check, so a superseded
                                        // search still gets its row.
                                        moi->declarerLaMeteo(hote, static_cast<bool>(r));
                                        // A newer search or the switch-off owns the model now.
                                        if (numero != moi->m_numeroDeRecherche) return;
                                        moi->m_rechercheMeteo.reset();
                                        moi->m_modele->setMeteoCherche(false);
                                        // No match and no answer both empty the list; only the
                                        // second also sets the failed name, which tells them
                                        // apart.
                                        moi->m_modele->setMeteoCandidates(r ? *r : std::vector<V5VilleMeteo>{});
                                        // A search the service did not answer is said so, with the name to try again.
                                        if (!r) moi->m_modele->setMeteoRechercheEchouee(nom);
                                        moi->demanderUnePose(QStringLiteral("chercherUneVille@1"));
                                    });
}

void V5HudPanelController::choisirLaVille(const V5VilleMeteo& ville)
{
    m_reglageMeteo.ville = ville;
    m_reglageMeteo.ecrire(m_reglages);
    // A city that could not be stored is not kept either.
    m_reglageMeteo.ville = V5ReglageMeteo::lire(m_reglages).ville;
    m_modele->setMeteoCandidates({});
    m_modele->setMeteoRechercheEchouee(std::nullopt);
    m_modele->setMeteo(m_reglageMeteo.ville ? V5EtatMeteo::enAttente() : etatDeDepartDeLaMeteo());
    m_dernierAppelMeteo.reset();
    armerLaMeteo();
    demanderUnePose(QStringLiteral("choisirLaVille@1"));
}

void V5HudPanelController::changerDeVille()
{
    // The watch stays armed here. Its ticks find no city and releverLaMeteo() returns at once,
    // until armerLaMeteo() replaces the watch.
    m_reglageMeteo.ville.reset();
    m_reglageMeteo.ecrire(m_reglages);
    m_modele->setMeteoCandidates({});
    m_modele->setMeteoRechercheEchouee(std::nullopt);
    m_modele->setMeteo(m_reglageMeteo.actif ? V5EtatMeteo::sansVille() : V5EtatMeteo::eteinte());
    demanderUnePose(QStringLiteral("changerDeVille@1"));
}

void V5HudPanelController::armerLaMeteo()
{
    // Goes first, so that with the switch off or no city chosen no watch remains.
    m_veilleMeteo.reset();
    if (!m_reglageMeteo.actif || !m_reglageMeteo.ville) return;
    releverLaMeteo(false);
    m_veilleMeteo = std::make_unique<QObject>();
    suivreLaMeteo();
}

void V5HudPanelController::suivreLaMeteo()
{
    // The watch object carries no data: it is the timer's context, and its address tells a tick
    // which watch it belongs to.
    QObject* contexte = m_veilleMeteo.get();
    if (!contexte) return;
    m_horloge.callAfter(std::chrono::seconds(static_cast<int>(kPeriodeMeteo)), contexte,
                        [moi = QPointer<V5HudPanelController>(this), contexte] {
                            // A tick from a watch since dropped or replaced ends here, so two
                            // chains of ticks never run side by side.
                            if (!moi || moi->m_veilleMeteo.get() != contexte) return;
                            // callAfter is armed anew on each tick, before the reading, so the
                            // chain goes on even when releverLaMeteo() returns early.
                            moi->suivreLaMeteo();
                            moi->releverLaMeteo(false);
                        });
}

// surDemande lifts only the age check; the switch, the city and the limit of one reading in flight
// hold for every caller.
void V5HudPanelController::releverLaMeteo(bool surDemande)
{
    if (!m_reglageMeteo.actif || !m_reglageMeteo.ville || m_releveMeteoEnVol) return;
    const Date maintenant = m_horloge.wallNow();
    // The test is strict: a call 1799 s old blocks, one exactly 1800 s old does not. With no
    // earlier call there is nothing to wait for.
    if (!surDemande && m_dernierAppelMeteo &&
        maintenant.secondsSinceReference() - m_dernierAppelMeteo->secondsSinceReference() < kPeriodeMeteo)
        return;
    // Stamped at the start and not on success, so a failed call also holds back unrequested ones
    // for 1800 s.
    m_dernierAppelMeteo = maintenant;
    m_releveMeteoEnVol = true;
    // Waiting is shown only when there is no reading to keep on screen while the new one is
    // fetched.
    if (!releveMontre(m_modele->meteo())) m_modele->setMeteo(V5EtatMeteo::enAttente());

    const V5VilleMeteo ville = *m_reglageMeteo.ville;
    const std::uint64_t numero = ++m_numeroDeReleve;
    const QString hote = V5SourceMeteo::adresseDuReleve(serviceMeteo(), ville).host();
    m_releveMeteo = sourceMeteo().relever(
        ville, this, [moi = QPointer<V5HudPanelController>(this), numero, hote](V5SourceMeteo::Issue<V5ReleveMeteo> r) {
            if (!moi) return;
            moi->declarerLaMeteo(hote, static_cast<bool>(r));
            // Cleared before the number check, so a cancelled reading frees the slot too; left
            // set, it would make every later call return at the first guard.
            moi->m_releveMeteoEnVol = false;
            moi->m_releveMeteo.reset();
            // Cancelled by a switch-off or a hide: the state it would overwrite is no longer its own.
            if (numero != moi->m_numeroDeReleve) return;
            if (r)
                moi->m_modele->setMeteo(V5EtatMeteo::avecReleve(*r));
            else
                moi->m_modele->setMeteo(V5EtatMeteo::horsLigne(releveMontre(moi->m_modele->meteo())));
            moi->demanderUnePose(QStringLiteral("releverLaMeteo@1"));
        });
    // Shows the waiting state now; the callback asks for another placement once the outcome is
    // known.
    demanderUnePose(QStringLiteral("releverLaMeteo@debut"));
}

void V5HudPanelController::arreterLaMeteo()
{
    m_veilleMeteo.reset();
    if (m_releveMeteo) {
        sourceMeteo().annuler(*m_releveMeteo);
        m_releveMeteo.reset();
        // Moving the number on makes the cancelled reading's callback stop before it writes to the
        // model, for instance over the off state that eteindreLaMeteo() sets next.
        ++m_numeroDeReleve;
    }
    if (m_rechercheMeteo) {
        sourceMeteo().annuler(*m_rechercheMeteo);
        m_rechercheMeteo.reset();
        ++m_numeroDeRecherche;
        // Its answer will be dropped: nothing is being searched any more.
        m_modele->setMeteoCherche(false);
    }
}
