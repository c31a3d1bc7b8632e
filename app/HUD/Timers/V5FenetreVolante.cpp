/*
 * Runs the life of a floating panel: created on first showing, dragged, dropped, saved and put
 * back where it was. cadreInitial reads the saved frame and corner, and lacher and
 * finDuRedimensionnement write them through enregistrer. m_coin is the state these steps share, so
 * it has to be set before a save or a refresh that depends on it. A drag is a run of deplacer
 * calls closed by lacher, or by oublierLeGeste when there is no drop.
 */
#include "V5FenetreVolante.h"

#include "Defaults/Defaults.h"

#include <QPointer>

namespace {

using namespace V5PlacementWidget;

// Whole containment, false for any NaN edge and for a frame without area.
bool contient(const QRectF& zone, const QRectF& cadre)
{
    return cadre.width() > 0 && cadre.height() > 0 && minX(zone) <= minX(cadre) && maxX(cadre) <= maxX(zone) &&
           minY(zone) <= minY(cadre) && maxY(cadre) <= maxY(zone);
}

// The point is inside when it lies on the minimum edges, not on the maximum ones.
bool contientLePoint(const QRectF& cadre, const QPointF& p)
{
    // Half-open edges give a point on the border between two adjoining screens to just one of
    // them.
    return p.x() >= minX(cadre) && p.x() < maxX(cadre) && p.y() >= minY(cadre) && p.y() < maxY(cadre);
}

QRectF zoneDe(const DesktopScreen& ecran) { return zoneDeLEcran(ecran.frame, ecran.visibleFrame); }

}  // namespace

// The defaults, screens and panel factory are held by reference and must outlive the window.
V5FenetreVolante::V5FenetreVolante(std::string cleCadre, std::string cleCoin, Defaults& defaults,
                                   DesktopScreens& ecrans, FloatingPanels& panneaux, QObject* parent)
    : QObject(parent), m_cleCadre(std::move(cleCadre)), m_cleCoin(std::move(cleCoin)), m_defaults(defaults),
      m_ecrans(ecrans), m_panneaux(panneaux)
{}

V5FenetreVolante::~V5FenetreVolante() = default;

void V5FenetreVolante::afficher()
{
    if (m_panneau) {
        // The frame is read again from the saved keys, so a move made by poser, which isn't saved,
        // is dropped here.
        m_panneau->setFrame(cadreInitial());
        rafraichir();
        if (!m_panneau->isVisible()) m_panneau->show();
        return;
    }
    // The panel keeps this callback, so it holds a guarded pointer instead of a bare this.
    const QPointer<V5FenetreVolante> moi(this);
    m_panneau = m_panneaux.create(cadreInitial(), tailleMinimale().has_value(), [moi] {
        if (moi) moi->finDuRedimensionnement();
    });
    rendreRedimensionnable();
    // Reached only while there is no panel, so repeated showings don't stack up connections.
    connect(&m_ecrans, &DesktopScreens::screensChanged, this, &V5FenetreVolante::ecransChanges);
    // The content goes in before the panel shows, and after cadreInitial has settled the corner it
    // may depend on.
    rafraichir();
    m_panneau->show();
}

void V5FenetreVolante::rendreRedimensionnable()
{
    const std::optional<QSizeF> minimum = tailleMinimale();
    if (!minimum) return;
    // The largest size is the zone's, measured once now.
    const std::optional<DesktopScreen> ecran = m_panneau->screen() ? m_panneau->screen() : m_ecrans.mainScreen();
    const QSizeF maximum = ecran ? zoneDe(*ecran).size() : QSizeF(0, 0);
    m_panneau->makeResizable(*minimum, maximum);
}

void V5FenetreVolante::ecransChanges()
{
    // A hidden window is left alone, since afficher works out its frame again.
    if (!m_panneau || !m_panneau->isVisible() || !suitLesEcrans()) return;
    // Nothing is saved here: the stored frame survives a screen's removal, and the window can
    // return to it when that screen comes back.
    m_panneau->setFrame(cadreInitial());
    rafraichir();
}

void V5FenetreVolante::cacher()
{
    if (m_panneau) m_panneau->hide();
}

void V5FenetreVolante::deplacer()
{
    if (!m_panneau) return;
    const QPointF souris = m_ecrans.pointer();
    // The first step records the start and later steps measure from it, not from the previous
    // step. A window at x = 100 grabbed at 300 stands at 150 when the pointer is at 350, and
    // clamping at an edge doesn't add up to a drift.
    if (!m_cadreAuDebutDuGeste) {
        m_cadreAuDebutDuGeste = m_panneau->frame();
        m_sourisAuDebutDuGeste = souris;
    }
    const QRectF cadre = m_cadreAuDebutDuGeste->translated(souris - *m_sourisAuDebutDuGeste);
    m_panneau->setFrame(cadreBorne(cadre, zoneSousLaSouris()));
}

void V5FenetreVolante::finDuRedimensionnement()
{
    if (m_panneau) enregistrer(m_panneau->frame());
}

void V5FenetreVolante::oublierLeGeste()
{
    m_cadreAuDebutDuGeste.reset();
    m_sourisAuDebutDuGeste.reset();
}

void V5FenetreVolante::lacher()
{
    if (!m_panneau) return;
    // Without this the next drag would start from the old frame and pointer.
    oublierLeGeste();
    const QRectF zoneDuLacher = zoneSousLaSouris();
    QRectF cadre = m_panneau->frame();
    std::optional<V5Coin> coin;
    QRectF cible;
    // A corner hit takes the 132 side. A miss takes the 168 side, which gives a window pulled out
    // of a corner its free size back. Windows that don't pin skip both.
    if (sEpingleAuxCoins()) {
        coin = coinVise(cadre, zoneDuLacher, kSeuilDesCoins);
        if (coin) {
            cible = cadreEpingle(*coin, zoneDuLacher, kCoteEpingle);
        } else {
            cadre = carreCentre(cadre, kCoteLibre);
        }
    }
    if (!coin) cible = aimante(cadreBorne(cadre, zoneDuLacher), zoneDuLacher, kAimant);
    // Set before the save, which writes the corner key from it, and before the refresh.
    m_coin = coin;
    m_panneau->animateFrame(cible, kDureeDuLacher, FloatingPanel::Easing::easeOut);
    // Saved now, not when the animation ends: a window closed mid-flight keeps its new place.
    enregistrer(cible);
    rafraichir();
}

void V5FenetreVolante::rafraichir()
{
    if (m_panneau) m_panneau->host(contenu());
}

QRectF V5FenetreVolante::zone() const
{
    if (m_panneau) {
        if (const std::optional<DesktopScreen> ecran = m_panneau->screen()) return zoneDe(*ecran);
    }
    if (const std::optional<DesktopScreen> principal = m_ecrans.mainScreen()) return zoneDe(*principal);
    return {};
}

QRectF V5FenetreVolante::zoneSousLaSouris() const
{
    const QPointF souris = m_ecrans.pointer();
    // The whole screen frame is tested, not the usable zone, so a pointer over a system bar still
    // finds its screen. Outside all of them, zone() decides.
    for (const DesktopScreen& ecran : m_ecrans.screens()) {
        if (contientLePoint(ecran.frame, souris)) return zoneDe(ecran);
    }
    return zone();
}

QPointF V5FenetreVolante::origineParDefaut(const QRectF& dans, const QSizeF& taille) const
{
    return QPointF(minX(dans) + (dans.width() - taille.width()) / 2,
                   minY(dans) + (dans.height() - taille.height()) / 2);
}

QRectF V5FenetreVolante::cadreInitial()
{
    const std::optional<DesktopScreen> principal = m_ecrans.mainScreen();
    const QRectF parDefaut = principal ? principal->visibleFrame : QRectF(0, 0, 1440, 900);
    if (const std::optional<std::string> texte = m_defaults.stringValue(m_cleCadre)) {
        if (const std::optional<QRectF> sauve = lireCadre(QString::fromStdString(*texte))) {
            // The saved frame counts only if one screen's zone holds it whole; otherwise the
            // default placement below applies.
            for (const DesktopScreen& ecran : m_ecrans.screens()) {
                const QRectF zoneDeLEcran = zoneDe(ecran);
                if (!contient(zoneDeLEcran, *sauve)) continue;
                const std::optional<std::string> coin = m_defaults.stringValue(m_cleCoin);
                m_coin = coin ? V5Coins::fromRawValue(QString::fromStdString(*coin)) : std::nullopt;
                // For a pinned window the saved frame just picks the screen; the rectangle is
                // rebuilt from the corner.
                return m_coin ? cadreEpingle(*m_coin, zoneDeLEcran, kCoteEpingle) : *sauve;
            }
            m_coin.reset();  // the corner of a frame no screen holds any more
        }
    }
    const QSizeF taille = tailleLibre();
    // origineParDefaut can be overridden with a shifted origin, so the result is clamped.
    return cadreBorne(QRectF(origineParDefaut(parDefaut, taille), taille), parDefaut);
}

void V5FenetreVolante::enregistrer(const QRectF& cadre)
{
    m_defaults.setString(m_cleCadre, texteDuCadre(cadre).toStdString());
    if (m_coin) {
        m_defaults.setString(m_cleCoin, V5Coins::rawValue(*m_coin).toStdString());
    } else {
        // Removing the key keeps an old corner from pinning a window that was dropped free.
        m_defaults.remove(m_cleCoin);
    }
}

void V5FenetreVolante::poser(const QRectF& cadre, bool animee, double duree)
{
    if (!m_panneau) return;
    // The zone is that of the panel's own screen, not the one under the pointer, as no drag is
    // involved.
    const QRectF borne = cadreBorne(cadre, zone());
    if (animee) {
        m_panneau->animateFrame(borne, duree, FloatingPanel::Easing::easeInOut);
    } else {
        m_panneau->setFrame(borne);
    }
}
