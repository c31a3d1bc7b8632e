#include "V5HudNSPanel.h"

#include "HUD/Panel/Views/Popovers/V5FenetreDuMenu.h"
#include "V5HudSurface.h"

#include "Screens/DesktopScreens.h"
#include "Screens/WindowGround.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QDropEvent>
#include <QQuickWindow>
#include <QRegion>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>
#include <QtQml/qqmlextensionplugin.h>

#include <xcb/xcb_ewmh.h>

#include <cstdlib>
#include <utility>

// The surface's views come from the application's own QML module, whichever program makes the window.
Q_IMPORT_QML_PLUGIN(OrvanelPlugin)

namespace {

double hauteurDuPrincipal()
{
    const QScreen* principal = QGuiApplication::primaryScreen();
    return principal ? principal->geometry().height() : 0.0;
}

// The silence menu, in the panel's own look: one item per entry, its index as "tag", handed to the target once
// chosen; gone once closed. At its own size in a window made to fit it.
constexpr char kMenu[] = R"(
import QtQuick
import QtQuick.Controls.Basic
import Orvanel
V5MenuDeLEncoche {
    id: menu
    required property var entrees
    required property QtObject cible
    Instantiator {
        model: menu.entrees
        delegate: MenuItem {
            required property int index
            required property string modelData
            property int tag: index
            text: modelData
            onTriggered: if (menu.cible) menu.cible.choisir(this)
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
    }
    onClosed: destroy()
}
)";

constexpr Qt::WindowFlags kDrapeaux =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint;

}  // namespace

namespace {

// The text field under `point` (scene coordinates) among `item` and what it holds, the one drawn on top first;
// null when none is there or it is disabled.
QQuickItem* champSous(QQuickItem* item, QPointF point)
{
    if (!item->isVisible() || !item->isEnabled()) return nullptr;
    const QList<QQuickItem*> enfants = item->childItems();
    for (auto enfant = enfants.crbegin(); enfant != enfants.crend(); ++enfant)
        if (QQuickItem* champ = champSous(*enfant, point)) return champ;
    const bool saisit = item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod);
    return saisit && item->contains(item->mapFromScene(point)) ? item : nullptr;
}

}  // namespace

class V5HudNSPanel::Vue final : public QQuickWindow {
public:
    std::function<void(V5ToucheDeLEncoche)> surTouche;
    std::function<void(bool, const QMimeData*)> surGlisser;
    // A press in a text field while the window does not take the keyboard, once the field has the focus.
    std::function<void()> surChampPresse;

protected:
    bool event(QEvent* evenement) override
    {
        const QEvent::Type type = evenement->type();
        const QPointF presse =
            type == QEvent::MouseButtonPress ? static_cast<QMouseEvent*>(evenement)->scenePosition() : QPointF();
        const bool traite = QQuickWindow::event(evenement);
        if (type == QEvent::MouseButtonPress) apresUnePression(presse);
        if (!surGlisser) return traite;
        if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            auto* glisse = static_cast<QDropEvent*>(evenement);
            if (type == QEvent::DragEnter) surGlisser(true, glisse->mimeData());
            // Kept accepted over the whole window, so the drag goes on showing that it can land here.
            glisse->acceptProposedAction();
            return true;
        }
        if (type == QEvent::DragLeave || type == QEvent::Drop) surGlisser(false, nullptr);
        return traite;
    }

    // A press does not give a field the focus while the window lacks the keyboard (a control's text field waits
    // for an active window): the field takes it here, then the window asks for the keys.
    void apresUnePression(QPointF position)
    {
        if (!surChampPresse || !flags().testFlag(Qt::WindowDoesNotAcceptFocus)) return;
        QQuickItem* champ = champSous(contentItem(), position);
        if (!champ) return;
        champ->forceActiveFocus(Qt::MouseFocusReason);
        surChampPresse();
    }

    void keyPressEvent(QKeyEvent* evenement) override
    {
        const std::optional<V5ToucheDeLEncoche> commande = V5TouchesDeLEncoche::depuis(evenement->key());
        if (!commande) {
            QQuickWindow::keyPressEvent(evenement);
            return;
        }
        // In a text field the arrows move the caret, Return confirms the field and Escape leaves it: the field
        // has the key first, and only one it leaves is a command.
        const QQuickItem* actif = activeFocusItem();
        if (actif && actif->flags().testFlag(QQuickItem::ItemAcceptsInputMethod)) {
            evenement->ignore();
            QQuickWindow::keyPressEvent(evenement);
            if (evenement->isAccepted()) return;
        }
        // A command key goes no further, handed over or dropped.
        evenement->accept();
        if (surTouche) surTouche(*commande);
    }
};

std::unique_ptr<V5HudNSPanel> V5HudNSPanel::fabriquer(Defaults& reglages)
{
    if (!qGuiApp) return nullptr;
    return std::unique_ptr<V5HudNSPanel>(new V5HudNSPanel(reglages));
}

V5HudNSPanel::V5HudNSPanel(Defaults& reglages) : m_reglages(reglages), m_vue(std::make_unique<Vue>())
{
    m_vue->setFlags(kDrapeaux | Qt::WindowDoesNotAcceptFocus);
    m_vue->setColor(Qt::transparent);
    m_vue->setTitle(QStringLiteral("Orvanel encoche"));
    // The panel never takes the keyboard on a click, as other windows do, except into a text field: typing there
    // needs the keys, so the window asks for them as keyboard mode does.
    m_vue->surChampPresse = [this] {
        if (m_vue->isVisible()) setAccepteLeClavier(true);
    };
    // A menu open over the panel widens its shape while it shows.
    WindowShape::follow(*m_vue, m_vue.get(), [this] { appliquerLaForme(); });
}

V5HudNSPanel::~V5HudNSPanel()
{
    delete m_menu.data();  // made by the engine, which goes with the panel
}

QQuickWindow& V5HudNSPanel::fenetre() { return *m_vue; }

QQmlEngine& V5HudNSPanel::moteur()
{
    if (!m_moteur) {
        m_moteur = std::make_unique<QQmlEngine>();
        m_moteur->addImportPath(QStringLiteral("qrc:/"));  // the application's own module, as the main engine has it
    }
    return *m_moteur;
}

void V5HudNSPanel::setSurface(const V5HudSurfaceView& vue)
{
    if (!m_surface) {
        m_surface = std::make_unique<V5HudSurface>(m_reglages);
        m_surface->setSurSurvol(m_surSurvol);
        m_surface->placer(vue);
        m_surface->installerDans(*m_vue, moteur());
        return;
    }
    m_surface->placer(vue);
}

QWindow* V5HudNSPanel::fenetreDeQt() const { return m_vue.get(); }

void V5HudNSPanel::setSurSurvol(std::function<void(bool)> surSurvol)
{
    m_surSurvol = std::move(surSurvol);
    if (m_surface) m_surface->setSurSurvol(m_surSurvol);
}

void V5HudNSPanel::setSurGlisser(std::function<void(bool, const QMimeData*)> surGlisser)
{
    m_vue->surGlisser = std::move(surGlisser);
}

QRectF V5HudNSPanel::cadre() const { return flippedRect(QRectF(m_vue->geometry()), hauteurDuPrincipal()); }

void V5HudNSPanel::setCadre(const QRectF& cadre)
{
    m_vue->setGeometry(flippedRect(cadre, hauteurDuPrincipal()).toRect());
    appliquerLaForme();
    if (!m_vue->isVisible()) return;
    m_vue->raise();
    V5FenetreDuMenu::releverLesMenusDe(*m_vue);
}

bool V5HudNSPanel::estVisible() const { return m_vue->isVisible(); }

void V5HudNSPanel::montrer()
{
    m_vue->create();
    appliquerLesIndications();  // read by the window manager when it maps the window
    appliquerLaForme();
    m_vue->show();
    appliquerLeParent();
    m_vue->raise();
    V5FenetreDuMenu::releverLesMenusDe(*m_vue);
}

void V5HudNSPanel::relever()
{
    if (!m_vue->isVisible()) return;
    m_vue->raise();
    V5FenetreDuMenu::releverLesMenusDe(*m_vue);
}

void V5HudNSPanel::setAuDessusDe(std::uint32_t fenetre)
{
    if (fenetre == m_auDessusDe) return;
    m_auDessusDe = fenetre;
    appliquerLeParent();
}

void V5HudNSPanel::appliquerLeParent()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !m_vue->handle()) return;
    xcb_connection_t* connexion = x11->connection();
    const auto fenetre = static_cast<xcb_window_t>(m_vue->winId());
    if (!m_parentDeQt) {
        if (!m_auDessusDe) return;
        xcb_get_property_reply_t* lu = xcb_get_property_reply(
            connexion, xcb_get_property(connexion, 0, fenetre, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        m_parentDeQt = lu && xcb_get_property_value_length(lu) >= 4
                           ? *static_cast<const std::uint32_t*>(xcb_get_property_value(lu))
                           : 0;
        std::free(lu);
    }
    const std::uint32_t parent = m_auDessusDe ? m_auDessusDe : *m_parentDeQt;
    if (parent)
        xcb_change_property(connexion, XCB_PROP_MODE_REPLACE, fenetre, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32,
                            1, &parent);
    else
        xcb_delete_property(connexion, fenetre, XCB_ATOM_WM_TRANSIENT_FOR);
    xcb_flush(connexion);
}

void V5HudNSPanel::masquer()
{
    fermerLeMenu();
    m_vue->hide();
}

void V5HudNSPanel::setAccepteLeClavier(bool accepte)
{
    if (accepte == m_accepteLeClavier) return;
    m_accepteLeClavier = accepte;
    if (accepte) m_avantLeClavier = fenetreActive();
    m_vue->setFlags(accepte ? kDrapeaux : kDrapeaux | Qt::WindowDoesNotAcceptFocus);
    appliquerLesIndications();  // new flags rewrite the window's type
    appliquerLeParent();
    if (accepte && m_vue->isVisible()) m_vue->requestActivate();
    if (!accepte) rendreLeClavier();
}

namespace {

// The display's connection with its EWMH atoms; null without an X display.
struct Ewmh {
    xcb_connection_t* connexion = nullptr;
    xcb_ewmh_connection_t atomes{};
    Ewmh()
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection()) return;
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(x11->connection(), &atomes);
        if (cookies && xcb_ewmh_init_atoms_replies(&atomes, cookies, nullptr)) connexion = x11->connection();
    }
    ~Ewmh()
    {
        if (connexion) xcb_ewmh_connection_wipe(&atomes);
    }
    Ewmh(const Ewmh&) = delete;
    Ewmh& operator=(const Ewmh&) = delete;
};

}  // namespace

std::uint32_t V5HudNSPanel::fenetreActive() const
{
    Ewmh ewmh;
    if (!ewmh.connexion) return 0;
    xcb_window_t active = XCB_NONE;
    if (!xcb_ewmh_get_active_window_reply(&ewmh.atomes, xcb_ewmh_get_active_window(&ewmh.atomes, 0), &active, nullptr))
        return 0;
    return active == static_cast<xcb_window_t>(m_vue->winId()) ? 0 : active;
}

void V5HudNSPanel::rendreLeClavier()
{
    Ewmh ewmh;
    if (!ewmh.connexion) return;
    auto* focus = xcb_get_input_focus_reply(ewmh.connexion, xcb_get_input_focus(ewmh.connexion), nullptr);
    const bool leNotre = focus && focus->focus == static_cast<xcb_window_t>(m_vue->winId());
    std::free(focus);
    const std::uint32_t avant = std::exchange(m_avantLeClavier, 0);
    if (!leNotre) return;
    // The keyboard follows the pointer again, and the window manager is asked to activate the window that had it
    // before (which may have gone meanwhile).
    xcb_set_input_focus(ewmh.connexion, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    if (avant != 0)
        xcb_ewmh_request_change_active_window(&ewmh.atomes, 0, avant, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                              XCB_CURRENT_TIME, XCB_NONE);
    xcb_flush(ewmh.connexion);
}

bool V5HudNSPanel::ouvrirUnMenu(const QStringList& entrees, QObject* cible)
{
    if (!m_vue->isVisible() || entrees.isEmpty() || !cible) return false;
    fermerLeMenu();
    QQmlComponent composant(&moteur());
    composant.setData(QByteArray(kMenu), QUrl());
    if (!composant.isReady()) return false;
    QObject* menu = composant.createWithInitialProperties(
        {{QStringLiteral("entrees"), entrees}, {QStringLiteral("cible"), QVariant::fromValue(cible)}});
    if (!menu) return false;
    QQmlEngine::setObjectOwnership(menu, QQmlEngine::JavaScriptOwnership);
    if (!m_fenetreDuMenu) m_fenetreDuMenu = std::make_unique<V5FenetreDuMenu>();
    m_menu = menu;
    m_fenetreDuMenu->ouvrir(*menu, QCursor::pos(), *m_vue);
    return true;
}

QQuickWindow* V5HudNSPanel::fenetreDuMenu() const { return m_fenetreDuMenu.get(); }

void V5HudNSPanel::fermerLeMenu()
{
    if (m_fenetreDuMenu) m_fenetreDuMenu->fermer();
}

void V5HudNSPanel::setSurTouche(std::function<void(V5ToucheDeLEncoche)> surTouche)
{
    m_vue->surTouche = std::move(surTouche);
}

void V5HudNSPanel::setForme(const V5NotchShape& forme)
{
    m_forme = forme;
    appliquerLaForme();
}

void V5HudNSPanel::appliquerLaForme()
{
    const QRectF interieur(QPointF(0, 0), QSizeF(m_vue->size()));
    if (interieur.isEmpty()) return;
    QPainterPath contour = m_forme.chemin(interieur);
    contour.addPath(WindowShape::of(*m_vue));
    m_vue->setMask(QRegion(contour.simplified().toFillPolygon().toPolygon(), Qt::WindingFill));
}

void V5HudNSPanel::appliquerLesIndications()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connexion = x11->connection();
    xcb_ewmh_connection_t ewmh{};
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connexion, &ewmh);
    if (!cookies || !xcb_ewmh_init_atoms_replies(&ewmh, cookies, nullptr)) return;
    const auto fenetre = static_cast<xcb_window_t>(m_vue->winId());
    xcb_atom_t type = ewmh._NET_WM_WINDOW_TYPE_DOCK;
    xcb_ewmh_set_wm_window_type(&ewmh, fenetre, 1, &type);
    xcb_atom_t etats[] = {ewmh._NET_WM_STATE_ABOVE, ewmh._NET_WM_STATE_STICKY, ewmh._NET_WM_STATE_SKIP_TASKBAR,
                          ewmh._NET_WM_STATE_SKIP_PAGER};
    xcb_ewmh_set_wm_state(&ewmh, fenetre, 4, etats);
    xcb_ewmh_set_wm_desktop(&ewmh, fenetre, 0xFFFFFFFF);
    if (m_vue->isVisible()) {
        xcb_ewmh_request_change_wm_state(&ewmh, 0, fenetre, XCB_EWMH_WM_STATE_ADD, ewmh._NET_WM_STATE_STICKY,
                                         ewmh._NET_WM_STATE_ABOVE, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
        xcb_ewmh_request_change_wm_desktop(&ewmh, 0, fenetre, 0xFFFFFFFF, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    }
    xcb_flush(connexion);
    xcb_ewmh_connection_wipe(&ewmh);
}
