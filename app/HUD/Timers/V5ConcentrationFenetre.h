#pragma once
// The floating focus-session window: the running session's time, phase, progress and place in the series in a
// small panel above other windows, free or pinned into a screen corner, with pause, skip and stop. Its view reads
// one tick a second through a bridge (V5PontDuWidget). Main thread only.

#include "Date.h"
#include "V5CoinPlein.h"
#include "V5FenetreVolante.h"
#include "V5Pomodoro.h"
#include "V5PontDuWidget.h"

#include <QColor>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

class Clock;

// What the focus view draws at one tick.
struct V5ConcentrationTic {
    QString texte;               // remaining time of the phase, "0:00" without a session
    bool arrete = false;         // suspended
    double part = 1;             // share of the phase still to run
    QColor teinte;               // the phase's colour: the break colour during breaks, the work colour otherwise
    QString libelle;             // the free layout's phase label, empty without a session
    QString legende;             // the pinned layout's lower-case legend
    std::vector<QColor> points;  // the rank dots, none without a session
    QString etiquette;           // what screen readers say of the whole window
    friend bool operator==(const V5ConcentrationTic&, const V5ConcentrationTic&) = default;
};

namespace V5ConcentrationAffichage {
V5ConcentrationTic lire(const std::optional<V5Pomodoro>& pomodoro, Date t);
QVariantMap enValeurs(const V5ConcentrationTic& tic);
}  // namespace V5ConcentrationAffichage

class V5ConcentrationFenetre : public V5FenetreVolante {
public:
    static constexpr const char* kCleCadre = "orvanel.hud.concentration.widget.cadre";
    static constexpr const char* kCleCoin = "orvanel.hud.concentration.widget.coin";
    static constexpr double kDecalage = 16;  // right of where a centred window would open

    V5ConcentrationFenetre(Defaults& defaults, DesktopScreens& ecrans, FloatingPanels& panneaux, const Clock& horloge,
                           QObject* parent = nullptr);

    const std::optional<V5Pomodoro>& pomodoro() const { return m_pomodoro; }
    // Stores the session and, once the panel exists, redraws it in place; never shows, hides or moves the window.
    void setPomodoro(const std::optional<V5Pomodoro>& pomodoro);

    // Bound by the notch controller; nothing until then.
    std::function<void()> surArret;
    std::function<void()> surPause;
    std::function<void()> surSuite;

    QUrl contenu() const override;
    QPointF origineParDefaut(const QRectF& dans, const QSizeF& taille) const override;
    void rafraichir() override;

    V5PontDuWidget::Actions actions();
    V5ConcentrationTic ticMaintenant() const;

private:
    const Clock& m_horloge;
    std::optional<V5Pomodoro> m_pomodoro;
};
