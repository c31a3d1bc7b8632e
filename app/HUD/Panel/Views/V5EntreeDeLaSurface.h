#pragma once
// What the notch controller gives the surface at each placement, as one value replacing the previous one: the
// snapshot, the placement's measures, the model's and the sources' live values and the band's verdicts. What the
// surface keeps of its own (typed durations, navigation, folds, the desk being composed...) is not here, and
// neither is Reduce Motion, which the surface reads itself.

#include "HealthScore.h"
#include "HUD/Agenda/Views/V5AgendaVue.h"
#include "HUD/Devices/V5Appareils.h"
#include "HUD/Media/V5VolumeSysteme.h"
#include "HUD/Notifications/V5Notifications.h"
#include "HUD/Panel/V5BandeReduite.h"
#include "HUD/Panel/V5ModuleDeLEncoche.h"
#include "HUD/Panel/Views/V5HudPresentation.h"
#include "HUD/ScreenTime/V5TempsDEcran.h"
#include "HUD/Shelf/V5Etagere.h"
#include "HUD/Snapping/V5Accrochage.h"
#include "HUD/Timers/V5BienEtre.h"
#include "HUD/Timers/V5Minuteur.h"
#include "HUD/Timers/V5Pomodoro.h"
#include "HUD/Weather/V5Meteo.h"
#include "V5AppareilAirPlay.h"
#include "V5Media.h"
#include "V5Repetition.h"

#include <QList>
#include <QSizeF>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class V5ActionsDeLEncoche;
class V5ProfilOrvanel;

// The network's throughput as the surface shows it, in bytes per second.
struct V5DebitReseau {
    double descente = 0;
    double montee = 0;
    friend bool operator==(const V5DebitReseau&, const V5DebitReseau&) = default;
};

struct V5EntreeDeLaSurface {
    std::shared_ptr<V5ActionsDeLEncoche> actions;
    V5HudPresentation presentation;
    std::optional<V5Media> media;
    double creux = 0;
    double flancGauche = 0;
    double flancDroit = 0;
    double hauteurBarre = 24;  // never below 24
    QSizeF tailleRepos;
    QSizeF tailleDeploye;  // 212 to 820 wide
    std::optional<V5Minuteur> minuteur;
    V5MinuteurDurees dureesDuMinuteur = V5MinuteurDurees::parDefaut;
    std::optional<std::int64_t> score;
    std::optional<HealthScore> sante;
    std::optional<V5ModuleDeLEncoche> moduleCourant;
    std::optional<V5DebitReseau> reseau;
    QList<V5HudVital> vitaux;
    std::optional<V5HudBatterie> batterie;
    std::vector<V5Appareil> appareilsBluetooth;
    QList<V5FichierPose> fichiers;
    std::optional<V5Pomodoro> pomodoro;
    V5MethodeDeConcentration methodeDeConcentration{};
    V5PomodoroReglage reglagePersoDeConcentration;
    bool sonDeConcentration = true;
    V5JourneeDEcran tempsDEcran = V5JourneeDEcran::vide;
    std::optional<double> tempsDEcranHier;
    std::optional<V5BienEtre> bienEtre;
    V5EtatDAgenda agendaCalendrier;
    V5EtatDAgenda agendaTaches;
    V5EtatMeteo meteoEtat;
    std::optional<V5VilleMeteo> meteoVille;
    std::vector<V5VilleMeteo> meteoCandidates;
    bool meteoCherche = false;
    V5EtatDesNotifications notifications;
    V5EtatDAccrochage accrochage;
    std::vector<V5ApplicationRangeable> applicationsRangeables;
    std::optional<double> volume;
    std::optional<V5Repetition> repetition;
    std::optional<bool> aleatoire;
    std::vector<V5SortieAudio> sorties;
    std::vector<V5AppareilAirPlay> appareils;
    V5ProfilOrvanel* profil = nullptr;  // the shared profile, observed by the surface
    std::optional<Date> pisteChangeeA;
    V5BandeReduite::Rotation rotation;
    bool bandeSerree = false;
    bool bandeEffacee = false;
    double largeurMaxDuMot = 180;
};
