#pragma once
// Records the user's screen time for the current local day: which application came to the front and when, when
// the system, its screens or the login session went away and came back, and when nobody touched the keyboard or
// pointer for five minutes or more. One JSON file per local day, named by its key, in the data folder's
// "TempsDEcran" (0700; files 0600, replaced atomically):
//   {"activations": [{"identifiant", "nom", "a": seconds since 2001}],
//    "sommeils": [[start, end], ...], "absences": [[start, end], ...]}   (pairs in seconds since 1970)
// A pair that is not two numbers with start < end is skipped; an activation lacking a key makes the whole file
// unreadable (it is then replaced at the next save). Main thread only.

#include "Clock.h"
#include "Date.h"
#include "V5TempsDEcran.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ActiveApplicationWatch;
class SessionPresence;
struct ActiveApplication;
enum class PresenceEvent;

class V5CollecteurDEcran : public QObject {
    Q_OBJECT
public:
    static constexpr double kSeuilDAbsence = 300;                        // s without input
    static constexpr std::chrono::milliseconds kPeriodeDeSonde{30'000};  // between probes
    static constexpr std::chrono::milliseconds kAttenteDuRepos{1'000};   // for the idle answer of a probe

    // The sources and the clock outlive the collector.
    V5CollecteurDEcran(ActiveApplicationWatch& ecran, SessionPresence& session, const Clock& clock = systemClock(),
                       QObject* parent = nullptr);

    // Loads today's file, starts the seven observers and the probe, and computes the day. Once only.
    void demarrer();

    const V5JourneeDEcran& journee() const { return m_journee; }
    // Yesterday's screen time in seconds, nothing without a file, an activation or time; each day's file is read
    // once.
    std::optional<double> totalDHier(Date instant);
    // Recomputes the day up to `instant`; `repos`: the seconds without input then, when known.
    void recalculer(Date instant, std::optional<double> repos = std::nullopt);

    // "TempsDEcran" in the product's data folder, created 0700 when missing (a failure shows at the next write).
    static std::filesystem::path dossier();
    static std::string cleDuJour(Date instant);

    const std::vector<V5Activation>& activations() const { return m_activations; }
    const std::vector<V5Intervalle>& sommeils() const { return m_sommeils; }
    const std::vector<V5Intervalle>& absences() const { return m_absences; }
    const std::string& jour() const { return m_jour; }

    struct Releve {
        std::vector<V5Activation> activations;
        std::vector<V5Intervalle> sommeils;
        std::vector<V5Intervalle> absences;
    };
    // A day file's contents; nothing when it cannot be read or an activation cannot be decoded.
    static std::optional<Releve> lire(const std::filesystem::path& fichier);
    static QByteArray encoder(const Releve& releve);

signals:
    void journeeChanged();

private:
    void activer(const ActiveApplication& application);
    void surEvenement(PresenceEvent evenement);
    void sendort();
    void sereveille();
    void armerLaSonde();
    void sonder(Date instant);
    void surRepos(std::uint64_t demande, Date instant, std::optional<double> repos);
    void basculerDeJourSiBesoin(Date instant);
    void charger(const std::string& jour);
    void ecrire() const;
    void publier(V5JourneeDEcran journee);
    static std::optional<double> lireLeTotal(const std::string& jour);

    ActiveApplicationWatch& m_ecran;
    SessionPresence& m_session;
    const Clock& m_clock;
    V5JourneeDEcran m_journee = V5JourneeDEcran::vide;
    std::vector<V5Activation> m_activations;
    std::vector<V5Intervalle> m_sommeils;
    std::vector<V5Intervalle> m_absences;
    std::optional<Date> m_endormiDepuis;
    std::string m_jour;
    bool m_demarre = false;
    std::optional<std::pair<std::string, std::optional<double>>> m_hierConnu;
    std::uint64_t m_derniereDemande = 0;  // idle question of the latest probe
    std::uint64_t m_dernierePubliee = 0;  // the latest probe whose result was published
};
