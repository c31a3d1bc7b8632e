#pragma once
// The notch panel's window: frameless, above the other windows and the top bar, on every workspace, out of the task
// bar and pager, with no shadow and no background of its own. On X11 it is a dock (a window managers keep above,
// never focus on a click and never push below their own panels), reserving no room. Its input and drawn area is
// the notch silhouette (and any menu open over it), so the parts around it take no click and show what lies beneath
// without a compositor. It takes the keyboard only while told it may, or once a press lands in one of its text
// fields. Frames are in the floating windows' placement space (y up). Main thread.

#include "HUD/Panel/V5FabriqueDeLEncoche.h"
#include "HUD/Panel/V5HudGeometrie.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Defaults;
class QQmlEngine;
class QQuickWindow;
class V5FenetreDuMenu;
class V5HudSurface;

class V5HudNSPanel final : public V5FabriqueDeLEncoche::Fenetre {
public:
    // A hidden window; null without a QGuiApplication. The surface keeps the desk's composition and reads the module
    // shell's switch in `reglages`, which outlives the window.
    static std::unique_ptr<V5HudNSPanel> fabriquer(Defaults& reglages);
    ~V5HudNSPanel() override;

    QRectF cadre() const override;
    void setCadre(const QRectF& cadre) override;
    bool estVisible() const override;
    void montrer() override;
    void masquer() override;
    bool accepteLeClavier() const override { return m_accepteLeClavier; }
    void setAccepteLeClavier(bool accepte) override;
    void setSurTouche(std::function<void(V5ToucheDeLEncoche)> surTouche) override;

    void setForme(const V5NotchShape& forme) override;
    QWindow* fenetreDeQt() const override;
    void relever() override;
    void setAuDessusDe(std::uint32_t fenetre) override;
    // The pointer entering or leaving the surface's body, once the surface is installed.
    void setSurSurvol(std::function<void(bool entre)> surSurvol) override;
    // A menu in the panel's own look, in a popup window of its own at the pointer, whole on the screen wherever the
    // panel's shape ends; while it shows it holds the pointer and the keyboard: a press outside it or Escape
    // closes it. Hiding the panel closes it too.
    bool ouvrirUnMenu(const QStringList& entrees, QObject* cible) override;
    // The menu popped last while it is open, null otherwise, and its window (null before the first menu).
    QObject* menuOuvert() const { return m_menu; }
    QQuickWindow* fenetreDuMenu() const;
    // Drags reach the window while another program keeps the focus.
    void setSurGlisser(std::function<void(bool entre, const QMimeData* donnees)> surGlisser) override;
    QQuickWindow& fenetre();
    // The first placement installs the surface filling the window; each later one replaces its value only.
    void setSurface(const V5HudSurfaceView& vue) override;
    // The installed surface; null before the first placement.
    V5HudSurface* surface() const { return m_surface.get(); }

private:
    class Vue;
    explicit V5HudNSPanel(Defaults& reglages);
    QQmlEngine& moteur();
    void appliquerLaForme();
    void appliquerLesIndications();
    // WM_TRANSIENT_FOR: the window it stands above, else the one Qt named; after each showing, as Qt rewrites it.
    void appliquerLeParent();
    // The active window other than this one (0 when none or without an X display), and giving the keyboard back to
    // the one active before keyboard mode.
    std::uint32_t fenetreActive() const;
    void rendreLeClavier();
    void fermerLeMenu();

    Defaults& m_reglages;
    std::unique_ptr<Vue> m_vue;
    V5NotchShape m_forme{15, 11};
    bool m_accepteLeClavier = false;
    std::uint32_t m_avantLeClavier = 0;
    std::uint32_t m_auDessusDe = 0;
    std::optional<std::uint32_t> m_parentDeQt;         // read before the first change; 0 when Qt named none
    std::unique_ptr<QQmlEngine> m_moteur;              // made for the surface or the first menu
    std::unique_ptr<V5FenetreDuMenu> m_fenetreDuMenu;  // made for the first menu, gone before the engine
    QPointer<QObject> m_menu;
    std::function<void(bool)> m_surSurvol;
    std::unique_ptr<V5HudSurface> m_surface;  // its view goes before the engine that made it
};
