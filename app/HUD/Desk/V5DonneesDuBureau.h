#pragma once
// Everything the desk widgets show, as one value built anew for each drawing of the desk from the notch's state,
// with the present read once: media, countdown, shelf, measures, sound, screen time, focus, eye rest, next event,
// reminders, weather and battery. A non-finite battery, volume or temperature leaves its field absent.

#include "Date.h"
#include "Design/V5/V5Status.h"
#include "V5Agenda.h"
#include "V5BienEtre.h"
#include "V5Calendrier.h"
#include "HUD/State/V5HudPresentation.h"
#include "V5Media.h"
#include "V5Meteo.h"
#include "V5Minuteur.h"
#include "V5Pomodoro.h"
#include "V5TempsDEcran.h"
#include "V5VolumeSysteme.h"

#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class Clock;

struct V5DonneesDuBureau {
    std::optional<QString> mediaTitre;
    std::optional<QString> mediaArtiste;
    std::optional<QString> mediaSource;
    std::optional<QImage> mediaPochette;  // compared by the picture's cache key
    std::optional<QString> minuteurRestant;
    std::optional<double> minuteurAvancement;
    std::int64_t fichiersPoses = 0;
    std::optional<QString> processeur;
    std::optional<QString> memoire;
    std::optional<QString> temperature;
    std::optional<QString> disque;
    V5Status severiteMoniteur = V5Status::unknown;
    bool mediaEnLecture = false;
    std::optional<bool> sonCoupe;
    std::optional<double> volume;
    std::optional<QString> sortieAudio;
    std::optional<QString> tempsDEcranResume;
    std::optional<double> tempsDEcranSecondes;
    std::optional<QString> tempsDEcranPremier;
    std::optional<QString> concentrationTexte;
    std::optional<QString> concentrationPhase;
    std::optional<QString> pausesTexte;
    std::optional<QString> pausesPhase;
    std::optional<QString> prochainEvenement;
    std::optional<QString> prochainEvenementQuand;
    std::optional<std::int64_t> tachesRestantes;
    std::int64_t tachesRetard = 0;
    std::optional<QString> meteoDegres;
    std::optional<double> meteoValeur;
    std::optional<V5CielWMO> meteoCiel;
    std::optional<QString> meteoPhrase;
    std::optional<std::int64_t> batteriePourcent;
    std::optional<QString> batterieEtat;

    friend bool operator==(const V5DonneesDuBureau& a, const V5DonneesDuBureau& b);
};

// What the notch holds when it draws the desk.
struct V5EntreesDuBureau {
    std::optional<V5Media> media;
    std::optional<V5Minuteur> minuteur;
    std::int64_t fichiersPoses = 0;
    std::optional<V5HudMesure> processeur;
    std::optional<V5HudMesure> memoire;
    QList<V5HudVital> vitaux;
    std::optional<double> volume;
    std::vector<V5SortieAudio> sorties;
    V5JourneeDEcran journee;
    std::optional<V5Pomodoro> pomodoro;
    std::optional<V5BienEtre> bienEtre;
    V5EtatDAgenda calendrier;
    V5EtatDAgenda taches;
    V5EtatMeteo meteo;
    std::optional<V5HudBatterie> batterie;
};

namespace V5DonneesDuBureauRegles {
// Reads the clock once; hours and days in the calendar's zone and locale.
V5DonneesDuBureau construire(const V5EntreesDuBureau& entrees, const Clock& horloge, const V5Calendrier& calendrier);
// The value, then a narrow no-break space and the unit when there is one.
QString mesure(const V5HudMesure& mesure);
// "en charge", "sur secteur", "sur batterie", "N min restantes" or "H h M restantes".
QString etatDeLaBatterie(const V5HudBatterie& batterie);
}  // namespace V5DonneesDuBureauRegles
