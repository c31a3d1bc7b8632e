#pragma once
// The small records the notch surface draws from.

#include "Date.h"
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
