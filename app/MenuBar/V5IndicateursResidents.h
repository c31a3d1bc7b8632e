#pragma once
// The resident measures' status items: one per switched-on measure, made and removed as the switches change, and
// redrawn from the agent's latest sample when one arrives and every 2 s (so an old sample turns into the waiting
// dash). A tray item has no title: the value is drawn into its picture for each size the host asks, in the status's
// colour on a dark or light panel, and its tooltip carries the value with its unit. An item is redrawn only when its
// text, status or the desktop's appearance changed; the item itself draws again for a new size or panel.

#include "Clock.h"
#include "StatusArea/StatusArea.h"
#include "SystemMetrics.h"
#include "Overview/V5MesuresResidentes.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class AgentConnection;
class QPainter;
class Defaults;

class V5IndicateursResidents : public QObject {
    Q_OBJECT
public:
    using Mesure = V5MesuresResidentes::Mesure;

    // `barreSombre` answers whether the desktop is dark, read at each draw: the panel's darkness where the tray does
    // not tell its own.
    V5IndicateursResidents(StatusArea& zone, Defaults& reglages, std::function<bool()> barreSombre,
                           const Clock& horloge = systemClock(), QObject* parent = nullptr);
    ~V5IndicateursResidents() override;

    // Makes the items match the switched-on measures and starts or stops the refreshing.
    void appliquer(AgentConnection* agent);
    // Removes every item and stops all refreshing.
    void retirer();
    // Redraws every item from `echantillon`.
    void dessiner(const std::optional<SystemMetrics>& echantillon);

    bool veilleActive() const { return m_veille.isActive(); }
    std::vector<Mesure> mesuresAffichees() const;
    const std::map<Mesure, V5Status>& tenues() const { return m_tenues; }

    // The item's picture on a clear square of `cote` pixels: below 32 the value alone (valeurCourte), as large as it
    // fits; from 32 the glyph above it. The value in `couleur` (the ink when none), the glyph in the ink: white on a
    // dark panel, black on a light one, inside a faint rim that keeps it apart from the next square. Where the panel's
    // shade is not known (`panneauSombre` absent: a host that gives no colours) it sits on a badge instead (see
    // poserLeBadge) in white, `couleur` then being the dark bar's.
    static QImage image(Mesure mesure, const QString& valeur, std::optional<std::uint32_t> couleur,
                        std::optional<bool> panneauSombre, int cote);
    // A dark rounded plate with a light rim filling the square but its corners: white ink reads on it whatever the
    // panel under it, dark or light.
    static void poserLeBadge(QPainter& p, int cote);
    static constexpr std::uint32_t kFondDuBadge = 0x1E1E1E;  // the dark bar's ground, for the status colours
    // `texte` in `police` at the largest pixel size, up to `plafond`, at which it fits `dans`, centred there.
    static void ecrireAuPlusGrand(QPainter& p, const QRectF& dans, const QString& texte, QFont police, int plafond);

    static constexpr std::chrono::milliseconds kRythme{2000};

private:
    std::optional<SystemMetrics> echantillonCourant() const;

    StatusArea& m_zone;
    Defaults& m_reglages;
    std::function<bool()> m_barreSombre;
    const Clock& m_horloge;
    std::map<Mesure, std::unique_ptr<StatusItem>> m_items;
    std::map<Mesure, QString> m_derniers;  // the signature last drawn
    std::map<Mesure, V5Status> m_tenues;   // the status last computed, for the hysteresis
    QMetaObject::Connection m_abonnement;
    QTimer m_veille;
    QPointer<AgentConnection> m_agent;
};
