#pragma once
// The small records the notch surface draws from.

#include "Date.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "MainWindow/OrvanelModule.h"

#include <QString>
#include <QStringList>

#include <optional>

// The alert the notch shows.
struct V5HudAlerte {
    QString cause;      // what the alert is about
    QString mesure;     // the measured value that triggered it
    QString fraicheur;  // how fresh the reading is
    OrvanelModule destination = OrvanelModule::overview;
    V5Status severite = V5Status::warning;
    std::optional<QString> cle;   // the key of the alert's subject
    std::optional<Date> releveA;  // when the reading was taken
    QStringList autres;           // further subjects of the same alert

    // The alert can be shown: it has a cause, a measure and a freshness.
    bool estComplete() const { return !cause.isEmpty() && !mesure.isEmpty() && !fraicheur.isEmpty(); }

    friend bool operator==(const V5HudAlerte&, const V5HudAlerte&) = default;
};

// One vital of the notch: processor, memory, disk, temperature, battery... Its identity in lists is its title.
struct V5HudVital {
    QString titre;
    QString valeur;
    QString unite;
    std::optional<double> fraction;  // absent when not measured
    V5Status severite = V5Status::unknown;
    V5Icon icone = V5Icon::measureCPU;

    friend bool operator==(const V5HudVital&, const V5HudVital&) = default;
};

// Why the notch has no reading yet.
enum class V5HudAttente { premiereMesure, aucuneReponse };
