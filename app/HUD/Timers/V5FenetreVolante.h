#pragma once
// The base of the notch's small floating windows: a panel above ordinary windows, dragged by its content, snapped
// into screen corners when the window allows it, whose frame and corner are kept in two user-defaults keys, and that
// follows screen changes. Subclasses override the virtual members (content, sizes, pinning, showing). Geometry is
// in the placement space of DesktopScreens (origin bottom-left, y up). Main thread only.

#include "Screens/FloatingPanel.h"
#include "V5PlacementWidget.h"

#include <QObject>
#include <QSizeF>
#include <QUrl>

#include <memory>
#include <optional>
#include <string>

class Defaults;

class V5FenetreVolante : public QObject {
public:
    static constexpr double kSeuilDesCoins = 72;
    static constexpr double kCoteEpingle = 132;
    static constexpr double kCoteLibre = 168;
    static constexpr double kAimant = 16;
    static constexpr double kDureeDuLacher = 0.18;

    V5FenetreVolante(std::string cleCadre, std::string cleCoin, Defaults& defaults, DesktopScreens& ecrans,
                     FloatingPanels& panneaux, QObject* parent = nullptr);
    ~V5FenetreVolante() override;

    const std::string& cleCadre() const { return m_cleCadre; }
    const std::string& cleCoin() const { return m_cleCoin; }
    FloatingPanel* panneau() const { return m_panneau.get(); }
    std::optional<V5Coin> coin() const { return m_coin; }
    void setCoin(std::optional<V5Coin> coin) { m_coin = coin; }

    // The QML component hosted by the panel; an empty URL hosts nothing.
    virtual QUrl contenu() const { return {}; }
    virtual QSizeF tailleLibre() const { return {kCoteLibre, kCoteLibre}; }
    virtual bool sEpingleAuxCoins() const { return true; }
    virtual bool suitLesEcrans() const { return true; }
    // None: the window is not resizable.
    virtual std::optional<QSizeF> tailleMinimale() const { return std::nullopt; }

    virtual void afficher();
    virtual void cacher();
    // One step of a drag by the content: follows the pointer from where the drag began, inside the zone under it.
    virtual void deplacer();
    virtual void finDuRedimensionnement();
    // End of a drag: snap to a corner or clamp and pull to the edges, animate there, save at once.
    virtual void lacher();
    virtual void rafraichir();
    virtual QRectF zone() const;
    virtual QRectF zoneSousLaSouris() const;
    virtual QPointF origineParDefaut(const QRectF& dans, const QSizeF& taille) const;
    virtual QRectF cadreInitial();
    virtual void enregistrer(const QRectF& cadre);
    // Moves the panel by program, clamped into its zone; saves nothing.
    virtual void poser(const QRectF& cadre, bool animee, double duree);

protected:
    // Ends a drag without its drop: the recorded start is forgotten.
    void oublierLeGeste();

private:
    void rendreRedimensionnable();
    void ecransChanges();

    const std::string m_cleCadre;
    const std::string m_cleCoin;
    Defaults& m_defaults;
    DesktopScreens& m_ecrans;
    FloatingPanels& m_panneaux;
    std::unique_ptr<FloatingPanel> m_panneau;
    std::optional<V5Coin> m_coin;
    std::optional<QRectF> m_cadreAuDebutDuGeste;
    std::optional<QPointF> m_sourisAuDebutDuGeste;
};
