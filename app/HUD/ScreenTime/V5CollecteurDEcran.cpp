/*
 * Keeps one record for the day held in memory (activations, sleeps, absences), fed by the
 * front-application watch, the session's presence events and a repeating idle probe. An addition
 * to that record rewrites the whole day file, then recalculer derives the day through
 * V5TempsDEcran::journee, and publier emits journeeChanged only if the result differs. The day
 * changes when an activation or a probe finds a new key, so both check it before touching the
 * lists. Yesterday's total takes a separate path: it is read back from that day's file and kept by
 * key.
 */
#include "V5CollecteurDEcran.h"

#include "Desktop/ActiveApplicationWatch.h"
#include "Json/Json.h"
#include "LocalDay.h"
#include "Paths/ProductPaths.h"
#include "Session/SessionPresence.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace {

// Through a private temporary file (0600) in the same folder, renamed over the target in one step: a failed write
// leaves the previous file as it was.
bool ecrireAtomiquement(const std::filesystem::path& cible, const QByteArray& octets)
{
    QTemporaryFile temporaire(QString::fromStdString(cible.string()) + QStringLiteral(".XXXXXX"));
    if (!temporaire.open()) return false;
    // The bytes must reach the disk before the rename; otherwise a crash could leave the final
    // name on an incomplete file.
    if (temporaire.write(octets) != octets.size() || !temporaire.flush() || ::fsync(temporaire.handle()) != 0)
        return false;
    temporaire.close();
    if (std::rename(temporaire.fileName().toLocal8Bit().constData(), cible.c_str()) != 0) return false;
    // Until this point the destructor deletes the temporary, so a failed write or rename leaves no
    // stray file behind.
    temporaire.setAutoRemove(false);
    return true;
}

// Pairs [start, end] in seconds since 1970; anything but two numbers with start < end is skipped.
std::vector<V5Intervalle> intervalles(const nlohmann::json& paires)
{
    std::vector<V5Intervalle> liste;
    if (!paires.is_array()) return liste;
    for (const auto& paire : paires) {
        // The size is checked before indexing and the types before get<double>(), which throws on
        // text.
        if (!paire.is_array() || paire.size() != 2 || !paire[0].is_number() || !paire[1].is_number()) continue;
        const Date debut = Date::fromUnix(paire[0].get<double>());
        const Date fin = Date::fromUnix(paire[1].get<double>());
        if (debut < fin) liste.push_back({debut, fin});
    }
    return liste;
}

nlohmann::json paires(const std::vector<V5Intervalle>& liste)
{
    // Starting from an explicit array makes an empty list come out as [] rather than null.
    nlohmann::json tableau = nlohmann::json::array();
    for (const V5Intervalle& i : liste) tableau.push_back({i.debut.toUnix(), i.fin.toUnix()});
    return tableau;
}

// The scale Date's constructor takes back: Date(secondes(d) - 600) is ten minutes before d. The
// pairs in the file go through toUnix and fromUnix instead.
double secondes(Date d) { return d.secondsSinceReference(); }

}  // namespace

V5CollecteurDEcran::V5CollecteurDEcran(ActiveApplicationWatch& ecran, SessionPresence& session, const Clock& clock,
                                       QObject* parent)
    : QObject(parent), m_ecran(ecran), m_session(session), m_clock(clock)
{}

std::filesystem::path V5CollecteurDEcran::dossier()
{
    const std::filesystem::path chemin = ProductPaths::dataFolder() / "TempsDEcran";
    (void)ProductPaths::ensurePrivateFolder(chemin);  // a failure shows as failed reads and writes
    return chemin;
}

std::string V5CollecteurDEcran::cleDuJour(Date instant) { return LocalDay::key(instant); }

void V5CollecteurDEcran::demarrer()
{
    // A second call would register the observers again and start a second chain of probes.
    if (m_demarre) return;
    m_demarre = true;
    const Date maintenant = m_clock.wallNow();
    m_jour = cleDuJour(maintenant);
    // Loaded before the observers are registered, so that whatever they report is appended to the
    // restored lists; loading afterwards would replace it.
    charger(m_jour);
    m_ecran.watch(this, [this](ActiveApplication application) { activer(application); });
    m_session.watch(this, [this](PresenceEvent evenement) { surEvenement(evenement); });
    armerLaSonde();
    recalculer(maintenant);
}

// An application without an identifier adds nothing, so the previous one goes on being credited.
// The day change comes first because the comparison with the last entry must use the right day: if
// the editor was in front at midnight and is reported again at 00:10, the entry carried to 00:00
// already covers it.
void V5CollecteurDEcran::activer(const ActiveApplication& application)
{
    if (!application.identifiant || application.identifiant->isEmpty()) return;
    basculerDeJourSiBesoin(m_clock.wallNow());
    const std::string identifiant = application.identifiant->toStdString();
    if (!m_activations.empty() && m_activations.back().identifiant == identifiant) return;
    const std::string nom =
        application.nom && !application.nom->isEmpty() ? application.nom->toStdString() : identifiant;
    m_activations.push_back({identifiant, nom, m_clock.wallNow()});
    ecrire();
    recalculer(m_clock.wallNow());
}

void V5CollecteurDEcran::surEvenement(PresenceEvent evenement)
{
    if (PresenceEvents::isGoingAway(evenement))
        sendort();
    else
        sereveille();
}

// The start is held in memory and not yet saved; until sereveille files the sleep, recalculer
// counts it as lasting up to the instant being computed.
void V5CollecteurDEcran::sendort()
{
    // A second going-away (the system after the screens) keeps the first start.
    if (!m_endormiDepuis) m_endormiDepuis = m_clock.wallNow();
}

void V5CollecteurDEcran::sereveille()
{
    // Several sources may announce the same return; the first one closes the sleep and the others
    // find nothing open.
    if (!m_endormiDepuis) return;
    const Date debut = *m_endormiDepuis;
    // Cleared before the clock is compared, so a sleep made empty or negative by a clock set back
    // is dropped rather than left open.
    m_endormiDepuis.reset();
    const Date maintenant = m_clock.wallNow();
    if (!(debut < maintenant)) return;
    // Filed in the day held in memory, even after midnight: the next day change carries its part after midnight.
    m_sommeils.push_back({debut, maintenant});
    ecrire();
    recalculer(m_clock.wallNow());
}

// Each firing probes and then arms the next one, so the chain keeps itself going once demarrer has
// started it.
void V5CollecteurDEcran::armerLaSonde()
{
    m_clock.callAfter(kPeriodeDeSonde, this, [this] {
        sonder(m_clock.wallNow());
        armerLaSonde();
    });
}

// Asks for the idle time and sets a time limit under the same number; whichever reaches surRepos
// first is used. Both carry the probe's own instant, so an absence ends when the question was
// asked and not when the answer came.
void V5CollecteurDEcran::sonder(Date instant)
{
    basculerDeJourSiBesoin(instant);
    const std::uint64_t demande = ++m_derniereDemande;
    m_session.askIdleSeconds(
        this, [this, demande, instant](std::optional<double> repos) { surRepos(demande, instant, repos); });
    // An idle source that does not answer in time must not hold the day back.
    m_clock.callAfter(kAttenteDuRepos, this, [this, demande, instant] { surRepos(demande, instant, std::nullopt); });
}

void V5CollecteurDEcran::surRepos(std::uint64_t demande, Date instant, std::optional<double> repos)
{
    // If probe 7 times out after one second, it is published without an idle time and 7 becomes
    // the latest; an answer to 7 arriving later is ignored. If the user is still idle, the next
    // probe reports the longer stretch.
    if (demande <= m_dernierePubliee) return;  // answered already, or older than a published one
    m_dernierePubliee = demande;
    if (repos && *repos >= kSeuilDAbsence) {
        // Cut at midnight because the lists belong to one day: 600 idle seconds seen at 00:02
        // would start at 23:52, but are stored as 00:00 to 00:02.
        const Date debut = std::max(LocalDay::startOfDay(instant), Date(secondes(instant) - *repos));
        if (debut < instant) {
            m_absences.push_back({debut, instant});
            // Successive probes of one absence report the same start with later ends. Joining them
            // keeps one pair: 10:00 to 10:05, then 10:00 to 10:05:30, leaves 10:00 to 10:05:30.
            m_absences = V5TempsDEcran::fusionner(std::move(m_absences));
            ecrire();
        }
    }
    recalculer(instant, repos);
}

void V5CollecteurDEcran::recalculer(Date instant, std::optional<double> repos)
{
    // Works on copies: the sleep still open and the current idle stretch are provisional, and must
    // not end up in the lists that ecrire saves.
    std::vector<V5Intervalle> sommeils = m_sommeils;
    if (m_endormiDepuis && *m_endormiDepuis < instant) sommeils.push_back({*m_endormiDepuis, instant});
    std::vector<V5Intervalle> absences = m_absences;
    // This may repeat an absence surRepos has just stored, or start before midnight; journee
    // merges the pauses and counts them only inside the day's spans.
    if (repos && *repos >= kSeuilDAbsence && Date(secondes(instant) - *repos) < instant)
        absences.push_back({Date(secondes(instant) - *repos), instant});
    publier(V5TempsDEcran::journee(m_activations, sommeils, absences, LocalDay::startOfDay(instant), instant));
}

void V5CollecteurDEcran::publier(V5JourneeDEcran journee)
{
    if (journee == m_journee) return;
    m_journee = std::move(journee);
    emit journeeChanged();
}

void V5CollecteurDEcran::basculerDeJourSiBesoin(Date instant)
{
    const std::string cle = cleDuJour(instant);
    // The usual exit, as this runs at each probe and each identified activation.
    if (cle == m_jour) return;
    // Copied before the lists are cleared, since the application in front at the change may have
    // to open the new day.
    const std::optional<V5Activation> derniere =
        m_activations.empty() ? std::nullopt : std::optional<V5Activation>(m_activations.back());
    const std::vector<V5Intervalle> sommeilsDeLaVeille = std::move(m_sommeils);
    // Keys are compared as text, so they must sort in date order. When the clock goes back to an
    // earlier day this is false and no sleep is carried.
    const bool enAvant = cle > m_jour;
    m_jour = cle;
    // Emptied before loading because charger leaves the lists alone when the file cannot be read;
    // the old day's entries would otherwise be saved under the new key.
    m_activations.clear();
    m_sommeils.clear();
    m_absences.clear();
    charger(m_jour);
    // A day whose file already holds activations is resumed as it stands. Otherwise the last
    // application is carried to midnight, and a sleep filed from 23:00 to 07:00 contributes 00:00
    // to 07:00.
    if (m_activations.empty() && derniere) {
        const Date minuit = LocalDay::startOfDay(instant);
        m_activations.push_back({derniere->identifiant, derniere->nom, minuit});
        // A sleep that went on past midnight was filed whole in the previous day; its part after midnight is
        // this day's too, or the carried application would be credited with it.
        if (enAvant)
            for (const V5Intervalle& sommeil : sommeilsDeLaVeille)
                if (minuit < sommeil.fin) m_sommeils.push_back({std::max(sommeil.debut, minuit), sommeil.fin});
        // Saved now rather than with the day's first change: a day spent in one application has no other.
        ecrire();
    }
}

void V5CollecteurDEcran::charger(const std::string& jour)
{
    if (auto releve = lire(dossier() / (jour + ".json"))) {
        m_activations = std::move(releve->activations);
        m_sommeils = std::move(releve->sommeils);
        m_absences = std::move(releve->absences);
    }
}

// Nesting is checked on the raw bytes before parsing. A missing key leaves its list empty, so an
// empty object is a valid empty record, unlike a file that cannot be read.
std::optional<V5CollecteurDEcran::Releve> V5CollecteurDEcran::lire(const std::filesystem::path& fichier)
{
    QFile file(QString::fromStdString(fichier.string()));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray octets = file.readAll();
    if (!StrictJson::depthWithinLimit(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size()))))
        return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, tested on the next line.
    const nlohmann::json document = nlohmann::json::parse(octets.begin(), octets.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    Releve releve;
    if (const auto it = document.find("activations"); it != document.end()) {
        auto activations = StrictJson::decode<std::vector<V5Activation>>(it->dump());
        if (!activations) return std::nullopt;
        releve.activations = std::move(*activations);
    }
    if (const auto it = document.find("sommeils"); it != document.end()) releve.sommeils = intervalles(*it);
    if (const auto it = document.find("absences"); it != document.end()) releve.absences = intervalles(*it);
    return releve;
}

// An empty result means the activations could not be encoded. They are already JSON text, hence
// the joining by hand with the two dumped lists.
QByteArray V5CollecteurDEcran::encoder(const Releve& releve)
{
    const auto activations = StrictJson::encode(releve.activations);
    if (!activations) return {};
    const std::string texte = "{\"activations\":" + *activations + ",\"sommeils\":" + paires(releve.sommeils).dump() +
                              ",\"absences\":" + paires(releve.absences).dump() + "}";
    return QByteArray::fromStdString(texte);
}

void V5CollecteurDEcran::ecrire() const
{
    const QByteArray octets = encoder({m_activations, m_sommeils, m_absences});
    // Skipping the write keeps the last good file instead of replacing it with an empty one.
    if (octets.isEmpty()) return;
    (void)ecrireAtomiquement(dossier() / (m_jour + ".json"), octets);  // the next change writes it again
}

std::optional<double> V5CollecteurDEcran::totalDHier(Date instant)
{
    const std::string cle = cleDuJour(LocalDay::addingDays(instant, -1).value_or(instant));
    // The remembered value may itself be "nothing", so a day without a usable file is not looked
    // up again at each call.
    if (m_hierConnu && m_hierConnu->first == cle) return m_hierConnu->second;
    const std::optional<double> total = lireLeTotal(cle);
    m_hierConnu = std::pair{cle, total};
    return total;
}

std::optional<double> V5CollecteurDEcran::lireLeTotal(const std::string& jour)
{
    const auto releve = lire(dossier() / (jour + ".json"));
    if (!releve || releve->activations.empty()) return std::nullopt;
    // The file's own day ends the count: one day after its first activation would reach into the next day when
    // that day did not begin with a carried activation.
    const std::optional<Date> debut = LocalDay::parse(jour);
    const std::optional<Date> fin = debut ? LocalDay::addingDays(*debut, 1) : std::nullopt;
    const Date borne =
        fin ? *fin : LocalDay::addingDays(releve->activations.front().a, 1).value_or(releve->activations.front().a);
    // kDistantPast cuts nothing, so counting starts at the first activation and the last one runs
    // to the bound. A single activation at 09:00 without pauses gives 15 hours, or 54,000 seconds,
    // on a 24-hour day.
    const V5JourneeDEcran journee =
        V5TempsDEcran::journee(releve->activations, releve->sommeils, releve->absences, kDistantPast, borne);
    if (journee.total > 0) return journee.total;
    return std::nullopt;
}
