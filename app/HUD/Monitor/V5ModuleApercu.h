#pragma once
// The monitor module's inputs and rules: the window's verdict on the score as the module shows it beside the score
// (the overview's engine judges; the module draws its title, detail and status), status colours, the count of
// vitals to watch and a vital's caption. Pure functions of their arguments.

#include "Date.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "HealthScore.h"
#include "HUD/State/V5HudPresentation.h"
#include "Overview/V5VerdictPartage.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>

class Clock;

struct V5ModuleApercu {
    // The window's verdict on the score, as the module puts it beside the score.
    struct Avis {
        QString titre;               // the wide composition's role label, the folded one's line
        QString detail;              // the wide composition's line
        bool versProcessus = false;  // the title names a dimension the processes page explains

        static Avis de(const V5VerdictDuScore& verdict);
        friend bool operator==(const Avis&, const Avis&) = default;
    };

    std::optional<HealthScore> sante;       // the score the window shows
    V5Status severite = V5Status::unknown;  // the window's status: it colours the score figure and the meter
    Avis avis;
    QList<V5HudVital> vitaux;
    V5HudAttente pourquoiRien = V5HudAttente::premiereMesure;
    std::function<void()> surOuvrir;
    std::function<void()> surProcessus;
    // The moment the module was built; the reading's age is measured against it.
    Date maintenant;

    // Builds the module from the window's verdict, with `maintenant` read from the clock.
    static V5ModuleApercu construire(const V5VerdictDuScore& verdict, QList<V5HudVital> vitaux,
                                     V5HudAttente pourquoiRien, std::function<void()> surOuvrir,
                                     std::function<void()> surProcessus, const Clock& horloge);

    // The score as the module's view takes it: {overall, cpuScore, memoryScore, diskScore, batteryScore,
    // thermalScore, timestamp (seconds since 2001-01-01)}, or nothing. Every dimension goes; the reading gives
    // back the same score.
    static QVariant carteDeSante(const std::optional<HealthScore>& sante);
    static std::optional<HealthScore> santeDeLaCarte(const QVariant& carte);
    // The verdict as the module's view takes it: {titre, detail, versProcessus}; anything else reads empty.
    static QVariantMap carteDAvis(const Avis& avis);
    static Avis avisDeLaCarte(const QVariant& carte);

    // Only warning and critical are alarms.
    static bool enAlarme(V5Status status) { return status == V5Status::warning || status == V5Status::critical; }
    static V5DynColor teinte(V5Status status);
    static std::optional<QString> legende(const V5HudVital& vital);
    // "n à surveiller", or empty when no vital is in alarm or when the window's verdict is that all is well
    // (`verdict` ok): the header never asks to watch what the card says is fine.
    static QString aSurveiller(const QList<V5HudVital>& vitaux, V5Status verdict);
    // Above the line: the window's title; while there is no score, the window's word for it too.
    QString libelleDeRole() const { return avis.titre; }
};
