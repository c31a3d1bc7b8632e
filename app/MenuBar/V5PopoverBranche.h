#pragma once
// The menu-bar popover bound to live data: the content record built from the window's verdict (its score, status
// and title), the agent's latest sample and the sampler's process groups (rows for the processor, memory, disk,
// network, temperature and battery, two of them listing the top consumers), the page names its buttons open, and
// the two routes, each closing the popover first.
// V5ConsommateursDuPopover reads the process groups every 2 s while the popover is open.

#include "Clock.h"
#include "Date.h"
#include "Design/V5/State/OrvanelModule.h"
#include "HealthScore.h"
#include "Overview/V5VerdictPartage.h"
#include "HUD/Panel/V5PopoverDeLaBarre.h"
#include "RunningProcesses/ProcessGroup.h"
#include "SystemMetrics.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AgentConnection;

// The process groups of the latest reading, read off the main thread while the popover is open and published on
// it; the next reading starts 2 s after publishing. The last groups stay when sampling stops.
class V5ConsommateursDuPopover : public QObject {
    Q_OBJECT
public:
    struct Releve {
        std::vector<ProcessGroup> groupes;
        std::size_t processus = 0;
        int processeurs = 1;  // the processors online for that reading: 100 % of one process is one of them
    };
    // One reading: blocks (on /proc); runs off the main thread, one at a time.
    using Lecture = std::function<Releve()>;
    // Runs a job off the main thread.
    using Lanceur = std::function<void(std::function<void()>)>;

    // This machine: one process scanner for the sampler's life, grouped under the running applications, on the
    // shared thread pool.
    explicit V5ConsommateursDuPopover(QObject* parent = nullptr);
    V5ConsommateursDuPopover(Lecture lecture, Lanceur lanceur, const Clock& horloge, QObject* parent = nullptr);
    ~V5ConsommateursDuPopover() override;

    const std::vector<ProcessGroup>& groupes() const { return m_groupes; }
    int processeurs() const { return m_processeurs; }
    bool enCours() const { return m_enCours; }

    // Starts sampling unless it runs.
    void demarrer();
    // Stops sampling; a reading under way publishes nothing.
    void arreter();

    static constexpr std::chrono::milliseconds kPause{2000};

signals:
    void groupesChanged();

private:
    void lire();
    void publier(std::uint64_t generation, Releve releve);

    Lecture m_lecture;
    Lanceur m_lanceur;
    const Clock& m_horloge;
    std::vector<ProcessGroup> m_groupes;
    int m_processeurs = 1;
    bool m_enCours = false;
    std::uint64_t m_generation = 0;
};

class V5PopoverBranche : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap contenu READ contenuPourLaVue NOTIFY contenuChanged)
public:
    using Ramener = std::function<void(std::optional<OrvanelModule>)>;

    // `ramener` brings the main window forward (the notch controller's, by default). Both sources are held weakly;
    // without a verdict there is no score to show.
    V5PopoverBranche(AgentConnection* agent, V5VerdictPartage* verdict, V5ConsommateursDuPopover& consommateurs,
                     std::function<void()> surFermer, Ramener ramener = {}, const Clock& horloge = systemClock(),
                     QObject* parent = nullptr);

    // The record from the three inputs: the header is the window's verdict as given, score, status and title; fresh
    // rows only for a sample at most 10 s old at `maintenant` (one from
    // the future is fresh). The processor row's figure is the whole machine's, and so are its consumers' shares:
    // each group's over `processeurs` processors, never a share of one processor beside it.
    static V5ContenuDuPopover contenu(const V5VerdictDuScore& verdict, const std::optional<SystemMetrics>& mesures,
                                      const std::vector<ProcessGroup>& groupes, Date maintenant, int processeurs);
    // "Processus", "Stockage" and "Aperçu"; none for any other name.
    static std::optional<OrvanelModule> pages(const QString& nom);

    V5ContenuDuPopover contenu() const;
    QVariantMap contenuPourLaVue() const;

    // Close first, then bring the window forward, on that page or as it was.
    Q_INVOKABLE void ouvrirPage(const QString& nom);
    Q_INVOKABLE void ouvrirOrvanel();
    // Close first, then end the application (its tray item is the only way left once its window is closed).
    Q_INVOKABLE void quitter();
    // What ending the application does: Qt's quit, after the current event, by default.
    void setQuitter(std::function<void()> quitter) { m_quitter = std::move(quitter); }

signals:
    void contenuChanged();

private:
    QPointer<AgentConnection> m_agent;
    QPointer<V5VerdictPartage> m_verdict;
    V5ConsommateursDuPopover& m_consommateurs;
    std::function<void()> m_surFermer;
    Ramener m_ramener;
    const Clock& m_horloge;
    std::function<void()> m_quitter;
};
