#pragma once
// What the notch's controller gives its surface for one placement, as one value: the presentation, every module's
// state and the band's measures. Replaced whole at the next placement.

#include "HUD/Agenda/V5Agenda.h"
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

class V5ActionsDeLEncoche;
class V5ProfilOrvanel;

// Everything the controller gives the surface for one placement; replaced whole at the next.
struct V5HudSurfaceView {
    QPointer<V5ActionsDeLEncoche> actions;
    V5HudPresentation presentation;
    std::optional<V5Media> media;
    double creux = 0;
    double flancGauche = 0;
    double flancDroit = 0;
    double hauteurBarre = 24;
    QSizeF tailleRepos;
    QSizeF tailleDeploye;
    std::optional<V5Minuteur> minuteur;
    V5MinuteurDurees dureesDuMinuteur = V5MinuteurDurees::parDefaut;
    // The window's verdict on the machine: the score it shows, its status, title and detail.
    V5VerdictDuScore verdict;
    std::optional<V5ModuleDeLEncoche> moduleCourant;
    std::optional<V5DebitReseau> reseau;
    QList<V5HudVital> vitaux;
    std::optional<V5HudBatterie> batterie;
    std::vector<V5Appareil> appareilsBluetooth;
    QList<V5FichierPose> fichiers;
    std::optional<V5Pomodoro> pomodoro;
    V5MethodeDeConcentration methodeDeConcentration{};
    V5PomodoroReglage reglagePersoDeConcentration{};
    bool sonDeConcentration = false;
    V5JourneeDEcran tempsDEcran;
    std::optional<double> tempsDEcranHier;
    std::optional<V5BienEtre> bienEtre;
    V5EtatDAgenda agendaCalendrier;
    V5EtatDAgenda agendaTaches;
    // The French names of the desktop's calendar and reminders applications the module headers open; none where
    // none is installed, and no header button then.
    std::optional<QString> applicationDuCalendrier;
    std::optional<QString> applicationDesTaches;
    V5EtatMeteo meteoEtat;
    std::optional<V5VilleMeteo> meteoVille;
    std::vector<V5VilleMeteo> meteoCandidates;
    bool meteoCherche = false;
    std::optional<QString> meteoRechercheEchouee;  // the name of a search the service did not answer
    V5EtatDesNotifications notifications;
    V5EtatDAccrochage accrochage;
    std::vector<V5ApplicationRangeable> applicationsRangeables;
    std::optional<double> volume;
    std::optional<V5Repetition> repetition;
    std::optional<bool> aleatoire;
    std::vector<V5SortieAudio> sorties;
    std::vector<V5AppareilAirPlay> appareils;
    QPointer<V5ProfilOrvanel> profil;
    std::optional<Date> pisteChangeeA;
    V5BandeReduite::Rotation rotation;
    bool bandeSerree = false;
    bool bandeEffacee = false;
    double largeurMaxDuMot = 0;

    // Time left on a countdown: "N min" under an hour (at least 1), else "H h" or "H h M". Minutes are rounded half
    // away from zero. A duration that is not finite reads "1 min"; one beyond a 64-bit count of minutes is capped.
    static QString enClair(double secondes);
};
