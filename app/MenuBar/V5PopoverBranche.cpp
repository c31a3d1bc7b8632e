/*
 * Samples the running processes for the popover and turns metrics, verdict and process groups into
 * the modules it shows. The sampler loops through lire, a worker, publier and a pause until
 * arreter; m_generation tells a live loop from an ended one. V5PopoverBranche forwards the changes
 * of its three sources as contenuChanged, and contenu() rebuilds the whole content from their
 * current values at each call. The page and quit methods close the popover first, then act through
 * callbacks.
 */
#include "V5PopoverBranche.h"

#include "Desktop/RunningApplications.h"
#include "Design/V5/V5Format.h"
#include "HUD/Panel/V5HudPanelController.h"
#include "Trace/V5Trace.h"
#include "Processes/ProcessGrouper.h"
#include "RunningProcesses/ProcessScanner.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

// --- The sampler.

V5ConsommateursDuPopover::V5ConsommateursDuPopover(QObject* parent)
    : V5ConsommateursDuPopover(
          [scanner = std::make_shared<ProcessScanner>(),
           applications = std::make_shared<RunningApplications>(RunningApplications::ofThisSession())] {
              // Runs on a pool thread. The closure shares ownership of the scanner and the
              // application list, so they outlive a sampler destroyed in the middle of a reading.
              Releve releve;
              const std::vector<SystemProcess> processus = scanner->snapshot();
              releve.processus = processus.size();
              releve.processeurs = scanner->activeProcessorCount();
              releve.groupes = ProcessGrouper::group(processus, applications->list());
              return releve;
          },
          [](std::function<void()> travail) { QThreadPool::globalInstance()->start(std::move(travail)); },
          systemClock(), parent)
{}

V5ConsommateursDuPopover::V5ConsommateursDuPopover(Lecture lecture, Lanceur lanceur, const Clock& horloge,
                                                   QObject* parent)
    : QObject(parent), m_lecture(std::move(lecture)), m_lanceur(std::move(lanceur)), m_horloge(horloge)
{}

V5ConsommateursDuPopover::~V5ConsommateursDuPopover() = default;

void V5ConsommateursDuPopover::demarrer()
{
    // A second call while running does nothing; otherwise two loops would run side by side.
    if (m_enCours) return;
    m_enCours = true;
    ++m_generation;
    lire();
}

void V5ConsommateursDuPopover::arreter()
{
    // Only a real stop is traced and changes the generation. m_groupes is left as it was, so the
    // last reading remains until a new one replaces it.
    if (!m_enCours) return;
    V5Trace::ecrire("popover fermé — relevé arrêté");
    m_enCours = false;
    ++m_generation;  // a reading under way and the pending pause end here
}

void V5ConsommateursDuPopover::lire()
{
    // Remembered with the reading so that publier can tell it from a later run. If a start makes
    // the generation 1, a stop 2 and a new start 3, a slow reading carrying 1 is dropped although
    // m_enCours is true again.
    const std::uint64_t generation = m_generation;
    QPointer<V5ConsommateursDuPopover> moi(this);
    // The worker gets its own copy of the reading function and never touches the sampler; the weak
    // pointer is followed only back on the main thread.
    m_lanceur([lecture = m_lecture, generation, moi] {
        Releve releve = lecture();
        // Back on the main thread; the sampler may be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [generation, moi, releve = std::move(releve)]() mutable {
                if (moi) moi->publier(generation, std::move(releve));
            },
            Qt::QueuedConnection);
    });
}

void V5ConsommateursDuPopover::publier(std::uint64_t generation, Releve releve)
{
    if (!m_enCours || generation != m_generation) return;
    m_groupes = std::move(releve.groupes);
    // Keeps the processor count at 1 or more for the per-machine shares computed from it.
    m_processeurs = std::max(1, releve.processeurs);
    emit groupesChanged();
    V5Trace::ecrire("popover relevé des consommateurs (" + std::to_string(releve.processus) + " processus)");
    // The pause starts once a reading is published, so a slow reading lengthens the cycle instead
    // of overlapping the next one in the same run.
    m_horloge.callAfter(kPause, this, [this, generation] {
        // The popover may have closed, or closed and reopened, during the pause; the generation
        // stops the old loop in both cases.
        if (m_enCours && generation == m_generation) lire();
    });
}

// --- The content.

namespace {

QString entier(double valeur) { return V5Format::wholeNumber(valeur); }

QString taille(double octets)
{
    // Converting a double outside the 64-bit range is undefined, so NaN, infinities and negatives
    // become 0 and the rest is capped at 9.0e18, just under the largest std::int64_t.
    const double borne = std::isfinite(octets) ? std::clamp(octets, 0.0, 9.0e18) : 0.0;
    const V5Format::SizeText texte = V5Format::size(static_cast<std::int64_t>(borne));
    return texte.value + u' ' + texte.unit;
}

std::uint64_t memoire(const ProcessGroup& groupe)
{
    // Recomputed from the children at each call, with a 64-bit start value so that the sum is kept
    // in 64 bits.
    return std::accumulate(groupe.children.begin(), groupe.children.end(), std::uint64_t(0),
                           [](std::uint64_t somme, const SystemProcess& p) { return somme + p.ramBytes; });
}

// The first three by `cle`, highest first; equal keys keep the grouping's order.
template <typename Cle>
std::vector<const ProcessGroup*> troisPremiers(const std::vector<ProcessGroup>& groupes, Cle cle)
{
    std::vector<const ProcessGroup*> tries;
    // The result points into the caller's vector, so it is valid only while that vector lives
    // unchanged.
    for (const ProcessGroup& groupe : groupes) tries.push_back(&groupe);
    std::stable_sort(tries.begin(), tries.end(),
                     [&](const ProcessGroup* a, const ProcessGroup* b) { return cle(*a) > cle(*b); });
    if (tries.size() > 3) tries.resize(3);
    return tries;
}

std::vector<V5LigneDuPopover> lignesDuProcesseur(const std::vector<ProcessGroup>& groupes, int processeurs)
{
    const auto part = [processeurs](const ProcessGroup& groupe) { return groupe.machineCpuPercent(processeurs); };
    std::vector<V5LigneDuPopover> lignes;
    for (const ProcessGroup* groupe : troisPremiers(groupes, part)) {
        const double part = groupe->machineCpuPercent(processeurs);
        // Shares of 12, 3 and 0.4 give two rows. Since the list is sorted, everything after the
        // first share under 0.5 is dropped too.
        if (part < 0.5) continue;
        lignes.push_back({groupe->displayName, entier(part) + u" %"_s});
    }
    // No groups at all means nothing has been read yet; groups without a single row mean that the
    // machine is idle.
    if (lignes.empty()) lignes.push_back({groupes.empty() ? u"Mesure en cours"_s : u"Rien d’actif"_s, QString()});
    return lignes;
}

std::vector<V5LigneDuPopover> lignesDeLaMemoire(const std::vector<ProcessGroup>& groupes)
{
    std::vector<V5LigneDuPopover> lignes;
    for (const ProcessGroup* groupe : troisPremiers(groupes, memoire))
        lignes.push_back({groupe->displayName, taille(double(memoire(*groupe)))});
    // There is no threshold for memory, so the rows are empty only when there are no groups.
    if (lignes.empty()) lignes.push_back({u"Mesure en cours"_s, QString()});
    return lignes;
}

V5ModuleDuPopover processeur(const SystemMetrics& m, const std::vector<ProcessGroup>& groupes, int processeurs)
{
    // The status is judged on the raw load, not on the displayed text, and its bounds are
    // inclusive: 69.9 is ok, 70 a warning, 89.9 still a warning, 90 critical.
    const double charge = m.cpu.overallPercent;
    return {u"cpu"_s,
            u"Processeur"_s,
            V5Icon::measureCPU,
            entier(charge),
            u"%"_s,
            charge >= 90   ? V5Status::critical
            : charge >= 70 ? V5Status::warning
                           : V5Status::ok,
            lignesDuProcesseur(groupes, processeurs),
            u"Processus"_s};
}

V5ModuleDuPopover memoireVive(const SystemMetrics& m, const std::vector<ProcessGroup>& groupes)
{
    // A total of 0 gives 0 % instead of a division by zero; 8 GB used of 16 gives 50.
    const double pourcent =
        m.memory.totalBytes == 0 ? 0.0 : double(m.memory.usedBytes) / double(m.memory.totalBytes) * 100;
    // Value, unit and status all come from V5HudMesure, so this module sets no thresholds of its
    // own.
    const V5HudMesure mesure = V5HudMesure::memoire(m.memory.usedBytes, pourcent);
    return {u"mem"_s,
            u"Mémoire"_s,
            V5Icon::measureMemory,
            mesure.valeur,
            mesure.uniteOuVide(),
            mesure.severite,
            lignesDeLaMemoire(groupes),
            u"Processus"_s};
}

V5ModuleDuPopover disque(const SystemMetrics& m)
{
    // df's Use%: of used + available, the file system's reserve left out, rounded up.
    const double utilise = m.disk.totalBytes == 0 ? 0.0 : double(m.disk.fillPercent());
    // The bounds are inclusive: 85 is a warning and 95 critical. A disk with no total is reported
    // as ok at 0 %.
    const V5Status statut = m.disk.totalBytes == 0 ? V5Status::ok
                            : utilise >= 95        ? V5Status::critical
                            : utilise >= 85        ? V5Status::warning
                                                   : V5Status::ok;
    // Capped before the cast: a larger unsigned count would otherwise turn negative.
    const V5Format::SizeText libre = V5Format::size(std::int64_t(std::min<std::uint64_t>(m.disk.freeBytes, INT64_MAX)));
    // The headline is the free space, while the status follows the used share. With 60 GB used and
    // 35 GB free the row counts out of 95 GB, whatever the total; the extra word appears once the
    // reserve reaches 500 million bytes.
    return {
        u"disque"_s,
        u"Disque"_s,
        V5Icon::measureDisk,
        libre.value,
        libre.unit + u" libres"_s,
        statut,
        // The share is of what a user can fill: with a reserve, of that space, said so.
        {{u"Utilisé"_s, entier(utilise) + u" % de "_s + taille(double(m.disk.usedBytes) + double(m.disk.freeBytes)) +
                            (m.disk.reservedBytes() >= 500'000'000 ? u" utilisables"_s : QString())}},
        u"Stockage"_s};
}

V5ModuleDuPopover reseau(const SystemMetrics& m)
{
    // Cuts a rate to whole bytes, with the same guard as taille against values that do not fit 64
    // bits.
    const auto debit = [](double octets) {
        const double entiers = std::isfinite(octets) ? std::clamp(std::trunc(octets), 0.0, 9.0e18) : 0.0;
        return V5Format::size(static_cast<std::int64_t>(entiers));
    };
    const V5Format::SizeText recu = debit(m.network.downloadBytesPerSec);
    const V5Format::SizeText envoye = debit(m.network.uploadBytesPerSec);
    // Rates have no threshold here, so the status stays unknown. The headline repeats the
    // reception rate, and no page is named.
    return {u"reseau"_s,
            u"Réseau"_s,
            V5Icon::measureNetwork,
            recu.value,
            recu.unit + u"/s"_s,
            V5Status::unknown,
            {{u"Réception"_s, recu.value + u' ' + recu.unit + u"/s"_s},
             {u"Envoi"_s, envoye.value + u' ' + envoye.unit + u"/s"_s}},
            std::nullopt};
}

V5ModuleDuPopover temperature(const SystemMetrics& m)
{
    const double t = m.thermal.tempMaxC;
    // Zero, a negative value or NaN counts as no reading: the module then shows a dash without a
    // unit and an unknown status, instead of a reassuring 0 °C.
    const bool mesuree = t > 0;
    const V5Status statut = !mesuree  ? V5Status::unknown
                            : t >= 95 ? V5Status::critical
                            : t >= 80 ? V5Status::warning
                                      : V5Status::ok;
    // This row appears even when the temperature itself is missing.
    std::vector<V5LigneDuPopover> lignes{{u"Processeur graphique"_s, entier(m.thermal.gpuPercent) + u" %"_s}};
    // Only presence is tested, so a fan standing still gets a row with 0.
    if (m.thermal.fanRPM) lignes.push_back({u"Ventilateur"_s, entier(*m.thermal.fanRPM) + u" tr/min"_s});
    return {u"temp"_s,
            u"Température"_s,
            V5Icon::measureTemperature,
            mesuree ? entier(t) : u"—"_s,
            mesuree ? u"°C"_s : QString(),
            statut,
            lignes,
            u"Aperçu"_s};
}

V5ModuleDuPopover batterie(const SystemMetrics& m)
{
    const BatteryMetrics& b = m.battery;
    // Mains power is tested first: 5 % while plugged in is ok. On battery, 10 is critical, 11 to
    // 20 a warning and 21 ok.
    const V5Status statut = b.isPluggedIn           ? V5Status::ok
                            : b.chargePercent <= 10 ? V5Status::critical
                            : b.chargePercent <= 20 ? V5Status::warning
                                                    : V5Status::ok;
    // Charging is tested before being plugged in, so a battery on mains that is not charging reads
    // as simply on mains. The state is the label itself and has no value.
    std::vector<V5LigneDuPopover> lignes{{b.isCharging    ? u"En charge"_s
                                          : b.isPluggedIn ? u"Sur secteur"_s
                                                          : u"Sur batterie"_s,
                                          QString()}};
    // A missing or zero estimate gives no row, nor does one received while plugged in.
    if (b.timeRemainingMinutes && *b.timeRemainingMinutes > 0 && !b.isPluggedIn) {
        const std::int64_t minutes = *b.timeRemainingMinutes;
        // The minutes are padded to two digits: 125 gives 2 h 05.
        lignes.push_back({u"Autonomie"_s, QString::number(minutes / 60) + u" h "_s +
                                              QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0'))});
    }
    lignes.push_back({u"Capacité"_s, entier(b.healthPercent) + u" %"_s});
    return {u"batterie"_s,
            u"Batterie"_s,
            b.isCharging ? V5Icon::measureEnergy : V5Icon::measureBattery,
            entier(b.chargePercent),
            u"%"_s,
            statut,
            lignes,
            std::nullopt};
}

}  // namespace

V5PopoverBranche::V5PopoverBranche(AgentConnection* agent, V5VerdictPartage* verdict,
                                   V5ConsommateursDuPopover& consommateurs, std::function<void()> surFermer,
                                   Ramener ramener, const Clock& horloge, QObject* parent)
    : QObject(parent), m_agent(agent), m_verdict(verdict), m_consommateurs(consommateurs),
      m_surFermer(std::move(surFermer)),
      m_ramener(ramener ? std::move(ramener) : Ramener(&V5HudPanelController::ramenerLaFenetre)), m_horloge(horloge),
      m_quitter([] {
          // Queued, so the quit happens from the event loop after the click that asked for it has
          // been handled.
          QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
      })
{
    // Agent and verdict may be null, in which case the content simply lacks their part; the
    // sampler is a reference and must outlive this object.
    if (agent) connect(agent, &AgentConnection::metricsChanged, this, &V5PopoverBranche::contenuChanged);
    if (verdict) connect(verdict, &V5VerdictPartage::verdictChanged, this, &V5PopoverBranche::contenuChanged);
    connect(&consommateurs, &V5ConsommateursDuPopover::groupesChanged, this, &V5PopoverBranche::contenuChanged);
}

V5ContenuDuPopover V5PopoverBranche::contenu(const V5VerdictDuScore& verdict,
                                             const std::optional<SystemMetrics>& mesures,
                                             const std::vector<ProcessGroup>& groupes, Date maintenant, int processeurs)
{
    V5ContenuDuPopover contenu;
    // Without a score the note keeps its default; the clamp makes the 64-bit score fit an int.
    if (const std::optional<std::int64_t> note = verdict.note())
        contenu.note = int(std::clamp<std::int64_t>(*note, INT32_MIN, INT32_MAX));
    contenu.severite = verdict.statut;
    contenu.verdict = verdict.titre;
    // A sample exactly 10 s old still counts; at 11 s the modules are left out while score, status
    // and title remain. Both times are wall-clock times.
    if (!mesures || maintenant.secondsSinceReference() - mesures->timestamp.secondsSinceReference() > 10)
        return contenu;
    contenu.modules = {processeur(*mesures, groupes, processeurs), memoireVive(*mesures, groupes), disque(*mesures),
                       reseau(*mesures), temperature(*mesures)};
    // A machine without a battery gets five modules instead of six.
    if (mesures->battery.isPresent) contenu.modules.push_back(batterie(*mesures));
    return contenu;
}

std::optional<OrvanelModule> V5PopoverBranche::pages(const QString& nom)
{
    // These names must match the page names given by the module builders above, letter for letter.
    // Any other name yields no page, and ouvrirPage then acts just like ouvrirOrvanel.
    if (nom == u"Processus"_s) return OrvanelModule::processes;
    if (nom == u"Stockage"_s) return OrvanelModule::storage;
    if (nom == u"Aperçu"_s) return OrvanelModule::overview;
    return std::nullopt;
}

V5ContenuDuPopover V5PopoverBranche::contenu() const
{
    // Without a verdict source a default verdict is used, and without an agent there is no sample,
    // hence no modules.
    const V5VerdictDuScore verdict = m_verdict ? m_verdict->verdict() : V5VerdictDuScore{};
    const std::optional<SystemMetrics> mesures = m_agent ? m_agent->metrics() : std::nullopt;
    return contenu(verdict, mesures, m_consommateurs.groupes(), m_horloge.wallNow(), m_consommateurs.processeurs());
}

QVariantMap V5PopoverBranche::contenuPourLaVue() const { return V5PopoverDeLaBarre::pourLaVue(contenu()); }

void V5PopoverBranche::ouvrirPage(const QString& nom)
{
    if (m_surFermer) m_surFermer();
    m_ramener(pages(nom));
}

void V5PopoverBranche::ouvrirOrvanel()
{
    if (m_surFermer) m_surFermer();
    m_ramener(std::nullopt);
}

void V5PopoverBranche::quitter()
{
    if (m_surFermer) m_surFermer();
    if (m_quitter) m_quitter();
}
