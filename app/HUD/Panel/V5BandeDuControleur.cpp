// The controller's side of the rest band: the poster it fills from the model and its sources, the flanks it asks
// for, the heartbeat that notices a silent agent and the top bar's room, and the monitor's vitals.

#include "V5HudPanelController.h"

#include "Design/V5/V5Format.h"
#include "HUD/Agenda/V5Agenda.h"
#include "HUD/Panel/V5EcranPorteur.h"
#include "HUD/Panel/V5FlancsDeLaBande.h"
#include "HUD/Panel/V5PlaceDansLaBarre.h"
#include "Screens/DesktopScreens.h"
#include "Design/V5/State/V5FeatureFlag.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr QChar kEspaceFine(0x202F);
constexpr double kSilenceDeLAgent = 10;  // seconds without a sample before the band and the monitor give up

// Infinite and undefined measures become 0 before they reach a text, a gauge or a comparison.
double fini(double valeur) { return std::isfinite(valeur) ? valeur : 0; }

QString entier(double valeur) { return V5Format::wholeNumber(fini(valeur)); }

// Severity without memory, used by vitaux() as a fallback for a measure that has no held severity
// yet. Both bounds are inclusive.
V5Status parSeuils(double valeur, double attention, double critique)
{
    if (valeur >= critique) return V5Status::critical;
    if (valeur >= attention) return V5Status::warning;
    return V5Status::ok;
}

// A vital with nothing measured: a dash, no unit, no share for the gauge and an unknown severity,
// which differs from a measured 0.
V5HudVital enAttente(const QString& titre, V5Icon icone)
{
    return V5HudVital{titre, QStringLiteral("—"), QString(), std::nullopt, V5Status::unknown, icone};
}

}  // namespace

QString V5HudPanelController::mesureEcriteBande(const V5HudMesure& mesure)
{
    // Without a unit the value is returned alone, so that no space trails behind it.
    if (!mesure.unite || mesure.unite->isEmpty()) return mesure.valeur;
    return mesure.valeur + kEspaceFine + *mesure.unite;
}

// Gathers what the band could show into one state, lets V5BandeReduite::afficher() choose, then
// decides whether the result must be tightened. One reading of the clock serves the whole state,
// so its parts agree on the time.
V5BandeReduite::Affiche V5HudPanelController::bandeCourante(const V5HudPresentation& presentation) const
{
    const Date maintenant = m_horloge.wallNow();
    V5BandeReduite::Etat etat;

    // An incomplete alert is left out, and the band goes on with its other subjects.
    if (presentation.alerte && presentation.alerte->estComplete()) {
        etat.alerteMesure = presentation.alerte->mesure;
        etat.alerteCoupable = presentation.alerte->cause;
    }
    // Only media that is playing gives a title: a paused one has a speed of 0 and leaves both
    // fields empty.
    if (const std::optional<V5Media> media = mediaCourant(); media && media->vitesse > 0) {
        etat.mediaTitre = media->titre;
        etat.mediaArtiste = media->artiste;
    }
    etat.mediaChangeA = m_modele->pisteChangeeA();
    // A paused timer is kept whatever its deadline says; a running one disappears as soon as the
    // deadline is reached.
    if (const std::optional<V5Minuteur>& minuteur = m_modele->minuteur();
        minuteur && (minuteur->enPause || minuteur->echeance > maintenant))
        etat.minuteurRestant = minuteur->texte(maintenant);
    V5BandeReduite::avecLaSeance(etat, m_modele->pomodoro(), maintenant);
    if (const std::optional<V5TexteDeBande> evenement = V5Agenda::bande(m_modele->agendaEvenements(), maintenant)) {
        etat.evenementTitre = evenement->titre;
        etat.evenementQuand = evenement->quand;
    }
    etat.fichiersPoses = presentation.fichiersPoses;
    if (presentation.processeur) {
        etat.mesureValeur = mesureEcriteBande(*presentation.processeur);
        etat.mesureSeverite = presentation.processeur->severite;
    }
    // Taken from vitaux(), so the temperature in the band has the same value and held severity as
    // in the monitor.
    if (const std::optional<V5HudVital> thermique = V5HudVitaux::thermique(vitaux())) {
        etat.mesureSeconde = thermique->valeur + kEspaceFine + thermique->unite;
        etat.mesureSecondeSeverite = thermique->severite;
    }
    etat.attente = presentation.attente;
    etat.attendDepuis = presentation.attenteDepuis;
    etat.rotation = m_modele->rotation();

    V5BandeReduite::Affiche affiche = V5BandeReduite::afficher(etat, maintenant);
    // Tightening is computed from the finished poster, so it has to come after afficher().
    affiche.serre = serrerLaBande(affiche);
    return affiche;
}

double V5HudPanelController::largeurDeLEncoche() const { return V5HudGeometrie::largeurEncoche(ecranPorteur()); }

double V5HudPanelController::besoinDuFlanc(const V5BandeReduite::Affiche& affiche, bool serre)
{
    return V5FlancsDeLaBande::besoin(affiche, serre);
}

bool V5HudPanelController::serrerLaBande(const V5BandeReduite::Affiche& affiche) const
{
    return V5FlancsDeLaBande::serrer(affiche, m_demiLargeurDeLaBarre, largeurDeLEncoche());
}

bool V5HudPanelController::effacerLaBande(const V5HudPresentation& presentation) const
{
    // With no notch, or while the room in the top bar is unknown, the band is kept.
    if (!presentation.aUneEncoche || !m_demiLargeurDeLaBarre) return false;
    return V5FlancsDeLaBande::effacer(bandeCourante(presentation), true, m_demiLargeurDeLaBarre, largeurDeLEncoche());
}

double V5HudPanelController::motMaximal(const V5BandeReduite::Affiche& affiche) const
{
    return V5FlancsDeLaBande::motMaximal(affiche, m_demiLargeurDeLaBarre, largeurDeLEncoche());
}

double V5HudPanelController::flancDemande(const V5HudPresentation& presentation, bool gauche) const
{
    // With the shell turned off, the flank comes from the presentation and the media alone; the
    // poster is not built.
    if (!V5FeatureFlag::coquilleEstActive(m_reglages))
        return V5FlancsDeLaBande::demandeSansCoquille(presentation, mediaCourant(), gauche);
    const V5BandeReduite::Affiche affiche = bandeCourante(presentation);
    return V5FlancsDeLaBande::demande(affiche, gauche, motMaximal(affiche));
}

double V5HudPanelController::flancDuRepos(const V5HudPresentation& presentation) const
{
    // A band that has to give way takes no width. Otherwise both sides are asked and combined into
    // one flank; the false passed below says that the effacement has already been ruled out.
    if (effacerLaBande(presentation)) return 0;
    return V5FlancsDeLaBande::flancDuRepos(false, flancDemande(presentation, true), flancDemande(presentation, false));
}

void V5HudPanelController::armerLeBattementDeLaBande()
{
    // The object has two roles: its presence marks the heartbeat as armed, so a second call starts
    // no second chain, and it is the context given to the clock's delayed calls.
    if (m_veilleDeLaBande) return;
    m_veilleDeLaBande = std::make_unique<QObject>();
    // The next whole second since 1970, then every second on the second.
    m_prochainBattement = std::floor(m_horloge.wallNow().toUnix()) + 1;
    programmerLeBattement();
}

void V5HudPanelController::programmerLeBattement()
{
    // The wait is kept from going negative and rounded up to the millisecond so as not to wake
    // before the second: 0.3994 s becomes 400 ms.
    const double attente = std::max(0.0, m_prochainBattement - m_horloge.wallNow().toUnix());
    const auto delai = std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(attente * 1000)));
    m_horloge.callAfter(delai, m_veilleDeLaBande.get(), [moi = QPointer<V5HudPanelController>(this)] {
        if (!moi || !moi->m_veilleDeLaBande) return;
        // Beats missed while the machine slept are skipped, not caught up.
        const double maintenant = moi->m_horloge.wallNow().toUnix();
        // Due at 1001 and woken at 1001.2, the next beat is 1002. Woken at 1060.7 after a sleep,
        // it is 1061, and the beats in between are dropped.
        moi->m_prochainBattement = std::max(moi->m_prochainBattement + 1, std::floor(maintenant) + 1);
        // The next beat is scheduled before the work of this one, so the early returns of
        // battreLaBande() do not break the chain.
        moi->programmerLeBattement();
        moi->battreLaBande();
    });
}

std::optional<double> V5HudPanelController::demiLargeurSurLEcranChoisi() const
{
    DesktopScreens* ecrans = m_fabrique.ecrans();
    const std::optional<DesktopScreen> choisi = ecrans ? V5EcranPorteur::choisir(*ecrans, m_reglages) : std::nullopt;
    // A screen can be chosen only when the screen object exists, so this test also covers the use
    // of ecrans just below.
    if (!choisi) return std::nullopt;
    const std::vector<DesktopScreen> liste = ecrans->screens();
    // The first screen of the list serves as the main one; its lower edge, y plus height, is the
    // reference height passed on, or 0 for an empty list.
    const double hauteurDuPrincipal = liste.empty() ? 0 : liste.front().frame.y() + liste.front().frame.height();
    V5HudEcran ecran;
    ecran.cadre = choisi->frame;
    ecran.visible = choisi->visibleFrame;
    ClientWindowList* fenetres = m_fabrique.fenetresDuBureau();
    return V5PlaceDansLaBarre::demiLargeurMax(ecran, hauteurDuPrincipal, fenetres ? fenetres->read() : std::nullopt);
}

void V5HudPanelController::battreLaBande()
{
    // Counted before the test on the remainder below, so the top bar is examined at the first
    // beat, then at the 6th, the 11th and so on.
    ++m_battementsDeLaBande;
    const Date maintenant = m_horloge.wallNow();

    // The agent is declared silent after more than 10 seconds without a sample. Testing the
    // processor value makes this happen once per silence, since the branch clears it.
    if (m_dernierReleveA &&
        maintenant.secondsSinceReference() - m_dernierReleveA->secondsSinceReference() > kSilenceDeLAgent &&
        m_modele->processeur()) {
        m_modele->setProcesseur(std::nullopt);
        m_modele->setMemoire(std::nullopt);
        m_modele->setAttente(V5HudAttente::aucuneReponse);
        // The wait is dated from the last sample received, not from the beat that noticed the
        // silence.
        m_modele->setAttenteDepuis(m_dernierReleveA);
        demanderUnePose(QStringLiteral("battreLaBande()@1"));
        return;
    }

    DesktopScreens* ecrans = m_fabrique.ecrans();
    if (m_battementsDeLaBande % 5 == 1 && ecrans && V5EcranPorteur::choisir(*ecrans, m_reglages)) {
        relireLesMenus();
        const std::optional<double> demi = demiLargeurSurLEcranChoisi();
        // Optionals are compared, so a room that becomes known or unknown also counts as a change
        // and asks for a new layout.
        if (demi != m_demiLargeurDeLaBarre) {
            m_demiLargeurDeLaBarre = demi;
            demanderUnePose(QStringLiteral("battreLaBande()@2"));
            return;
        }
    }

    const V5HudPresentation presentation = m_modele->presentation();
    // Flanks are compared only at rest, and only once a first pair has been laid out.
    if (presentation.etat() != V5HudEtat::repos || !m_flancsPoses) return;
    // The band's text can change with time alone, as the timer's does, without any signal. The
    // wider of the two flanks in place is compared with the one wanted now, and a difference asks
    // for a new layout.
    const double pose = std::max(m_flancsPoses->first, m_flancsPoses->second);
    if (flancDuRepos(presentation) != pose) demanderUnePose(QStringLiteral("battreLaBande()@3"));
}

// Builds the monitor's list from the last sample. Without a sample, or after 10 seconds of
// silence, five placeholders are returned, battery included, because nothing yet tells whether
// there is one.
QList<V5HudVital> V5HudPanelController::vitaux() const
{
    const Date maintenant = m_horloge.wallNow();
    const bool muet = m_dernierReleveA &&
                      maintenant.secondsSinceReference() - m_dernierReleveA->secondsSinceReference() > kSilenceDeLAgent;
    if (!m_dernierReleve || muet)
        return {enAttente(QStringLiteral("Processeur"), V5Icon::measureCPU),
                enAttente(QStringLiteral("Mémoire"), V5Icon::measureMemory),
                enAttente(QStringLiteral("Disque"), V5Icon::measureDisk),
                enAttente(QStringLiteral("Température"), V5Icon::measureTemperature),
                enAttente(QStringLiteral("Batterie"), V5Icon::measureBattery)};

    const SystemMetrics& releve = *m_dernierReleve;
    // The held severity comes first, so that the monitor does not flicker around a threshold and
    // agrees with the alert.
    const auto tenue = [this](const char* cle, V5Status sinon) {
        return severiteTenue(QString::fromLatin1(cle)).value_or(sinon);
    };
    QList<V5HudVital> liste;

    const double processeur = fini(releve.cpu.overallPercent);
    liste.append({QStringLiteral("Processeur"), entier(processeur), QStringLiteral("%"), processeur / 100,
                  tenue("processeur", parSeuils(processeur, 70, 90)), V5Icon::measureCPU});

    const MemoryMetrics& memoire = releve.memory;
    // Here the share runs from 0 to 1 for the gauge, and it is multiplied by 100 for the
    // thresholds and the text. A total of 0 gives an empty gauge and ok.
    const double partMemoire =
        memoire.totalBytes == 0 ? 0 : static_cast<double>(memoire.usedBytes) / static_cast<double>(memoire.totalBytes);
    const V5HudMesure ecrite = V5HudMesure::memoire(memoire.usedBytes, partMemoire * 100);
    liste.append({QStringLiteral("Mémoire"), ecrite.valeur, QStringLiteral("Go"), partMemoire,
                  tenue("memoire", memoire.totalBytes == 0 ? V5Status::ok : parSeuils(partMemoire * 100, 82, 92)),
                  V5Icon::measureMemory});

    const DiskMetrics& disque = releve.disk;
    const V5Format::SizeText libre = V5Format::size(static_cast<std::int64_t>(std::min<std::uint64_t>(
        disque.freeBytes, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))));
    // With an unknown disk size the share stays absent, whereas the memory above falls back to 0.
    std::optional<double> partDisque;
    if (disque.totalBytes > 0) partDisque = disque.fillFraction();  // as df: the file system's reserve left out
    liste.append({QStringLiteral("Disque"), libre.value, libre.unit, partDisque,
                  tenue("disque", partDisque ? parSeuils(*partDisque * 100, 85, 95) : V5Status::ok),
                  V5Icon::measureDisk});

    const double t = temperatureMontree(releve);
    // The gauge treats 100 degrees as full and stops there: 62 gives 0.62, 104 gives 1.0. The
    // temperature may be the last good one, for as long as temperatureMontree() accepts it.
    if (t > 0)
        liste.append({QStringLiteral("Température"), entier(t), QStringLiteral("°C"), std::min(t / 100, 1.0),
                      tenue("temperature", parSeuils(t, 80, 95)), V5Icon::measureTemperature});
    else
        liste.append({QStringLiteral("Température"), QStringLiteral("—"), QString(), std::nullopt,
                      tenue("temperature", V5Status::ok), V5Icon::measureTemperature});

    const BatteryMetrics& batterie = releve.battery;
    // A machine without a battery gets no entry at all, so the list has four or five vitals and
    // must not be read by fixed position.
    if (batterie.isPresent) {
        const double charge = fini(batterie.chargePercent);
        V5Status severite = V5Status::ok;
        // The charge is judged only when the model knows that the machine runs off the mains
        // supply: 10 or less is critical, 15 a warning, 21 ok. On mains, or with no battery state
        // in the model, it stays ok.
        if (const std::optional<V5HudBatterie>& tenueBatterie = m_modele->batterie();
            tenueBatterie && !tenueBatterie->surSecteur)
            severite = charge <= 10 ? V5Status::critical : charge <= 20 ? V5Status::warning : V5Status::ok;
        liste.append({QStringLiteral("Batterie"), entier(charge), QStringLiteral("%"), charge / 100, severite,
                      batterie.isCharging ? V5Icon::measureEnergy : V5Icon::measureBattery});
    }
    return liste;
}
