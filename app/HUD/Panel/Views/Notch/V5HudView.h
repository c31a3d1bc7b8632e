#pragma once
// The notch surface: what it keeps for itself while it stays installed, as one object a placement never recreates
// (what the controller hands it at each placement is V5HudSurfaceView); and the pure rules of its body (the status
// tint, the glow, the silhouette's radius, which expanded content shows, the two size animations' curves) and of
// its drop receipt. Main thread.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Status.h"
#include "HUD/Agenda/Views/V5AgendaVue.h"
#include "HUD/Desk/V5CompositionDuBureau.h"
#include "HUD/Panel/V5HudSurfaceView.h"
#include "HUD/Devices/V5Appareils.h"
#include "HUD/Media/V5VolumeSysteme.h"
#include "HUD/Notifications/V5Notifications.h"
#include "HUD/Panel/V5BandeReduite.h"
#include "HUD/Panel/V5HudGeometrie.h"
#include "HUD/State/V5ModuleDeLEncoche.h"
#include "HUD/State/V5HudPresentation.h"
#include "HUD/ScreenTime/V5TempsDEcran.h"
#include "HUD/Shelf/V5Etagere.h"
#include "HUD/Snapping/V5Accrochage.h"
#include "HUD/Timers/V5BienEtre.h"
#include "HUD/Timers/V5DepartDeConcentration.h"
#include "HUD/Timers/V5Minuteur.h"
#include "HUD/Timers/V5Pomodoro.h"
#include "HUD/Weather/V5Meteo.h"
#include "HealthScore.h"
#include "Overview/V5VerdictPartage.h"
#include "V5AppareilAirPlay.h"
#include "HUD/V5DebitReseau.h"
#include "V5Media.h"
#include "V5Repetition.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Defaults;

// What the surface keeps while it stays installed: typed duration and its focus, the chosen focus start, where the
// module shell stands, the folded modules, the portrait drop's state and the desk's composition.
class V5EtatDeLaSurface : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString saisieDuree MEMBER saisieDuree NOTIFY changed)
    Q_PROPERTY(bool saisieActive MEMBER saisieActive NOTIFY changed)
    Q_PROPERTY(bool depotDePhoto MEMBER depotDePhoto NOTIFY changed)
    Q_PROPERTY(bool photoRefusee MEMBER photoRefusee NOTIFY changed)
    Q_PROPERTY(qint64 generationDuRefus MEMBER generationDuRefus NOTIFY changed)
    Q_PROPERTY(bool enComposition MEMBER enComposition NOTIFY changed)
public:
    // The desk's composition starts as `reglages` hold it.
    explicit V5EtatDeLaSurface(const Defaults& reglages, QObject* parent = nullptr);

    QString saisieDuree;
    bool saisieActive = false;
    std::optional<V5DepartDeConcentration> departChoisi;
    V5PileDeNavigation navigation{V5EtapeDeNavigation::liste()};
    V5AmpleursDesModules ampleurs = V5AmpleursDesModules::parDefaut();
    bool depotDePhoto = false;
    bool photoRefusee = false;
    qint64 generationDuRefus = 0;
    V5CompositionDuBureau bureau;
    bool enComposition = false;

signals:
    void changed();
};

// The expanded content the body shows for a state.
enum class V5DeplieDeLaSurface { aucun, alerteDansLaCoquille, pileHistorique, panneauDeDepot, coquille };

namespace V5HudView {

inline constexpr double kEvasement = 11;
inline constexpr double kRayonAuRepos = 15;
inline constexpr double kRayonDeploye = 28;
inline constexpr double kDureeDeLaLargeur = 0.18;  // seconds, ease-out
inline constexpr double kReponseDuRessort = 0.3;   // seconds
inline constexpr double kAmortissement = 0.86;
// The spring's run: long enough that what it has left to travel is below a ten-thousandth.
inline constexpr double kDureeDuRessort = 0.5;
inline constexpr double kAttenteDuDeplie = 0.22;  // seconds, before the expanded content fades in
inline constexpr double kFonduDuDeplie = 0.15;

// The colour of a level on the panel: its tone, apart from `unknown`, white at 40 % on both halves.
V5DynColor teinte(V5Status niveau);
// The first output in use, in list order.
std::optional<V5SortieAudio> sortieEnService(const std::vector<V5SortieAudio>& sorties);
// The glow's opacity: the shown alert's level, else the processor's; warning and critical are stronger while the
// alert shows.
double forceDeLaLueur(const V5HudPresentation& presentation);
double rayonBas(V5HudEtat etat);
V5NotchShape silhouette(V5HudEtat etat);
// The rest size at rest, else the expanded size.
QSizeF tailleCourante(V5HudEtat etat, const QSizeF& tailleRepos, const QSizeF& tailleDeploye);
V5DeplieDeLaSurface deplie(V5HudEtat etat, bool coquilleActive);

// The spring's travel at `t` seconds from 0 to 1 (the damped oscillator's closed form, released at rest).
double ressort(double t, double reponse = kReponseDuRessort, double amortissement = kAmortissement);
// The same over the spring's run, `progres` from 0 to 1; ends at exactly 1.
double courbeDuRessort(double progres);

// A drop's URLs: the local files among them, in drag order, reach `vers` from the main thread's event loop, later,
// only when at least one remains. The drop is always taken.
bool recevoir(const QList<QUrl>& urls, std::function<void(const QList<QUrl>&)> vers);

}  // namespace V5HudView
