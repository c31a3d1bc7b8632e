#pragma once
// The monitor module's judgement of the machine: status colours, the worst dimension of the health score, the
// one-line verdict, the count of vitals to watch, a vital's caption and the one item put forward. Pure functions
// of their arguments; the menu-bar popover and the notch surface call the same copy.

#include "Date.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "HealthScore.h"
#include "HUD/Panel/Views/V5HudPresentation.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>

class Clock;

// The lowest dimension of a health score when it is below 80.
struct V5DimensionFautive {
    QString nom;
    std::int64_t valeur = 0;
    V5Status severite = V5Status::warning;
    friend bool operator==(const V5DimensionFautive&, const V5DimensionFautive&) = default;
};

struct V5ModuleApercu {
    // The single item the module puts forward.
    struct Pesee {
        enum class Cas { note, mesure, rien, attente };
        Cas cas = Cas::attente;
        V5DimensionFautive dimension;  // for note
        V5HudVital vital;              // for mesure

        static Pesee note(V5DimensionFautive dimension) { return {Cas::note, std::move(dimension), {}}; }
        static Pesee mesure(V5HudVital vital) { return {Cas::mesure, {}, std::move(vital)}; }
        static Pesee rien() { return {Cas::rien, {}, {}}; }
        static Pesee attente() { return {Cas::attente, {}, {}}; }

        // "Il faut agir" when what is put forward is critical, else "À surveiller".
        QString libelleDeRole() const;
        friend bool operator==(const Pesee&, const Pesee&) = default;
    };

    std::optional<HealthScore> sante;
    V5Status severite = V5Status::unknown;
    QList<V5HudVital> vitaux;
    V5HudAttente pourquoiRien = V5HudAttente::premiereMesure;
    std::function<void()> surOuvrir;
    std::function<void()> surProcessus;
    // The moment the module was built; the reading's age is measured against it.
    Date maintenant;

    // Builds the module with `maintenant` read from the clock.
    static V5ModuleApercu construire(std::optional<HealthScore> sante, V5Status severite, QList<V5HudVital> vitaux,
                                     V5HudAttente pourquoiRien, std::function<void()> surOuvrir,
                                     std::function<void()> surProcessus, const Clock& horloge);

    // The score as the module's view takes it: {overall, cpuScore, memoryScore, diskScore, batteryScore,
    // thermalScore, timestamp (seconds since 2001-01-01)}, or nothing. Every dimension goes, as the weighing reads
    // them all; the reading gives back the same score.
    static QVariant carteDeSante(const std::optional<HealthScore>& sante);
    static std::optional<HealthScore> santeDeLaCarte(const QVariant& carte);

    // Only warning and critical are alarms.
    static bool enAlarme(V5Status status) { return status == V5Status::warning || status == V5Status::critical; }
    static V5DynColor teinte(V5Status status);
    static std::optional<V5DimensionFautive> dimensionFautive(const std::optional<HealthScore>& sante);
    static std::optional<QString> legende(const V5HudVital& vital);
    // Lower-case first letter; a caller showing it as a sentence capitalises it.
    static QString verdict(const std::optional<HealthScore>& sante, const QList<V5HudVital>& vitaux);
    // "n à surveiller", or empty when no vital is in alarm.
    static QString aSurveiller(const QList<V5HudVital>& vitaux);
    static Pesee pesee(const std::optional<HealthScore>& sante, const QList<V5HudVital>& vitaux);
    Pesee pesee() const { return pesee(sante, vitaux); }
};
