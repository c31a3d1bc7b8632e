// The notch controller's alerts: the severities each measure holds across samples, the four subjects the detector
// judges, the verdict applied to the model, the detector's memory across launches, and the dismissals.

#include "HUD/Panel/V5HudPanelController.h"

#include "Design/V5/V5Format.h"
#include "HUD/Alerts/V5DureeDeSilence.h"
#include "HUD/Alerts/V5SilencesDAlerte.h"
#include "SystemMetrics.h"
#include "SystemWords.h"

#include <QTimeZone>

#include <cmath>
#include <string>

namespace {

// The narrow no-break space: it keeps a figure and its unit on the same line.
constexpr QChar kEspaceFine(0x202F);
constexpr double kFraicheurDeLaTemperature = 10;  // seconds a positive temperature stands for a missing one

// A value the agent could not measure counts as nothing measured.
double fini(double valeur) { return std::isfinite(valeur) ? valeur : 0; }

// A percentage from two byte counts. The conversion to double comes before the division, which
// would otherwise truncate: 12 of 16 gives 75. A total of 0 gives 0 instead of an undefined ratio.
double part(std::uint64_t utilise, std::uint64_t total)
{
    return total == 0 ? 0 : static_cast<double>(utilise) / static_cast<double>(total) * 100;
}

// The disk's share as df gives it (the file system's reserve left out), in percent.
double partDuDisque(const DiskMetrics& disque) { return disque.totalBytes == 0 ? 0 : disque.fillFraction() * 100; }

// Two entry thresholds and two lower ones that hold a severity already reached, so a value
// wavering around a threshold does not flip its colour at each sample.
struct Seuils {
    double avertissement;
    double critique;
    double critiqueTenuJusqua;
    double avertissementTenuJusqua;
};
// The values are positional: warning, critical, critical held, warning held. The two entry
// thresholds of each measure appear again in sujetsDAlerte() and vitaux(), and have to change
// together.
constexpr Seuils kProcesseur{70, 90, 85, 65};
constexpr Seuils kMemoire{82, 92, 89, 79};
constexpr Seuils kDisque{85, 95, 93, 83};
constexpr Seuils kTemperature{80, 95, 92, 77};

// Severity of a value on its own, without memory. The bounds are inclusive: with 70 and 90, a
// value of 90 is already critical and 70 already a warning.
V5Status base(double valeur, double avertissement, double critique)
{
    if (valeur >= critique) return V5Status::critical;
    if (valeur >= avertissement) return V5Status::warning;
    return V5Status::ok;
}

// Severity with the previous one taken into account. Rising is immediate, falling is delayed. For
// the processor, the samples 91, 86, 84, 66, 64 give critical, critical, warning, warning, ok,
// whereas base() alone would give ok at 66.
V5Status tenue(double valeur, const Seuils& s, std::optional<V5Status> avant)
{
    const V5Status b = base(valeur, s.avertissement, s.critique);
    if (avant == V5Status::warning) {
        if (b == V5Status::ok && valeur >= s.avertissementTenuJusqua) return V5Status::warning;
        return b;
    }
    if (avant == V5Status::critical) {
        if (valeur >= s.critiqueTenuJusqua) return V5Status::critical;
        // A drop straight from critical into the warning's holding band stops at warning. From 91
        // to 66 it gives a warning, from 91 to 50 directly ok.
        if (b == V5Status::ok && valeur >= s.avertissementTenuJusqua) return V5Status::warning;
        return b;
    }
    return b;
}

// Halves away from zero.
QString entier(double valeur) { return QString::number(static_cast<long long>(std::round(valeur))); }

}  // namespace

// Empty until a first sample has been held for the key, and again for the temperature once it has
// been forgotten; callers choose their own fallback.
std::optional<V5Status> V5HudPanelController::severiteTenue(const QString& cle) const
{
    const auto trouvee = m_severitesTenues.find(cle);
    if (trouvee == m_severitesTenues.end()) return std::nullopt;
    return trouvee->second;
}

// Bridges short gaps in the sensor: a last reading of 62 is still returned 9 seconds later, but 10
// seconds after it the result is 0, which means no temperature.
double V5HudPanelController::temperatureMontree(const SystemMetrics& releve) const
{
    const double maximum = fini(releve.thermal.tempMaxC);
    if (maximum > 0) return maximum;
    if (m_derniereTemperature &&
        m_horloge.wallNow().secondsSinceReference() - m_derniereTemperature->second.secondsSinceReference() <
            kFraicheurDeLaTemperature)
        return m_derniereTemperature->first;
    return 0;
}

// Updates the severity held for each measure. etapeDAlerte() and vitaux() read these values, so a
// sample has to pass through here before they judge it.
void V5HudPanelController::tenirLesSeverites(const SystemMetrics& releve)
{
    const auto tenir = [this](const QString& cle, double valeur, const Seuils& seuils) {
        // The right side of an assignment is evaluated first, so at the first sample
        // severiteTenue() finds the key absent, not the default entry that operator[] is about to
        // create.
        m_severitesTenues[cle] = tenue(valeur, seuils, severiteTenue(cle));
    };
    tenir(QStringLiteral("processeur"), fini(releve.cpu.overallPercent), kProcesseur);
    tenir(QStringLiteral("memoire"), part(releve.memory.usedBytes, releve.memory.totalBytes), kMemoire);
    tenir(QStringLiteral("disque"), partDuDisque(releve.disk), kDisque);

    const QString cle = QStringLiteral("temperature");
    const double temperature = fini(releve.thermal.tempMaxC);
    // A missing temperature changes nothing while the last one is still fresh; the held severity
    // is erased only when there is no temperature left to show.
    if (temperature > 0) {
        m_derniereTemperature = std::pair(temperature, m_horloge.wallNow());
        tenir(cle, temperature, kTemperature);
    } else if (temperatureMontree(releve) == 0) {
        m_severitesTenues.erase(cle);
    }
}

// Describes the four measures for the detector. The severity given is the one without memory;
// etapeDAlerte() puts the held one on the alert afterwards.
std::vector<V5DetecteurDAlerte::Sujet> V5HudPanelController::sujetsDAlerte(const SystemMetrics& releve) const
{
    const double processeur = fini(releve.cpu.overallPercent);
    const double memoire = part(releve.memory.usedBytes, releve.memory.totalBytes);
    const double disque = partDuDisque(releve.disk);
    const double temperature = std::max(0.0, fini(releve.thermal.tempMaxC));
    // The free space is capped before the conversion to a signed type, where a larger count would
    // come out negative.
    const V5Format::SizeText libre =
        V5Format::size(static_cast<std::int64_t>(std::min<std::uint64_t>(releve.disk.freeBytes, INT64_MAX)));
    const QString pourCent = QString(kEspaceFine) + QLatin1Char('%');

    std::vector<V5DetecteurDAlerte::Sujet> sujets;
    sujets.push_back({QStringLiteral("processeur"), QStringLiteral("Processeur"), entier(processeur) + pourCent,
                      base(processeur, 70, 90), OrvanelModule::processes, QStringLiteral("Le processeur est saturé"),
                      processeur < 80, 180, 0});
    sujets.push_back({QStringLiteral("memoire"), QStringLiteral("Mémoire"), entier(memoire) + pourCent,
                      base(memoire, 82, 92), OrvanelModule::processes, QStringLiteral("La mémoire est pleine"),
                      memoire < 85, 60, memoire >= 97 ? 1 : 0});
    // The last field rises with the filling: 96 gives 0, 98 gives 1 and 99 gives 2. The text shows
    // the free space while the severity follows the used share.
    sujets.push_back({QStringLiteral("disque"), QStringLiteral("Il reste"), libre.value + kEspaceFine + libre.unit,
                      base(disque, 85, 95), OrvanelModule::storage, QStringLiteral("Le disque se remplit"), disque < 93,
                      20, disque >= 99 ? 2 : (disque >= 97 ? 1 : 0)});
    QString chauffe = SystemWords::computer();
    // The word opens the sentence, hence the capital; it must not be empty, since its first
    // character is accessed directly.
    chauffe[0] = chauffe[0].toUpper();
    sujets.push_back({QStringLiteral("temperature"), QStringLiteral("Température"),
                      entier(temperature) + kEspaceFine + QStringLiteral("°C"), base(temperature, 80, 95),
                      OrvanelModule::overview, chauffe + QStringLiteral(" chauffe"), temperature < 88, 60,
                      temperature >= 100 ? 1 : 0});
    return sujets;
}

void V5HudPanelController::etapeDAlerte(const SystemMetrics& releve, Date maintenant)
{
    const std::vector<V5DetecteurDAlerte::Sujet> sujets = sujetsDAlerte(releve);
    std::optional<V5HudAlerte> alerte = m_detecteur.evaluer(sujets, maintenant);
    if (alerte && alerte->cle) {
        // The alert takes the held severity, so it agrees with the monitor's vitals. An alert
        // whose measure is held as ok is still shown as a warning.
        if (const std::optional<V5Status> tenu = severiteTenue(*alerte->cle))
            alerte->severite = *tenu == V5Status::ok ? V5Status::warning : *tenu;
    }

    QStringList critiques;
    for (const V5DetecteurDAlerte::Sujet& sujet : sujets)
        if (sujet.severite == V5Status::critical) critiques.append(sujet.cle);
    // A summary of what the detector saw, such as "processeur,memoire → processeur+1". It is
    // traced only when it differs from the previous one, which keeps a steady state from filling
    // the log.
    const QString vu =
        critiques.join(QLatin1Char(',')) + QStringLiteral(" → ") +
        (alerte ? alerte->cle.value_or(QStringLiteral("?")) + QLatin1Char('+') + QString::number(alerte->autres.size())
                : QStringLiteral("rien"));
    if (vu != m_dernierVuDuDetecteur) {
        m_dernierVuDuDetecteur = vu;
        trace("détecteur critiques=" + vu.toStdString() +
              " cpu=" + std::to_string(static_cast<long long>(std::trunc(fini(releve.cpu.overallPercent)))));
    }

    if (!alerte) {
        m_modele->setAlerteDiscrete(false);
        m_modele->setAlerteRepliee(false);
        m_modele->alerteDepuis.reset();
    } else if (!m_modele->alerte()) {
        // A new alert starts its clock here. If the panel is busy with another gesture than rest,
        // the alert is marked discreet.
        m_modele->alerteDepuis = maintenant;
        if (m_modele->geste() != V5HudGeste::repos) m_modele->setAlerteDiscrete(true);
    } else if (m_modele->alerteDepuis && m_modele->geste() == V5HudGeste::repos &&
               maintenant.secondsSinceReference() - m_modele->alerteDepuis->secondsSinceReference() >= 120) {
        // Reached once the alert has lasted 120 seconds and the panel is at rest.
        m_modele->setAlerteRepliee(true);
    }
    // Stored after the branches above, which tell a new alert from a continuing one by looking at
    // the previous value in the model.
    m_modele->setAlerte(std::move(alerte));
    ecrireLaMemoireDAlerte();
}

void V5HudPanelController::ecrireLaMemoireDAlerte()
{
    const V5DetecteurDAlerte::Memoire memoire = m_detecteur.memoire();
    // Called at each evaluation, but it writes only when the memory differs from the last copy
    // written or loaded.
    if (memoire == m_memoireDAlerteEcrite) return;
    m_memoireDAlerteEcrite = memoire;
    V5SilencesDAlerte::ecrire(memoire, m_horloge.wallNow());
}

void V5HudPanelController::relireLaMemoireDAlerte()
{
    // The stored memory is loaded once. A second load would replace what the detector has learned
    // since.
    if (m_silencesRelus) return;
    m_silencesRelus = true;
    const V5DetecteurDAlerte::Memoire memoire = V5SilencesDAlerte::lireLaMemoire(m_horloge.wallNow());
    m_detecteur.charger(memoire);
    // What was just loaded counts as already written, so the next evaluation does not save it
    // again unchanged.
    m_memoireDAlerteEcrite = memoire;
    m_modele->setEtiquetteDIgnorer(V5DureesDeSilence::etiquetteDIgnorer(m_detecteur.dureeSuggeree()));
}

void V5HudPanelController::ecarterLAlerte(std::optional<V5DureeDeSilence> pendant, bool compter)
{
    // The detector records the dismissal first; the save and the suggested duration below both
    // depend on its new state.
    m_detecteur.ecarter(pendant, m_horloge.wallNow(), QTimeZone::systemTimeZone(), compter);
    ecrireLaMemoireDAlerte();
    m_modele->setAlerte(std::nullopt);
    m_modele->setAlerteRepliee(false);
    m_modele->alerteDepuis.reset();
    m_modele->setEtiquetteDIgnorer(V5DureesDeSilence::etiquetteDIgnorer(m_detecteur.dureeSuggeree()));
    // Returns to the open panel if the alert had covered one, otherwise to rest. The flag must be
    // read here before the next line clears it.
    m_modele->setGeste(m_modele->panneauSousLAlerte() ? V5HudGeste::ouvert : V5HudGeste::repos);
    m_modele->setPanneauSousLAlerte(false);
    demanderUnePose(QStringLiteral("ecarterLAlerte@1"));
}

std::vector<V5DureeDeSilence> V5HudPanelController::choixDeSilence() const
{
    return V5DureesDeSilence::menu(m_detecteur.dureeSuggeree());
}

void V5HudPanelController::choisirLeSilence()
{
    const std::vector<V5DureeDeSilence> durees = choixDeSilence();
    if (m_panneau) {
        QStringList titres;
        for (V5DureeDeSilence duree : durees) titres.append(V5DureesDeSilence::titreDeMenu(duree));
        // The menu does not hold the program: the choice comes later, while the controller still exists.
        auto cible = std::make_unique<V5ChoixDeSilence>([moi = QPointer<V5HudPanelController>(this), durees](int rang) {
            // A rank outside the list dismisses nothing. The durations are captured by value, so
            // the rank refers to the titles that were shown even if the suggestion has changed
            // since.
            if (!moi || rang < 0 || rang >= static_cast<int>(durees.size())) return;
            moi->ecarterLAlerte(durees[static_cast<std::size_t>(rang)], true);
        });
        // The target is kept only when the menu really opened, since it has to live until the
        // answer. Otherwise it is destroyed and the first duration applies, as it does without a
        // panel.
        if (m_panneau->ouvrirUnMenu(titres, cible.get())) {
            m_choixDeSilence = std::move(cible);
            return;
        }
    }
    ecarterLAlerte(durees.front(), true);
}
