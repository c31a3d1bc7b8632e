#pragma once
// The module shell's debugging window: a floating panel of its own, under the notch panel, hanging from the top
// edge of the notch's screen at its centre, showing the shell on live data while "orvanel.debug.coquille" is on.
// Only the monitor has content; the other modules show their placeholder. Made once, its panel on the first show
// the switch allows and never destroyed. Main thread.

#include "HUD/Panel/AppPresences.h"
#include "HUD/State/V5HudEcran.h"
#include "HUD/State/V5ModuleDeLEncoche.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

class Defaults;
class DesktopScreens;
class FloatingPanel;
class FloatingPanels;

class V5CoquilleFenetre final : public QObject, public V5CoquilleFenetrePort {
    Q_OBJECT
public:
    static constexpr const char* kCleInterrupteur = "orvanel.debug.coquille";

    // Starts on the stored shell module, or the dashboard; `reglages`, `panneaux` and `ecrans` outlive it.
    V5CoquilleFenetre(Defaults& reglages, FloatingPanels& panneaux, DesktopScreens& ecrans, QObject* parent = nullptr);
    ~V5CoquilleFenetre() override;

    bool panneauVisible() const override;
    void masquer() override;
    void setSource(V5HudPanelControllerPort* source) override { m_source = source; }
    void afficher() override;
    void rafraichir() override;

    // The dock's choice: shown and stored under the key the notch controller starts on.
    Q_INVOKABLE void choisir(int module);
    // The collapse button: the panel is ordered out and comes back at the next show.
    Q_INVOKABLE void replier();

    V5ModuleDeLEncoche courant() const { return m_courant; }
    bool aUnPanneau() const { return m_panneau != nullptr; }
    const FloatingPanel* panneau() const { return m_panneau.get(); }

    // The notch's screen, 1440 × 900 without one; the offered modules; the frame for them, hanging from the top.
    V5HudEcran ecran() const;
    std::vector<V5ModuleDeLEncoche> offerts() const;
    static QRectF cadre(const V5HudEcran& ecran, V5ModuleDeLEncoche courant, std::size_t offerts);
    // The monitor's watch text over the snapshot, empty for any other module.
    static QString contexte(V5ModuleDeLEncoche module, const QList<V5HudVital>& vitaux, V5Status verdict);

    static QUrl vue();

private:
    Defaults& m_reglages;
    FloatingPanels& m_panneaux;
    DesktopScreens& m_ecrans;
    std::unique_ptr<FloatingPanel> m_panneau;
    V5ModuleDeLEncoche m_courant;
    V5HudPanelControllerPort* m_source = nullptr;
    QPointer<QObject> m_racineBranchee;  // the hosted view whose signals reach this window
};
