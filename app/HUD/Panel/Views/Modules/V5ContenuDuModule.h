#pragma once
// What the module shell shows under its header for each of the fifteen modules: the view, the inputs it gets from
// the placement and the view state, and its callbacks, the controller's own or small ones built here (desk edits
// written to the settings, the mute toggle, the calendar's detail, the eye-rest gestures). Plus the desk's data
// gathered from the placement, and which face the focus and timer modules show at a tick. Main thread.

#include "Date.h"
#include "HUD/Desk/V5DonneesDuBureau.h"
#include "HUD/State/V5ModuleDeLEncoche.h"
#include "HUD/Panel/Views/Notch/V5HudView.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class ApplicationLauncher;
class Clock;
class Defaults;
class QObject;
struct V5Calendrier;

// One module's content: the QML view's type, its inputs by field name (plain values, or the surface's model
// objects), and its callbacks by field name, each taking the view's arguments in order.
struct V5CablageDuModule {
    using Rappel = std::function<QVariant(const QVariantList&)>;
    QString vue;
    QVariantMap membres;
    QMap<QString, Rappel> rappels;

    // Runs the named callback and gives its answer (undefined for most); nothing for a name the module lacks.
    QVariant rappeler(const QString& nom, const QVariantList& arguments = {}) const;
};

// The surface's model objects the module views observe; any may be null in a test that does not need it.
struct V5ModelesDuContenu {
    QObject* bureau = nullptr;
    QObject* calendrier = nullptr;
    QObject* taches = nullptr;
    QObject* meteo = nullptr;
    QObject* notifications = nullptr;
    QObject* tempsDEcran = nullptr;
    QObject* appareils = nullptr;
    QObject* accrochage = nullptr;
    QObject* seance = nullptr;
    QObject* atelier = nullptr;
    QObject* chouette = nullptr;  // the owl module's gestures (V5ModuleChouette)
    QObject* horloge = nullptr;
};

namespace V5ContenuDuModule {

inline constexpr const char* kIdentifiantDeLaMusique = "com.apple.Music";

// The desk's inputs picked from the placement; the desk's rules themselves are the builder's.
V5EntreesDuBureau entreesDuBureau(const V5HudSurfaceView& surface);
// Reads the clock once.
V5DonneesDuBureau donneesDuBureau(const V5HudSurfaceView& surface, const Clock& horloge,
                                  const V5Calendrier& calendrier);

// The level the mute toggle asks for: 0.4 when the volume is unknown or at most 0.001, else 0.
double volumeApresSourdine(std::optional<double> volume);

// The focus module's face at a tick: the running session; without one, the start view while no countdown exists;
// else the countdown's running face while it is paused or before its end, then its finished face.
enum class FaceDeConcentration { seance, depart, enCours, termine };
FaceDeConcentration faceDeConcentration(const V5HudSurfaceView& surface, Date tic);

// What the content is built with: the placement, the view state the desk and the calendar change, the settings the
// desk is written to, the launcher the media's empty state and the notifications open applications with.
struct Contexte {
    const V5HudSurfaceView& surface;
    V5EtatDeLaSurface& etat;
    Defaults& reglages;
    ApplicationLauncher& lanceur;
    V5ModelesDuContenu modeles;
    Date maintenant;
    // Called after a change of the view state (desk edits, the composing switch, navigation).
    std::function<void()> surChangement;
};

V5CablageDuModule cablage(V5ModuleDeLEncoche module, const Contexte& contexte);

// The media module's empty state: its symbol, line, detail and its one gesture.
struct EtatVideDesMedias {
    QString mot;
    QString precision;
    QString idDuGeste;
    QString titreDuGeste;
};
EtatVideDesMedias etatVideDesMedias();

}  // namespace V5ContenuDuModule
