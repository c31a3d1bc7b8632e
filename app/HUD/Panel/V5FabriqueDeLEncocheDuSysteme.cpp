/*
 * Backs the controller's sources with X11, D-Bus and the shared text window. The constructor makes
 * the X11 watches if they are available, while the media source and the owl's adapter wait until
 * they are asked for. Getters return borrowed pointers to objects the factory owns, or null where
 * there is none. The two methods that watch stacking and presses work differently: each call makes
 * a new watch owned by the caller's context.
 */
#include "V5FabriqueDeLEncocheDuSysteme.h"

#include "Desktop/ActiveApplicationWatch.h"
#include "Desktop/CurrentDesktopWatch.h"
#include "Desktop/FullScreenWatch.h"
#include "Desktop/StackingWatch.h"
#include "Desktop/X11ClientWindowList.h"
#include "HUD/Owl/V5AtelierDeTexte.h"
#include "HUD/Owl/V5FenetreDeTexte.h"
#include "Media/MprisClient.h"
#include "Desktop/X11GlobalPresses.h"
#include "Screens/DesktopScreens.h"
#include "V5MediaRemote.h"

#include <QDBusConnection>

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace {

// A window turning full screen counts as a change of space, as it is one on the other system: the panel hears of
// both at once.
class EspacesX11 final : public V5FabriqueDeLEncoche::Espaces {
public:
    // Holds references only: both watches must outlive this adapter.
    EspacesX11(X11CurrentDesktopWatch& bureaux, X11FullScreenWatch& pleinEcran)
        : m_bureaux(bureaux), m_pleinEcran(pleinEcran)
    {}
    void surveiller(QObject* context, std::function<void()> changed) override
    {
        QObject::connect(&m_bureaux, &X11CurrentDesktopWatch::changed, context, changed);
        // The callback is copied into the first connection and moved into the second; in the
        // reverse order the first would receive an empty function.
        QObject::connect(&m_pleinEcran, &X11FullScreenWatch::changed, context, std::move(changed));
    }

private:
    X11CurrentDesktopWatch& m_bureaux;
    X11FullScreenWatch& m_pleinEcran;
};

// Forwards to a source it does not own, which must outlive it.
class MediaDuBus final : public V5FabriqueDeLEncoche::Media {
public:
    explicit MediaDuBus(V5MediaRemote& source) : m_source(source) {}
    void demarrer() override { m_source.demarrer(); }
    void arreter() override { m_source.arreter(); }
    std::optional<V5Media> courant() const override { return m_source.media(); }

private:
    V5MediaRemote& m_source;
};

}  // namespace

V5FabriqueDeLEncocheDuSysteme::V5FabriqueDeLEncocheDuSysteme(std::function<std::unique_ptr<Fenetre>()> fabriquerFenetre)
    : m_fabriquerFenetre(std::move(fabriquerFenetre)), m_ecrans(std::make_unique<QtDesktopScreens>())
{
    // Without X11 these members stay null and their getters answer null; the screens, made above,
    // are there either way.
    if (X11ActiveApplicationWatch::isAvailable()) {
        m_premierPlan = std::make_unique<X11ActiveApplicationWatch>(DesktopEntries::ofThisSession());
        m_bureaux = std::make_unique<X11CurrentDesktopWatch>();
        m_pleinEcran = std::make_unique<X11FullScreenWatch>();
        // Depends on the desktop watch alone: if that one is not watching, espaces() answers null
        // although the full-screen watch exists.
        if (m_bureaux->isWatching()) m_espaces = std::make_unique<EspacesX11>(*m_bureaux, *m_pleinEcran);
        m_fenetres = std::make_unique<X11ClientWindowList>();
    }
}

V5FabriqueDeLEncocheDuSysteme::~V5FabriqueDeLEncocheDuSysteme() = default;

V5FabriqueDeLEncoche::Media* V5FabriqueDeLEncocheDuSysteme::media()
{
    // Built on first use, each object on the one before: the bus client, the source over it, then
    // the adapter. m_media is set last, so a non-null value means all three exist.
    if (!m_media) {
        m_lecteurs = std::make_unique<MprisClient>(QDBusConnection::sessionBus());
        m_sourceMedia = V5MediaRemote::surLeBus(*m_lecteurs);
        m_media = std::make_unique<MediaDuBus>(*m_sourceMedia);
    }
    return m_media.get();
}

V5MediaRemote* V5FabriqueDeLEncocheDuSysteme::sourceMedia()
{
    // Called for its side effect, so that the source exists whichever getter is used first.
    // lecteurs() does the same.
    media();
    return m_sourceMedia.get();
}

MprisClient* V5FabriqueDeLEncocheDuSysteme::lecteurs()
{
    media();
    return m_lecteurs.get();
}

DesktopScreens* V5FabriqueDeLEncocheDuSysteme::ecrans() { return m_ecrans.get(); }

ClientWindowList* V5FabriqueDeLEncocheDuSysteme::fenetresDuBureau() { return m_fenetres.get(); }

V5FabriqueDeLEncoche::Espaces* V5FabriqueDeLEncocheDuSysteme::espaces() { return m_espaces.get(); }

ActiveApplicationWatch* V5FabriqueDeLEncocheDuSysteme::premierPlan() { return m_premierPlan.get(); }

bool V5FabriqueDeLEncocheDuSysteme::surveillerLEmpilement(QObject* contexte, std::function<void()> change)
{
    // The context is the parent and destroys the watch with itself. A watch that cannot work is
    // deleted at once rather than left there until then.
    auto* empilement = new X11StackingWatch(std::nullopt, contexte);
    if (!empilement->isWatching()) {
        delete empilement;
        return false;
    }
    QObject::connect(empilement, &X11StackingWatch::changed, contexte, std::move(change));
    return true;
}

bool V5FabriqueDeLEncocheDuSysteme::surveillerLesPressions(QObject* contexte, std::function<void()> presse)
{
    auto* pressions = new X11GlobalPresses(std::nullopt, contexte);
    if (!pressions->isWatching()) {
        delete pressions;
        return false;
    }
    // A press that lands in one of the program's own windows is left to the program's own event handling.
    QObject::connect(pressions, &X11GlobalPresses::pressed, contexte,
                     [presse = std::move(presse)](bool, const QList<quint32>& sousLePointeur) {
                         // The handle is tested first because winId() would create a native window
                         // for a QWindow that has none yet. One match among the windows under the
                         // pointer is enough to drop the press.
                         for (QWindow* fenetre : QGuiApplication::topLevelWindows())
                             if (fenetre->handle() && sousLePointeur.contains(quint32(fenetre->winId()))) return;
                         presse();
                     });
    return true;
}

V5FabriqueDeLEncoche::Chouette* V5FabriqueDeLEncocheDuSysteme::chouette()
{
    V5FenetreDeTexte* fenetre = V5FenetreDeTexte::partagee();
    if (!fenetre) return nullptr;
    // The adapter is reused while the shared window stays the same and rebuilt when it changes.
    // Rebuilding destroys the old adapter, so ask again rather than keep the pointer.
    if (!m_chouette || !m_chouette->pour(fenetre)) m_chouette = std::make_unique<V5ChouetteDeLaFenetre>(*fenetre);
    return m_chouette.get();
}

V5ChouetteDeLaFenetre::V5ChouetteDeLaFenetre(V5FenetreDeTexte& fenetre) : m_fenetre(&fenetre) {}

// The QPointer turns null when its window dies, so an adapter left from a dead window never
// matches a new one.
bool V5ChouetteDeLaFenetre::pour(const V5FenetreDeTexte* fenetre) const { return m_fenetre.data() == fenetre; }

V5EtatDeLaChouette V5ChouetteDeLaFenetre::etat() const
{
    // Once the window is gone the state reads as lecture(), while the two setters below do
    // nothing.
    return m_fenetre ? m_fenetre->etat() : V5EtatDeLaChouette::lecture();
}

void V5ChouetteDeLaFenetre::changerLEtat(const V5EtatDeLaChouette& etat)
{
    if (m_fenetre) m_fenetre->atelier().ecrireEtat(etat);
}

void V5ChouetteDeLaFenetre::surArreter(std::function<void()> arreter)
{
    // Assigned rather than added, so one callback is held at a time.
    if (m_fenetre) m_fenetre->surArreter = std::move(arreter);
}
