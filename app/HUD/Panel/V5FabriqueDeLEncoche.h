#pragma once
// Where the notch controller gets its sources, stores and windows: one seam, so tests hand it fakes. A member
// may answer null where this system, or this build, has nothing of that kind; the controller then skips the
// steps that would use it. Main thread.

#include "HUD/Owl/V5Chouette.h"
#include "HUD/Panel/V5HudGeometrie.h"
#include "HUD/Panel/V5ToucheDeLEncoche.h"
#include "V5Media.h"

#include <QObject>
#include <QRectF>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class ActiveApplicationWatch;
class ClientWindowList;
class DesktopScreens;
class QMimeData;
class QWindow;
struct V5HudSurfaceView;

class V5FabriqueDeLEncoche {
public:
    // The now-playing source.
    class Media {
    public:
        virtual ~Media() = default;
        virtual void demarrer() = 0;
        virtual void arreter() = 0;
        virtual std::optional<V5Media> courant() const = 0;
    };

    // The file shelf's count of files.
    class Etagere {
    public:
        virtual ~Etagere() = default;
        virtual std::int64_t nombreDeFichiers() const = 0;
    };

    // The desktop's workspaces: `changed` on `context`'s thread whenever the current one changes, until
    // `context` is destroyed.
    class Espaces {
    public:
        virtual ~Espaces() = default;
        virtual void surveiller(QObject* context, std::function<void()> changed) = 0;
    };

    // The owl's text window and the shared workshop's current answer.
    class Chouette {
    public:
        virtual ~Chouette() = default;
        // The state of the text window's answer.
        virtual V5EtatDeLaChouette etat() const = 0;
        // Gives the workshop's current answer this state; nothing when it holds no answer.
        virtual void changerLEtat(const V5EtatDeLaChouette& etat) = 0;
        // The window's stop button; replaces any earlier callback.
        virtual void surArreter(std::function<void()> arreter) = 0;
    };

    // The panel's window, in the floating windows' placement space (y up). It never takes the keyboard unless
    // told it may.
    class Fenetre {
    public:
        virtual ~Fenetre() = default;
        virtual QRectF cadre() const = 0;
        virtual void setCadre(const QRectF& cadre) = 0;  // at once, redrawn, not animated
        virtual bool estVisible() const = 0;
        virtual void montrer() = 0;  // to the front, without activating the application
        virtual void masquer() = 0;  // ordered out, kept for later
        virtual bool accepteLeClavier() const = 0;
        virtual void setAccepteLeClavier(bool accepte) = 0;  // false also gives the keyboard back
        virtual void setSurTouche(std::function<void(V5ToucheDeLEncoche)> surTouche) = 0;
        // The silhouette the window's shape follows.
        virtual void setForme(const V5NotchShape& forme) = 0;
        // Back to the front of the window manager's layer, as when shown.
        virtual void relever() {}
        // Kept above `fenetre`, another program's window (0: none), as a window manager keeps a transient window
        // above its parent: it stacks a full-screen window above every bar but the windows transient for it.
        virtual void setAuDessusDe(std::uint32_t fenetre) { Q_UNUSED(fenetre); }
        // The window as Qt knows it; null where there is none.
        virtual QWindow* fenetreDeQt() const { return nullptr; }
        // What the surface draws from, replaced at each placement.
        virtual void setSurface(const V5HudSurfaceView& entree) { Q_UNUSED(entree); }
        // The pointer entered (true) or left (false) the surface.
        virtual void setSurSurvol(std::function<void(bool entre)> surSurvol) { Q_UNUSED(surSurvol); }
        // A drag of data entered the window (true, with its data) or left it or ended (false, null).
        virtual void setSurGlisser(std::function<void(bool entre, const QMimeData* donnees)> surGlisser)
        {
            Q_UNUSED(surGlisser);
        }
        // Pops a menu of `entrees` at the pointer, without waiting for it: each item carries its index as its
        // property "tag" and, once chosen, is handed to `cible`'s slot choisir(const QObject*). False when no menu
        // can open here.
        virtual bool ouvrirUnMenu(const QStringList& entrees, QObject* cible)
        {
            Q_UNUSED(entrees);
            Q_UNUSED(cible);
            return false;
        }
    };

    virtual ~V5FabriqueDeLEncoche() = default;
    // A new window for the panel; null when none can be made.
    virtual std::unique_ptr<Fenetre> fabriquerFenetre() = 0;
    virtual DesktopScreens* ecrans() = 0;
    virtual ActiveApplicationWatch* premierPlan() = 0;
    virtual Espaces* espaces() = 0;
    virtual Media* media() = 0;
    virtual Etagere* etagere() = 0;
    virtual Chouette* chouette() = 0;
    // The session's windows, for the full-screen test; null reads as an unreadable list.
    virtual ClientWindowList* fenetresDuBureau() = 0;
    // Calls `change` on `contexte`'s thread each time the window manager restacks the session's windows, until
    // `contexte` is destroyed; false when the stacking cannot be watched here.
    virtual bool surveillerLEmpilement(QObject* contexte, std::function<void()> change)
    {
        Q_UNUSED(contexte);
        Q_UNUSED(change);
        return false;
    }
    // Calls `presse` on `contexte`'s thread for each left or right press in another program's window, until
    // `contexte` is destroyed; false when presses outside the program cannot be seen here.
    virtual bool surveillerLesPressions(QObject* contexte, std::function<void()> presse)
    {
        Q_UNUSED(contexte);
        Q_UNUSED(presse);
        return false;
    }
};
