#pragma once
// The notch panel's model: every value its surface draws and that more than one controller step reads or writes.
// Only the controller writes it, on the main thread; every assignment is announced by `change` with the field's
// name, even when the value stays the same. A change of gesture freezes or resumes the band's rotation and drops
// the flags that only hold while the pointer is on the notch.

#include "Clock.h"
#include "HUD/Snapping/V5Accrochage.h"
#include "HUD/Agenda/V5Agenda.h"
#include "HUD/Devices/V5Appareils.h"
#include "HUD/Panel/V5BandeReduite.h"
#include "HUD/Timers/V5BienEtre.h"
#include "HUD/Weather/V5Meteo.h"
#include "HUD/Timers/V5Minuteur.h"
#include "HUD/State/V5ModuleDeLEncoche.h"
#include "HUD/Notifications/V5Notifications.h"
#include "HUD/Timers/V5Pomodoro.h"
#include "HUD/Media/V5VolumeSysteme.h"
#include "HUD/State/V5HudPresentation.h"
#include "V5AppareilAirPlay.h"
#include "V5Repetition.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class Defaults;

// Type, name, and the setter's name, in declaration order. `geste` has its own setter (the gesture rule) and the
// timer presets, which have no empty value, are written out below.
#define V5_HUD_MODELE_CHAMPS(X)                                                                                        \
    X(V5BandeReduite::Rotation, rotation, setRotation)                                                                 \
    X(std::optional<V5HudAlerte>, alerte, setAlerte)                                                                   \
    X(std::optional<V5HudMesure>, processeur, setProcesseur)                                                           \
    X(std::optional<V5HudMesure>, memoire, setMemoire)                                                                 \
    X(V5HudAttente, attente, setAttente)                                                                               \
    X(std::optional<Date>, attenteDepuis, setAttenteDepuis)                                                            \
    X(bool, secondChiffreActif, setSecondChiffreActif)                                                                 \
    X(std::optional<double>, placeAGauche, setPlaceAGauche)                                                            \
    X(bool, aUneEncoche, setAUneEncoche)                                                                               \
    X(bool, aUnLecteur, setAUnLecteur)                                                                                 \
    X(std::int64_t, fichiersPoses, setFichiersPoses)                                                                   \
    X(bool, depotEnCours, setDepotEnCours)                                                                             \
    X(std::vector<V5FichierDepose>, lotDepose, setLotDepose)                                                           \
    X(bool, depotDeveloppe, setDepotDeveloppe)                                                                         \
    X(std::optional<V5HudBatterie>, batterie, setBatterie)                                                             \
    X(std::optional<V5Repetition>, repetition, setRepetition)                                                          \
    X(std::optional<bool>, aleatoire, setAleatoire)                                                                    \
    X(std::vector<V5SortieAudio>, sorties, setSorties)                                                                 \
    X(std::vector<V5AppareilAirPlay>, appareils, setAppareils)                                                         \
    X(V5ChoixDesModules, modules, setModules)                                                                          \
    X(V5AmpleursDesModules, ampleurs, setAmpleurs)                                                                     \
    X(std::optional<V5Minuteur>, minuteur, setMinuteur)                                                                \
    X(std::optional<V5Pomodoro>, pomodoro, setPomodoro)                                                                \
    X(V5EtatMeteo, meteo, setMeteo)                                                                                    \
    X(std::vector<V5VilleMeteo>, meteoCandidates, setMeteoCandidates)                                                  \
    X(bool, meteoCherche, setMeteoCherche)                                                                             \
    X(std::optional<QString>, meteoRechercheEchouee, setMeteoRechercheEchouee)                                         \
    X(V5EtatDesNotifications, notifications, setNotifications)                                                         \
    X(V5EtatDAccrochage, accrochage, setAccrochage)                                                                    \
    X(std::vector<V5ApplicationRangeable>, applicationsRangeables, setApplicationsRangeables)                          \
    X(std::vector<V5Appareil>, appareilsBluetooth, setAppareilsBluetooth)                                              \
    X(std::optional<V5BienEtre>, bienEtre, setBienEtre)                                                                \
    X(V5MethodeDeConcentration, methode, setMethode)                                                                   \
    X(V5PomodoroReglage, reglagePerso, setReglagePerso)                                                                \
    X(bool, sonDeConcentration, setSonDeConcentration)                                                                 \
    X(QString, etiquetteDIgnorer, setEtiquetteDIgnorer)                                                                \
    X(bool, alerteDiscrete, setAlerteDiscrete)                                                                         \
    X(std::optional<Date>, pisteChangeeA, setPisteChangeeA)                                                            \
    X(std::int64_t, demandeDeRetour, setDemandeDeRetour)                                                               \
    X(bool, alerteRepliee, setAlerteRepliee)                                                                           \
    X(bool, panneauSousLAlerte, setPanneauSousLAlerte)                                                                 \
    X(bool, texteOuvert, setTexteOuvert)                                                                               \
    X(std::vector<V5EvenementDAgenda>, agendaEvenements, setAgendaEvenements)                                          \
    X(std::vector<V5TacheDAgenda>, agendaTaches, setAgendaTaches)

class V5HudModele : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kCleRepliesAnciennes = "orvanel.hud.modules.replies";

    // Reads its starting values from `reglages` (the standard settings) at `horloge`'s time; removes the folded
    // modules an earlier run may have stored, since they are never restored.
    V5HudModele(Defaults& reglages, const Clock& horloge, QObject* parent = nullptr);

    V5HudGeste geste() const { return m_geste; }
    // Stores the gesture, then applies the gesture rule with the previous one (also when it does not change).
    void setGeste(V5HudGeste geste);

#define V5_HUD_MODELE_ACCES(Type, nom, setter)                                                                         \
    const Type& nom() const { return m_##nom; }                                                                        \
    void setter(Type valeur)                                                                                           \
    {                                                                                                                  \
        m_##nom = std::move(valeur);                                                                                   \
        emit change(QStringLiteral(#nom));                                                                             \
    }
    V5_HUD_MODELE_CHAMPS(V5_HUD_MODELE_ACCES)
#undef V5_HUD_MODELE_ACCES

    const V5MinuteurDurees& dureesDuMinuteur() const { return m_dureesDuMinuteur; }
    void setDureesDuMinuteur(V5MinuteurDurees durees)
    {
        m_dureesDuMinuteur = std::move(durees);
        emit change(QStringLiteral("dureesDuMinuteur"));
    }

    // Since when the current alert is shown; not announced.
    std::optional<Date> alerteDepuis;

    // A fresh snapshot of the twenty fields the surface draws from; no side effect.
    V5HudPresentation presentation() const;

signals:
    void change(const QString& champ);

private:
    const Clock& m_horloge;
    V5HudGeste m_geste = V5HudGeste::repos;
    V5MinuteurDurees m_dureesDuMinuteur;
#define V5_HUD_MODELE_MEMBRE(Type, nom, setter) Type m_##nom{};
    V5_HUD_MODELE_CHAMPS(V5_HUD_MODELE_MEMBRE)
#undef V5_HUD_MODELE_MEMBRE
};
