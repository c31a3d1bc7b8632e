#pragma once
// The overview's verdict on the machine as every surface around the window shows it (the notch, the tray item, its
// popover, the floating widget): the score the window shows, the state, the status that colours the score, and the
// score console's title and detail. One engine computes it: the overview's presentation, built from the same
// sources as the page's (the agent client, the overview model's held score, the battery and sensors the machine
// has), so that no surface judges the machine by a rule of its own. Main thread only.

#include "Clock.h"
#include "Design/V5/State/V5Destination.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Status.h"
#include "HealthScore.h"
#include "Overview/V5OverviewPresentation.h"
#include "Proc/ThermalSensors.h"
#include "Proc/SystemRoots.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>

class AgentConnection;
class V5OverviewModel;

struct V5VerdictDuScore {
    std::optional<HealthScore> score;  // the score the window shows: the held one, else the agent's latest
    V5OverviewState etat = V5OverviewState::firstMeasure;
    V5Status statut = V5Status::progress;  // the window's signature status: the colour of the score
    QString titre;                         // the score console's title ("Rien à signaler", "Mémoire sous pression")
    QString detail;                        // its detail ("Aucune mesure hors de sa plage", "97 % en ce moment")
    // The page that explains the dimension the title names; none when the title names none.
    std::optional<V5Destination> page;

    // The window's verdict in `p`, member for member.
    static V5VerdictDuScore de(const V5OverviewPresentation& p);

    std::optional<std::int64_t> note() const { return score ? std::optional(score->overall) : std::nullopt; }
    // The status tone, light and dark, as the window's meter draws it.
    V5DynColor couleur() const;

    friend bool operator==(const V5VerdictDuScore&, const V5VerdictDuScore&) = default;
};

class V5VerdictPartage : public QObject {
    Q_OBJECT
public:
    // `agent` and `modele` must outlive the engine. `racines`: where the machine's battery and sensors are read,
    // once, as the page reads them.
    V5VerdictPartage(AgentConnection& agent, V5OverviewModel& modele, const Clock& horloge, SystemRoots racines = {},
                     QObject* parent = nullptr);

    // The verdict at the clock's current instant.
    V5VerdictDuScore verdict() const;
    // The presentation it is read from, without the storage figures.
    V5OverviewPresentation presentation() const;

signals:
    // The verdict reads otherwise than when last told. Looked at on each answer of the agent client (every poll,
    // so a sample turning old is seen at the next one), each change of its link and of the held score.
    void verdictChanged();

private:
    void sourcesChanged();
    void regarder();

    AgentConnection& m_agent;
    V5OverviewModel& m_modele;
    const Clock& m_horloge;
    bool m_sansBatterie = false;
    std::optional<ThermalSensors::SensorPresence> m_capteurs;
    V5VerdictDuScore m_dernier;  // as last told
};
