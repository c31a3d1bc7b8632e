/*
 * Wraps a frameless, transparent Qt Quick window as the notch panel and forwards hover, drag and
 * key events to callbacks. Frames are flipped against the primary screen's height on the way in
 * and out. The window's mask is rebuilt from the current shape whenever the frame or the shape is
 * set, and again before showing. On X11, window manager hints are written as well, and must be
 * reapplied after the flags change.
 */
#include "V5HudNSPanel.h"

#include "Screens/DesktopScreens.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QDropEvent>
#include <QQuickWindow>
#include <QRegion>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb_ewmh.h>

namespace {

double hauteurDuPrincipal()
{
    // Without a primary screen the height is 0, so callers need no null check of their own.
    const QScreen* principal = QGuiApplication::primaryScreen();
    return principal ? principal->geometry().height() : 0.0;
}

constexpr Qt::WindowFlags kDrapeaux =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint;

}  // namespace

class V5HudNSPanel::Vue final : public QQuickWindow {
public:
    std::function<void(V5ToucheDeLEncoche)> surTouche;
    std::function<void(bool, const QMimeData*)> surGlisser;
    std::function<void(bool)> surSurvol;

protected:
    bool event(QEvent* evenement) override
    {
        const QEvent::Type type = evenement->type();
        // The base class runs first so that Qt Quick items receive the event; the callbacks and
        // the forced acceptance of drags come after it.
        const bool traite = QQuickWindow::event(evenement);
        if ((type == QEvent::Enter || type == QEvent::Leave) && surSurvol) surSurvol(type == QEvent::Enter);
        if (!surGlisser) return traite;
        if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            auto* glisse = static_cast<QDropEvent*>(evenement);
            // Reported on entry only, not on each move. The mime data belongs to the drag, so the
            // callback must not keep the pointer.
            if (type == QEvent::DragEnter) surGlisser(true, glisse->mimeData());
            // Kept accepted over the whole window, so the drag goes on showing that it can land here.
            glisse->acceptProposedAction();
            return true;
        }
        // Leaving and dropping both end the drag for the callback, with no data. The drop itself
        // has already been delivered by the base call, whose result is returned unchanged.
        if (type == QEvent::DragLeave || type == QEvent::Drop) surGlisser(false, nullptr);
        return traite;
    }

    void keyPressEvent(QKeyEvent* evenement) override
    {
        const std::optional<V5ToucheDeLEncoche> commande = V5TouchesDeLEncoche::depuis(evenement->key());
        // Keys that map to no command take the normal route and can still reach the focused Qt
        // Quick item.
        if (!commande) {
            QQuickWindow::keyPressEvent(evenement);
            return;
        }
        // A command key goes no further, handed over or dropped.
        evenement->accept();
        if (surTouche) surTouche(*commande);
    }
};

std::unique_ptr<V5HudNSPanel> V5HudNSPanel::fabriquer()
{
    // A window cannot be created without a QGuiApplication, so callers must handle a null result.
    if (!qGuiApp) return nullptr;
    return std::unique_ptr<V5HudNSPanel>(new V5HudNSPanel());
}

V5HudNSPanel::V5HudNSPanel() : m_vue(std::make_unique<Vue>())
{
    m_vue->setFlags(kDrapeaux | Qt::WindowDoesNotAcceptFocus);
    m_vue->setColor(Qt::transparent);
    m_vue->setTitle(QStringLiteral("Orvanel encoche"));
}

// Defined here because destroying the unique_ptr needs the complete Vue type.
V5HudNSPanel::~V5HudNSPanel() = default;

QQuickWindow& V5HudNSPanel::fenetre() { return *m_vue; }

QWindow* V5HudNSPanel::fenetreDeQt() const { return m_vue.get(); }

void V5HudNSPanel::setSurSurvol(std::function<void(bool)> surSurvol) { m_vue->surSurvol = std::move(surSurvol); }

void V5HudNSPanel::setSurGlisser(std::function<void(bool, const QMimeData*)> surGlisser)
{
    m_vue->surGlisser = std::move(surGlisser);
}

QRectF V5HudNSPanel::cadre() const { return flippedRect(QRectF(m_vue->geometry()), hauteurDuPrincipal()); }

void V5HudNSPanel::setCadre(const QRectF& cadre)
{
    // toRect rounds to whole pixels. The mask is cut from the window's size, so the geometry has
    // to be set before the shape is applied.
    m_vue->setGeometry(flippedRect(cadre, hauteurDuPrincipal()).toRect());
    appliquerLaForme();
    if (m_vue->isVisible()) m_vue->raise();
}

bool V5HudNSPanel::estVisible() const { return m_vue->isVisible(); }

void V5HudNSPanel::montrer()
{
    // Creates the native window without showing it, so that the hints and the mask are in place
    // before it is mapped.
    m_vue->create();
    appliquerLesIndications();  // read by the window manager when it maps the window
    appliquerLaForme();
    m_vue->show();
    m_vue->raise();
}

void V5HudNSPanel::masquer() { m_vue->hide(); }

void V5HudNSPanel::setAccepteLeClavier(bool accepte)
{
    // An unchanged value stops here, which avoids rewriting the flags and asking for activation
    // again.
    if (accepte == m_accepteLeClavier) return;
    m_accepteLeClavier = accepte;
    m_vue->setFlags(accepte ? kDrapeaux : kDrapeaux | Qt::WindowDoesNotAcceptFocus);
    appliquerLesIndications();  // new flags rewrite the window's type
    if (accepte && m_vue->isVisible()) m_vue->requestActivate();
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
    // The outline is computed in the window's own coordinates, from 0,0. An empty size yields no
    // usable outline, so the existing mask is left alone.
    const QRectF interieur(QPointF(0, 0), QSizeF(m_vue->size()));
    if (interieur.isEmpty()) return;
    const QPainterPath contour = m_forme.chemin(interieur);
    // The path is flattened to one polygon with whole-pixel points. Its overlapping parts need the
    // winding rule, or they could become holes.
    m_vue->setMask(QRegion(contour.toFillPolygon().toPolygon(), Qt::WindingFill));
}

void V5HudNSPanel::appliquerLesIndications()
{
    // On platforms other than X11 the interface is null and the hints are skipped; the Qt flags
    // still apply.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connexion = x11->connection();
    xcb_ewmh_connection_t ewmh{};
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connexion, &ewmh);
    if (!cookies || !xcb_ewmh_init_atoms_replies(&ewmh, cookies, nullptr)) return;
    const auto fenetre = static_cast<xcb_window_t>(m_vue->winId());
    xcb_atom_t type = ewmh._NET_WM_WINDOW_TYPE_DOCK;
    xcb_ewmh_set_wm_window_type(&ewmh, fenetre, 1, &type);
    // Written straight to the window's properties, which the window manager reads when it maps the
    // window.
    xcb_atom_t etats[] = {ewmh._NET_WM_STATE_ABOVE, ewmh._NET_WM_STATE_STICKY, ewmh._NET_WM_STATE_SKIP_TASKBAR,
                          ewmh._NET_WM_STATE_SKIP_PAGER};
    xcb_ewmh_set_wm_state(&ewmh, fenetre, 4, etats);
    // In EWMH this value means all desktops.
    xcb_ewmh_set_wm_desktop(&ewmh, fenetre, 0xFFFFFFFF);
    // Once the window is mapped, the window manager owns its state, so changes have to be
    // requested by message. One message carries two states, here sticky and above.
    if (m_vue->isVisible()) {
        xcb_ewmh_request_change_wm_state(&ewmh, 0, fenetre, XCB_EWMH_WM_STATE_ADD, ewmh._NET_WM_STATE_STICKY,
                                         ewmh._NET_WM_STATE_ABOVE, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
        xcb_ewmh_request_change_wm_desktop(&ewmh, 0, fenetre, 0xFFFFFFFF, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    }
    // xcb buffers requests; flushing sends them now rather than with some later call. The wipe
    // then frees only the EWMH data, as the connection belongs to Qt.
    xcb_flush(connexion);
    xcb_ewmh_connection_wipe(&ewmh);
}
