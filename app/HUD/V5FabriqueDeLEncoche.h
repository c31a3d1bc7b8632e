#pragma once
// Where the notch controller gets its sources, stores and windows: one seam, so tests hand it fakes. A member
// may answer null where this system, or this build, has nothing of that kind; the controller then skips the
// steps that would use it. Main thread.

#include "HUD/V5Chouette.h"
#include "V5Media.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

class ActiveApplicationWatch;
class DesktopScreens;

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

    virtual ~V5FabriqueDeLEncoche() = default;
    virtual DesktopScreens* ecrans() = 0;
    virtual ActiveApplicationWatch* premierPlan() = 0;
    virtual Espaces* espaces() = 0;
    virtual Media* media() = 0;
    virtual Etagere* etagere() = 0;
    virtual Chouette* chouette() = 0;
};
